#pragma once
// A view of the scene from its object's pose, looking along +z with +y up.
// Cameras draw in order of depth, lowest first, each into its viewport, so a
// camera of higher depth that clears only depth draws over the ones below
// (the binocular view). Screen points are pixels from the bottom-left corner
// of the screen, with z the distance in metres in front of the camera.
// A camera with a target texture draws into that picture instead: its
// viewport, proportions and screen points are then those of the texture.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Projection { Perspective, Orthographic };
enum class ClearFlags {
    SolidColor,  // colour and depth cleared: the view starts from the background colour
    DepthOnly,   // only depth cleared: draws over what the cameras below drew
    Nothing,     // draws over everything, depth included
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    // The screen that cameras and the UI assume when no window reports a size.
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 800;

    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;       // vertical, degrees, 1 to 179
    float orthographicSize = 5.0f;   // half the view's height in metres
    float nearClip = 0.3f;           // metres
    float farClip = 1000.0f;         // metres
    float depth = 0.0f;              // drawing order: lower first
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
    Rect viewport{0, 0, 1, 1};       // fraction of the screen, from the bottom-left
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    // When set to a render target (Texture::renderTarget), the camera draws
    // into it, before every camera that draws on the screen; the viewport is
    // then a fraction of the texture. Any other texture is ignored, with a
    // warning from the renderer, and the camera draws on the screen.
    std::shared_ptr<Texture> targetTexture;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // The camera drawn last onto the screen (highest depth, the later of
    // equals): the view the player sees on top, as the binoculars are over
    // the main view. Null when no camera draws onto the screen.
    static Camera* topScreenCamera();
    // Enabled cameras on active objects, lowest depth first (creation order among equals).
    static std::vector<Camera*> allCameras();
    // The size the game window reports, or 1280 x 800 when nothing reports one.
    static glm::ivec2 currentScreenSize();

    // The render target this camera draws into, or null for the screen.
    const Texture* renderTarget() const;
    // What the camera draws on: the render target's size, else the screen's.
    glm::ivec2 surfaceSize(glm::ivec2 screen) const;

    // The viewport in pixels of a screen of the given size (of the render
    // target, whatever the screen, when there is one); so for everything below.
    Rect pixelRect(glm::ivec2 screen) const;
    Rect pixelRect() const { return pixelRect(currentScreenSize()); }
    float aspect(glm::ivec2 screen) const;

    // The pose drawn from: the object's, moved by the shake offset.
    glm::vec3 viewPosition() const;
    glm::quat viewRotation() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const { return worldToScreenPoint(world, currentScreenSize()); }
    // x and y from 0 to 1 across the viewport; z in metres in front.
    glm::vec3 worldToViewportPoint(const glm::vec3& world, glm::ivec2 screen) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const { return worldToViewportPoint(world, currentScreenSize()); }
    // The world point at pixel (x, y) and z metres in front of the camera.
    glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint, glm::ivec2 screen) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screenPoint) const { return screenToWorldPoint(screenPoint, currentScreenSize()); }
    // The ray from the near plane through pixel (x, y).
    Ray screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const;
    Ray screenPointToRay(glm::vec2 pixel) const { return screenPointToRay(pixel, currentScreenSize()); }

    // A pose offset in the camera's own space, applied when drawing and
    // projecting but never written to the transform; the shake facility sets it.
    void setShakeOffset(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 shakePosition() const { return shakePosition_; }
    glm::quat shakeRotation() const { return shakeRotation_; }

    void onEnable() override;
    void onDisable() override;

private:
    static ComponentRegistry<Camera>& registry();

    glm::vec3 shakePosition_{0.0f};
    glm::quat shakeRotation_{1, 0, 0, 0};
};

}  // namespace engine
