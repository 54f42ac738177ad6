/*
 * Checks that a field table built by chained calls describes a component's fields and guards what
 * is written to them. Boat declares one field for each kind under test, and Flagship builds its
 * own table on top of Boat's. The tests go from the table to a found field, then either read its
 * description or call set on a live component. An empty string from set means the value was taken;
 * other text is the reason it was refused.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldTable.h"
#include "engine/core/World.h"

namespace {

using engine::FieldValue;

struct Boat : engine::Component {
    // The table is a function-local static, so it is built on the first call and shared by later
    // ones. The oneOf call has no field name: it applies to the field declared just before it, so
    // it must stay right after "flag".
    static const engine::FieldTable& fieldTable() {
        static const engine::FieldTable table = engine::FieldTable::of<Boat>("Boat")
                                                    .field("speed", &Boat::speed, "m/s", 0, 20)
                                                    .field("crew", &Boat::crew, "", 1, 9)
                                                    .field("flag", &Boat::flag)
                                                    .oneOf({"red", "blue"})
                                                    .field("bow", &Boat::bow, "m")
                                                    .field("escort", &Boat::escort)
                                                    .field("tender", &Boat::tender);
        return table;
    }
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float speed = 7.5f;
    int crew = 3;
    std::string flag = "red";
    glm::vec3 bow{0, 0, 4};
    engine::Ref<engine::GameObject> escort;
    engine::Ref<Boat> tender;
};

struct Flagship : Boat {
    // Asking for Boat's table while building this one makes sure the base table exists first,
    // whichever is used first.
    static const engine::FieldTable& fieldTable() {
        static const engine::FieldTable table =
            engine::FieldTable::of<Flagship>("Flagship", &Boat::fieldTable()).field("speed", &Flagship::topSpeed, "m/s", 0, 40);
        return table;
    }
    const engine::FieldTable& fields() const override { return fieldTable(); }
    float topSpeed = 30.0f;
};

TEST(FieldTable, DefaultsAreWhatANewComponentHolds) {
    const engine::FieldTable& table = Boat::fieldTable();
    EXPECT_EQ(table.className(), "Boat");
    EXPECT_EQ(engine::describeFieldValue(table.find("speed")->defaultValue), "7.5");
    EXPECT_EQ(engine::describeFieldValue(table.find("crew")->defaultValue), "3");
    EXPECT_EQ(engine::describeFieldValue(table.find("flag")->defaultValue), "\"red\"");
    EXPECT_EQ(engine::describeFieldValue(table.find("bow")->defaultValue), "(0, 0, 4)");
    // An unset reference is described as none, not as an empty string.
    EXPECT_EQ(engine::describeFieldValue(table.find("escort")->defaultValue), "none");
    EXPECT_EQ(table.find("tender")->kind, engine::FieldKind::Component);
    EXPECT_NE(table.find("tender")->componentType.find("Boat"), std::string::npos);
    EXPECT_EQ(table.find("hull"), nullptr);
}

TEST(FieldTable, SetChecksKindRangeAndChoicesAndResolvesComponents) {
    engine::World world;
    engine::GameObject& a = world.createObject("A");
    Boat& boat = a.addComponent<Boat>();
    engine::GameObject& b = world.createObject("B");
    Boat& other = b.addComponent<Boat>();
    engine::GameObject& rock = world.createObject("Rock");
    const engine::FieldTable& t = Boat::fieldTable();
    struct Case {
        const char* field;
        FieldValue value;
        const char* problem;  // "" when it must be taken
    };
    // The cases run in order on the same boat, so a refused value follows an accepted one where
    // possible: speed takes 12, then refuses 25 and must still hold 12. The value 2.0f is refused
    // for crew although it is whole, because the kind is checked and not just the number.
    for (const Case& c : {Case{"speed", 12, ""}, Case{"speed", 25.0f, "is 25, it must lie between 0 and 20"},
                          Case{"crew", 2.0f, "must be a whole number"}, Case{"crew", 0, "between 1 and 9"},
                          Case{"flag", std::string("blue"), ""}, Case{"flag", std::string("green"), "one of red, blue"},
                          Case{"bow", 3, "list of 3 numbers"}, Case{"escort", &rock, ""},
                          Case{"tender", &rock, "object 'Rock' has no"}, Case{"tender", &b, ""}}) {
        std::string problem = t.find(c.field)->set(boat, c.value);
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.field;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.field << ": " << problem;
    }
    EXPECT_EQ(boat.speed, 12.0f) << "a whole number fits a number field";
    EXPECT_EQ(boat.crew, 3) << "refused values leave the field alone";
    EXPECT_EQ(boat.flag, "blue");
    EXPECT_EQ(boat.escort.get(), &rock);
    // The value given was the object b, yet the field holds b's Boat: set looks up the component
    // on the object. That is why the rock, which has no Boat, was refused.
    EXPECT_EQ(boat.tender.get(), &other);
}

TEST(FieldTable, ADerivedClassKeepsItsBaseFieldsAndMayReplaceOne) {
    const engine::FieldTable& t = Flagship::fieldTable();
    std::vector<std::string> names;
    for (const auto* f : t.all()) names.push_back(f->name);
    // The replaced "speed" keeps the first place it had in the base table and is not listed twice.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "crew", "flag", "bow", "escort", "tender"}));
    EXPECT_EQ(*t.find("speed")->max, 40.0);
    EXPECT_EQ(engine::describeFieldValue(t.find("speed")->defaultValue), "30");
}

}  // namespace
