#include "content/blocks/Gate.h"

#include <memory>
#include <string>

#include "content/common/LookShape.h"
#include "content/common/ModelMerge.h"
#include "engine/core/FieldTable.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ColorField.h"
#include "engine/render/MeshGenerator.h"
#include "game/enemies/GateOpen.h"

namespace content {

const engine::FieldTable& Gate::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<Gate>("Gate")
                                                .field("width", &Gate::width, "m", 8.0, 60.0)
                                                .field("height", &Gate::height, "m", 4.0, 60.0)
                                                .field("thickness", &Gate::thickness, "m", 0.2, 4.0)
                                                .field("reach", &Gate::reach, "m", 4.0, 120.0)
                                                .field("openSeconds", &Gate::openSeconds, "s", 0.2, 20.0)
                                                .field("swing", &Gate::swing, "deg", 60.0, 120.0)
                                                .field("color", &Gate::color);
    return table;
}

void Gate::awake() {
    using MG = engine::MeshGenerator;
    engine::World& w = world();
    engine::GameObject& self = gameObject();
    const std::string base = self.name();

    // The player's way in: a box across the gates and `reach` either side of them.
    self.addComponent<engine::BoxCollider>(glm::vec3(width + 8.0f, height, 2.0f * reach)).setTrigger(true);

    // The posts the leaves hang on: fixed, so folded into one draw.
    engine::GameObject& posts = w.createObject(base + " Posts", &transform());
    const float post = thickness + 1.0f;
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -0.5f : 0.5f) * (width + post);
        auto& p = lookShape(w, base + " Post " + std::to_string(side + 1), posts.transform(),
                            MG::box({post, height + 2.0f, post}), color, {x, 1.0f, 0.0f});
        p.addComponent<engine::BoxCollider>(glm::vec3(post, height + 2.0f, post));
    }
    ModelMerge::merge(posts);

    engine::GameObject& gates = w.createObject(kGatesName, &transform());
    const engine::Color leafColor(color.r * 1.15f, color.g * 1.1f, color.b * 1.05f, color.a);
    const char* hinges[] = {"HingeWest", "HingeEast"};
    auto clip = std::make_shared<engine::AnimationClip>(base + " Opening");
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        engine::GameObject& hinge = w.createObject(hinges[side], &gates.transform());
        hinge.transform().setLocalPosition({sign * 0.5f * width, 0.0f, 0.0f});
        // Each leaf reaches from its hinge to the middle, where the two meet.
        auto& leaf = lookShape(w, base + " Leaf " + std::to_string(side + 1), hinge.transform(),
                               MG::box({0.5f * width, height, thickness}), leafColor, {-sign * 0.25f * width, 0.0f, 0.0f});
        leaf.addComponent<engine::BoxCollider>(glm::vec3(0.5f * width, height, thickness));
        // A positive turn about the vertical carries +x towards -z, so the west
        // leaf turns by -swing and the east one by +swing: both swing away from
        // a boat coming along +z.
        clip->rotationKey(hinges[side], 0.0f, glm::vec3(0.0f));
        clip->rotationKey(hinges[side], openSeconds, glm::vec3(0.0f, sign * swing, 0.0f));
    }
    auto& animator = gates.addComponent<engine::Animator>(engine::AnimatorController::single(clip));
    animator.setEnabled(false);

    if (auto* opener = self.getComponent<GateOpen>(); opener && !opener->gates.get()) opener->gates = &gates;
}

}  // namespace content
