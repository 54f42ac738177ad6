#include "content/menus/LevelSelectionScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/menus/AdAdapterObject.h"
#include "content/menus/LevelBriefLine.h"
#include "content/levels/LevelScenes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiTexture.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/effects/GUISizeHandler.h"
#include "game/menus/ButtonFunction.h"
#include "game/menus/LevelSelection.h"
#include "game/services/SoundManager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kGold(1.0f, 0.85f, 0.3f, 1.0f);
const Color kSteel(0.75f, 0.85f, 0.95f, 1.0f);

constexpr int kPages = 3;
constexpr int kColumns = 4;
constexpr int kRows = 2;
constexpr int kPerPage = kColumns * kRows;  // 8, 8 and the last 4
constexpr float kTile = 180.0f;             // a level button's side, reference units
constexpr float kColumnPitch = 220.0f;
constexpr float kRowPitch = 210.0f;
// The grid sits a little above the middle, leaving room under it for the
// brief line above the unlock button on short wide screens too.
constexpr float kGridLift = 10.0f;

// ---- The pictures, drawn when a screen first shows them ----

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Signed distance from p to a rounded rectangle of half size `half` and
// corner radius `r`, centred on the origin; negative inside.
float roundedBox(float px, float py, float halfX, float halfY, float r) {
    const float qx = std::abs(px) - halfX + r, qy = std::abs(py) - halfY + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Coverage of a shape at signed distance d (in units of the picture's side)
// on a picture `size` pixels across: a pixel wide soft edge.
float cover(float d, int size) { return clamp01(0.5f - d * static_cast<float>(size)); }

// `c` laid over `under` with coverage a.
Color over(Color under, Color c, float a) {
    a *= c.a;
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return Color(0, 0, 0, 0);
    auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / outA; };
    return Color(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), outA);
}

// A square picture whose colour at (u, v) (0 to 1, v down) a function gives.
std::shared_ptr<engine::Sprite> drawn(const char* name, int size, std::function<Color(float, float)> paint) {
    auto texture = engine::Texture::deferred(name, size, size, [size, paint](std::vector<uint8_t>& rgba) {
        rgba.assign(static_cast<size_t>(size) * size * 4, 0);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Color c = paint((x + 0.5f) / size, (y + 0.5f) / size);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
                p[0] = static_cast<uint8_t>(clamp01(c.r) * 255.0f + 0.5f);
                p[1] = static_cast<uint8_t>(clamp01(c.g) * 255.0f + 0.5f);
                p[2] = static_cast<uint8_t>(clamp01(c.b) * 255.0f + 0.5f);
                p[3] = static_cast<uint8_t>(clamp01(c.a) * 255.0f + 0.5f);
            }
    });
    return engine::Sprite::fromTexture(texture);
}

constexpr int kTilePixels = 192;

// A level tile: a rounded plate, lighter at the top, inside a rim.
Color plate(float u, float v, Color top, Color bottom, Color rim) {
    const float d = roundedBox(u - 0.5f, v - 0.5f, 0.47f, 0.47f, 0.12f);
    Color c(0, 0, 0, 0);
    c = over(c, rim, cover(d, kTilePixels));
    const Color fill = Color::lerp(top, bottom, v);
    c = over(c, fill, cover(d + 0.035f, kTilePixels));
    // A faint sheen along the upper edge.
    const float sheen = cover(roundedBox(u - 0.5f, v - 0.2f, 0.4f, 0.1f, 0.08f), kTilePixels);
    return over(c, Color(1, 1, 1, 0.045f), sheen);
}

std::shared_ptr<engine::Sprite> unlockedTile() {
    static auto sprite = drawn("LevelTileOpen", kTilePixels, [](float u, float v) {
        return plate(u, v, Color(0.13f, 0.4f, 0.62f), Color(0.04f, 0.18f, 0.33f), kGold);
    });
    return sprite;
}

// The same plate in slate, with a padlock in its top right corner.
std::shared_ptr<engine::Sprite> lockedTile() {
    static auto sprite = drawn("LevelTileLocked", kTilePixels, [](float u, float v) {
        Color c = plate(u, v, Color(0.15f, 0.18f, 0.23f), Color(0.07f, 0.09f, 0.13f), Color(0.4f, 0.45f, 0.52f));
        // k scales the lock about its centre (cx, cy).
        const float cx = 0.81f, cy = 0.19f, k = 0.85f;
        const Color metal(0.82f, 0.72f, 0.42f);
        // The shackle: the upper half of a ring, with straight legs into the body.
        const float ring = std::abs(std::hypot(u - cx, v - (cy - 0.03f * k)) - 0.055f * k) - 0.018f * k;
        const float legs = std::min(segment(u, v, cx - 0.055f * k, cy - 0.03f * k, cx - 0.055f * k, cy + 0.03f * k),
                                    segment(u, v, cx + 0.055f * k, cy - 0.03f * k, cx + 0.055f * k, cy + 0.03f * k)) -
                           0.018f * k;
        const float shackle = v < cy - 0.03f * k ? ring : legs;
        c = over(c, metal * Color(0.8f, 0.8f, 0.8f), cover(shackle, kTilePixels));
        const float body = roundedBox(u - cx, v - (cy + 0.06f * k), 0.095f * k, 0.07f * k, 0.02f * k);
        c = over(c, metal, cover(body, kTilePixels));
        const float keyhole = std::min(std::hypot(u - cx, v - (cy + 0.045f * k)) - 0.018f * k,
                                       segment(u, v, cx, cy + 0.05f * k, cx, cy + 0.09f * k) - 0.008f * k);
        return over(c, Color(0.1f, 0.08f, 0.05f), cover(keyhole, kTilePixels));
    });
    return sprite;
}

// A round paging button with a chevron pointing right, or left.
std::shared_ptr<engine::Sprite> pagingArrow(bool right) {
    constexpr int size = 128;
    auto paint = [right](float u, float v) {
        if (!right) u = 1.0f - u;
        const float d = std::hypot(u - 0.5f, v - 0.5f) - 0.46f;
        Color c = over(Color(0, 0, 0, 0), kGold, cover(d, size));
        c = over(c, Color(0.06f, 0.26f, 0.43f), cover(d + 0.04f, size));
        const float chevron =
            std::min(segment(u, v, 0.42f, 0.27f, 0.63f, 0.5f), segment(u, v, 0.63f, 0.5f, 0.42f, 0.73f)) - 0.055f;
        return over(c, Color(1, 1, 1), cover(chevron, size));
    };
    static auto forward = drawn("PageForward", size, paint);
    static auto back = drawn("PageBack", size, [paint](float u, float v) { return paint(1.0f - u, v); });
    return right ? forward : back;
}

// A gold coin with a raised rim.
std::shared_ptr<engine::Sprite> coin() {
    constexpr int size = 64;
    static auto sprite = drawn("Coin", size, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f);
        Color c = over(Color(0, 0, 0, 0), Color(0.75f, 0.55f, 0.12f), cover(d - 0.46f, size));
        c = over(c, kGold, cover(d - 0.36f, size));
        return over(c, Color(0.85f, 0.62f, 0.15f), cover(std::abs(d - 0.2f) - 0.03f, size));
    });
    return sprite;
}

// ---- The screen ----

// The progress store comes with the first scene; a copy here serves a run
// that opens this screen directly and removes itself otherwise.
void progressAndSound(engine::Engine& e) {
    engine::World& world = e.world();
    world.createObject("GameManager").addComponent<GameManager>();
    GameObject* rig = e.templates().instantiate(world, "SoundManager");
    if (!rig) return;
    rig->setName(SceneNames::Object::SoundManager);
    auto& music = world.createObject("MenuMusic", &rig->transform()).addComponent<engine::AudioSource>();
    music.setLoop(true);
    music.setVolume(0.5f);
    rig->getComponent<SoundManager>()->BackGroundSource = &music;
}

// One level's button: the plate, its number (the first child, which the
// controller greys when locked) and the level's title under it.
GameObject& levelButton(engine::World& world, GameObject& group, LevelSelection& screen, int level, int slot) {
    const int column = slot % kColumns, row = slot / kColumns;
    const glm::vec2 offset((column - (kColumns - 1) / 2.0f) * kColumnPitch, ((kRows - 1) / 2.0f - row) * kRowPitch);
    auto& button = ui::button(world, group, "Level" + std::to_string(level) + "Button", "",
                              ui::at({0.5f, 0.5f}, {kTile, kTile}, offset + glm::vec2(0.0f, kGridLift)),
                              Color(1, 1, 1, 1));
    button.onClick.addCall(screen, "OnLevelClick", engine::Arg(level));
    GameObject& o = button.gameObject();
    ui::label(world, o, "Number", std::to_string(level), ui::at({0.5f, 0.5f}, {kTile, 100}, {0, 10}), 70);
    const std::string& title = levelTitle(level);
    if (!title.empty())
        ui::label(world, o, "Title", title, ui::at({0.5f, 0.5f}, {kTile - 16, 40}, {0, -56}), 22,
                  engine::TextAnchor::MiddleCenter, kSteel);
    // The best stars won, along the top of the plate, above the number.
    GameObject& starRow = ui::panel(world, o, "Stars", Color(0, 0, 0, 0));
    for (int i = 0; i < 3; ++i) {
        auto& star = ui::image(world, starRow, "Star" + std::to_string(i + 1),
                               ui::at({0.5f, 0.5f}, {32, 32}, {(i - 1) * 36.0f, 62}), Color(1, 1, 1, 1));
        star.sprite = icons::star();
        star.raycastTarget = false;
    }
    screen.starRows.push_back(&starRow);
    return o;
}

GameObject& pagingButton(engine::World& world, GameObject& canvas, const char* name, bool forward,
                         ButtonFunction& pager, const char* method) {
    const glm::vec2 anchor(forward ? 1.0f : 0.0f, 0.5f);
    auto& button = ui::button(world, canvas, name, "", ui::at(anchor, {110, 110}, {forward ? -36.0f : 36.0f, -10}),
                              pager, method, Color(1, 1, 1, 1));
    button.gameObject().getComponent<engine::Image>()->sprite = pagingArrow(forward);
    return button.gameObject();
}

void build(engine::Engine& e) {
    engine::World& world = e.world();
    progressAndSound(e);
    placeAdAdapter(world);

    GameObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag(engine::Camera::kMainCameraTag);
    cameraObject.addComponent<engine::Camera>().backgroundColor = Color(0.02f, 0.07f, 0.12f);
    cameraObject.addComponent<engine::AudioListener>();

    // The swell of the loading page along the bottom, under the screen.
    GameObject& swell = world.createObject("Swell");
    auto& band = swell.addComponent<engine::GuiTexture>();
    band.texture = icons::seaBand();
    band.pixelInset = engine::Rect(0, 0, 1280, 160);
    swell.addComponent<GUISizeHandler>();

    GameObject& canvas = ui::canvas(world, "LevelSelectionCanvas");
    auto& screen = canvas.addComponent<LevelSelection>();
    screen._sprites = {unlockedTile(), lockedTile()};

    ui::label(world, canvas, "Title", "Choose a Level", ui::at({0.5f, 1.0f}, {700, 80}, {0, -18}), 56,
              engine::TextAnchor::MiddleCenter, kGold);
    ui::button(world, canvas, "BackButton", "Back", ui::at({0.0f, 1.0f}, {170, 72}, {28, -22}), screen,
               "OnBackClick");

    // The coin total in the top right corner: the coin, then the number.
    auto& purse = ui::image(world, canvas, "Purse", ui::at({1.0f, 1.0f}, {270, 72}, {-28, -22}),
                            Color(0.06f, 0.17f, 0.28f, 0.9f));
    purse.cornerRadius = ui::look::kPlateCorner;
    auto& coinIcon = ui::image(world, purse.gameObject(), "CoinIcon", ui::at({0.0f, 0.5f}, {52, 52}, {12, 0}),
                               Color(1, 1, 1, 1));
    coinIcon.sprite = coin();
    screen.totalCoins = &ui::label(world, purse.gameObject(), "TotalCoins", "", ui::at({1.0f, 0.5f}, {190, 60}, {-16, 0}),
                                   36, engine::TextAnchor::MiddleRight, kGold);

    auto& unlockAll = ui::button(world, canvas, "UnlockAllButton", "Unlock all levels: 300000 coins",
                                 ui::at({0.5f, 0.0f}, {560, 70}, {0, 22}), screen, "UnlockALLLevels",
                                 Color(0.75f, 0.55f, 0.1f, 0.95f));
    screen.unlockAllLevelsBtn = &unlockAll.gameObject();

    // The pages: each a clear group of buttons with its own caption; the
    // screen opens on the first.
    auto& pager = canvas.addComponent<ButtonFunction>();
    std::vector<GameObject*> groups;
    for (int page = 0; page < kPages; ++page) {
        GameObject& group = ui::panel(world, canvas, "LevelGrp" + std::to_string(page + 1), Color(0, 0, 0, 0));
        ui::label(world, group, "PageCaption",
                  "Page " + std::to_string(page + 1) + " of " + std::to_string(kPages),
                  ui::at({0.5f, 1.0f}, {400, 36}, {0, -96}), 26, engine::TextAnchor::MiddleCenter, kSteel);
        groups.push_back(&group);
    }
    for (int level = 1; level <= kShippedLevelCount; ++level) {
        const int index = level - 1;
        GameObject& group = *groups[static_cast<size_t>(std::min(index / kPerPage, kPages - 1))];
        screen.LevelButton.push_back(&levelButton(world, group, screen, level, index % kPerPage));
    }
    // What the level in view asks of the player, between the grid and the unlock button.
    auto& brief = canvas.addComponent<LevelBriefLine>();
    brief.screen = &screen;
    brief.line = &ui::label(world, canvas, "LevelBrief", "",
                            ui::at({0.5f, 0.5f}, {1220, 58}, {0, kGridLift - kRowPitch / 2 - kTile / 2 - 35}), 22,
                            engine::TextAnchor::UpperCenter, kSteel);
    pager.LevelGrp1 = groups[0];
    pager.LevelGrp2 = groups[1];
    pager.LevelGrp3 = groups[2];
    pager.Nextbtn = &pagingButton(world, canvas, "Nextbtn", true, pager, "NextButtonClick");
    pager.Nextbtn2 = &pagingButton(world, canvas, "Nextbtn2", true, pager, "Next2ButtonClick");
    pager.PreBtn = &pagingButton(world, canvas, "PreBtn", false, pager, "PreviousButtonClick");
    pager.PreBtn2 = &pagingButton(world, canvas, "PreBtn2", false, pager, "PreBtn2Click");
    for (GameObject* off : {pager.LevelGrp2.get(), pager.LevelGrp3.get(), pager.Nextbtn2.get(), pager.PreBtn.get(),
                            pager.PreBtn2.get()})
        off->setActive(false);
}

}  // namespace

void registerLevelSelectionScene(engine::Engine& engine) {
    engine.registerScene(SceneNames::Scene::LevelSelection, build);
}

}  // namespace content
