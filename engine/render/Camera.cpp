/*
 * Turns a camera's settings and its object's pose into matrices, pixel rectangles and conversions
 * between world and screen, and keeps the registry that cameras are listed from. The conversions
 * size themselves through pixelRect(), so a render target replaces whatever screen size the caller
 * passes. They take their pose from viewPosition() and viewRotation(), so points and rays follow
 * the shaken view.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

namespace engine {

ComponentRegistry<Camera>& Camera::registry() {
    static ComponentRegistry<Camera> r;
    return r;
}

void Camera::onEnable() { registry().add(this); }
void Camera::onDisable() { registry().remove(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : registry().items())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->gameObject().creationSerial() < b->gameObject().creationSerial();
    });
    return cameras;
}

Camera* Camera::topScreenCamera() {
    Camera* top = nullptr;
    // allCameras() runs from lowest to highest depth, so the last one kept is on top.
    for (Camera* c : allCameras())
        if (!c->renderTarget()) top = c;
    return top;
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : registry().items()) {
        // The lowest creation serial wins, so the choice does not depend on the order in which
        // cameras were enabled.
        if (!c->isActiveAndEnabled() || !c->gameObject().compareTag(kMainCameraTag)) continue;
        if (!best || c->gameObject().creationSerial() < best->gameObject().creationSerial()) best = c;
    }
    return best;
}

glm::ivec2 Camera::currentScreenSize() {
    if (Engine* e = Engine::currentOrNull()) {
        glm::ivec2 s = e->input().screenSize();
        // A size of zero falls through to the default, which keeps later divisions by the size
        // meaningful.
        if (s.x > 0 && s.y > 0) return s;
    }
    return {kDefaultScreenWidth, kDefaultScreenHeight};
}

const Texture* Camera::renderTarget() const {
    return targetTexture && targetTexture->isRenderTarget() ? targetTexture.get() : nullptr;
}

glm::ivec2 Camera::surfaceSize(glm::ivec2 screen) const {
    if (const Texture* t = renderTarget()) return {t->width(), t->height()};
    return screen;
}

Rect Camera::pixelRect(glm::ivec2 screen) const {
    screen = surfaceSize(screen);
    // The viewport is clipped to the screen, as a viewport reaching past the
    // edge only draws the part that is on it.
    float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
    // Each edge is clamped by itself, so a viewport at x -0.25 with width 1 keeps 0 to 0.75, or
    // 960 of 1280 pixels. aspect() follows the clipped shape.
    float x1 = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    float y1 = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f);
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect(glm::ivec2 screen) const {
    Rect r = pixelRect(screen);
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::vec3 Camera::viewPosition() const {
    const Transform& t = transform();
    // The shake offset is in camera space, so it is turned by the object's rotation before being
    // added.
    return t.position() + t.rotation() * shakePosition_;
}

glm::quat Camera::viewRotation() const { return transform().rotation() * shakeRotation_; }

glm::mat4 Camera::viewMatrix() const {
    // Built from position and rotation alone, so the object's scale never stretches the view. The
    // inverse takes world points into camera space.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), viewPosition()) * glm::mat4_cast(viewRotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Left-handed: the camera looks along +z and depth grows away from it.
    if (projection == Projection::Orthographic) {
        // A size of 5 with an aspect of 1.6 shows 10 metres of height and 16 of width.
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspectRatio, h * aspectRatio, -h, h, nearClip, farClip);
    }
    // Clamped short of 0 and 180 degrees, where the projection breaks down. screenToWorldPoint()
    // uses the same limits and has to match, or picking would drift from the picture.
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspectRatio, nearClip, farClip);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, glm::ivec2 screen) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect(screen)) * view;
    // A point in the camera's own plane has no projection; report the centre
    // rather than dividing by zero.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // Maps -1 to 1 onto 0 to 1. z is the depth in camera space, negative behind the camera, where
    // a perspective x and y come out mirrored; check z before using them.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
    const glm::vec3 v = worldToViewportPoint(world, screen);
    const Rect r = pixelRect(screen);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screenPoint, glm::ivec2 screen) const {
    const Rect r = pixelRect(screen);
    // Pixel 960 of a 1280-wide rectangle at 0 gives 0.5. An empty rectangle gives the centre.
    const float nx = r.width > 0 ? (screenPoint.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? (screenPoint.y - r.y) / r.height * 2.0f - 1.0f : 0.0f;
    glm::vec3 local;
    if (projection == Projection::Orthographic) {
        const float a = aspect(screen);
        local = {nx * orthographicSize * a, ny * orthographicSize, screenPoint.z};
    } else {
        // Half the view's height at one metre of depth: 1 at 90 degrees, so 10 metres at z 10. z
        // is measured along the view axis, not along the slanted ray.
        const float t = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
        const float a = aspect(screen);
        local = {nx * t * a * screenPoint.z, ny * t * screenPoint.z, screenPoint.z};
    }
    return viewPosition() + viewRotation() * local;
}

Ray Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 screen) const {
    // Two points one metre apart in depth give the direction for both projections: parallel rays
    // in orthographic, spreading ones in perspective.
    const glm::vec3 nearPoint = screenToWorldPoint({pixel, nearClip}, screen);
    const glm::vec3 farPoint = screenToWorldPoint({pixel, nearClip + 1.0f}, screen);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::setShakeOffset(const glm::vec3& position, const glm::quat& rotation) {
    // Replaces the previous offset instead of adding to it; a zero position and identity rotation
    // end the shake.
    shakePosition_ = position;
    shakeRotation_ = rotation;
}

}  // namespace engine
