/*
 * Flies a submarine under real physics and checks its steering, the surface limit, the help texts,
 * the hazard trigger and the throttle slider. Axis values set on the virtual input are turned into
 * forces at each physics step, so the force tests set them and then advance by exactly one step.
 * The slider component sits on the other side of the same route: it turns the bar's position into
 * the vertical axis and adds bubbles and sounds. The timed sequences are checked shortly before
 * and after the moment they should change.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/core/SceneNames.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/player/SubmarineMovement.h"
#include "game/services/SoundManager.h"

namespace {

class SubmarineFixture : public ::testing::Test {
protected:
    // Both modules stand before the engine, so they are still alive when it is destroyed.
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    engine::GameObject* sub = nullptr;
    SubmarineMovement* movement = nullptr;
    engine::RigidBody* body = nullptr;

    void SetUp() override {
        engine.addModule(physics);
        engine.addModule(audio);
        sub = &engine.world().createObject("Submarine1");
        sub->setTag(SceneNames::Tag::Player);
        // Well below the surface at 29, so the surface limit stays out of the tests that don't
        // move the boat.
        sub->transform().setPosition({0, 20, 0});
        body = &sub->addComponent<engine::RigidBody>();
        body->setUseGravity(false);
        // With 1 kg, no gravity and no drag, the speed after one step is simply force times 0.02
        // s, which is what the force cases expect.
        body->setMass(1.0f);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
        sub->addComponent<engine::BoxCollider>(glm::vec3(1, 1, 4));
        movement = &sub->addComponent<SubmarineMovement>();
    }

    // The axes keep their values until set again, so one call holds the stick for as many frames
    // as follow.
    void axes(float h, float v, float s) {
        auto& virt = engine.input().virtualInput();
        virt.setAxis("Horizontal", h);
        virt.setAxis("Vertical", v);
        virt.setAxis("VSlider", s);
    }
    // Runs frames until exactly one more physics step has happened.
    void oneStep() {
        // A frame of 1/60 s is shorter than the 0.02 s step, so some frames contain no step and
        // none adds two. Ticking until the fixed clock moves therefore stops after exactly one.
        double before = engine.time().fixedTime();
        while (engine.time().fixedTime() == before) engine.tick();
    }
};

struct ForceCase {
    const char* name;
    float h, v, s;
    glm::vec3 velocityAfterOneStep;  // force x 0.02 s on a 1 kg body
};

class SubmarineForces : public SubmarineFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(SubmarineForces, ScaledByTheStepAndAppliedOncePerStep) {
    engine.tick();  // the movement starts and finds its body
    axes(GetParam().h, GetParam().v, GetParam().s);
    oneStep();
    // The tolerance separates the likely mistakes clearly: a force applied twice would give 0.4
    // m/s ahead, and one not scaled by the step would give 10 m/s.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(body->velocity(), GetParam().velocityAfterOneStep, 1e-4f)))
        << body->velocity().x << " " << body->velocity().y << " " << body->velocity().z;
}

// Stick forward: 500 x 0.02 = 10 N, so 0.2 m/s after a step; the full throttle
// lifts with 700 x 0.02 = 14 N.
INSTANTIATE_TEST_SUITE_P(Cases, SubmarineForces,
                         ::testing::Values(ForceCase{"Ahead", 0, 1, 0, {0, 0, 0.2f}},
                                           ForceCase{"Astern", 0, -1, 0, {0, 0, -0.2f}},
                                           ForceCase{"Climb", 0, 0, 1, {0, 0.28f, 0}},
                                           ForceCase{"SliderCentred", 0, 0, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks direction only, because the amount of turn depends on the body's inertia. A stick to the
// right gives a positive spin about y and must not roll or pitch the boat.
TEST_F(SubmarineFixture, TurningIsATorqueAboutTheVerticalAxis) {
    engine.tick();
    axes(1, 0, 0);
    oneStep();
    glm::vec3 w = body->angularVelocity();
    EXPECT_GT(w.y, 0.0f);
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
}

TEST_F(SubmarineFixture, TheSurfaceStopsTheClimbAndSwitchesTheFogOff) {
    // The fog switch lives in the display's render settings, so this test needs a display, even if
    // one without a real screen.
    engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
    engine::RenderSettings& look = display.render().settings();
    // On beforehand, so that finding it off proves the surface did it.
    look.fog = true;
    sub->transform().setPosition({3, 30, 4});
    engine.tick();
    oneStep();
    EXPECT_FLOAT_EQ(sub->transform().position().y, 29.0f);
    EXPECT_FALSE(look.fog);
    // Just 0.1 under the limit, which is enough to bring the fog back.
    sub->transform().setPosition({3, 28.9f, 4});
    oneStep();
    EXPECT_TRUE(look.fog);
}

TEST_F(SubmarineFixture, AtTheSurfaceTheClimbStopsAndADiveStartsAtOnce) {
    // Some drag, unlike in the force tests, which keeps the climb from gaining speed without end.
    body->setDrag(1.2f);
    engine.tick();
    sub->transform().setPosition({0, 28.5f, 0});
    axes(0, 0, 1);  // throttle full up, held at the surface for a second
    // Full throttle gives about 14 m/s², so the half metre to the surface takes roughly 0.3 s. The
    // rest of the second pushes against the limit, the time in which a stored upward speed would
    // build up.
    engine.runFor(1.0);
    EXPECT_FLOAT_EQ(sub->transform().position().y, 29.0f);
    EXPECT_LE(body->velocity().y, 0.0f) << "no upward speed kept at the surface";
    axes(0, 0, -1);
    // One step of full dive changes the speed by just 0.28 m/s. If any real climbing speed had
    // been kept, two steps could not turn the boat downwards.
    oneStep();
    oneStep();
    EXPECT_LT(sub->transform().position().y, 29.0f) << "the dive starts in the next steps";
    EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(SubmarineFixture, TheHelpChainRunsAtHalfSpeedUntilTheJoystickText) {
    auto& slider = engine.world().createObject("SliderText");
    auto& joy = engine.world().createObject("JoyText");
    auto& attack = engine.world().createObject("AttackText");
    // Hidden first, so that finding a text active shows that the chain turned it on.
    for (auto* o : {&slider, &joy, &attack}) o->setActive(false);
    movement->SliderText = &slider;
    movement->JoyText = &joy;
    movement->AttackText = &attack;
    movement->ShowSliderText();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    EXPECT_TRUE(slider.activeSelf());
    // The first text waits 3 s of game time, and at a scale of 0.5 that is 3 / 0.5 = 6 s of
    // running. The checks at 5.9 s and 6.1 s close in on that moment from both sides.
    engine.runFor(5.9);  // 3 s of game time take 6 s
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.5f);
    engine.runFor(0.2);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_TRUE(joy.activeSelf());
    engine.runFor(4.0);
    EXPECT_TRUE(attack.activeSelf());
    engine.runFor(3.0);
    EXPECT_FALSE(attack.activeSelf());
}

TEST_F(SubmarineFixture, AHazardTriggerShowsSmokeThenTheExplosionThenRemovesTheBoat) {
    auto& smoke = engine.world().createObject("Smoke");
    auto& explode = engine.world().createObject("Explode");
    smoke.setActive(false);
    explode.setActive(false);
    movement->Smoke = &smoke;
    movement->Explode = &explode;
    auto& mines = engine.world().createObject("MineField");
    mines.setTag(SceneNames::Tag::HazardTrigger);
    mines.transform().setPosition({0, 20, 10});
    mines.addComponent<engine::BoxCollider>(glm::vec3(6, 6, 6)).setTrigger(true);
    // A raw pointer would dangle once the boat is removed, while this reference turns false and
    // can still be asked.
    engine::Ref<engine::GameObject> boat(sub);
    engine.tick();
    // The field's centre is 10 m from the start, so the first tick passes without contact and the
    // trigger is entered by this move. The loop below gives up at 1 s, so a trigger that fails to
    // fire ends in the assertion and not in an endless wait.
    sub->transform().setPosition({0, 20, 10});  // into the field
    double entered = 0.0;
    while (!smoke.activeSelf() && engine.time().time() < 1.0) engine.tick();
    entered = engine.time().time();
    ASSERT_TRUE(smoke.activeSelf());
    // Counted from the moment the smoke shows: no explosion at 4.9 s, explosion by 5.1 s, boat
    // still there at 9.9 s and gone by 10.2 s.
    engine.runFor(4.9);
    EXPECT_FALSE(explode.activeSelf());
    engine.runFor(0.2);
    EXPECT_TRUE(explode.activeSelf());
    engine.runFor(4.8);
    EXPECT_TRUE(boat);
    engine.runFor(0.3);
    EXPECT_FALSE(boat) << "removed 10 s after entering (entered at " << entered << " s)";
}

TEST_F(SubmarineFixture, TheThrottleSliderDrivesTheAxisAndBubblesInItsLowerHalf) {
    // An empty template will do, since the test just looks for the copy by name among the boat's
    // children.
    engine.templates().add("Bubbles", [](engine::GameObject&) {});
    auto& sound = engine.world().createObject(SceneNames::Object::SoundManager).addComponent<SoundManager>();
    auto source = [&](const char* clip) {
        auto& s = engine.world().createObject(clip).addComponent<engine::AudioSource>();
        s.setClip(audio.clips().get(clip));
        return &s;
    };
    sound.dubkiSound = source("dive");
    sound.BubblesParticleSound = source("bubbles");
    auto& barObject = engine.world().createObject("Throttle");
    barObject.addComponent<engine::RectTransform>();
    auto& bar = barObject.addComponent<engine::Scrollbar>();
    auto& slider = barObject.addComponent<InputAxisScrollbar>();
    slider.handle = &bar;
    slider.bubblesParticles = "Bubbles";
    auto& parked = engine.world().createObject("Submarine0");
    parked.setActive(false);
    slider.submarine1 = &parked;  // inactive: passed over
    slider.submarine2 = sub;      // the first active one of the seven

    // The bar is moved without its change event and the handler is called by hand, so each move is
    // handled once. The axis is twice the value less 1: 0.25 gives -0.5 and 0.75 gives 0.5.
    bar.setValueWithoutNotify(0.25f);
    slider.HandleInput(0.25f);
    EXPECT_FLOAT_EQ(engine.input().getAxis("VSlider"), -0.5f);
    EXPECT_NE(sub->transform().find("Bubbles(Clone)"), nullptr);
    auto& recorder = *audio.headless();
    EXPECT_TRUE(recorder.played("dive"));
    EXPECT_TRUE(recorder.played("bubbles"));

    bar.setValueWithoutNotify(0.75f);
    slider.HandleInput(0.75f);
    EXPECT_FLOAT_EQ(engine.input().getAxis("VSlider"), 0.5f);
    // The one child is the copy from the first move, still within its 5 s because no frame has
    // run. A second child would mean the upper half had made bubbles too.
    EXPECT_EQ(sub->transform().childCount(), 1u) << "no bubbles in the upper half";
    engine.runFor(5.1);
    EXPECT_EQ(sub->transform().childCount(), 0u) << "the bubbles go after 5 s";
}

TEST_F(SubmarineFixture, TheBubblePictureShowsInTheUpperHalfUntilASubmarineIsDeep) {
    auto& barObject = engine.world().createObject("Throttle");
    barObject.addComponent<engine::RectTransform>();
    auto& bar = barObject.addComponent<engine::Scrollbar>();
    auto& slider = barObject.addComponent<InputAxisScrollbar>();
    auto& dots = engine.world().createObject("BubblesDots");
    dots.setActive(false);
    slider.bubblesDotsImg = &dots;
    auto& spare = engine.world().createObject("Submarine7");
    spare.setActive(false);  // checked whether active or not
    spare.transform().setPosition({0, 28, 0});
    slider.submarine7 = &spare;
    slider.submarine1 = sub;
    // Both boats start at 28, above the depth of 27 that hides the picture, so at first the slider
    // alone decides.
    sub->transform().setPosition({0, 28, 0});
    bar.setValueWithoutNotify(0.4f);
    engine.tick();
    EXPECT_FALSE(dots.activeSelf());
    bar.setValueWithoutNotify(0.8f);
    engine.tick();
    EXPECT_TRUE(dots.activeSelf());
    // Only the inactive boat goes down to 26. The slider and the active boat stay as they were, so
    // the picture can go out for no other reason.
    spare.transform().setPosition({0, 26, 0});
    engine.tick();
    EXPECT_FALSE(dots.activeSelf()) << "any submarine below 27 hides it, even a parked one";
}

}  // namespace
