/*
 * Stores each object's pose relative to its parent and derives the world matrix, rotation and
 * scale from it on demand. Local setters write the local value and mark the whole subtree dirty;
 * world setters first convert into the parent's space and then use the local ones. World getters
 * go through refresh, which brings the ancestors up to date before the transform itself. Parent
 * and child links are changed together in setParent, which also keeps the tree free of cycles.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29577951308232f;

// Maps an angle into 0 up to 360. fmod keeps the sign of its input, so -390 becomes -30 and then
// 330.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // -0.0001 wraps to 359.9999; keep tiny negatives at 0 so round angles read round.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

// The product applies z first, then x, then y. toEuler is derived from this same order, so the two
// must change together.
glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// Inverse of fromEuler as a rotation, not digit for digit: asin limits x to -90..90 before
// wrapping, so (100, 0, 0) comes back as about (80, 180, 180).
glm::vec3 Transform::toEuler(const glm::quat& q) {
    // m = Ry * Rx * Rz; glm stores columns, so m[c][r].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push this sine just past 1, where asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis.
        y = std::atan2(-m[0][2], m[0][0]);
        // Only the combined turn can be recovered here, so y takes all of it: (90, 30, 10) reads
        // back as about (90, 20, 0).
        z = 0.0f;
    }
    return {wrapDegrees(x * kDegrees), wrapDegrees(y * kDegrees), wrapDegrees(z * kDegrees)};
}

// Builds a rotation that takes +Z to `forward` and +Y as near to `up` as it can. A forward of
// almost no length gives the identity.
glm::quat Transform::lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 u = up;
    // An up parallel to the view has no sideways part; pick another.
    if (glm::length(glm::cross(u, f)) < 1e-5f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(u, f));
    // Recomputed so that the three axes are perpendicular even when `up` leans towards the view.
    glm::vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);
    return glm::normalize(glm::quat_cast(m));
}

// Goes on through children that are already dirty, so changeStamp_ rises in the whole subtree on
// every change. A clean transform therefore has only clean ancestors, which lets refresh return
// early.
void Transform::markDirty() {
    dirty_ = true;
    ++changeStamp_;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        parent_->refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, ignoring rotation. Under a parent scaled (2, 1, 1), a child turned
        // 90 degrees about z reports (2, 1, 1), though world_ stretches it along its own y.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    // Normalized on every write so that rounding from repeated rotate calls does not build up.
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

glm::vec3 Transform::position() const {
    refresh();
    return glm::vec3(world_[3]);
}

void Transform::setPosition(const glm::vec3& p) {
    if (parent_) {
        setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f)));
    } else {
        setLocalPosition(p);
    }
}

glm::quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's part is taken off from the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    refresh();
    return worldScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::transformVector(const glm::vec3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::translate(const glm::vec3& offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat q = fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) < 1e-6f) return;
    glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from `point`, then turns the object by the same angle so it keeps the same
    // side towards the point. Around the origin, 90 degrees about +Y takes (1, 0, 0) to (0, 0,
    // -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

// With worldPositionStays the local values are recomputed to hold the world pose; without it they
// are kept, and the object moves with its new parent. The new child goes last among its siblings.
void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A tree being destroyed keeps its shape until it is freed.
    if (owner_.dying_) return;
    if (parent && parent->owner_.dying_) return;
    // A transform cannot become its own descendant.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;
    // Read before the links change, because these getters go through the old parent.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            glm::vec3 parentScale = parent_->lossyScale();
            localPosition_ = glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(pos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rot);
            // World scale 3 under a parent of scale 2 becomes local 1.5. An axis where the
            // parent's scale is 0 keeps the world value instead of dividing by zero.
            localScale_ = glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                                    parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                                    parentScale.z != 0 ? scale.z / parentScale.z : scale.z);
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    // The fields above were written directly, so this one call covers them, and also the case
    // where only the parent changed.
    markDirty();
    owner_.world().refreshActive(owner_);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Starts at the transform itself, so it counts as its own child here.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Walks direct children one path segment at a time: "a/b" is child a, then its child b. The first
// match is final; a later sibling also named a is not tried if the first has no b. An empty path
// gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_.name() == name) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// A root answers 0, the same as a first child.
size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = std::find(s.begin(), s.end(), this);
    // Moves this one to the end and keeps the others in order: B in A B C D gives A C D B.
    if (it != s.end()) std::rotate(it, it + 1, s.end());
}

}  // namespace engine
