#pragma once
// One component for aircraft and their effects, chosen by flags: a jet that
// flies straight ahead for 10 s, an arrow that keeps pointing at the object
// named "Destination", a blast effect that lives 2 s, and a camera that can
// shake for a few frames before its follow script takes it back.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class jetPlane : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    bool isBlastEffect = false;
    bool isArrow = false;
    bool isMainCamera = false;
    engine::Ref<engine::GameObject> destination;
    glm::vec3 originPosition{0.0f};
    glm::quat originRotation{1, 0, 0, 0};
    float shake_decay = 0.0f;
    float shake_intensity = 0.0f;

    static constexpr float kJetSpeed = 40.0f;  // metres per second

    void awake() override;
    void update() override;
    const engine::MethodTable& methods() const override;
    void ShakeCamera();
};
