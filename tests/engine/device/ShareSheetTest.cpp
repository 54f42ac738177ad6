/*
 * Checks that an empty text is refused without being recorded, and that the engine's first sheet
 * is a recording one, which a non-null sheet replaces.
 */
#include "engine/device/ShareSheet.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Engine.h"

namespace {

TEST(ShareSheet, RecordsPlainTextRequestsAndRefusesAnEmptyText) {
    engine::RecordingShareSheet sheet;
    EXPECT_TRUE(sheet.share("Kelvadra", "https://example.org/game", "Share Via"));
    EXPECT_FALSE(sheet.share("Kelvadra", "", "Share Via"));
    // Two calls, one entry: the refused one left nothing. ASSERT stops the test before the index
    // below could run past the end.
    ASSERT_EQ(sheet.requests().size(), 1u);
    const engine::ShareRequest& r = sheet.requests()[0];
    EXPECT_EQ(r.type, "text/plain");
    EXPECT_EQ(r.subject, "Kelvadra");
    EXPECT_EQ(r.text, "https://example.org/game");
    EXPECT_EQ(r.chooserTitle, "Share Via");
}

// Stands for the platform's sheet, as the window build gives one.
class RefusingSheet : public engine::ShareSheet {
protected:
    // The text shared through this sheet is not empty, so the false seen by the test comes from
    // here and not from the empty-text rule.
    bool send(const engine::ShareRequest&) override { return false; }
};

TEST(ShareSheet, TheEngineRecordsUntilItIsGivenThePlatformsOwn) {
    engine::Engine engine;
    ASSERT_NE(dynamic_cast<engine::RecordingShareSheet*>(&engine.shareSheet()), nullptr);
    engine.setShareSheet(nullptr);
    ASSERT_NE(dynamic_cast<engine::RecordingShareSheet*>(&engine.shareSheet()), nullptr) << "null keeps the one there";
    engine.setShareSheet(std::make_unique<RefusingSheet>());
    EXPECT_FALSE(engine.shareSheet().share("s", "t", "c"));
}

}  // namespace
