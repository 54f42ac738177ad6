/*
 * Steps a three-page level pager through its button methods and checks which parts are active
 * afterwards. One table pairs object names with the pager's fields; SetUp fills the fields through
 * it, and shown() reads the same fields back as one string, so a test compares a whole page at
 * once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "game/menus/ButtonFunction.h"

namespace {

// The seven objects the pager turns, laid out on page 1.
class Pager : public ::testing::Test {
protected:
    engine::Engine engine;
    ButtonFunction* pager = nullptr;

    void SetUp() override {
        auto& root = engine.world().createObject("Pages");
        pager = &root.addComponent<ButtonFunction>();
        for (auto [name, ref] : parts()) {
            engine::GameObject& o = engine.world().createObject(name, &root.transform());
            *ref = &o;
        }
        for (auto* off : {&pager->LevelGrp2, &pager->LevelGrp3, &pager->Nextbtn2, &pager->PreBtn, &pager->PreBtn2})
            (*off)->setActive(false);
    }

    // The pointers lead into the component, so pager must be set before this is called.
    std::vector<std::pair<const char*, engine::Ref<engine::GameObject>*>> parts() {
        return {{"LevelGrp1", &pager->LevelGrp1}, {"LevelGrp2", &pager->LevelGrp2}, {"LevelGrp3", &pager->LevelGrp3},
                {"Nextbtn", &pager->Nextbtn},     {"Nextbtn2", &pager->Nextbtn2},   {"PreBtn", &pager->PreBtn},
                {"PreBtn2", &pager->PreBtn2}};
    }
    // The active parts, in the order of parts().
    std::string shown() {
        // Empty and destroyed references are skipped, which lets a test remove a part and still
        // compare the rest.
        std::string on;
        for (auto [name, ref] : parts())
            if (*ref && (*ref)->activeSelf()) on += (on.empty() ? "" : " ") + std::string(name);
        return on;
    }
};

TEST_F(Pager, EachStepShowsItsPageAndTheWayBackRestoresPageOne) {
    const std::string page1 = "LevelGrp1 Nextbtn";
    const std::string page2 = "LevelGrp2 Nextbtn2 PreBtn";
    const std::string page3 = "LevelGrp3 PreBtn2";
    ASSERT_EQ(shown(), page1);
    struct Step {
        const char* method;
        std::string after;
    };
    // Page two is entered from both sides, and page one is left again after a return, so a part
    // left on by an earlier step would show up in the string.
    for (const Step& step : {Step{"NextButtonClick", page2}, Step{"Next2ButtonClick", page3},
                             Step{"PreBtn2Click", page2}, Step{"PreviousButtonClick", page1},
                             Step{"NextButtonClick", page2}, Step{"PreviousButtonClick", page1}}) {
        SCOPED_TRACE(step.method);
        pager->call(step.method);  // by name, as the paging buttons call them
        EXPECT_EQ(shown(), step.after);
    }
}

TEST_F(Pager, APartTheSceneLeftOutIsSkipped) {
    engine.world().destroy(*pager->PreBtn);
    engine.tick();
    pager->NextButtonClick();
    EXPECT_EQ(shown(), "LevelGrp2 Nextbtn2");
}

}  // namespace
