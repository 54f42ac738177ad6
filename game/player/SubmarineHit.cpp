#include "game/player/SubmarineHit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/CameraShaker.h"
#include "game/core/OptionalObject.h"
#include "game/core/SceneNames.h"
#include "game/player/SubmarineMovement.h"

namespace {
enum class Harm { None, Wall, Spikes };

// What the submarine can strike, told apart by a word in the struck object's
// name, and how hard each shakes the view. Every row whose word the name holds
// applies, in this order, so "Cube" inside a transparent wall's name harms twice.
struct Obstacle {
    std::string_view word;
    Harm harm;
    float magnitude, roughness, fadeIn, fadeOut;  // camera shake; fades in seconds
};
constexpr Obstacle kObstacles[] = {
    {"Cube", Harm::Wall, 4.0f, 4.0f, 0.1f, 0.1f},
    {"Transparent Wall", Harm::Wall, 4.0f, 10.0f, 1.0f, 0.1f},
    {"kate", Harm::Spikes, 4.0f, 15.0f, 1.0f, 0.1f},
    {"Terrain", Harm::None, 4.0f, 4.0f, 1.0f, 0.1f},
};
}  // namespace

void SubmarineHit::start() {
    // Other objects carry the player's tag too (the gun's colliders); the one
    // that steers is the submarine whose smoke this shows.
    for (engine::GameObject* o : world().findAllWithTag(SceneNames::Tag::Player))
        if (auto* m = o->getComponent<SubmarineMovement>()) {
            movement = m;
            break;
        }
    if (auto* m = movement.get()) setActiveIfPresent(m->Smoke, false);
}

void SubmarineHit::update() {
    // Enemy fire lowers health without looking at it; the clamp and the smoke
    // catch up here.
    if (health < 0) health = 0;
    engine::Log::trace("HELTH" + std::to_string(health));  // every frame
    if (health < kSmokeBelow)
        if (auto* m = movement.get()) setActiveIfPresent(m->Smoke, true);
}

void SubmarineHit::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string name = collision.gameObject->name();
    for (const Obstacle& o : kObstacles) {
        if (name.find(o.word) == std::string::npos) continue;
        if (o.harm == Harm::Wall) ReduceHealth();
        if (o.harm == Harm::Spikes) SpikesHarm();
        if (auto* shaker = engine::CameraShaker::instance())
            shaker->shakeOnce(o.magnitude, o.roughness, o.fadeIn, o.fadeOut);
    }
}

void SubmarineHit::showHealth() {
    if (auto* label = Healthtext.get()) label->text = std::to_string(health) + "%";
}

// Clamped before it is shown: the label never reads below 0%, even when enemy
// fire has already worn the counter down past what this collision takes.
void SubmarineHit::ReduceHealth() {
    engine::Log::debug("Health Function");
    health = std::max(health - kWallDamage, 0);
    showHealth();
    if (health <= 0) {
        world().destroy(gameObject());
        setActiveIfPresent(NxtButton, true);
    }
}

void SubmarineHit::SpikesHarm() {
    health = std::max(health - kSpikeDamage, 0);
    showHealth();
    if (health <= 0) world().destroy(gameObject());
}

const engine::FieldTable& SubmarineHit::fieldTable() {
    static const engine::FieldTable table = engine::FieldTable::of<SubmarineHit>("SubmarineHit")
                                                .field("health", &SubmarineHit::health, "%", 0, 100)
                                                .field("NxtButton", &SubmarineHit::NxtButton)
                                                .field("Healthtext", &SubmarineHit::Healthtext);
    return table;
}
