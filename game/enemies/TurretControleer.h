#pragma once
// A test turret: on its input button it casts a ray straight ahead and sends
// "DAMAGE" to whatever it hits (receivers without that method are skipped).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class TurretControleer : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float Damage = 1.0f;
    std::string ButtonName = "Fire1";
    uint32_t layermask = 0xffffffffu;
    void update() override;
};
