/*
 * Walks the objects of a freshly built level and refuses it at the first set-piece whose needs the
 * scene does not meet. It first gathers the names of the objects in the scene, then looks at each
 * object for the components it knows and tests what they depend on. Errors point at the placement
 * that has the need, with a field path inside it. It reads the objects' active switches, so it
 * must run after the level has set them.
 */
#include "content/levels/ActorChecks.h"

#include <set>
#include <string>

#include "content/levels/PlacedTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/SceneNames.h"
#include "game/enemies/AISubmarineEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/LookAtEnemy.h"
#include "game/enemies/OnDestroyNewEnemy.h"
#include "game/enemies/jetPlane.h"
#include "game/enemies/stopHereTriggerScript.h"

namespace content {

void checkActors(const std::vector<std::pair<const Placement*, engine::GameObject*>>& built,
                 const engine::TemplateRegistry& templates) {
    // Names anywhere in the scene: the boat's sensors are children of its template.
    std::set<std::string> names;
    // Gathered in a pass of its own, so that an object may need one that is placed after it.
    for (const auto& entry : built) eachBelow(*entry.second, [&](engine::GameObject& o) { names.insert(o.name()); });
    auto needsObject = [&](const Placement& p, const std::string& field, const char* name, const char* why) {
        if (!names.count(name))
            throw LevelFileError(p.file, p.entry, field,
                                 std::string("needs an object named \"") + name + "\" in the scene " + why +
                                     ", and there is none");
    };

    for (const auto& entry : built) {
        // Named copies, not structured bindings: the lambda below captures
        // them, which not every compiler we build with allows for bindings.
        const Placement* p = entry.first;
        engine::GameObject* root = entry.second;
        eachBelow(*root, [&](engine::GameObject& o) {
            // A jet that is not an arrow needs no destination.
            if (auto* jet = o.getComponent<jetPlane>(); jet && jet->isArrow)
                needsObject(*p, fieldPath(*root, o, "jetPlane", "isArrow"), SceneNames::Object::Destination,
                            "to point at");
            if (auto* enemy = o.getComponent<Enemy>()) {
                if (!templates.has(enemy->projectile))
                    throw LevelFileError(p->file, p->entry, fieldPath(*root, o, "Enemy", "projectile"),
                                         "names '" + enemy->projectile + "', which is no template");
            }
            if (auto* ambush = o.getComponent<OnDestroyNewEnemy>()) {
                const std::string field = fieldPath(*root, o, "OnDestroyNewEnemy", "Enemy2");
                // An unset Enemy2 passes this test; one that is set must have its own switch off
                // by now, which is why build() in LevelFile.cpp switches objects before it calls
                // this function.
                if (engine::GameObject* next = ambush->Enemy2.get(); next && next->activeSelf())
                    throw LevelFileError(p->file, p->entry, field,
                                         "names '" + next->name() +
                                             "', which starts switched on: place it with \"active\": false");
                needsObject(*p, field, SceneNames::Object::Capsule, "to spring it");
            }
            if (o.getComponent<AISubmarineEnemy>())
                needsObject(*p, fieldPath(*root, o, "AISubmarineEnemy", "Fire"), SceneNames::Object::Capsule,
                            "to set it aflame");
            if (o.getComponent<stopHereTriggerScript>())
                needsObject(*p, fieldPath(*root, o, "stopHereTriggerScript", "stop"), SceneNames::Object::TankCollider,
                            "to show the sign");
            // Either a direct target or a tag is enough. Whether some object carries the tag is
            // not tested here.
            if (auto* look = o.getComponent<LookAtEnemy>(); look && !look->TargetEnemy && look->targetTag.empty())
                throw LevelFileError(p->file, p->entry, fieldPath(*root, o, "LookAtEnemy", "TargetEnemy"),
                                     "is required unless targetTag is given: LookAtEnemy has nothing to look at");
        });
    }
}

}  // namespace content
