#pragma once
// The window build's input: each frame it empties the window library's
// event queue into the engine's input through an InputTranslator (keys,
// mouse, fingers, gamepads), follows the window's size, and marks the window
// to close when the player closes it.

#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/platform/InputTranslator.h"

namespace engine {

class Window;

class SdlInputBackend : public InputBackend {
public:
    explicit SdlInputBackend(Window& window);
    ~SdlInputBackend() override;

    void poll(Input& input, double unscaledSeconds) override;
    int connectedGamepads() const;

private:
    struct Gamepads;
    Window& window_;
    InputTranslator translator_;
    std::unique_ptr<Gamepads> gamepads_;
    bool sized_ = false;
};

}  // namespace engine
