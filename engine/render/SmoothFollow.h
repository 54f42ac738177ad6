#pragma once
// A camera script that trails a target: it keeps `distance` metres behind
// the target's heading and `height` metres above it, easing towards both so
// the view swings smoothly, and always looks at the target. It runs after all
// other per-frame work; disabling it leaves the camera where it is, and
// enabling it again resumes the chase from there.

#include "engine/core/Handle.h"
#include "engine/render/CameraFollow.h"

namespace engine {

class SmoothFollow : public CameraFollow {
public:
    static const FieldTable& fieldTable();
    const FieldTable& fields() const override { return fieldTable(); }

    Ref<GameObject> target;
    // With no target, the first active object with this tag is followed
    // (a level wakes its submarine only when it starts).
    std::string targetTag;
    float distance = 10.0f;        // metres behind, measured flat
    float height = 5.0f;           // metres above the target's pivot
    float heightDamping = 2.0f;    // easing rate per second of the height
    float rotationDamping = 3.0f;  // easing rate per second of the heading

    void lateUpdate() override;
};

}  // namespace engine
