/*
 * Builds the game's particle effects in code: each effect function hangs a new child object under
 * the given parent through effect(), fills in its ParticleSystem and returns it, so a caller can
 * still adjust the values or reach the object. The blast and gun effects pass through once() and
 * are a single burst, while smoke, bubbles, rain, silt and foam are set up as a flow. Nothing is
 * kept here between calls and nothing runs per frame, since the engine plays whatever was
 * configured. The burst parts do not remove their own objects; a caller gathers them under one
 * root and gives that root to removeAfter(). SeaEnvironment hangs rain and silt under a holder it
 * moves with the eye, so their local offsets count from the eye.
 */
#include "content/common/EffectLooks.h"

#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/effects/LightFadeEffect.h"

namespace content::looks {

namespace {

using engine::Color;
using engine::ParticleSystem;

// The new object is a child in the parent's own world, so it moves and turns with the parent.
// Directions and offsets set by the callers rely on that.
ParticleSystem& effect(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.world().createObject(name, &parent.transform());
    return o.addComponent<ParticleSystem>();
}

// A one-off burst: every particle leaves at once and the effect ends with them.
void once(ParticleSystem& p, int count) {
    // With looping left on, the burst would come again every 0.05 s.
    p.looping = false;
    p.duration = 0.05f;
    p.rateOverTime = 0.0f;
    p.burstCount = count;
    // The cap equals the burst, so the whole count fits and no room is held for more.
    p.maxParticles = count;
}

}  // namespace

// `seconds` has to cover the longest particle life under `root`: debris lives up to 1.7 s, so a
// shorter time would cut its chunks off in flight. The timer sits on `root` itself, because the
// stop action destroys the object that carries it.
void removeAfter(engine::GameObject& root, float seconds) {
    // An effect with no particles of its own that lasts as long as the longest
    // part, then takes the whole tree with it.
    auto& timer = root.addComponent<ParticleSystem>();
    timer.looping = false;
    timer.duration = seconds;
    timer.rateOverTime = 0.0f;
    timer.stopAction = engine::ParticleStopAction::Destroy;
}

// `scale` stretches speeds, sizes and the source radius but not the lifetimes, so a large blast
// burns out as quickly as a small one, within 0.85 s.
ParticleSystem& fireball(engine::GameObject& parent, float scale) {
    ParticleSystem& p = effect(parent, "Fireball");
    once(p, 18);
    p.sprite = engine::ParticleSprite::Puff;
    p.glow = true;
    p.startLifetime = {0.45f, 0.85f};
    p.startSpeed = {2.0f * scale, 6.0f * scale};
    p.startSize = {1.2f * scale, 2.0f * scale};
    p.startRotation = {0.0f, 360.0f};
    p.rotationSpeed = {-90.0f, 90.0f};
    p.drag = 4.0f;
    p.gravityModifier = -0.08f;
    p.coneAngle = 90.0f;
    p.shapeRadius = 0.4f * scale;
    p.sizeOverLifetime = {{0.0f, 0.5f}, {0.25f, 1.3f}, {1.0f, 1.8f}};
    p.colorOverLifetime = {{0.0f, Color(1.0f, 0.95f, 0.75f, 1.0f)},
                           {0.2f, Color(1.0f, 0.62f, 0.18f, 0.95f)},
                           {0.55f, Color(0.75f, 0.2f, 0.05f, 0.6f)},
                           {1.0f, Color(0.1f, 0.03f, 0.01f, 0.0f)}};
    return p;
}

ParticleSystem& debris(engine::GameObject& parent, float scale) {
    ParticleSystem& p = effect(parent, "Debris");
    once(p, 16);
    p.sprite = engine::ParticleSprite::Chunk;
    p.startLifetime = {1.0f, 1.7f};
    p.startSpeed = {6.0f * scale, 12.0f * scale};
    p.startSize = {0.12f * scale, 0.35f * scale};
    p.startRotation = {0.0f, 360.0f};
    p.rotationSpeed = {-540.0f, 540.0f};
    // Full gravity, where the fire and smoke have a slightly negative one: chunks fall while the
    // rest rises.
    p.gravityModifier = 1.0f;
    p.drag = 0.3f;
    p.coneAngle = 65.0f;
    p.shapeRadius = 0.3f * scale;
    // Chunks stay solid for 80% of their life and fade in the rest, about the last 0.34 s of a 1.7
    // s life, so they do not blink out.
    p.colorOverLifetime = {{0.0f, Color(0.2f, 0.16f, 0.13f, 1.0f)},
                           {0.8f, Color(0.1f, 0.09f, 0.08f, 1.0f)},
                           {1.0f, Color(0.1f, 0.09f, 0.08f, 0.0f)}};
    return p;
}

ParticleSystem& blastSmoke(engine::GameObject& parent, float scale, float life) {
    ParticleSystem& p = effect(parent, "BlastSmoke");
    once(p, 14);
    p.sprite = engine::ParticleSprite::Puff;
    p.startLifetime = {0.6f * life, life};
    p.startSpeed = {1.0f * scale, 3.0f * scale};
    p.startSize = {1.0f * scale, 1.6f * scale};
    p.startRotation = {0.0f, 360.0f};
    p.rotationSpeed = {-25.0f, 25.0f};
    p.drag = 1.5f;
    p.gravityModifier = -0.05f;  // warm smoke rises
    p.coneAngle = 70.0f;
    p.shapeRadius = 0.6f * scale;
    p.nearFade = 4.0f;
    p.sizeOverLifetime = {{0.0f, 0.6f}, {0.3f, 1.5f}, {1.0f, 2.8f}};
    // It shows once the fire has burnt down, then thins slowly.
    p.colorOverLifetime = {{0.0f, Color(0.12f, 0.11f, 0.1f, 0.0f)},
                           {0.12f, Color(0.14f, 0.13f, 0.12f, 0.8f)},
                           {0.5f, Color(0.3f, 0.3f, 0.3f, 0.5f)},
                           {1.0f, Color(0.45f, 0.45f, 0.46f, 0.0f)}};
    return p;
}

ParticleSystem& smokeColumn(engine::GameObject& parent, float scale) {
    ParticleSystem& p = effect(parent, "SmokeColumn");
    p.sprite = engine::ParticleSprite::Puff;
    p.rateOverTime = 7.0f;
    // Room to spare: 7 puffs a second living at most 4.5 s make about 32 alive. Raising the rate
    // or the lifetime means raising this too.
    p.maxParticles = 40;
    p.startLifetime = {3.0f, 4.5f};
    p.startSpeed = {1.0f * scale, 1.8f * scale};
    p.startSize = {0.8f * scale, 1.2f * scale};
    p.startRotation = {0.0f, 360.0f};
    p.rotationSpeed = {-20.0f, 20.0f};
    p.gravityModifier = -0.03f;
    p.drag = 0.4f;
    p.wobble = 0.3f * scale;
    p.wobbleFrequency = 0.3f;
    // Up the holder's +z: the holders (a tower's top, a funnel, a fire) are
    // turned a quarter over so that it points at the sky.
    p.direction = {0, 0, 1};
    p.coneAngle = 12.0f;
    p.shapeRadius = 0.4f * scale;
    p.nearFade = 5.0f;
    p.sizeOverLifetime = {{0.0f, 0.7f}, {1.0f, 3.2f}};
    p.colorOverLifetime = {{0.0f, Color(0.08f, 0.08f, 0.08f, 0.0f)},
                           {0.1f, Color(0.1f, 0.1f, 0.1f, 0.85f)},
                           {0.6f, Color(0.22f, 0.22f, 0.23f, 0.45f)},
                           {1.0f, Color(0.35f, 0.35f, 0.36f, 0.0f)}};
    return p;
}

// Fires along the parent's +z. The sparks and the lamp hang on the core, so the returned system's
// object stands for the whole flash. Remove it no sooner than 0.18 s, the longest spark life, or
// the sparks are cut short.
ParticleSystem& muzzleFlash(engine::GameObject& parent, float scale, float light) {
    ParticleSystem& core = effect(parent, "FlashCore");
    once(core, 3);
    core.sprite = engine::ParticleSprite::Spark;
    core.glow = true;
    core.direction = {0, 0, 1};
    core.coneAngle = 5.0f;
    core.startSpeed = {1.0f * scale, 4.0f * scale};
    core.startLifetime = {0.08f, 0.13f};
    core.startSize = {0.9f * scale, 1.4f * scale};
    core.startRotation = {0.0f, 360.0f};
    core.shapeRadius = 0.05f * scale;
    core.sizeOverLifetime = {{0.0f, 0.7f}, {0.3f, 1.0f}, {1.0f, 0.4f}};
    core.colorOverLifetime = {{0.0f, Color(1.0f, 1.0f, 0.9f, 1.0f)},
                              {0.4f, Color(1.0f, 0.8f, 0.35f, 0.9f)},
                              {1.0f, Color(1.0f, 0.4f, 0.1f, 0.0f)}};

    ParticleSystem& sparks = effect(core.gameObject(), "FlashSparks");
    once(sparks, 10);
    sparks.sprite = engine::ParticleSprite::Spark;
    sparks.glow = true;
    sparks.renderMode = engine::ParticleRenderMode::Stretched;
    sparks.lengthScale = 0.05f;
    sparks.direction = {0, 0, 1};
    sparks.coneAngle = 14.0f;
    sparks.startSpeed = {12.0f * scale, 22.0f * scale};
    sparks.startLifetime = {0.08f, 0.18f};
    sparks.startSize = {0.12f * scale, 0.22f * scale};
    sparks.drag = 5.0f;
    sparks.shapeRadius = 0.05f * scale;
    sparks.colorOverLifetime = {{0.0f, Color(1.0f, 0.95f, 0.7f, 1.0f)}, {1.0f, Color(1.0f, 0.45f, 0.1f, 0.0f)}};

    // Zero or less means no lamp. `light` is used as the intensity unchanged, while the range
    // grows with `scale`: 16 m at scale 2.
    if (light > 0.0f) {
        auto& lamp = core.gameObject().addComponent<engine::Light>();
        lamp.kind = engine::LightKind::Point;
        lamp.color = Color(1.0f, 0.8f, 0.5f);
        lamp.intensity = light;
        lamp.range = 8.0f * scale;
        core.gameObject().addComponent<LightFadeEffect>().life = 0.12f;
    }
    return core;
}

// Sizes are fixed, and neither rate nor cap is set here, so the component's defaults hold unless
// the caller sets them on the returned system.
ParticleSystem& bubbles(engine::GameObject& parent, float surface) {
    ParticleSystem& p = effect(parent, "Bubbles");
    p.sprite = engine::ParticleSprite::Bubble;
    p.startLifetime = {1.6f, 2.6f};
    p.startSpeed = {0.3f, 0.9f};
    p.startSize = {0.07f, 0.2f};
    p.gravityModifier = -0.12f;  // buoyant: they rise, drag holding them to a steady climb
    p.drag = 1.6f;
    p.wobble = 0.35f;
    p.wobbleFrequency = 2.2f;
    p.ceiling = surface;
    p.nearFade = 4.0f;
    p.coneAngle = 50.0f;
    p.shapeRadius = 0.3f;
    p.colorOverLifetime = {{0.0f, Color(0.85f, 0.95f, 1.0f, 0.0f)},
                           {0.1f, Color(0.85f, 0.95f, 1.0f, 0.9f)},
                           {0.85f, Color(0.8f, 0.92f, 1.0f, 0.75f)},
                           {1.0f, Color(0.8f, 0.92f, 1.0f, 0.0f)}};
    return p;
}

ParticleSystem& rain(engine::GameObject& parent, float amount) {
    ParticleSystem& p = effect(parent, "Rain");
    p.renderMode = engine::ParticleRenderMode::Stretched;
    // Few and long: every streak is simulated each frame, drawn or not.
    p.lengthScale = 0.08f;
    p.rateOverTime = 320.0f * amount;
    // At amount 1, 320 streaks a second living up to 1.2 s make at most 384, under the cap of 421.
    // The added 1 keeps the cap above zero when a tiny amount truncates to 0.
    p.maxParticles = static_cast<int>(420.0f * amount) + 1;
    // Life and speed go together with the cloud's height: the slowest, shortest-lived streak
    // covers 15 × 0.9 = 13.5 m, just enough to pass an eye 12 m below. Shortening either would end
    // streaks in mid-view.
    p.startLifetime = {0.9f, 1.2f};
    p.startSpeed = {15.0f, 19.0f};
    p.startSize = {0.025f, 0.045f};
    p.direction = {0.18f, -1.0f, 0.1f};  // slanted by the wind
    p.coneAngle = 4.0f;
    // A wide flat cloud above the eye: the streaks cross the whole view.
    p.transform().setLocalPosition({0.0f, 12.0f, 6.0f});
    p.shapeRadius = 1.0f;
    p.shapeScale = {22.0f, 1.0f, 22.0f};
    p.nearFade = 0.8f;
    p.colorOverLifetime = {{0.0f, Color(0.78f, 0.84f, 0.9f, 0.0f)},
                           {0.1f, Color(0.78f, 0.84f, 0.9f, 0.55f)},
                           {1.0f, Color(0.78f, 0.84f, 0.9f, 0.45f)}};
    return p;
}

ParticleSystem& silt(engine::GameObject& parent, float amount, Color tint, float stir, float surface) {
    ParticleSystem& p = effect(parent, "Silt");
    // A few hundred at most, all in front of the eye: each is simulated every frame.
    p.rateOverTime = (45.0f + 70.0f * stir) * amount;
    // The cap holds for both extremes at amount 1: still water gives 45 a second for about 5 s,
    // some 225 flecks, and full stir 115 a second for about 2.25 s, some 259.
    p.maxParticles = static_cast<int>(280.0f * amount) + 1;
    // Meant for `stir` from 0 to 1, where lives shrink from 4–6 s to 2–2.5 s. Beyond about 1.33
    // the lower bound would pass the upper one.
    p.startLifetime = {4.0f - 2.0f * stir, 6.0f - 3.5f * stir};
    p.startSize = {0.05f + 0.04f * stir, 0.13f + 0.08f * stir};
    if (stir > 0.0f) {
        // Churned: streaks swept along by the storm's current.
        p.renderMode = engine::ParticleRenderMode::Stretched;
        p.lengthScale = 0.12f;
        p.direction = {1.0f, -0.15f, 0.2f};
        p.coneAngle = 20.0f;
        p.startSpeed = {2.0f * stir, 4.5f * stir};
    } else {
        // Still water needs its own speeds, because the ones above are multiples of `stir` and
        // would be zero here.
        p.startSpeed = {0.05f, 0.35f};
        p.coneAngle = 90.0f;
    }
    p.wobble = 0.25f;
    p.wobbleFrequency = 0.4f;
    p.drag = 0.2f;
    p.ceiling = surface;
    p.nearFade = 1.2f;
    // Round and mostly ahead of the eye, where the view looks.
    p.transform().setLocalPosition({0.0f, 0.0f, 8.0f});
    p.shapeRadius = 1.0f;
    // With radius 1 these are the reaches in metres: along z the cloud runs from 3 m behind the
    // eye to 19 m ahead.
    p.shapeScale = {13.0f, 6.0f, 11.0f};
    // Only the tint's red, green and blue count; its alpha is ignored. Opacity comes from `amount`
    // through the number of flecks.
    const Color bright(tint.r, tint.g, tint.b, 0.7f);
    p.colorOverLifetime = {{0.0f, Color(tint.r, tint.g, tint.b, 0.0f)},
                           {0.2f, bright},
                           {0.8f, bright},
                           {1.0f, Color(tint.r, tint.g, tint.b, 0.0f)}};
    return p;
}

ParticleSystem& foam(engine::GameObject& parent) {
    ParticleSystem& p = effect(parent, "Foam");
    p.sprite = engine::ParticleSprite::Puff;
    p.renderMode = engine::ParticleRenderMode::Flat;
    p.rateOverTime = 0.0f;
    // Puffs are laid by distance travelled, so a holder at rest leaves none. With lives averaging
    // 3.75 s, the cap of 90 is reached at about 15 m/s.
    p.rateOverDistance = 1.6f;
    p.maxParticles = 90;
    p.startLifetime = {3.0f, 4.5f};
    p.startSpeed = {0.4f, 1.0f};
    p.startSize = {1.0f, 1.6f};
    p.startRotation = {0.0f, 360.0f};
    p.rotationSpeed = {-15.0f, 15.0f};
    p.drag = 0.7f;
    // Out to both sides and back, flat on the water.
    p.direction = {0, 0, -1};
    p.coneAngle = 80.0f;
    p.shapeRadius = 0.4f;
    p.shapeScale = {1.0f, 0.0f, 1.0f};
    p.sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 3.2f}};
    p.colorOverLifetime = {{0.0f, Color(0.95f, 0.98f, 1.0f, 0.0f)},
                           {0.08f, Color(0.95f, 0.98f, 1.0f, 0.8f)},
                           {0.5f, Color(0.9f, 0.95f, 0.97f, 0.45f)},
                           {1.0f, Color(0.9f, 0.95f, 0.97f, 0.0f)}};
    return p;
}

}  // namespace content::looks
