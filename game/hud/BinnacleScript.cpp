/*
 * Keeps a static list that pairs tracked objects with copied marker pictures, and each frame lays
 * those markers out around the player. The start step finds the player and the radar layer and
 * publishes the default picture, while registrations append copies to the list. The markers and
 * the minimap camera obey markerCompassing together, whereas the needles follow the heading in
 * both modes. Objects are held through handles that are tested at each use, and a missing one
 * skips the work that needs it.
 */
#include "game/hud/BinnacleScript.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"

engine::Ref<engine::Image> BinnacleScript::fallbackMarkerImage;
std::vector<RadarObject> BinnacleScript::radarMarkers;

namespace {
// The degree and radian factors as 32-bit floats, so that bearings come out
// the same on every build.
constexpr float kRadToDeg = static_cast<float>(180.0 / 3.14159265358979323846);
constexpr float kDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);

// A new element beside `image` with the same rectangle, pose and picture: a
// tracked object's own marker on the radar.
engine::GameObject& copyMarker(const engine::Image& image) {
    const engine::GameObject& from = image.gameObject();
    engine::World& world = from.world();
    // The copy starts under the source picture's parent; DrawRadarMarkers moves it to the radar
    // layer when it first places it.
    engine::GameObject& copy = world.createObject(from.name(), from.transform().parent());
    copy.setLayer(from.layer());
    if (const auto* rt = from.getComponent<engine::RectTransform>())
        copy.addComponent<engine::RectTransform>(rt->sizeDelta());
    copy.transform().setLocalPosition(from.transform().localPosition());
    copy.transform().setLocalRotation(from.transform().localRotation());
    copy.transform().setLocalScale(from.transform().localScale());
    auto& picture = copy.addComponent<engine::Image>();
    picture.color = image.color;
    picture.raycastTarget = image.raycastTarget;
    picture.sprite = image.sprite;
    picture.type = image.type;
    picture.fillMethod = image.fillMethod;
    picture.fillOrigin = image.fillOrigin;
    picture.fillClockwise = image.fillClockwise;
    picture.preserveAspect = image.preserveAspect;
    picture.setFillAmount(image.fillAmount());
    return copy;
}
}  // namespace

void BinnacleScript::start() {
    // With no picture set here, a default published earlier by another radar stays in place.
    if (defaulMarkerImage)
        fallbackMarkerImage = defaulMarkerImage;
    else
        engine::Log::error(
            "RADAR: You need to an image to the \"Default Marker Image\" public variable, it can be an image file or a "
            "rect moldpiece.\n You must do this or any tracked object without a custom marker will not display");
    player = world().findWithTag(SceneNames::Tag::Player);
    // Cleared first so that no earlier value survives when the player or its second child is
    // absent; child(1) counts from zero.
    playerCamera.reset();
    if (engine::GameObject* p = player.get())
        if (engine::Transform* second = p->transform().child(1)) playerCamera = &second->gameObject();
    if (!player) engine::Log::error("RADAR: You must assign a player!");
    if (!playerCamera) engine::Log::error("RADAR: You must assign a playerCamera!");
    radarLayer.reset();
    if (engine::Transform* layer = transform().find(SceneNames::Object::RadarLayer)) radarLayer = &layer->gameObject();
}

void BinnacleScript::update() {
    DrawRadarMarkers();
    MiniMapPositioning();
    for (const auto& needle : compassingObjects) Compassing(needle.get(), false);
    for (const auto& needle : reverseCompassingObjects) Compassing(needle.get(), true);
}

float BinnacleScript::playerYaw() const {
    // A missing player counts as heading 0, so the needles then rest at -northModifier.
    const engine::GameObject* p = player.get();
    return p ? p->transform().eulerAngles().y : 0.0f;
}

void BinnacleScript::DrawRadarMarkers() {
    const engine::GameObject* p = player.get();
    engine::GameObject* layer = radarLayer.get();
    if (!p || !layer) return;
    // The widget's size on the screen: markers are placed by world position,
    // which on a screen canvas is in pixels, so a canvas scaled up for a big
    // screen spreads them over the whole widget, not over its reference size.
    float W = 0.0f, H = 0.0f;
    // Without a RectTransform both sizes stay 0, and the markers drawn all land on the layer's own
    // position.
    if (const auto* widget = getComponent<engine::RectTransform>()) {
        glm::vec3 corners[4];
        widget->worldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
        W = glm::length(corners[3] - corners[0]);
        H = glm::length(corners[1] - corners[0]);
    }
    const glm::vec3 from = p->transform().position();
    const float yaw = playerYaw();

    for (const RadarObject& m : radarMarkers) {
        engine::GameObject* icon = m.icon.get();
        const engine::GameObject* owner = m.owner.get();
        if (!icon || !owner) continue;  // left over from an earlier scene
        const glm::vec3 v = owner->transform().position() - from;
        // Height is left out, so a target straight above or below sits at the centre.
        const float d = std::sqrt(v.x * v.x + v.z * v.z);
        const float bearing = std::atan2(v.x, v.z) * kRadToDeg;  // 0 along +z, 90 along +x
        // The 270 offset fits the signs used in setPosition below. With yaw and northModifier 0,
        // an object along +z has bearing 0 and a = -270, so cosine 0 and sine 1 put it straight
        // up; one along +x has bearing 90 and a = -180, so cosine -1 puts it to the right. In
        // heading-up mode with yaw 90, that second object gets -270 and moves to the top.
        float a = bearing - 270.0f;
        if (markerCompassing)
            a = a - yaw + northModifier;
        else
            a = a + northModifier;
        // With the default settings, a target 10 units away gives 0.5, half way to the rim; 25
        // units gives 1.25 and is pinned at 1; 40 units gives 2, beyond the cull radius of 1.5,
        // and is hidden.
        float r = d / radarRadius;
        if (r > stickyMarkerPosition) {
            // A marker shows again only on passing through the band between
            // the rim and the cull radius; inside the rim it keeps its scale.
            if (r < markerCull) {
                icon->transform().setLocalScale(glm::vec3(1.0f));
                r = stickyMarkerPosition;
            } else if (r > markerCull) {
                icon->transform().setLocalScale(glm::vec3(0.0f));
                continue;
            }
        }
        const float theta = a * kDegToRad;
        icon->transform().setParent(&layer->transform(), true);
        // W and H are full sizes and r is 1 at the rim, so the factor 0.5 turns them into
        // half-sizes measured from the layer's position.
        icon->transform().setPosition(layer->transform().position() +
                                      glm::vec3(-0.5f * r * std::cos(theta) * W, 0.5f * r * std::sin(theta) * H, 0.0f));
    }
}

void BinnacleScript::MiniMapPositioning() {
    engine::GameObject* p = player.get();
    engine::Camera* cam = miniMapCamera.get();
    if (!p || !cam) return;
    engine::Transform& t = cam->transform();
    // Parenting comes first; the position and rotation set below then replace whatever the
    // submarine's own tilt and turn would give the camera.
    t.setParent(&p->transform(), true);
    const glm::vec3 at = p->transform().position();
    t.setPosition(glm::vec3(at.x, kMiniMapCameraHeight, at.z));
    // The same radius scales the markers, so changing it zooms the map and the markers together.
    cam->orthographicSize = radarRadius;
    // An object shows on the map at its bearing minus the camera's yaw, which gives bearing - yaw
    // + northModifier, the same angle the markers use.
    const float yaw = markerCompassing ? playerYaw() - northModifier : -northModifier;
    t.setRotation(engine::Transform::fromEuler(glm::vec3(90.0f, yaw, 0.0f)));
}

void BinnacleScript::Compassing(engine::GameObject* compassingObject, bool reversed) {
    if (!compassingObject) return;
    const glm::vec3 axis = reversed ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
    // The angle is set outright from the heading, not added to, so no error builds up. With
    // heading 90 and northModifier 0, a normal needle gets 90 degrees about +z and a reversed one
    // 90 degrees about -z.
    compassingObject->transform().setRotation(glm::angleAxis((playerYaw() - northModifier) * kDegToRad, axis));
}

void BinnacleScript::RegisterRadarObject(engine::GameObject* radarMarker_owner, engine::Image* radarMarker_image) {
    // An object without its own picture needs the default to be published by now; nothing is
    // stored for a later try.
    const engine::Image* image = radarMarker_image ? radarMarker_image : fallbackMarkerImage.get();
    if (!radarMarker_owner || !image) return;
    // Duplicates are not checked: an owner registered twice has two markers, and RemoveRadarObject
    // takes off both.
    radarMarkers.push_back(RadarObject{&copyMarker(*image), radarMarker_owner});
}

void BinnacleScript::RemoveRadarObject(engine::GameObject* radarMarker_owner) {
    const engine::Ref<engine::GameObject> owner(radarMarker_owner);
    // Survivors are gathered in a second list, so nothing is erased while the loop walks
    // radarMarkers.
    std::vector<RadarObject> kept;
    kept.reserve(radarMarkers.size());
    for (RadarObject& m : radarMarkers) {
        if (m.owner == owner) {
            if (engine::GameObject* icon = m.icon.get())
                if (auto* picture = icon->getComponent<engine::Image>()) icon->world().destroy(*picture);
        } else {
            kept.push_back(m);
        }
    }
    radarMarkers = std::move(kept);
}

const engine::FieldTable& BinnacleScript::fieldTable() {
    // The player and radarLayer references are not listed because start finds them. The lower
    // bound of 0.001 for radarRadius excludes 0, by which DrawRadarMarkers divides.
    static const engine::FieldTable table =
        engine::FieldTable::of<BinnacleScript>("BinnacleScript")
            .field("miniMapCamera", &BinnacleScript::miniMapCamera)
            .field("defaulMarkerImage", &BinnacleScript::defaulMarkerImage)
            .field("radarRadius", &BinnacleScript::radarRadius, "world units", 0.001, 100000)
            .field("markerCull", &BinnacleScript::markerCull, "radar radii", 0, 1000)
            .field("stickyMarkerPosition", &BinnacleScript::stickyMarkerPosition, "radar radii", 0, 1000)
            .field("markerCompassing", &BinnacleScript::markerCompassing)
            .field("northModifier", &BinnacleScript::northModifier, "degrees", -360, 360)
            .field("compassingObjects", &BinnacleScript::compassingObjects)
            .field("reverseCompassingObjects", &BinnacleScript::reverseCompassingObjects);
    return table;
}
