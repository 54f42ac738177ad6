/*
 * Moves the boat by pushing its rigid body from the joystick and throttle in fixedUpdate, after
 * holding it at or under the water surface, and feeds the same inputs to the engine sound. Two
 * chains of delayed calls run beside this: ShowSliderText, ShowJoy, ShowAttack and AllOff hand the
 * help texts on, and a hazard trigger leads through PlayerDestroy to Destroy. The pushes need the
 * body that start() looks up; without one the boat is still held at the surface but gets no force.
 */
#include "game/player/SubmarineMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "game/core/OptionalObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/services/SoundManager.h"

// The invoke calls below ask for ShowJoy, ShowAttack, AllOff, PlayerDestroy and Destroy by the
// text given here, so a renamed entry must change in both places.
const engine::MethodTable& SubmarineMovement::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<SubmarineMovement>()
                                                 .method("ShowSliderText", &SubmarineMovement::ShowSliderText)
                                                 .method("ShowJoy", &SubmarineMovement::ShowJoy)
                                                 .method("ShowAttack", &SubmarineMovement::ShowAttack)
                                                 .method("AllOff", &SubmarineMovement::AllOff)
                                                 .method("ShowHelpPopUpThrottle", &SubmarineMovement::ShowHelpPopUpThrottle)
                                                 .method("BinoCularOnClick", &SubmarineMovement::BinoCularOnClick)
                                                 .method("PlayerDestroy", &SubmarineMovement::PlayerDestroy)
                                                 .method("Destroy", &SubmarineMovement::Destroy);
    return table;
}

void SubmarineMovement::start() { rb = getComponent<engine::RigidBody>(); }

// Height 20 gives a depth of 9; above the surface the difference is negative and the clamp returns
// 0.
float SubmarineMovement::depthBelowSurface() const {
    return std::max(kSurfaceHeight - transform().position().y, 0.0f);
}

float SubmarineMovement::speed() const {
    // Looks the body up itself while rb is still empty, so the speed can also be asked for before
    // start() has run.
    const engine::RigidBody* body = rb.get() ? rb.get() : getComponent<engine::RigidBody>();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void SubmarineMovement::fixedUpdate() {
    engine::Input& input = engine::Engine::current().input();
    const float h = input.getAxis("Horizontal");
    const float v = input.getAxis("Vertical");
    float s = input.getAxis("VSlider");
    const float dt = world().time().deltaTime();
    // Fog under the surface, none above it; without a renderer there is no view to fog.
    engine::RenderSystem* render = engine::Engine::current().module<engine::RenderSystem>();
    glm::vec3 p = transform().position();
    // The test includes the surface height itself because the boat is set to exactly that height
    // below. With a plain "greater than", a boat resting there would count as submerged in the
    // next step and the fog would come back.
    if (p.y >= kSurfaceHeight) {
        if (render) render->settings().fog = false;
        transform().setPosition({p.x, kSurfaceHeight, p.z});
        // The boat reaches the surface but does not rise above it: no upward
        // speed is kept and the throttle cannot lift it further, so it stays at
        // the surface and a dive starts in the next step.
        if (auto* body = rb.get()) {
            glm::vec3 velocity = body->velocity();
            if (velocity.y > 0.0f) body->setVelocity({velocity.x, 0.0f, velocity.z});
        }
        // Only the lifting half of the throttle is cut: 0.7 becomes 0, while -0.7 passes unchanged
        // and takes the boat down.
        s = std::min(s, 0.0f);
    } else if (render) {
        render->settings().fog = true;
    }
    // The engine works hardest driving ahead or astern; turning and trimming
    // the depth take less of it.
    if (auto* sound = SoundManager::instance.get())
        sound->setEngineThrust(std::max({std::abs(v), 0.6f * std::abs(h), 0.5f * std::abs(s)}));
    if (auto* body = rb.get()) {
        // Drive and lift follow the boat's own forward and up, so a tilted boat is pushed along
        // its tilt. Each push is also scaled by the step: full stick with Speed 500 and a step of
        // 0.02 s gives a vector of length 10, so changing the step length changes the handling.
        body->addForce(transform().forward() * v * Speed * dt);
        body->addTorque(glm::vec3(0.0f, h * turnSpeed * dt, 0.0f));
        body->addForce(transform().up() * s * kLiftFactor * dt);
    }
}

void SubmarineMovement::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(SceneNames::Tag::HazardTrigger)) return;
    setActiveIfPresent(Smoke, true);
    // The boat outlives the hit by two delays of 5 seconds: smoke now, the explosion after the
    // first, removal after the second.
    invoke("PlayerDestroy", 5.0);
}

void SubmarineMovement::PlayerDestroy() {
    setActiveIfPresent(Explode, true);
    invoke("Destroy", 5.0);
}

void SubmarineMovement::Destroy() { world().destroy(gameObject()); }

void SubmarineMovement::ShowSliderText() {
    // Half speed lasts while the slider text is up. ShowJoy sets the scale back to 1, so this call
    // and that one belong together.
    world().time().setTimeScale(0.5f);
    setActiveIfPresent(SliderText, true);
    setActiveIfPresent(BlackFadedImage, true);
    invoke("ShowJoy", 3.0);
}

void SubmarineMovement::ShowJoy() {
    world().time().setTimeScale(1.0f);
    setActiveIfPresent(SliderText, false);
    setActiveIfPresent(JoyText, true);
    invoke("ShowAttack", 4.0);
}

void SubmarineMovement::ShowAttack() {
    setActiveIfPresent(JoyText, false);
    setActiveIfPresent(AttackText, true);
    invoke("AllOff", 3.0);
}

void SubmarineMovement::AllOff() { setActiveIfPresent(AttackText, false); }

void SubmarineMovement::ShowHelpPopUpThrottle() {
    if (auto* label = ThrottleHelp.get()) label->text = "Collect Throttle";
    if (auto* anim = ThrottleAnim.get()) anim->setTrigger("UPDownPopUpAnimation");
}

void SubmarineMovement::BinoCularOnClick() {
    toggleBinocularView(count, BinoCamActive, Bino);
}

// Built once, on the first call. count and rb have no entry: rb is found in start() and count
// begins at 0.
const engine::FieldTable& SubmarineMovement::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<SubmarineMovement>("SubmarineMovement")
            .field("Speed", &SubmarineMovement::Speed, "N per unit of stick", 0, 100000)
            .field("turnSpeed", &SubmarineMovement::turnSpeed, "N m per unit of stick", 0, 100000)
            .field("Explode", &SubmarineMovement::Explode)
            .field("Smoke", &SubmarineMovement::Smoke)
            .field("Bino", &SubmarineMovement::Bino)
            .field("BinoCamActive", &SubmarineMovement::BinoCamActive)
            .field("SliderText", &SubmarineMovement::SliderText)
            .field("JoyText", &SubmarineMovement::JoyText)
            .field("AttackText", &SubmarineMovement::AttackText)
            .field("BlackFadedImage", &SubmarineMovement::BlackFadedImage)
            .field("ThrottleHelp", &SubmarineMovement::ThrottleHelp)
            .field("ThrottleAnim", &SubmarineMovement::ThrottleAnim);
    return table;
}
