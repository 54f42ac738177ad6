/*
 * Runs several behaviours from one component, selected by three flags that awake and update test
 * separately. With no flag set the object is a jet that moves and expires; the others time out,
 * point at a target or shake a camera. A shake begins with ShakeCamera, which stores the pose and
 * strength that update then uses up frame by frame before handing the camera back to its
 * CameraFollow.
 */
#include "game/enemies/jetPlane.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/CameraFollow.h"
#include "game/core/SceneNames.h"

namespace {
glm::vec3 insideUnitSphere() {
    // Draws points from the enclosing cube until one lies in the unit sphere, which keeps the
    // spread even; about half the draws are accepted.
    for (;;) {
        glm::vec3 p(engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f),
                    engine::Random::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

const engine::MethodTable& jetPlane::methods() const {
    static const engine::MethodTable table = engine::MethodTable::of<jetPlane>().method("ShakeCamera", &jetPlane::ShakeCamera);
    return table;
}

void jetPlane::awake() {
    // The three flags exclude this lifetime, so an arrow or a main camera is never removed by this
    // component unless it is also marked as a blast effect.
    if (!isBlastEffect && !isArrow && !isMainCamera) world().destroy(gameObject(), 10.0);
    if (isBlastEffect) world().destroy(gameObject(), 2.0);
    if (isArrow) destination = world().find(SceneNames::Object::Destination);
}

void jetPlane::update() {
    if (!isBlastEffect && !isArrow && !isMainCamera)
        transform().translate(glm::vec3(0, 0, kJetSpeed * world().time().deltaTime()));
    if (isArrow)
        if (engine::GameObject* d = destination.get()) transform().lookAt(d->transform().position());
    if (isMainCamera) {
        if (shake_intensity > 0.0f) {
            // Each offset starts from the stored pose, not the last shaken one, so the jitter
            // cannot drift.
            transform().setPosition(originPosition + insideUnitSphere() * shake_intensity);
            const float k = shake_intensity * 0.2f;
            // The noise goes on all four components, w first as glm's constructor takes them, and
            // leaves a quaternion that is no longer unit length; hence the normalize before it is
            // used as a rotation.
            glm::quat q(originRotation.w + engine::Random::range(-k, k), originRotation.x + engine::Random::range(-k, k),
                        originRotation.y + engine::Random::range(-k, k), originRotation.z + engine::Random::range(-k, k));
            transform().setRotation(glm::normalize(q));
            // The decay is per frame, not per second: from 0.1 in steps of 0.02 the shake lasts
            // about five frames, so it is shorter in time at a higher frame rate.
            shake_intensity -= shake_decay;
        } else if (auto* follow = getComponent<engine::CameraFollow>(); follow && !follow->enabled()) {
            follow->setEnabled(true);
        }
    }
}

void jetPlane::ShakeCamera() {
    // The follow script must be off during the shake, or both would set the camera's transform;
    // update enables it again once the intensity is used up.
    if (auto* follow = getComponent<engine::CameraFollow>()) follow->setEnabled(false);
    originPosition = transform().position();
    originRotation = transform().rotation();
    shake_decay = 0.02f;
    shake_intensity = 0.1f;
}

const engine::FieldTable& jetPlane::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<jetPlane>("jetPlane")
        .field("isBlastEffect", &jetPlane::isBlastEffect)
        .field("isArrow", &jetPlane::isArrow)
        .field("isMainCamera", &jetPlane::isMainCamera)
        .field("destination", &jetPlane::destination)
        .field("shake_decay", &jetPlane::shake_decay, "per frame", 0, 1)
        .field("shake_intensity", &jetPlane::shake_intensity, "", 0, 10);
    return table;
}
