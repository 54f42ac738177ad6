#pragma once
// The game's particle looks, shared by the templates: each adds one effect to
// a new child of `parent` (named `name`) and returns it for the caller to
// tune. Sizes scale with `scale` (1 is a shell's burst). Effects of one look
// share a material, so however many are in flight they cost one draw call.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace content::looks {

// Ends the effect's object `seconds` after it starts, once its parts are done.
void removeAfter(engine::GameObject& root, float seconds);

// An orange ball of fire that swells, darkens and is gone in about 0.8 s.
engine::ParticleSystem& fireball(engine::GameObject& parent, float scale);
// Dark chunks thrown up and out that fall back with gravity.
engine::ParticleSystem& debris(engine::GameObject& parent, float scale);
// A burst of grey-black smoke that rises, grows and fades over `life` seconds.
engine::ParticleSystem& blastSmoke(engine::GameObject& parent, float scale, float life);
// Black smoke pouring from a fire or a wreck, for as long as it is on, along
// the parent's +z (a holder turned -90 degrees about x points it up).
engine::ParticleSystem& smokeColumn(engine::GameObject& parent, float scale);
// A gun's flash along the object's +z: a white-hot core and sparks, gone in
// a tenth of a second, with a point light of `light` intensity (0: none).
engine::ParticleSystem& muzzleFlash(engine::GameObject& parent, float scale, float light);
// Bubbles that rise and sway and burst at the surface (`surface`, world height).
engine::ParticleSystem& bubbles(engine::GameObject& parent, float surface);
// White foam lying on the water, left behind as the object moves.
engine::ParticleSystem& foam(engine::GameObject& parent);
// Rain and blown spray falling round the object (which follows the eye), as
// hard as `amount` (0 to 1) says: streaks from 12 m above it that last about
// as long as the fall to the water takes, the surface hiding what goes on below.
engine::ParticleSystem& rain(engine::GameObject& parent, float amount);
// Silt and flecks hanging in the water round the object: as thick as
// `amount` (0 to 1), tinted `tint`, streaming sideways as fast as `stir`
// (0 still to 1 a storm's churn) says; none rise above `surface`.
engine::ParticleSystem& silt(engine::GameObject& parent, float amount, engine::Color tint, float stir, float surface);

}  // namespace content::looks
