/*
 * Exercises the tank's gun from its buttons to their effects: the main shot with recoil, reload
 * and limited rounds, the air strike, the machine gun and the hinge that limits its swing. A press
 * calls the gun, which makes copies of named templates, and a probe in each template logs the
 * copy's time and pose as it wakes. The tests read that log together with the HUD rings, the
 * recorded sounds and the strike routine's starts. The gun looks up its surroundings when it
 * starts, so most tests tick once before the first press. Waiting times are in frames of 1/60 s
 * and checked on both sides of their limits.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManger.h"
#include "game/core/SceneNames.h"
#include "game/player/VexTankGunController.h"
#include "game/services/SoundManager.h"

namespace {

bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Stands beside the level controller and records when its strike routine starts.
class StrikeRecorder : public engine::Component {
public:
    std::vector<double> startedAt;
    // Finishes at once, so each start leaves one time in the list and nothing runs on. The table
    // below offers it under the same name as the level controller's routine, by which the gun's
    // call finds it.
    engine::Coroutine showBlastEffect() {
        startedAt.push_back(world().time().time());
        co_return;
    }
    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::of<StrikeRecorder>().method("showBlastEffect", &StrikeRecorder::showBlastEffect);
        return table;
    }
};

// A snapshot taken when the copy woke. It stays as it was when the copy flies on or is removed.
struct Spawn {
    std::string name;
    double time;
    glm::vec3 position;
    glm::quat rotation;
};

// Notes a template copy once it is placed and wakes.
class SpawnProbe : public engine::Component {
public:
    SpawnProbe(std::vector<Spawn>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void awake() override {
        log_.push_back({name_, world().time().time(), transform().position(), transform().rotation()});
    }

private:
    std::vector<Spawn>& log_;
    std::string name_;
};

// A gun on a hinge to the world (so that recoil does not carry it away),
// yawed 90° so that its muzzles point along +x, a submarine body above it,
// the two HUD rings, a level controller and a sound manager. Every template
// copy is recorded with the game time and pose it was made at.
class GunFixture : public ::testing::Test {
protected:
    std::vector<Spawn> spawns;  // outlives the copies that write to it
    engine::AudioSystem audio{std::make_unique<engine::HeadlessAudioBackend>()};
    engine::PhysicsWorld physics;
    engine::Engine engine;
    // Bound to the audio system declared above it, so it has to stay below that member;
    // initialisation follows the order of declaration.
    engine::HeadlessAudioBackend& recorder = *audio.headless();
    VexTankGunController* gun = nullptr;
    engine::RigidBody* gunBody = nullptr;
    engine::GameObject* muzzle = nullptr;
    engine::GameObject* tank = nullptr;
    engine::Image* fireRing = nullptr;
    engine::Image* airRing = nullptr;
    StrikeRecorder* strikes = nullptr;
    std::vector<engine::GameObject*> jetPoints;

    // Copies that the gun launches need a body to take the speed. Gravity is off so that this
    // speed can be read unchanged later.
    void addRecordedTemplate(const std::string& name, bool body) {
        engine.templates().add(name, [this, name, body](engine::GameObject& root) {
            root.addComponent<SpawnProbe>(spawns, name);
            if (body) root.addComponent<engine::RigidBody>().setUseGravity(false);
        });
    }
    std::vector<Spawn> spawnsOf(const std::string& name) const {
        std::vector<Spawn> found;
        for (const Spawn& s : spawns)
            if (s.name == name) found.push_back(s);
        return found;
    }

    void SetUp() override {
        engine.addModule(physics);
        engine.addModule(audio);
        // 500 samples at 1000 Hz give 0.5 s, the length after which the shot's sound object is
        // expected to go.
        audio.clips().add(std::make_shared<engine::AudioClip>("report", 1000, 1, std::vector<float>(500, 0.1f)));
        audio.clips().add(std::make_shared<engine::AudioClip>("mg", 1000, 1, std::vector<float>(500, 0.1f)));
        // The shell has no collider here, so that it flies clear of everything.
        for (const char* name : {"Shell", "MgBullet"}) addRecordedTemplate(name, true);
        for (const char* name : {"Dust", "Flash", "Jet"}) addRecordedTemplate(name, false);

        // Lasts to the end of SetUp, so the gun's fields and the objects it looks for are in place
        // before anything in the scene wakes.
        auto scope = engine.world().construct();
        auto& controller = engine.world().createObject("GameManger");
        // Before the controller's own routine of that name, so this one runs.
        strikes = &controller.addComponent<StrikeRecorder>();
        controller.addComponent<GameManger>();

        auto& soundRoot = engine.world().createObject(SceneNames::Object::SoundManager);
        auto& sound = soundRoot.addComponent<SoundManager>();
        auto& mgSource = engine.world().createObject("MachineGun", &soundRoot.transform()).addComponent<engine::AudioSource>();
        mgSource.setClip(audio.clips().get("mg"));
        mgSource.setLoop(true);
        sound.MachinGunSource = &mgSource;

        // The gun is not handed the rings. They carry the scene's own names so that it can find
        // them itself.
        fireRing = &ring(SceneNames::Object::FireRing);
        airRing = &ring(SceneNames::Object::AirForceRing);

        tank = &engine.world().createObject("Submarine1");
        tank->transform().setPosition({0, 20, 0});
        tank->transform().setEulerAngles({0, 90, 0});

        auto& gunObject = engine.world().createObject("Gun");
        gunObject.transform().setPosition({0, 21, 0});
        gunObject.transform().setEulerAngles({0, 90, 0});
        gunBody = &gunObject.addComponent<engine::RigidBody>();
        gunBody->setUseGravity(false);
        gunObject.addComponent<engine::BoxCollider>(glm::vec3(1, 1, 1));
        // A second collider on a child, so that the tagging test covers more than the gun's own
        // object.
        auto& barrel = engine.world().createObject("Barrel", &gunObject.transform());
        barrel.addComponent<engine::BoxCollider>(glm::vec3(0.2f, 0.2f, 2));
        auto& hinge = gunObject.addComponent<engine::HingeJoint>();
        hinge.setAxis({0, 1, 0});
        muzzle = &engine.world().createObject("BarrelOut", &gunObject.transform());
        // Three units ahead in the gun's own axes. With the gun at (0, 21, 0) and yawed 90°, that
        // is (3, 21, 0) in the world.
        muzzle->transform().setLocalPosition({0, 0, 3});
        auto& mgMuzzle = engine.world().createObject("SmallGunBarrelOut", &gunObject.transform());
        mgMuzzle.transform().setLocalPosition({0.5f, 0, 3});

        gun = &gunObject.addComponent<VexTankGunController>();
        gun->bullet = "Shell";
        gun->smallGunBullet = "MgBullet";
        gun->groundSmoke = "Dust";
        gun->fireSmoke = "Flash";
        gun->jetPlanes = "Jet";
        gun->fireSoundClip = "report";
        gun->tank = tank;
        gun->barrelOut = muzzle;
        gun->smallGunBarrelOut = &mgMuzzle;
        for (int i = 0; i < 2; ++i) {
            auto& p = engine.world().createObject("JetPos" + std::to_string(i));
            p.transform().setPosition({100.0f * static_cast<float>(i), 80, -300});
            jetPoints.push_back(&p);
        }
        // The third slot stays empty, as a level may leave it.
        gun->jetPos = {jetPoints[0], jetPoints[1], nullptr};
    }

    engine::Image& ring(const char* name) {
        auto& o = engine.world().createObject(name);
        o.addComponent<engine::RectTransform>();
        auto& image = o.addComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        return image;
    }

    // Adding a half rounds to the nearest frame, so a product that falls a hair below a whole
    // number does not lose one: 0.4 s gives 24 frames.
    void runSeconds(double seconds) { engine.runFrames(static_cast<long>(seconds * 60.0 + 0.5)); }
};

TEST_F(GunFixture, StartFindsTheRingsBodyAndHingeAndTagsTheGunsColliders) {
    engine.tick();
    EXPECT_EQ(VexTankGunController::instance.get(), gun);
    EXPECT_EQ(gun->fireBtn.get(), &fireRing->gameObject());
    EXPECT_EQ(gun->airForceBtn.get(), &airRing->gameObject());
    EXPECT_EQ(gun->rigid.get(), gunBody);
    EXPECT_FLOAT_EQ(gunBody->maxAngularVelocity(), 1.0f);
    EXPECT_EQ(gunBody->interpolation(), engine::RigidBodyInterpolation::Interpolate);
    // One on the gun itself and one on the barrel below it.
    ASSERT_EQ(gun->colliders.size(), 2u);
    for (const auto& box : gun->colliders) EXPECT_TRUE(box->gameObject().compareTag(SceneNames::Tag::Player));
    EXPECT_NE(gun->joint.get(), nullptr);
}

TEST_F(GunFixture, AShotLaunchesAShellFromTheMuzzleRecoilsAndStartsTheReload) {
    engine.tick();
    // No waiting after the start: the gun begins loaded.
    gun->Shooting();
    const glm::vec3 ahead(1, 0, 0);  // the gun is yawed 90°
    auto shells = spawnsOf("Shell");
    ASSERT_EQ(shells.size(), 1u) << "the first press fires at once";
    EXPECT_TRUE(near(shells[0].position, muzzle->transform().position()));
    engine::GameObject* shell = engine.world().find("Shell(Clone)");
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(near(shell->getComponent<engine::RigidBody>()->velocity(), ahead * 250.0f));
    // Read before the next tick, because from then on the hinge holds the gun back and the recoil
    // speed would no longer be whole.
    EXPECT_TRUE(near(gunBody->velocity(), -ahead * 500.0f)) << "recoil is a velocity change, whatever the mass";

    auto dust = spawnsOf("Dust");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_TRUE(near(dust[0].position, glm::vec3(0, 17, 0))) << "3 units below the submarine";
    // Turning the local forward axis by the copy's rotation shows which way it faces, here the
    // same way as the gun.
    EXPECT_TRUE(near(glm::vec3(dust[0].rotation * glm::vec3(0, 0, 1)), ahead));
    auto flash = spawnsOf("Flash");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_TRUE(near(flash[0].position, muzzle->transform().position()));

    engine::GameObject* report = gun->fireSoundSource.get();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name(), "FireSound");
    EXPECT_EQ(report->transform().parent(), &gun->transform());
    auto* source = report->getComponent<engine::AudioSource>();
    EXPECT_FLOAT_EQ(source->minDistance(), 30.0f);
    // The pitch varies from shot to shot, so just its range can be checked.
    EXPECT_GE(source->pitch(), 0.9f);
    EXPECT_LE(source->pitch(), 1.2f);
    EXPECT_TRUE(recorder.played("report"));

    EXPECT_EQ(gun->ammo, 14);
    EXPECT_EQ(gun->loadingTime, 0.0);
    EXPECT_FLOAT_EQ(fireRing->fillAmount(), 0.0f);
    // One second is ample: even if the lowest pitch of 0.9 stretched the clip, it would last about
    // 0.56 s.
    engine.runFrames(60);
    EXPECT_EQ(engine.world().find("FireSound"), nullptr) << "removed once the 0.5 s clip is over";
}

TEST_F(GunFixture, PressesWhileReloadingAreIgnoredUntilTheReloadTimeHasPassed) {
    engine.tick();
    gun->Shooting();
    // Pressing on every frame also shows that a refused press costs no round and does not restart
    // the reload. If it did, the shot after the loop would be refused too.
    for (int i = 0; i < 179; ++i) {
        engine.tick();
        gun->Shooting();
    }
    EXPECT_EQ(spawnsOf("Shell").size(), 1u) << "2.98 s after the shot";
    EXPECT_EQ(gun->ammo, 14);
    // 179 + 2 = 181 frames are 3.02 s, just past the 3 s reload.
    engine.runFrames(2);
    gun->Shooting();
    EXPECT_EQ(spawnsOf("Shell").size(), 2u) << "3.02 s after the shot";
}

TEST_F(GunFixture, TheRoundsRunOutAndAreNeverReplenished) {
    // Shortened so that the 15 rounds are gone quickly. Four frames are 0.067 s, longer than 0.05
    // s, so the gun is loaded again at each press and can be stopped by the rounds alone.
    gun->reloadTime = 0.05f;
    auto& label = engine.world().createObject("RoundsText").addComponent<engine::Text>();
    gun->roundsText = &label;
    engine.tick();
    EXPECT_EQ(label.text, "15") << "the fire button shows the rounds from the start";
    // One press more than there are rounds: the sixteenth must do nothing, and the count must stay
    // at 0 and not go below.
    for (int press = 0; press < 16; ++press) {
        gun->Shooting();
        engine.runFrames(4);
    }
    EXPECT_EQ(spawnsOf("Shell").size(), 15u);
    EXPECT_EQ(gun->ammo, 0);
    EXPECT_EQ(label.text, "0");
    // Far longer than the reload, so the refusal that follows is down to the empty gun and not to
    // the timer.
    runSeconds(10);
    gun->Shooting();
    EXPECT_EQ(spawnsOf("Shell").size(), 15u);
}

TEST_F(GunFixture, TheFireRingRefillsEvenlyOverTheReloadAfterAShortDelay) {
    engine.tick();
    gun->Shooting();
    engine.runFrames(5);  // 0.083 s: still in the delay
    EXPECT_FLOAT_EQ(fireRing->fillAmount(), 0.0f);
    // 5 + 91 = 96 frames are 1.6 s. Half full at that point fits a delay of about 0.1 s followed
    // by 3 s of filling: (1.6 - 0.1) / 3 = 0.5.
    engine.runFrames(91);  // 1.6 s: half way
    EXPECT_NEAR(fireRing->fillAmount(), 0.5f, 0.02f);
    engine.runFrames(96);  // 3.2 s
    EXPECT_FLOAT_EQ(fireRing->fillAmount(), 1.0f);
}

TEST_F(GunFixture, TheAirStrikeIsReadyAtOnceAndRechargesOverThirtySeconds) {
    engine.tick();
    gun->callAirForce();
    auto jets = spawnsOf("Jet");
    ASSERT_EQ(jets.size(), 2u) << "one jet at each point given, none for the empty slot";
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(near(jets[i].position, jetPoints[i]->transform().position()));
    ASSERT_EQ(strikes->startedAt.size(), 1u) << "the level controller's strike starts";
    EXPECT_FLOAT_EQ(airRing->fillAmount(), 0.0f);

    // The same shape as the fire ring, but over 30 s: (15.1 - 0.1) / 30 = 0.5.
    runSeconds(15.1);
    EXPECT_NEAR(airRing->fillAmount(), 0.5f, 0.01f);
    runSeconds(14.7);  // 29.8 s
    // Refused 0.2 s early. The call at 30.2 s succeeds all the same, so a refused call does not
    // set the recharge back.
    gun->callAirForce();
    EXPECT_EQ(spawnsOf("Jet").size(), 2u) << "not ready within 30 s";
    EXPECT_EQ(strikes->startedAt.size(), 1u);
    runSeconds(0.4);  // 30.2 s
    EXPECT_FLOAT_EQ(airRing->fillAmount(), 1.0f);
    gun->callAirForce();
    EXPECT_EQ(spawnsOf("Jet").size(), 4u);
    EXPECT_EQ(strikes->startedAt.size(), 2u);
}

TEST_F(GunFixture, TheTimersStandStillWhileTheGameIsPaused) {
    engine.tick();
    gun->Shooting();
    gun->callAirForce();
    engine.time().setTimeScale(0.0f);
    // 40 s of frames would be enough for both the 3 s reload and the 30 s recharge if the timers
    // ran on real time.
    runSeconds(40);
    gun->Shooting();
    gun->callAirForce();
    EXPECT_EQ(spawnsOf("Shell").size(), 1u);
    EXPECT_EQ(spawnsOf("Jet").size(), 2u);
    EXPECT_FLOAT_EQ(fireRing->fillAmount(), 0.0f) << "the rings wait with the game";
}

TEST_F(GunFixture, HoldingTheMachineGunFiresAtItsIntervalAndPlaysItsLoop) {
    engine.tick();
    gun->smallGunBtnDown();
    // Taken at the press, before a frame runs. The gun fires in its frame update, so the first
    // bullet is due one frame later.
    const double pressed = engine.time().time();
    // 120 frames hold the bullets of frames 1, 32, 63 and 94. The next would come at frame 125,
    // after the release, and the extra second below shows that it does not.
    runSeconds(2);
    gun->smallGunBtnUp();
    runSeconds(1);
    auto bullets = spawnsOf("MgBullet");
    ASSERT_EQ(bullets.size(), 4u);
    // At once, then every 31 frames: the wait must exceed the half second.
    const double expected[] = {1.0 / 60, 32.0 / 60, 63.0 / 60, 94.0 / 60};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(bullets[i].time - pressed, expected[i], 1e-6) << "bullet " << i;
    engine::GameObject* bullet = engine.world().find("MgBullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    // The bullet has flown freely without gravity, so it still has its launch speed along the
    // gun's direction.
    EXPECT_TRUE(near(bullet->getComponent<engine::RigidBody>()->velocity(), glm::vec3(250, 0, 0)));
    EXPECT_EQ(recorder.playCount("mg"), 1u) << "the loop is started once, not per bullet";
}

// The two expected angles count only where limits are expected; the "Off" case leaves them at 0
// and they are not compared.
struct HingeCase {
    const char* name;
    bool useLimits;
    int limit;
    bool expectLimits;
    float expectMin, expectMax;
};

class GunHinge : public GunFixture, public ::testing::WithParamInterface<HingeCase> {};

TEST_P(GunHinge, EachFrameHandsTheSwingLimitsToTheHinge) {
    gun->useLimitsForRotation = GetParam().useLimits;
    gun->maximumRotationLimit = GetParam().limit;
    auto* hinge = gun->gameObject().getComponent<engine::HingeJoint>();
    // Set to the opposite of what is expected, so the test passes only if the gun itself writes
    // the flag, whatever the hinge's default.
    hinge->setUseLimits(!GetParam().expectLimits);
    engine.runFrames(2);
    EXPECT_EQ(hinge->useLimits(), GetParam().expectLimits);
    if (GetParam().expectLimits) {
        // One number sets both ends of the swing: a limit of 45 becomes -45 to 45, centred on the
        // rest position.
        EXPECT_FLOAT_EQ(hinge->limits().min, GetParam().expectMin);
        EXPECT_FLOAT_EQ(hinge->limits().max, GetParam().expectMax);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GunHinge,
                         ::testing::Values(HingeCase{"Default", true, 160, true, -160, 160},
                                           HingeCase{"Narrow", true, 45, true, -45, 45},
                                           HingeCase{"Off", false, 160, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
