#pragma once
// The test scene's controller: the scene's button calls OnPress by name, and
// it answers by turning the box yellow, changing the label and logging it,
// so a test that clicks the button can see that the click arrived.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

namespace content {

class TestButtonHandler : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> box;
    engine::Ref<engine::Text> label;

    const engine::MethodTable& methods() const override;
    void OnPress();
    int presses() const { return presses_; }

private:
    int presses_ = 0;
};

}  // namespace content
