// The window library's own events, pushed into its queue and read by the
// window's input as the game reads them: a phone's lifecycle and the back key
// by key code and by scan code. It runs in a child process with a window of
// SDL's offscreen driver, which keeps global state to the end of a process.

#include "engine/platform/SdlInputBackend.h"

#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Window.h"

namespace {

using engine::AppLifecycle;
using engine::Key;

void push(Uint32 type) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    SDL_PushEvent(&e);
}

void pushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
}

// What the input read after each step, one word a fact: the parent compares the whole line.
std::string readEvents(std::string& problem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.width = 160;
    options.height = 120;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::open(options, problem);
    if (!window) return {};
    engine::SdlInputBackend backend(*window);
    engine::Input input;
    auto frame = [&] {
        input.beginFrame();
        backend.poll(input, 0.0);
    };
    auto yes = [](bool b) { return b ? "1" : "0"; };
    std::string seen;
    frame();  // the window's own first events
    pushKey(true, SDLK_w, SDL_SCANCODE_W);
    frame();
    seen += std::string("held=") + yes(input.getKey(Key::W));

    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERBACKGROUND);
    frame();
    seen += std::string(" lost=") + yes(input.appFocusLost()) + " focused=" + yes(input.appFocused()) +
            " background=" + yes(input.inBackground()) + " released=" + yes(!input.getKey(Key::W)) +
            " did=" + yes(input.appEvent(AppLifecycle::DidEnterBackground));

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    frame();
    seen += std::string(" back=") + yes(input.appFocused() && !input.inBackground());

    push(SDL_APP_LOWMEMORY);
    frame();
    seen += std::string(" lowmemory=") + yes(input.appEvent(AppLifecycle::LowMemory));

    pushKey(true, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK);
    frame();
    seen += std::string(" backByScancode=") + yes(input.getKeyDown(Key::Escape) && input.backKeyDown());
    pushKey(false, SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK);
    frame();
    pushKey(true, SDLK_AC_BACK, SDL_SCANCODE_UNKNOWN);
    frame();
    seen += std::string(" backByKeycode=") + yes(input.getKeyDown(Key::Escape));

    push(SDL_APP_TERMINATING);
    frame();
    seen += std::string(" terminating=") + yes(input.appEvent(AppLifecycle::Terminating));
    return seen;
}

TEST(SdlInputBackendTest, PhoneLifecycleAndBackKeyEventsReachTheInput) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string problem;
        std::string seen = readEvents(problem);
        const std::string message = seen.empty() ? "no window: " + problem : seen;
        const bool written = write(fds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        _exit(written && !seen.empty() ? 0 : 3);
    }
    close(fds[1]);
    std::string got;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got.rfind("no window", 0) == 0) GTEST_SKIP() << got;
    EXPECT_EQ(got,
              "held=1 lost=1 focused=0 background=1 released=1 did=1 back=1 lowmemory=1 backByScancode=1 "
              "backByKeycode=1 terminating=1");
}

}  // namespace
