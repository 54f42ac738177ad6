#pragma once
// A headless engine with the renderer and the UI, and a few builders for the
// canvases and elements a UI test needs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

// Input events for the next frame, fed when the engine reads its devices.
class QueuedInput : public engine::InputBackend {
public:
    std::vector<std::function<void(engine::Input&)>> next;
    void poll(engine::Input& input, double) override {
        auto events = std::move(next);
        next.clear();
        for (auto& e : events) e(input);
    }
};

struct UiFixture {
    engine::Engine engine;
    engine::Display display{engine, std::make_unique<engine::HeadlessRenderBackend>()};
    QueuedInput* queued = nullptr;

    explicit UiFixture(glm::ivec2 screen = {1280, 800}) {
        engine.input().setScreenSize(screen.x, screen.y);
        auto backend = std::make_unique<QueuedInput>();
        queued = backend.get();
        engine.setInputBackend(std::move(backend));
    }
    // Runs one frame with these input events.
    void frame(std::function<void(engine::Input&)> events = {}) {
        if (events) queued->next.push_back(std::move(events));
        engine.tick();
    }

    engine::Canvas& canvas(const char* name = "Canvas") {
        return engine.world().createObject(name).addComponent<engine::Canvas>();
    }
    // An element of a fixed size at anchoredPosition from its parent's centre.
    engine::RectTransform& element(const char* name, engine::Component& parent, glm::vec2 size,
                                   glm::vec2 anchoredPosition = {0, 0}) {
        auto& o = engine.world().createObject(name, &parent.transform());
        return o.addComponent<engine::RectTransform>(size, anchoredPosition);
    }
    engine::Image& image(const char* name, engine::Component& parent, glm::vec2 size, glm::vec2 anchoredPosition = {0, 0}) {
        return element(name, parent, size, anchoredPosition).gameObject().addComponent<engine::Image>();
    }
    // The screen rectangle of an element (pixels from the bottom-left), from its corners.
    static engine::Rect screenRect(const engine::RectTransform& rt) {
        glm::vec3 c[4];
        rt.worldCorners(c);
        return engine::Rect::fromMinMax(glm::min(glm::vec2(c[0]), glm::vec2(c[2])), glm::max(glm::vec2(c[0]), glm::vec2(c[2])));
    }
};

}  // namespace testing_support
