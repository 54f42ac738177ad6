#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr Color kFrameColor(1.0f, 0.82f, 0.2f, 1.0f);

struct Found {
    std::vector<Selectable*> selectables;
    bool joystick = false;
};

void collect(Transform& node, Found& found) {
    GameObject& object = node.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* s = ComponentTypes::cast<Selectable>(*c); s && s->interactable) found.selectables.push_back(s);
        if (ComponentTypes::cast<Joystick>(*c)) found.joystick = true;
    }
    for (Transform* child : node.children()) collect(*child, found);
}

// Screen rectangle (pixels from the bottom-left) of a widget, from its corners.
Rect screenRect(const Selectable& s) {
    const auto* rt = s.getComponent<RectTransform>();
    if (!rt) return {};
    glm::vec3 c[4];
    rt->worldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::fromMinMax(lo, hi);
}

// What the focus may move between now: see the header.
std::vector<Selectable*> candidates(const UiSystem& ui) {
    const std::vector<Canvas*> canvases = Canvas::rootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->keyboardNavigation) continue;
        Found found;
        collect((*it)->transform(), found);
        if (found.joystick) continue;
        std::vector<Selectable*> onTop;
        for (Selectable* s : found.selectables) {
            const Rect r = screenRect(*s);
            if (r.width > 0 && r.height > 0 && ui.handlerAt(r.center()) == s) onTop.push_back(s);
        }
        if (!onTop.empty()) return onTop;
    }
    return {};
}

// Where the focus starts: the top row (within a pixel), then its leftmost.
Selectable* topLeft(const std::vector<Selectable*>& list) {
    Selectable* best = nullptr;
    glm::vec2 bestAt{0.0f};
    for (Selectable* s : list) {
        const glm::vec2 at = screenRect(*s).center();
        if (!best || at.y > bestAt.y + 1.0f || (std::abs(at.y - bestAt.y) <= 1.0f && at.x < bestAt.x)) {
            best = s;
            bestAt = at;
        }
    }
    return best;
}

// The nearest widget inside the direction's cone; with none there, the
// nearest anywhere on that side; null when nothing lies that way. Distance
// counts the way across twice, so a button straight along the row beats a
// slightly nearer one up a row.
Selectable* neighbour(const std::vector<Selectable*>& list, const Selectable& from, glm::vec2 direction) {
    const glm::vec2 origin = screenRect(from).center();
    const float slope = std::tan(FocusNavigator::kConeHalfAngleDegrees * 3.14159265f / 180.0f);
    Selectable* best = nullptr;
    bool bestInCone = false;
    float bestDistance = 0.0f;
    for (Selectable* s : list) {
        if (s == &from) continue;
        const glm::vec2 d = screenRect(*s).center() - origin;
        const float along = glm::dot(d, direction);
        if (along < 1.0f) continue;  // beside or behind, within a pixel
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        const bool inCone = across <= along * slope;
        const float distance = along + 2.0f * across;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && distance < bestDistance)) {
            best = s;
            bestInCone = inCone;
            bestDistance = distance;
        }
    }
    return best;
}

struct Arrow {
    Key key;
    glm::vec2 direction;
};
constexpr Arrow kArrows[] = {
    {Key::UpArrow, {0, 1}}, {Key::DownArrow, {0, -1}}, {Key::LeftArrow, {-1, 0}}, {Key::RightArrow, {1, 0}}};
constexpr Key kConfirmKeys[] = {Key::Return, Key::GamepadSouth};

bool pointerPressed(const Input& input) {
    if (input.getMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.touch(i).phase == TouchPhase::Began) return true;
    return false;
}

}  // namespace

Selectable* FocusNavigator::focused() const { return shown_ ? focus_.get() : nullptr; }

void FocusNavigator::setFocus(Selectable* selectable) {
    if (Selectable* old = focus_.get(); old && old != selectable) old->setFocused(false);
    focus_ = Ref<Selectable>(selectable);
    if (selectable) selectable->setFocused(shown_);
}

void FocusNavigator::hide() {
    shown_ = false;
    setFocus(nullptr);
}

void FocusNavigator::reset() {
    pressing_ = false;
    pressed_.reset();
    hide();
}

void FocusNavigator::finishPress(bool canceled) {
    pressing_ = false;
    if (Selectable* s = pressed_.get()) s->keyRelease(canceled || !s->isActiveAndEnabled());
    pressed_.reset();
}

void FocusNavigator::update(Input& input) {
    if (pointerPressed(input)) hide();
    if (pressing_) {
        // Arrows wait for the confirm key to come up; a widget that went
        // away meanwhile lets go without a click.
        Selectable* s = pressed_.get();
        if (!s || !s->isActiveAndEnabled()) finishPress(true);
        else if (!input.getKeyIgnoringTaken(pressKey_)) finishPress(false);
        else return;
    }

    const Arrow* arrow = nullptr;
    for (const Arrow& a : kArrows)
        if (input.getKeyDown(a.key)) arrow = &a;
    std::optional<Key> confirm;
    for (Key k : kConfirmKeys)
        if (input.getKeyDown(k)) confirm = k;
    if (!arrow && !confirm && !shown_) return;

    const std::vector<Selectable*> list = candidates(ui_);
    Selectable* current = focus_.get();
    const bool valid = current && std::find(list.begin(), list.end(), current) != list.end();
    if (list.empty()) {
        // Nothing to work: the keys are the game's. While the player uses
        // keys the focus comes back by itself when a page opens.
        setFocus(nullptr);
        return;
    }
    if (!arrow && !confirm) {
        if (!valid) setFocus(topLeft(list));
        return;
    }
    if (arrow) input.takeKey(arrow->key);
    if (confirm) {
        input.takeKey(*confirm);
        // The gamepad's bottom button also holds the machine gun's key.
        if (*confirm == Key::GamepadSouth && input.getKeyDown(Key::LeftControl)) input.takeKey(Key::LeftControl);
    }
    if (!shown_ || !valid) {
        shown_ = true;
        setFocus(valid ? current : topLeft(list));
        return;
    }
    if (arrow) {
        if (Selectable* next = neighbour(list, *current, arrow->direction)) setFocus(next);
        return;
    }
    if (current->keyPress()) {
        pressing_ = true;
        pressed_ = Ref<Selectable>(current);
        pressKey_ = *confirm;
        // Down and up within one frame is a whole tap.
        if (!input.getKeyIgnoringTaken(pressKey_)) finishPress(false);
    }
}

void FocusNavigator::draw(OverlayBuilder& overlay) const {
    Selectable* s = focused();
    if (!s || !s->isActiveAndEnabled()) return;
    const Rect r = screenRect(*s);
    if (r.width <= 0 || r.height <= 0) return;
    // The overlay counts from the top-left.
    const float top = static_cast<float>(overlay.screen().y) - r.yMax() - kFrameWidth;
    const float left = r.xMin() - kFrameWidth;
    const float width = r.width + 2 * kFrameWidth, height = r.height + 2 * kFrameWidth;
    const glm::mat3 identity(1.0f);
    const Rect uv(0, 0, 1, 1);
    overlay.rect({left, top, width, kFrameWidth}, identity, uv, kFrameColor, nullptr);
    overlay.rect({left, top + height - kFrameWidth, width, kFrameWidth}, identity, uv, kFrameColor, nullptr);
    overlay.rect({left, top + kFrameWidth, kFrameWidth, height - 2 * kFrameWidth}, identity, uv, kFrameColor, nullptr);
    overlay.rect({left + width - kFrameWidth, top + kFrameWidth, kFrameWidth, height - 2 * kFrameWidth}, identity, uv,
                 kFrameColor, nullptr);
}

}  // namespace engine
