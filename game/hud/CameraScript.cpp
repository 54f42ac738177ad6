#include "game/hud/CameraScript.h"

#include <cmath>

#include "engine/core/Layers.h"

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/screens/TutorialScript.h"

glm::vec3 CameraScript::aimPoint{0.0f};
bool CameraScript::aimValid = false;

// The name outlives no scene: a new level starts with nothing in the sights,
// and the tutorial's first-aim prompt waits for a real aim.
void CameraScript::awake() {
    crossHair = world().find(SceneNames::Object::CrossHair);
    TutorialScript::enemyName.clear();
}

void CameraScript::onDestroy() {
    aimValid = false;
    TutorialScript::enemyName.clear();
}

void CameraScript::start() {
    if (engine::GameObject* mark = crossHair.get()) {
        glm::vec3 p = mark->transform().localPosition();
        p.y = crossHairYPos;
        mark->transform().setLocalPosition(p);
        mark->setActive(false);
    }
}

void CameraScript::lateUpdate() {
    auto* physics = engine::Engine::current().module<engine::PhysicsWorld>();
    if (!physics) return;
    // Triggers (a goal ring, a mine field) and rounds in flight are not what the
    // sights are for: the probe looks through them.
    uint32_t mask = engine::PhysicsWorld::kDefaultRaycastLayers;
    for (const char* layer : {SceneNames::Layer::Bullet, SceneNames::Layer::EnemyRound})
        if (const int l = engine::Layers::nameToLayer(layer); l >= 0) mask &= ~(1u << l);
    const auto hit = physics->raycast(transform().position(), transform().forward(), INFINITY, mask,
                                      engine::QueryTriggers::Ignore);
    aimPoint = hit ? hit->point : transform().position() + transform().forward() * kAimReach;
    aimValid = true;
    engine::GameObject* mark = crossHair.get();
    // Open water or sky is no enemy either: the sights let go of the name.
    if (hit && (hit->gameObject->compareTag(SceneNames::Tag::Enemy) ||
                hit->gameObject->compareTag(SceneNames::Tag::StandingEnemy))) {
        if (mark) mark->setActive(true);
        // The first enemy named keeps the sights until something else is hit,
        // so sweeping from one ship straight onto another does not flicker the name.
        if (TutorialScript::enemyName.empty()) TutorialScript::enemyName = hit->gameObject->name();
    } else {
        if (mark) mark->setActive(false);
        if (!TutorialScript::enemyName.empty()) TutorialScript::enemyName.clear();
    }
}

const engine::FieldTable& CameraScript::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<CameraScript>("CameraScript")
                                                .field("crossHairYPos", &CameraScript::crossHairYPos, "m", -1000, 1000);
    return table;
}
