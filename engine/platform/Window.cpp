/*
 * Opens the SDL window and its OpenGL ES context in one step and answers questions about them
 * afterwards. Window::open builds up an Impl piece by piece, and a Window exists only if each
 * required piece succeeded. Impl owns the SDL handles, so an early return or the Window's end
 * cleans up through the same destructor.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // Undone in reverse order of creation: the context, then its window, then the subsystems both
    // depend on. Null handles mark a start that failed partway.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // Only what the window started: audio may be running on its own.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
};

Window::Window(std::unique_ptr<Impl> impl, bool vsync) : impl_(std::move(impl)), vsync_(vsync) {}
Window::~Window() {
    // Runs before impl_ is destroyed, while SDL's video is still up.
    if (neverSleeps_) SDL_EnableScreenSaver();
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    // Fingers are read as fingers; the pointer follows the first one through
    // the mouse events the library makes from touches, and the mouse plays a
    // touch through our own translation, not the library's.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // Makes Android's back button arrive as a key event, which the key map reads as Escape,
    // instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the video system does not start: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once video has started, because its destructor shuts video down again.
    auto impl = std::make_unique<Impl>();
    // Game controllers are welcome but not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warning(std::string("Gamepads are not available: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!impl->window) {
        error = std::string("the window cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    bool vsync = false;
    if (options.vsync) {
        // The swap interval belongs to the current context, so this has to follow
        // SDL_GL_MakeCurrent. The stored flag is true only if SDL accepted the request.
        vsync = SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync) Log::info(std::string("No vertical sync (") + SDL_GetError() + "); frames are paced by sleeping");
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(impl), vsync));
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

double Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    // `mode` starts uninitialised and is read only after SDL has filled it. The 0 returned
    // otherwise is a rate FramePacer takes as 60 Hz.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0.0;
}

void Window::setScreenNeverSleeps(bool never) {
    // Repeated calls with the same value do nothing, and the flag tells the destructor whether the
    // screen saver needs turning back on.
    if (never == neverSleeps_) return;
    neverSleeps_ = never;
    if (never) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is running, and a std::string cannot be built from
    // null.
    return d ? d : "";
}

uint32_t Window::id() const { return SDL_GetWindowID(impl_->window); }

}  // namespace engine
