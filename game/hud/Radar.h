#pragma once
// The border-marker radar: CreateRadarObjects drops a blip (a copy of
// radarMoldpiece) where each tracked object stands at that moment, and a
// border marker for each. Every frame, a blip farther than switchDistance
// from the radar has its border marker put on the circle of that radius
// around the radar, in the blip's direction, and shown; the blip itself is
// hidden. A blip within the circle is shown and its marker hidden. Shown and
// hidden are the layers "RadarLayer" and "Invisible": the scene's cameras
// decide which of them they draw. Nothing happens until CreateRadarObjects
// has run (the content calls it by name, e.g. from an event).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class Radar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> trackedObjects;  // objects that receive a blip
    std::vector<engine::Ref<engine::GameObject>> radarObjects;    // one blip per tracked object
    std::vector<engine::Ref<engine::GameObject>> borderObjects;   // one border marker per tracked object, same index
    std::string radarMoldpiece;                  // template of both blips and border markers
    float switchDistance = 0.0f;                 // world units: radius of the circle the border markers sit on
    engine::Ref<engine::GameObject> helpTransform;  // a pivot at the radar's position, turned to aim at blips
    // With no tracked objects listed in the scene, every ping tracks the
    // objects carrying these tags at that moment (sunk ones drop out).
    std::string trackedTags;  // separated by commas, e.g. "Enemy,StandingEnemy"

    // Drops the blips (a sonar ping); blips of an earlier ping are removed.
    void CreateRadarObjects();
    void update() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

private:
    bool created_ = false;
    bool listFromTags_ = false;  // decided at the first ping
};
