/*
 * Spawns missiles from two launch points, through a repeatable shot that alternates between them
 * and a one-shot launch that must be armed. Both go through launchFrom, which does the actual
 * spawning. The repeatable shot alone uses the missile count and the turn counter; the other
 * depends only on its armed flag.
 */
#include "game/player/Launcher.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Engine.h"

engine::Ref<Launcher> Launcher::instance;

namespace {
std::string formatPoint(const glm::vec3& p) {
    char buffer[96];
    // snprintf cuts the text to fit and still ends it properly, so huge coordinates shorten the
    // log line and cannot overrun the buffer.
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buffer;
}
}  // namespace

const engine::MethodTable& Launcher::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<Launcher>()
                                                 .method("FireMissile", &Launcher::FireMissile)
                                                 .method("SpecialAttackMissile", &Launcher::SpecialAttackMissile);
    return table;
}

void Launcher::start() {
    // The launcher that started last is the one others reach.
    instance = this;
    showMissiles();
}

void Launcher::showMissiles() {
    // With no limit the button shows no figure, as it always has.
    if (auto* label = missilesText.get()) label->text = missiles == kNoLimit ? "" : std::to_string(missiles);
}

void Launcher::onDestroy() {
    // Cleared only if it still points here, so an old launcher going away does not wipe out a
    // newer one that has already started.
    if (instance.get() == this) instance.reset();
}

void Launcher::launchFrom(const engine::Ref<engine::GameObject>& head) {
    engine::GameObject* point = head.get();
    if (!point || MissileMoldpiece.empty()) {
        engine::Log::warning("Launcher: no launch point or missile template on " + gameObject().name());
        return;
    }
    // The position comes from the launch point but the rotation from the launcher, so turning a
    // head alone does not change where a missile faces.
    engine::Engine::current().instantiate(MissileMoldpiece, point->transform().position(), transform().rotation());
}

void Launcher::FireMissile() {
    // Only zero refuses. A limit of 2 counts down to 1, then 0, and the third press stops here;
    // the negative kNoLimit passes this test and skips the countdown below.
    if (missiles == 0) {
        engine::Log::debug("Launcher: no missiles left");
        return;
    }
    if (missiles > 0) {
        --missiles;
        engine::Log::info("Missile fired, " + std::to_string(missiles) + " left");
        showMissiles();
    }
    // Only the parity counts, and each branch then stores 0 or 1, so from 0 the shots go head1,
    // head2, head1.
    if (count % 2 == 0) {
        launchFrom(head1);
        count = 1;
    } else {
        launchFrom(head2);
        count = 0;
    }
}

void Launcher::SpecialAttackMissile() {
    if (!insatantiate) return;
    // The sight looks along the world's forward axis, whichever way the boat faces.
    if (auto* physics = engine::Engine::current().module<engine::PhysicsWorld>()) {
        // The hit only decides whether the nudge happens and what is logged; the move goes towards
        // Target, which may be another object. With nothing hit, the launcher stays put and the
        // missile still leaves.
        if (auto hit = physics->raycast(transform().position(), glm::vec3(0, 0, 1), kSightRange)) {
            engine::Log::info("Name !" + hit->gameObject->name() + " " + formatPoint(hit->gameObject->transform().position()));
            if (engine::GameObject* target = Target.get()) {
                const glm::vec3 from = transform().position();
                const glm::vec3 to = target->transform().position();
                const glm::vec3 gap = to - from;
                const float step = kNudgeSpeed * world().time().deltaTime();
                const float distance = glm::length(gap);
                // Lands on the target when it is within one step, which prevents overshooting and
                // dividing by a zero distance. At 0.02 s a frame the step is 1 m: a 10 m gap
                // closes to 9 m, a 0.5 m gap closes fully.
                transform().setPosition(distance <= step || distance == 0.0f ? to : from + gap / distance * step);
            }
        }
    }
    // The head's position is read after any nudge. `missiles` and `count` are left alone, so this
    // shot neither uses up the limit nor changes whose turn is next.
    launchFrom(head2);
    insatantiate = false;
}

const engine::FieldTable& Launcher::fieldTable() {
    // The lower bound for `missiles` is kNoLimit itself, so "no limit" remains a value a level can
    // give.
    static const engine::FieldTable table = engine::FieldTable::of<Launcher>("Launcher")
                                                .field("head1", &Launcher::head1)
                                                .required()
                                                .field("head2", &Launcher::head2)
                                                .required()
                                                .field("count", &Launcher::count, "", 0, 1)
                                                .field("MissileMoldpiece", &Launcher::MissileMoldpiece)
                                                .required()
                                                .field("insatantiate", &Launcher::insatantiate)
                                                .field("Target", &Launcher::Target)
                                                .field("missiles", &Launcher::missiles, "missiles", kNoLimit, 99)
                                                .field("missilesText", &Launcher::missilesText);
    return table;
}
