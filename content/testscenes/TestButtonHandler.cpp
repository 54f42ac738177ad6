/*
 * Counts the button's presses and shows each one on the box, the label and in the log.
 */
#include "content/testscenes/TestButtonHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

namespace content {

const engine::MethodTable& TestButtonHandler::methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::of<TestButtonHandler>().method("OnPress", &TestButtonHandler::OnPress);
    return table;
}

void TestButtonHandler::OnPress() {
    ++presses_;
    // Either reference may be empty; the press is still counted and logged.
    if (auto* r = box.get()) r->material()->setColor(engine::Color(0.95f, 0.85f, 0.1f));
    if (auto* t = label.get()) t->text = "Pressed " + std::to_string(presses_);
    engine::Log::info("Test button pressed (" + std::to_string(presses_) + ")");
}

}  // namespace content
