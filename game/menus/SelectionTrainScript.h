#pragma once
// Marks one submarine the garage can show. The garage counts these markers
// to know how many submarines it steps through. Each marker also carries two
// points for the garage camera: where to stand in front of that submarine,
// and a point on it to look at (what TrainSelectionCamera::ChangeTrainCamera
// takes).

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SelectionTrainScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> TrainFrontViewCameraPos;  // a camera position in front of the boat
    engine::Ref<engine::GameObject> TrainEngineTarget;        // a point on the boat
    glm::vec3 _startPos{0.0f};                                // kept for the boat's own pose; unused

    // The boats stay where the scene puts them: neither is ever moved.
    void setParent(engine::Ref<engine::GameObject> _parent);
    void ResetToOriginalPos();

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
    const engine::MethodTable& methods() const override;
};
