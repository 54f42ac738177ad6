/*
 * Checks how rectangles drawn one after another are grouped into batches of at most eight textures
 * without changing the drawing order. The fixture's builder writes into the fixture's frame, and
 * the tests read the batches and vertices back from that frame. Each rectangle's position encodes
 * its turn in the order, so a vertex can be traced to the shape and the texture it should have.
 */
#include "engine/render/OverlayBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::OverlayBuilder;
using engine::RenderFrame;
using engine::Texture;

// Ten pictures, told apart by name; index 10 stands for "no texture".
constexpr int kNone = 10;

struct BuilderFixture : ::testing::Test {
    std::vector<std::shared_ptr<Texture>> pictures;
    RenderFrame frame;
    // The builder is bound to the frame, so the frame has to be declared before it: members are
    // constructed in the order of declaration.
    OverlayBuilder overlay{frame};

    BuilderFixture() {
        for (int i = 0; i < 10; ++i) pictures.push_back(Texture::solid("P" + std::to_string(i), engine::Color::white()));
        frame.screen = {1280, 800};
    }
    std::shared_ptr<Texture> picture(int i) const { return i == kNone ? nullptr : pictures[static_cast<size_t>(i)]; }
    // The n-th shape drawn is a quad whose left edge sits at x = n, so the
    // vertices show the order they were added in.
    void drawAll(const std::vector<int>& order) {
        for (size_t n = 0; n < order.size(); ++n) {
            const float x = static_cast<float>(n);
            // Shape n covers x from n to n + 0.5. The gap before the next one keeps the ranges
            // apart, so an x value belongs to one shape only.
            overlay.rect(engine::Rect(x, 0, 0.5f, 1), glm::mat3(1.0f), engine::Rect(0, 0, 1, 1), engine::Color::white(),
                         picture(order[n]));
        }
    }
    std::vector<std::string> names(const engine::OverlayBatch& b) const {
        std::vector<std::string> out;
        for (const auto& t : b.textures) out.push_back(t->name());
        return out;
    }
};

TEST_F(BuilderFixture, ABatchTakesEightTexturesAndTheNinthOpensTheNext) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<int> order;             // pictures, in the order drawn
        std::vector<Names> batches;         // each batch's textures, by slot
        std::vector<uint32_t> firstShapes;  // the shape each batch starts with
    } cases[] = {
        {"alternating textures share one call", {0, 1, 0, 2, 1}, {{"P0", "P1", "P2"}}, {0}},
        {"eight distinct fill one batch", {0, 1, 2, 3, 4, 5, 6, 7}, {{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}}, {0}},
        {"a texture already held costs no slot", {0, 1, 2, 3, 4, 5, 6, 7, 3, 0}, {{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}}, {0}},
        {"the ninth starts a batch at slot 0",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}, {"P8", "P9"}},
         {0, 8}},
        // P0 is in the first batch, but the shape after P8 may not go back there:
        // it would then be drawn under P8's.
        {"an earlier batch's texture takes a slot in the current one",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 0},
         {{"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"}, {"P8", "P0"}},
         {0, 8}},
        {"no texture is the white one", {kNone, 0, kNone}, {{"White", "P0"}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one frame and one builder. Clearing must make the next shape open a
        // fresh batch at vertex 0, or the counts would carry over from the case before.
        frame.clear();
        drawAll(c.order);
        ASSERT_EQ(frame.overlayBatches.size(), c.batches.size());
        EXPECT_EQ(frame.stats().overlayDraws, static_cast<int>(c.batches.size()));
        uint32_t covered = 0;
        for (size_t b = 0; b < c.batches.size(); ++b) {
            const engine::OverlayBatch& batch = frame.overlayBatches[b];
            EXPECT_EQ(names(batch), c.batches[b]) << "batch " << b;
            // A rectangle is two triangles of three vertices, 6 in all, so a batch starting with
            // shape 8 starts at vertex 48.
            EXPECT_EQ(batch.firstVertex, c.firstShapes[b] * 6) << "batch " << b;
            // The running total shows that the batches leave no gap and do not overlap; a vertex
            // in a gap would never be drawn.
            EXPECT_EQ(batch.firstVertex, covered) << "batches follow each other";
            covered += batch.vertexCount;
        }
        ASSERT_EQ(covered, c.order.size() * 6);
        ASSERT_EQ(frame.overlayVertices.size(), c.order.size() * 6);
        for (size_t v = 0; v < frame.overlayVertices.size(); ++v) {
            const size_t shape = v / 6;
            // The lookup goes from the vertex back to its batch and slot: vertex 47 belongs to
            // shape 7 and vertex 48 to shape 8. A shape drawn without a texture must yield the
            // shared white one, not null.
            const auto& want = c.order[shape] == kNone ? Texture::white() : pictures[static_cast<size_t>(c.order[shape])];
            EXPECT_EQ(frame.overlayTexture(v), want) << "vertex " << v;
            EXPECT_GE(frame.overlayVertices[v].position.x, static_cast<float>(shape)) << "drawn in the order added";
            EXPECT_LE(frame.overlayVertices[v].position.x, static_cast<float>(shape) + 0.5f) << "drawn in the order added";
        }
    }
}

TEST_F(BuilderFixture, AVertexOutsideEveryBatchHasNoTexture) {
    EXPECT_THROW(frame.overlayTexture(0), std::out_of_range);
    drawAll({0});
    // One rectangle owns vertices 0 to 5, so 5 is the last that has a texture and 6 is the first
    // outside.
    EXPECT_NO_THROW(frame.overlayTexture(5));
    EXPECT_THROW(frame.overlayTexture(6), std::out_of_range);
}

}  // namespace
