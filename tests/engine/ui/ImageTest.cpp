#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/OverlayBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::FillMethod;
using engine::Image;
using testing_support::UiFixture;

// A 200 x 200 image in the middle of the 1280 x 800 reference screen: it
// covers pixels 540 to 740 across and 300 to 500 down.
struct ImageFixture : ::testing::Test, UiFixture {
    Image& img = image("Ring", canvas(), {200, 200});
    engine::RenderFrame frame;

    ImageFixture() { frame.screen = {1280, 800}; }
    const std::vector<engine::OverlayVertex>& draw() {
        frame.clear();
        engine::OverlayBuilder overlay(frame);
        img.draw(overlay);
        return frame.overlayVertices;
    }
    float area() {
        const auto& v = draw();
        float a = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const glm::vec2 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
            a += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
        }
        return a / (200.0f * 200.0f);
    }
    // The box around what was drawn, in overlay pixels.
    engine::Rect drawnBox() {
        const auto& v = draw();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& x : v) {
            lo = glm::min(lo, x.position);
            hi = glm::max(hi, x.position);
        }
        return engine::Rect::fromMinMax(lo, hi);
    }
};

TEST_F(ImageFixture, ASimpleImageCoversItsRectangleWithItsTintedColour) {
    img.color = engine::Color(1, 0.5f, 0, 0.5f);
    img.setTint(engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(drawnBox(), engine::Rect(540, 300, 200, 200));
    EXPECT_FLOAT_EQ(area(), 1.0f);
    EXPECT_EQ(draw()[0].color, engine::Color(0.5f, 0.25f, 0, 0.5f));
    img.type = engine::ImageType::Filled;
    img.setFillAmount(0.3f);
    img.type = engine::ImageType::Simple;
    EXPECT_FLOAT_EQ(area(), 1.0f) << "the fill amount matters only to a filled image";
}

TEST_F(ImageFixture, BarFillsGrowFromTheirOrigin) {
    img.type = engine::ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        engine::Rect box;  // overlay pixels, y down
    } cases[] = {
        {FillMethod::Horizontal, Image::kOriginLeft, 0.25f, {540, 300, 50, 200}},
        {FillMethod::Horizontal, Image::kOriginRight, 0.25f, {690, 300, 50, 200}},
        {FillMethod::Vertical, Image::kOriginBottom, 0.5f, {540, 400, 200, 100}},
        {FillMethod::Vertical, Image::kOriginTop, 0.1f, {540, 300, 200, 20}},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.setFillAmount(c.amount);
        const engine::Rect box = drawnBox();
        EXPECT_NEAR(box.x, c.box.x, 1e-3f);
        EXPECT_NEAR(box.y, c.box.y, 1e-3f);
        EXPECT_NEAR(box.width, c.box.width, 1e-3f);
        EXPECT_NEAR(box.height, c.box.height, 1e-3f);
    }
    // The picture is cut, not squeezed: the left quarter shows the left quarter of the sprite.
    img.fillMethod = FillMethod::Horizontal;
    img.fillOrigin = Image::kOriginLeft;
    img.setFillAmount(0.25f);
    float maxU = 0;
    for (const auto& v : draw()) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.25f, 1e-5f);
}

TEST_F(ImageFixture, ARadialFillSweepsRoundTheCentreFromItsOrigin) {
    img.type = engine::ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = Image::kRadialTop;
    // On a square each eighth of a turn covers an eighth of the area.
    for (float amount : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
        img.setFillAmount(amount);
        EXPECT_NEAR(area(), amount, 1e-4f) << amount;
    }
    img.setFillAmount(0.5f);
    EXPECT_NEAR(drawnBox().x, 640, 1e-3f) << "clockwise from the top, half a turn is the right half";
    img.fillClockwise = false;
    EXPECT_NEAR(drawnBox().xMax(), 640, 1e-3f);
    img.fillOrigin = Image::kRadialBottom;
    img.setFillAmount(0.25f);
    const engine::Rect box = drawnBox();  // counter-clockwise from the bottom: the lower right quarter
    EXPECT_NEAR(box.x, 640, 1e-3f);
    EXPECT_NEAR(box.y, 400, 1e-3f);
    img.setFillAmount(-2);
    EXPECT_EQ(img.fillAmount(), 0.0f);
    img.setFillAmount(7);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

TEST_F(ImageFixture, TheSpritePartAndAspectAreKept) {
    auto texture = engine::Texture::solid("Sheet", engine::Color::white(), 64, 32);
    img.sprite = std::make_shared<engine::Sprite>(engine::Sprite{texture, engine::Rect(32, 0, 32, 16)});
    float minU = 1, minV = 1, maxV = 0;
    for (const auto& v : draw()) {
        minU = std::min(minU, v.uv.x);
        minV = std::min(minV, v.uv.y);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(minV, 0.0f);
    EXPECT_FLOAT_EQ(maxV, 0.5f);
    img.preserveAspect = true;
    EXPECT_EQ(drawnBox(), engine::Rect(540, 350, 200, 100)) << "a 2:1 sprite in a square box";
}

// The radar screen: the picture cut to the ellipse inside the rectangle.
// A panel with rounded corners: its four sides still touch the rectangle,
// its corners are cut round, and all of it is one batch.
TEST_F(ImageFixture, RoundedCornersCutTheCornersAndKeepTheSides) {
    img.cornerRadius = 40.0f;
    EXPECT_EQ(drawnBox(), engine::Rect(540, 300, 200, 200));
    EXPECT_EQ(frame.overlayBatches.size(), 1u);
    // Each corner gives up the square round its quarter circle: (1 - pi / 4) of 40 x 40.
    EXPECT_NEAR(area(), 1.0f - 4.0f * (1.0f - 3.14159265f / 4.0f) * 1600.0f / 40000.0f, 0.002f);
    for (const auto& v : draw()) {
        // No point lies beyond the circle of any corner.
        const glm::vec2 p = v.position - glm::vec2(640, 400);
        const glm::vec2 out = glm::max(glm::abs(p) - glm::vec2(60.0f), glm::vec2(0.0f));
        EXPECT_LE(glm::length(out), 40.0f + 1e-3f) << v.position.x << ", " << v.position.y;
    }
    img.cornerRadius = 500.0f;  // held to half the side: a disc
    EXPECT_NEAR(area(), 3.14159265f / 4.0f, 0.012f);
    img.type = engine::ImageType::Filled;
    img.fillMethod = FillMethod::Horizontal;
    img.setFillAmount(0.5f);
    EXPECT_FLOAT_EQ(area(), 0.5f) << "a bar fill stays square";
}

struct RoundImageFixture : ImageFixture {
    RoundImageFixture() {
        img.round = true;
        img.sprite = engine::Sprite::fromTexture(engine::Texture::renderTarget("Radar", 128, 128));
    }
    // Every point lies in the ellipse inscribed in `box` (overlay pixels) and
    // shows the part of the picture it lies on.
    void expectInsideAndUnsqueezed(const engine::Rect& box) {
        const glm::vec2 centre = box.center(), half = box.size() * 0.5f;
        for (const auto& v : frame.overlayVertices) {
            const glm::vec2 d = (v.position - centre) / half;
            EXPECT_LE(glm::dot(d, d), 1.0f + 1e-4f) << v.position.x << ", " << v.position.y;
            EXPECT_NEAR(v.uv.x, (v.position.x - box.x) / box.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - box.y) / box.height, 1e-4f) << "v = 0 at the top";
        }
    }
};

TEST_F(RoundImageFixture, AWholeRoundImageIsOneBatchOfTrianglesInsideTheEllipse) {
    draw();
    EXPECT_EQ(frame.overlayVertices.size(), 3u * Image::kRoundSegments);
    ASSERT_EQ(frame.overlayBatches.size(), 1u);
    EXPECT_EQ(frame.overlayTexture(0), img.sprite->texture);
    expectInsideAndUnsqueezed({540, 300, 200, 200});
    EXPECT_EQ(drawnBox(), engine::Rect(540, 300, 200, 200)) << "it touches the rectangle's four sides";
    // A polygon of 48 sides holds all but a third of a percent of the circle.
    EXPECT_NEAR(area(), 3.14159265f / 4.0f, 0.003f);
}

TEST_F(RoundImageFixture, AWideRectangleGivesAnEllipseAndASquareSpriteKeptSquareACircle) {
    img.rectTransform()->setSizeDelta({400, 200});
    draw();
    expectInsideAndUnsqueezed({440, 300, 400, 200});
    EXPECT_EQ(drawnBox(), engine::Rect(440, 300, 400, 200));
    img.preserveAspect = true;  // the sprite is square
    draw();
    expectInsideAndUnsqueezed({540, 300, 200, 200});
    EXPECT_EQ(drawnBox(), engine::Rect(540, 300, 200, 200));
}

TEST_F(RoundImageFixture, AFilledRoundImageFillsWithinTheEllipse) {
    img.type = engine::ImageType::Filled;
    const float circle = 3.14159265f / 4.0f;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;        // of the rectangle
        engine::Rect box;  // overlay pixels, y down
    } cases[] = {
        {FillMethod::Radial360, Image::kRadialTop, 0.25f, circle / 4, {640, 300, 100, 100}},
        {FillMethod::Radial360, Image::kRadialTop, 0.5f, circle / 2, {640, 300, 100, 200}},
        {FillMethod::Radial360, Image::kRadialBottom, 0.01f, circle / 100, {0, 0, 0, 0}},
        {FillMethod::Horizontal, Image::kOriginLeft, 0.5f, circle / 2, {540, 300, 100, 200}},
        {FillMethod::Horizontal, Image::kOriginRight, 0.5f, circle / 2, {640, 300, 100, 200}},
        {FillMethod::Vertical, Image::kOriginBottom, 0.5f, circle / 2, {540, 400, 200, 100}},
        {FillMethod::Vertical, Image::kOriginTop, 0.25f, 0.1535f, {0, 0, 0, 0}},
        {FillMethod::Vertical, Image::kOriginTop, 0.0f, 0.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.setFillAmount(c.amount);
        EXPECT_NEAR(area(), c.area, 0.003f) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
        expectInsideAndUnsqueezed({540, 300, 200, 200});
        if (c.box.width > 0) {
            const engine::Rect box = drawnBox();
            EXPECT_NEAR(box.x, c.box.x, 0.5f);
            EXPECT_NEAR(box.y, c.box.y, 0.5f);
            EXPECT_NEAR(box.width, c.box.width, 0.5f);
            EXPECT_NEAR(box.height, c.box.height, 0.5f);
        }
        EXPECT_LE(frame.overlayBatches.size(), 1u);
    }
}

}  // namespace
