/*
 * Shows tracked objects as blips where they stood at the last ping. Each ping rebuilds two
 * parallel lists, a blip and an edge marker per tracked entry, and the per-frame update shows one
 * of each pair by moving objects between a visible and a hidden layer. Nothing here moves a blip
 * after the ping, but the choice is made again each frame because the radar's own position may
 * change.
 */
#include "game/hud/Radar.h"

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneNames.h"
#include "game/hud/TagList.h"
#include "game/services/SoundManager.h"

namespace {
// The whole tree, so that a template whose picture is a child object is
// shown or hidden with its root. A layer the content has not named is left
// alone.
void putOnLayer(engine::GameObject* object, int layer) {
    // The null check lets callers pass a marker that is missing.
    if (!object || layer < 0) return;
    object->setLayer(layer);
    for (engine::Transform* child : object->transform().children()) putOnLayer(&child->gameObject(), layer);
}
}  // namespace

const engine::MethodTable& Radar::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<Radar>().method("CreateRadarObjects", &Radar::CreateRadarObjects);
    return table;
}

void Radar::CreateRadarObjects() {
    engine::Engine& engine = engine::Engine::current();
    if (auto* sound = SoundManager::instance.get()) sound->playSonarPing();
    // A new ping replaces the last one's blips rather than piling them up.
    for (auto* list : {&radarObjects, &borderObjects})
        for (const auto& o : *list)
            if (engine::GameObject* g = o.get()) world().destroy(*g);
    radarObjects.clear();
    borderObjects.clear();
    // Decided on the first ping only: by the second, a list gathered from tags is no longer empty
    // and would pass for one set by hand, ending the refresh below.
    if (!created_) listFromTags_ = trackedObjects.empty() && !trackedTags.empty();
    if (listFromTags_) {
        // Gathered afresh each ping, so objects that have appeared since the last one get a blip
        // too.
        trackedObjects.clear();
        for (const std::string& tag : hud::splitTags(trackedTags))
            for (engine::GameObject* o : world().findAllWithTag(tag)) trackedObjects.emplace_back(o);
    }
    for (const auto& tracked : trackedObjects) {
        // A tracked entry that is gone keeps its index with empty entries, so
        // blips and markers stay paired.
        const engine::GameObject* o = tracked.get();
        if (!o || radarMoldpiece.empty()) {
            radarObjects.emplace_back();
            borderObjects.emplace_back();
            continue;
        }
        // Both start at the object's position; update() pulls the marker in to the circle if the
        // blip lies outside it.
        const glm::vec3 at = o->transform().position();
        radarObjects.emplace_back(engine.instantiate(radarMoldpiece, at));
        borderObjects.emplace_back(engine.instantiate(radarMoldpiece, at));
    }
    // Set last, because the choice of list source above depends on this being the first ping.
    created_ = true;
}

void Radar::update() {
    if (!created_) return;
    const int shown = engine::Layers::nameToLayer(SceneNames::Layer::RadarLayer);
    const int hidden = engine::Layers::nameToLayer(SceneNames::Layer::Invisible);
    const glm::vec3 centre = transform().position();
    engine::GameObject* pivot = helpTransform.get();
    for (size_t i = 0; i < radarObjects.size(); ++i) {
        engine::GameObject* blip = radarObjects[i].get();
        engine::GameObject* border = i < borderObjects.size() ? borderObjects[i].get() : nullptr;
        if (!blip) continue;
        const glm::vec3 at = blip->transform().position();
        // Height counts in this distance, and a blip exactly on the circle still shows itself.
        if (glm::distance(at, centre) > switchDistance) {
            if (pivot && border) {
                // The pivot is a shared pointer turned anew for each blip, so its forward must be
                // read straight after. It aims from its own position, so the marker lines up with
                // the blip only if the pivot sits at the centre. With switchDistance 50, a blip 80
                // units away gets its marker 50 units out in that direction.
                pivot->transform().lookAt(at);
                border->transform().setPosition(centre + switchDistance * pivot->transform().forward());
            }
            // Off the circle the marker on its edge stands for the blip.
            putOnLayer(border, shown);
            putOnLayer(blip, hidden);
        } else {
            putOnLayer(border, hidden);
            putOnLayer(blip, shown);
        }
    }
}

// The lower bound of 0 on switchDistance matters: a negative one would put markers on the side
// opposite their blips.
const engine::FieldTable& Radar::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Radar>("Radar")
                                                .field("trackedObjects", &Radar::trackedObjects)
                                                .field("radarMoldpiece", &Radar::radarMoldpiece)
                                                .required()
                                                .field("switchDistance", &Radar::switchDistance, "world units", 0, 100000)
                                                .field("helpTransform", &Radar::helpTransform)
                                                .field("trackedTags", &Radar::trackedTags)
                                                .required();
    return table;
}
