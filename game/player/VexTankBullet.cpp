/*
 * Carries a shell from its first frame to its blast: awake prepares it as a fast round, update
 * ages it, and both old age and a contact end in Explosion. Damage and blast are separate. The
 * damage message goes to the struck object alone, while Explosion only spawns effects, pushes
 * rigid bodies and removes the shell.
 */
#include "game/player/VexTankBullet.h"

#include "game/player/FastRound.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"

namespace {
// An empty template name or a failed instantiate leaves the effect out. Otherwise its removal is
// scheduled at once, so nobody has to keep track of it.
void spawnEffect(const std::string& templateName, const glm::vec3& position, const glm::quat& rotation) {
    if (templateName.empty()) return;
    engine::Engine& eng = engine::Engine::current();
    if (engine::GameObject* effect = eng.instantiate(templateName, position, rotation))
        eng.world().destroy(*effect, VexTankBullet::kEffectLife);
}
}  // namespace

const engine::MethodTable& VexTankBullet::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<VexTankBullet>().method("Explosion", &VexTankBullet::Explosion);
    return table;
}

void VexTankBullet::awake() { prepareFastRound(*this, "VexTankBullet"); }

void VexTankBullet::update() {
    lifeTime += world().time().deltaTime();
    // The comparison is strict: with a life time of 5 the shell goes off in the first update that
    // takes its age past 5 seconds.
    if (gameObject().activeInHierarchy() && lifeTime > static_cast<float>(lifeTimeOfTheBullet)) Explosion();
}

void VexTankBullet::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* struck = collision.gameObject;
    if (!struck) return;
    // A negative number means the layer is not defined. onHull is then false, and the shell
    // explodes on whatever it touches.
    const int tankLayer = engine::Layers::nameToLayer(SceneNames::Layer::TankCollider);
    // Damage first: the enemy may go in its damage entry, and the struck object with it.
    const bool onHull = tankLayer >= 0 && struck->layer() == tankLayer;
    if (struck->compareTag(SceneNames::Tag::Enemy) || struck->compareTag(SceneNames::Tag::StandingEnemy))
        struck->sendMessage("enemyHelathBar", std::string("bigGun"));
    // A hull on "TankCollider" takes the damage but does not set the shell off.
    if (!onHull) Explosion();
}

void VexTankBullet::Explosion() {
    // Several contacts, or a contact and old age, can each lead here; the flag lets the effects
    // and the push happen once.
    if (exploded_) return;
    exploded_ = true;
    const glm::vec3 centre = transform().position();
    const glm::quat rotation = transform().rotation();
    spawnEffect(explosionMoldpiece, centre, rotation);
    spawnEffect(BlastOnFire, centre, rotation);
    if (auto* physics = engine::Engine::current().module<engine::PhysicsWorld>()) {
        for (engine::Collider* collider : physics->overlapSphere(centre, kBlastReach)) {
            engine::RigidBody* body = collider->attachedRigidBody();
            if (!body) continue;
            // A kinematic body does not answer to forces, so it is released before the push, and
            // it stays released afterwards.
            body->setKinematic(false);
            // The push acts for one physics step; at full strength it changes
            // the body's speed by force × step ÷ mass, held to the most a
            // blast may give.
            const float step = world().time().fixedDeltaTime();
            // With a 5 kg body and a step of 0.02 s the cap is 6 × 5 ÷ 0.02 = 1500 N, far below
            // the default 300000 N. At that step the full default force gets through only from
            // 1000 kg upwards. A step of 0 would divide by zero, so the force is then left as it
            // is.
            const float most = step > 0.0f ? kMostBlastSpeedChange * body->mass() / step : explosionForce;
            body->addExplosionForce(std::min(explosionForce, most), centre, explosionRadius, kBlastLift);
        }
    }
    world().destroy(gameObject());
}

const engine::FieldTable& VexTankBullet::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<VexTankBullet>("VexTankBullet")
            .field("explosionForce", &VexTankBullet::explosionForce, "N", 0, 1e9)
            .field("explosionRadius", &VexTankBullet::explosionRadius, "m", 0, 1000)
            .field("lifeTimeOfTheBullet", &VexTankBullet::lifeTimeOfTheBullet, "s", 0, 600)
            .field("explosionMoldpiece", &VexTankBullet::explosionMoldpiece)
            .field("BlastOnFire", &VexTankBullet::BlastOnFire);
    return table;
}
