/*
 * Checks that a display and its engine can be destroyed in either order: the render and UI modules
 * are reachable through the engine while both live, and the side that survives holds null instead
 * of a pointer to the other.
 */
#include "engine/ui/Display.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/HeadlessRenderBackend.h"
#include "engine/runtime/Engine.h"

namespace {

TEST(Display, MayEndBeforeOrAfterItsEngine) {
    {
        engine::Engine engine;
        {
            engine::Display display(engine, std::make_unique<engine::HeadlessRenderBackend>());
            EXPECT_EQ(engine.module<engine::RenderSystem>(), &display.render());
            EXPECT_EQ(engine.module<engine::UiSystem>(), &display.ui());
            engine.tick();
        }
        EXPECT_EQ(engine.module<engine::RenderSystem>(), nullptr);
        EXPECT_EQ(engine.module<engine::UiSystem>(), nullptr);
        // Ticks again with the display gone, so a module the engine still ran would be used here.
        engine.tick();
    }
    {
        auto engine = std::make_unique<engine::Engine>();
        engine::Display display(*engine, std::make_unique<engine::HeadlessRenderBackend>());
        engine->tick();
        engine.reset();
        EXPECT_EQ(display.render().engine(), nullptr);
        EXPECT_EQ(display.ui().engine(), nullptr);
    }
}

}  // namespace
