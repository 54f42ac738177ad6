#pragma once
// What every round the submarine fires needs when it is made: its body swept
// (at 250 m/s it covers 5 m a physics step and would skip through a hull) and
// interpolated, and the "Bullet" layer kept from colliding with
// "TankCollider", so the boat's own hull lets its rounds through.

namespace engine {
class Component;
}

// For the component of a round, on the round's root; `className` names it in
// the one warning given when the layers are not named.
void prepareFastRound(engine::Component& round, const char* className);
