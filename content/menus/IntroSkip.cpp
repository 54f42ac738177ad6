#include "content/menus/IntroSkip.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace content {

namespace {
// Longer than any part of the intro: playing on this far leaves each clip on its end.
constexpr float kPastTheIntro = 60.0f;

bool anyPress(const engine::Input& input) {
    if (input.getMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == engine::TouchPhase::Began) return true;
    for (size_t k = 0; k < engine::kKeyCount; ++k)
        if (input.getKeyDown(static_cast<engine::Key>(k))) return true;
    return false;
}
}  // namespace

void IntroSkip::update() {
    const engine::GameObject* shown = menu.get();
    if (shown && shown->activeSelf()) {
        setEnabled(false);  // the intro ran its course
        return;
    }
    if (anyPress(engine::Engine::current().input())) Skip();
}

void IntroSkip::Skip() {
    for (const auto& ref : intro)
        if (engine::Animator* a = ref.get(); a && a->enabled()) a->advance(kPastTheIntro);
    if (TankSelectionCameraScript* view = camera.get()) view->delay();
    setEnabled(false);
}

}  // namespace content
