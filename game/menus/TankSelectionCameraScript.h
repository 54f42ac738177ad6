#pragma once
// The title intro's camera: starts the menu music, and half a second after
// showMenu leaves its animated path for the menu's fixed view, world
// position (0.6, 1.5, -18.8) metres turned by (10, -6.7, 0) degrees, and
// shows the menu.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

class TankSelectionCameraScript : public engine::Component {
public:
    static constexpr glm::vec3 kFinalPosition{0.6f, 1.5f, -18.8f};
    static constexpr glm::vec3 kFinalEulerAngles{10.0f, -6.7f, 0.0f};

    engine::Ref<engine::GameObject> Menu;  // the menu shown at the end of the camera's path

    void start() override;
    void showMenu();
    void delay();

    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
