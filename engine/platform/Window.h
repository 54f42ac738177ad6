#pragma once
// The game window: an SDL2 window with an OpenGL ES 3.0 context made
// current on the calling thread, resizable, swapped once a frame. It knows
// its size in window units and in pixels, the display's refresh rate, and
// whether the player asked to close it.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

struct WindowOptions {
    std::string title = "Kelvadra";
    int width = 1280;   // window units
    int height = 800;
    bool resizable = true;
    bool vsync = true;  // ask the swap to wait for the display
};

class Window {
public:
    // Null, with the reason in `error`, when no window or no OpenGL ES 3.0
    // context can be had (no display, no driver).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    void swap();
    // Hz, or 0 when the display does not say.
    double refreshRate() const;
    bool vsyncRequested() const { return vsync_; }
    // Keeps the screen from dimming or locking while the game runs.
    void setScreenNeverSleeps(bool never);
    bool closeRequested() const { return closeRequested_; }
    void requestClose() { closeRequested_ = true; }
    // The video driver in use ("x11", "wayland", "offscreen"...).
    std::string videoDriver() const;

    // For the input backend: the library's window id.
    uint32_t id() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl, bool vsync);
    std::unique_ptr<Impl> impl_;
    bool vsync_;
    bool closeRequested_ = false;
    bool neverSleeps_ = false;
};

}  // namespace engine
