#pragma once
// The radar overlay, on the UI element whose rectangle is the radar widget:
// every registered object shows as a marker at its bearing from the player's
// submarine and its distance scaled by radarRadius (world units to one
// widget half-size), pinned to the rim between stickyMarkerPosition and
// markerCull radar radii and hidden beyond markerCull. Heading-up
// (markerCompassing) turns the markers with the submarine, north-up keeps
// world +z at the top. It also keeps the top-down minimap camera over the
// submarine and turns the compass needles.
//
// The marker list is shared by every radar overlay and lasts the whole run;
// tracked objects add and remove themselves (BinnacleTrackedObjectScript).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/hud/RadarObject.h"

class BinnacleScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;        // the object tagged "Player", found at start
    engine::Ref<engine::GameObject> playerCamera;  // the player's second child; only its presence is checked
    engine::Ref<engine::Camera> miniMapCamera;     // the top-down minimap camera; may be absent
    engine::Ref<engine::Image> defaulMarkerImage;  // marker picture for tracked objects without their own
    // The default marker as published at start, for every registration after it.
    static engine::Ref<engine::Image> fallbackMarkerImage;
    float radarRadius = 20.0f;          // world units shown out to the widget's rim; the minimap camera's size
    float markerCull = 1.5f;            // radar radii: farther markers are hidden
    float stickyMarkerPosition = 1.0f;  // radar radii: farther (not hidden) markers are pinned to this radius
    bool markerCompassing = true;       // heading-up; false: north-up
    float northModifier = 0.0f;         // direction of north, degrees
    std::vector<engine::Ref<engine::GameObject>> compassingObjects;         // needles that point north
    std::vector<engine::Ref<engine::GameObject>> reverseCompassingObjects;  // needles that turn the other way
    static std::vector<RadarObject> radarMarkers;  // every registered marker, in registration order
    engine::Ref<engine::GameObject> radarLayer;    // the child "__RadarLayer", the markers' parent

    // The minimap camera hovers this high above the water, world units.
    static constexpr float kMiniMapCameraHeight = 10.0f;

    void start() override;
    void update() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    // Adds a marker for `owner`: a copy of `image`, or of the published
    // default when null; neither gives no marker.
    static void RegisterRadarObject(engine::GameObject* radarMarker_owner, engine::Image* radarMarker_image);
    // Takes off every marker of `owner` (its copy loses its picture); the
    // others keep their order.
    static void RemoveRadarObject(engine::GameObject* radarMarker_owner);

    void DrawRadarMarkers();
    void MiniMapPositioning();
    void Compassing(engine::GameObject* compassingObject, bool reversed);

private:
    // The player's heading, degrees about the world's up axis.
    float playerYaw() const;
};
