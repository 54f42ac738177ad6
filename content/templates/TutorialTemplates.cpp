// The tutorial's layer of the HUD and the objects the tutorial level places:
// the prompts (dark navy cards with a gold title and white text), the gold
// rings and arrows that point the new player at a control, the help texts of
// the submarine's opening chain and its throttle hint, and the driver object
// that reveals and hides them as the player acts. Every level's HUD carries
// the layer switched off; only the tutorial level switches it on.

#include <memory>

#include "content/common/ControlHooks.h"
#include "content/common/Icons.h"
#include "content/common/UiKit.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/AboveGui.h"
#include "game/enemies/stopHereTriggerScript.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/screens/HelpManager.h"
#include "game/screens/TutorialScript.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;

const Color kCard(ui::look::kNavy.r, ui::look::kNavy.g, ui::look::kNavy.b, 0.92f);
const Color kGold = ui::look::kGold;
const Color kGoldSoft(1.0f, 0.82f, 0.3f, 0.9f);

// Where the prompt cards sit, in canvas units. The canvas is 800 units tall
// on the reference screen but only about 690 on a wide phone, where the
// sonar, its gauge and the chart come down over the columns at the sides;
// so the cards keep to the middle of the screen, the ones about the left
// hand's controls left of the centre, the right hand's right of it, and
// the level-wide ones under the countdown.
constexpr glm::vec2 kCardSize{430, 100};
const ui::Place kLeftCard{{0.5f, 0.0f}, kCardSize, {-260, 300}, {0.5f, 0.0f}};
const ui::Place kRightCard{{0.5f, 0.0f}, kCardSize, {330, 402}, {0.5f, 0.0f}};
const ui::Place kTopCard{{0.5f, 1.0f}, {320, 100}, {0, -82}, {0.5f, 1.0f}};
// The throttle hint's lower edge: over the throttle's name, under the right-hand cards.
constexpr float kHintBottom = 374.0f;

// A prompt card: a thin gold frame round a navy card, a gold title and a line
// or two of white text. Switched off until its moment comes.
GameObject& promptCard(engine::World& world, GameObject& parent, const std::string& name, const char* title,
                       const char* body, const ui::Place& place, bool active = false) {
    auto& frame = ui::image(world, parent, name, place, kGoldSoft);
    frame.cornerRadius = ui::look::kPlateCorner + 3.0f;
    frame.raycastTarget = false;
    GameObject& card = frame.gameObject();
    auto& inner = ui::image(world, card, "Card", ui::at({0.5f, 0.5f}, place.size - glm::vec2(6.0f)), kCard);
    inner.cornerRadius = ui::look::kPlateCorner;
    inner.raycastTarget = false;
    const float w = place.size.x - 36.0f;
    ui::label(world, card, "Title", title, ui::at({0.5f, 1.0f}, {w, 34}, {0, -6}), 27, engine::TextAnchor::MiddleCenter,
              kGold)
        .raycastTarget = false;
    ui::label(world, card, "Text", body, ui::at({0.5f, 0.0f}, {w, place.size.y - 44.0f}, {0, 6}), 23,
              engine::TextAnchor::MiddleCenter)
        .raycastTarget = false;
    card.setActive(active);
    return card;
}

// A gold ring round a control, grown from nothing when its moment comes.
GameObject& ringMark(engine::World& world, GameObject& parent, const std::string& name, const ui::Place& place) {
    auto& ring = ui::image(world, parent, name, place, kGold);
    ring.sprite = icons::ring();
    ring.raycastTarget = false;
    ring.gameObject().transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    return ring.gameObject();
}

// A gold arrowhead pointing along `degrees` (0 up, 90 left), grown from nothing.
GameObject& arrowMark(engine::World& world, GameObject& parent, const std::string& name, const ui::Place& place,
                      float degrees) {
    auto& arrow = ui::image(world, parent, name, place, kGold);
    arrow.sprite = icons::arrow();
    arrow.raycastTarget = false;
    arrow.gameObject().transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
    arrow.gameObject().transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
    return arrow.gameObject();
}

// A gold frame round a rectangular control, its four sides 6 units thick;
// switched off until its moment comes.
GameObject& frameMark(engine::World& world, GameObject& parent, const std::string& name, const ui::Place& place) {
    GameObject& frame = ui::panel(world, parent, name, Color(0, 0, 0, 0));
    auto* rt = frame.getComponent<engine::RectTransform>();
    rt->setAnchors(place.anchor, place.anchor);
    rt->setPivot(place.anchor);
    rt->setSizeDelta(place.size);
    rt->setAnchoredPosition(place.offset);
    const float t = 6.0f;
    auto side = [&](const char* sideName, glm::vec2 anchor, glm::vec2 size) {
        ui::image(world, frame, sideName, ui::at(anchor, size), kGold).raycastTarget = false;
    };
    side("Left", {0.0f, 0.5f}, {t, place.size.y});
    side("Right", {1.0f, 0.5f}, {t, place.size.y});
    side("Top", {0.5f, 1.0f}, {place.size.x, t});
    side("Bottom", {0.5f, 0.0f}, {place.size.x, t});
    frame.setActive(false);
    return frame;
}

// The throttle hint's animation: hidden until its trigger, then it grows,
// stays for three seconds and shrinks away again.
std::shared_ptr<const engine::AnimatorController> throttleHintMotion() {
    static const auto controller = [] {
        auto hidden = std::make_shared<engine::AnimationClip>("ThrottleHintHidden", true);
        hidden->scaleKey("", 0.0f, glm::vec3(0.0f, 0.0f, 1.0f)).scaleKey("", 1.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        auto pop = std::make_shared<engine::AnimationClip>("ThrottleHintPopUp");
        pop->scaleKey("", 0.0f, glm::vec3(0.0f, 0.0f, 1.0f))
            .scaleKey("", 0.3f, glm::vec3(1.0f))
            .scaleKey("", 3.3f, glm::vec3(1.0f))
            .scaleKey("", 3.6f, glm::vec3(0.0f, 0.0f, 1.0f));
        auto c = std::make_shared<engine::AnimatorController>();
        c->addTrigger("UPDownPopUpAnimation")
            .addState("Hidden", hidden)
            .addState("PopUp", pop)
            .addTransition("Hidden", "PopUp", {engine::AnimatorCondition::trigger("UPDownPopUpAnimation")}, 0.0f)
            .addTransition("PopUp", "Hidden", {});
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The help chain the submarine runs when the tutorial starts (slider, then
// joystick, then weapons, each a line over a dark band low in the middle of
// the screen, between the joystick and the weapons), and its throttle hint over the throttle. The band goes by itself
// once the chain has run (10 s of game time).
void helpChain(engine::World& world, GameObject& layer) {
    auto& band = ui::image(world, layer, "HelpBackdrop", ui::at({0.5f, 0.0f}, {460, 100}, {-75, 150}),
                           Color(0.02f, 0.08f, 0.14f, 0.8f));
    band.raycastTarget = false;
    auto fade = std::make_shared<engine::AnimationClip>("HelpBackdropStay");
    fade->activeKey("", 0.0f, true).activeKey("", 10.0f, false);
    band.gameObject().addComponent<engine::Animator>(engine::AnimatorController::single(fade));
    band.gameObject().setActive(false);
    auto line = [&](const char* name, const char* text) {
        auto& t = ui::label(world, layer, name, text, ui::at({0.5f, 0.0f}, {430, 96}, {-75, 152}), 28,
                            engine::TextAnchor::MiddleCenter);
        t.raycastTarget = false;
        t.gameObject().setActive(false);
    };
    line("SliderHelp", "The throttle on the right climbs and dives");
    line("JoyHelp", "The joystick on the left steers the submarine");
    line("AttackHelp", "Surface, then FIRE, MG and MSL sink ships");

    // Its own strip over the throttle's name, under the cards and the chart,
    // right of the air strike's ring; in the cards' text size, whose letters
    // the overlay already holds.
    auto& hint = ui::label(world, layer, "ThrottleHint", "", ui::at({1.0f, 0.0f}, {170, 28}, {-12, kHintBottom}), 23,
                           engine::TextAnchor::MiddleCenter, kGold);
    hint.raycastTarget = false;
    hint.gameObject().addComponent<engine::Animator>(throttleHintMotion());
}

}  // namespace

void tutorialLayer(GameObject& canvas, InputAxisScrollbar& throttle) {
    engine::World& world = canvas.world();
    GameObject& layer = ui::panel(world, canvas, "Tutorial", Color(0, 0, 0, 0));
    // The cards cover the sights, which the GUI pass draws.
    layer.addComponent<engine::AboveGui>();

    // Gold marks round the controls, in the order the tutorial reveals them.
    ringMark(world, layer, "JoystickRing", ui::at({0.0f, 0.0f}, {270, 270}, {25, 25}));
    arrowMark(world, layer, "JoystickArrow", ui::at({0.0f, 0.0f}, {56, 56}, {300, 132}), 90.0f);
    // Turned about its top middle, it lies left of that point, pointing right.
    arrowMark(world, layer, "TimerArrow", ui::at({0.5f, 1.0f}, {40, 40}, {-124, -48}), -90.0f);
    ringMark(world, layer, "MissileRing", ui::at({1.0f, 0.0f}, {140, 140}, {-345, 235}));
    // The main gun's ring as wide as its reload ring, so it clears the machine gun's.
    ringMark(world, layer, "FireRing", ui::at({1.0f, 0.0f}, {160, 160}, {-185, 55}));
    ringMark(world, layer, "MachineGunRing", ui::at({1.0f, 0.0f}, {136, 136}, {-347, 67}));
    // The way on points up the screen from over the submarine, between the cards at the sides.
    arrowMark(world, layer, "AheadArrow", ui::at({0.5f, 0.0f}, {70, 70}, {0, 398}), 0.0f);
    GameObject& ahead = ui::label(world, layer, "AheadLabel", "GREEN RING AHEAD", ui::at({0.5f, 0.0f}, {320, 44}, {0, 350}),
                                  28, engine::TextAnchor::MiddleCenter, kGold)
                            .gameObject();
    ahead.transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));

    // The throttle's highlighted copy and its prompt, which the help manager
    // shows when the level starts and the throttle's reset takes away.
    GameObject& throttleCopy = frameMark(world, layer, "ThrottleHighlight", ui::at({1.0f, 0.0f}, {110, 316}, {-40, 30}));
    GameObject& throttlePrompt =
        promptCard(world, layer, "ThrottlePrompt", "THROTTLE", "Slide up to climb to the surface, down to dive", kRightCard);
    GameObject& throttleAgain =
        promptCard(world, layer, "ThrottleAgainPrompt", "THROTTLE", "Slide it again: it rests in the middle", kRightCard);
    // The weapons' turn: the main gun ringed, and how to find a target.
    auto& fireCopy = ui::image(world, layer, "FireHighlight", ui::at({1.0f, 0.0f}, {160, 160}, {-185, 55}), kGold);
    fireCopy.sprite = icons::ring();
    fireCopy.raycastTarget = false;
    fireCopy.gameObject().setActive(false);
    GameObject& attackPrompt = promptCard(world, layer, "AttackPrompt", "FIND A TARGET",
                                          "Swing the camera or steer until the sights close on a ship", kRightCard);
    throttle.slidertxtDummy = &throttlePrompt;
    throttle.SliderbtnDummy = &throttleCopy;
    throttle.SliderText2 = &throttleAgain;
    throttle.AttacktxtDummy = &attackPrompt;
    throttle.AttackbtnDummy = &fireCopy.gameObject();

    // The prompts the tutorial switches.
    promptCard(world, layer, "SteerPrompt", "STEER", "Drag the joystick to steer toward the ships ahead", kLeftCard);
    promptCard(world, layer, "MissilePrompt", "SHIP IN YOUR SIGHTS", "Tap MSL (or Tab) to fire a missile at it", kRightCard);
    promptCard(world, layer, "MachineGunPrompt", "MACHINE GUN", "Hold MG (or Left Ctrl) on the ship until it sinks",
               kRightCard);
    promptCard(world, layer, "FieldClearPrompt", "ALL SHIPS SUNK", "Steer on to the green ring to win the level", kTopCard);
    // Left of the countdown, under the health bar and right of the sonar;
    // its arrow points across at the countdown's plate.
    promptCard(world, layer, "TimerPrompt", "TIME LEFT", "Reach the ring before it runs out",
               ui::at({0.5f, 1.0f}, {210, 96}, {-272, -60}));
    // The next ship: a card over the joystick, its gold ring (the missile
    // button's first press switches the ring's picture on) and an arrow.
    GameObject& next = ui::panel(world, layer, "NextShip", Color(0, 0, 0, 0));
    promptCard(world, next, "NextShipPrompt", "NEXT SHIP", "Steer to the next ship and aim at it", kLeftCard, true);
    auto& nextRing = ui::image(world, next, "NextShipRing", ui::at({0.0f, 0.0f}, {270, 270}, {25, 25}), kGold);
    nextRing.sprite = icons::ring();
    nextRing.raycastTarget = false;
    nextRing.setEnabled(false);
    auto& nextArrow = ui::image(world, next, "NextShipArrow", ui::at({0.0f, 0.0f}, {56, 56}, {300, 132}), kGold);
    nextArrow.sprite = icons::arrow();
    nextArrow.raycastTarget = false;
    nextArrow.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    nextArrow.gameObject().setActive(false);
    next.setActive(false);

    // The sign the stop-here trigger on the route shows.
    promptCard(world, layer, "StopSign", "STOP HERE", "Ships ahead: surface and get ready to fight", kTopCard);
    helpChain(world, layer);
    layer.setActive(false);
}

void registerTutorialTemplates(engine::TemplateRegistry& templates) {
    // The tutorial's driver: the level file hands it the layer's prompts and
    // marks, and hooks it to the shared HUD's controls.
    templates.add("Tutorial", [](GameObject& root) {
        root.addComponent<TutorialScript>();
        root.addComponent<HelpManager>();
        root.addComponent<ControlHooks>();
    });
    // A stretch of the route that shows the stop sign as the boat passes.
    templates.add("StopHereZone", [](GameObject& root) {
        root.addComponent<engine::BoxCollider>(glm::vec3(50.0f, 30.0f, 6.0f)).setTrigger(true);
        root.addComponent<stopHereTriggerScript>();
    });
}

}  // namespace content
