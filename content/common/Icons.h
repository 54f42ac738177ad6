#pragma once
// Small pictures drawn by code for the game's buttons and gauges. All but
// the lens share one texture, the icon atlas, so a screen full of them draws
// from one texture.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace content::icons {

// The shared texture and the place of every picture in it: the ring and the
// disc 128 x 128 pixels, the others 64 x 64.
const engine::SpriteAtlas& atlas();

// A loudspeaker with sound waves, or struck through.
std::shared_ptr<engine::Sprite> soundOn();
std::shared_ptr<engine::Sprite> soundOff();
// A ring (a reload or recharge gauge when filled radially) and a disc (a round button).
std::shared_ptr<engine::Sprite> ring();
std::shared_ptr<engine::Sprite> disc();
// A spyglass lens seen from behind: dark outside the circle, clear inside,
// with a shaded rim and fine cross-hairs with range marks.
std::shared_ptr<engine::Sprite> lens();
// The swell along the bottom of the loading screen: 1280 x 160 pixels, the
// reference screen's width, clear above a wave crest and deep blue below.
std::shared_ptr<engine::Texture> seaBand();
// A solid arrowhead pointing up: the own boat on the radar and the chart.
std::shared_ptr<engine::Sprite> arrow();
// A five-pointed star (rating) and three linked dots (sharing).
std::shared_ptr<engine::Sprite> star();
std::shared_ptr<engine::Sprite> share();

// The HUD's button pictures, white on clear (the button tints them), 64 x 64:
// binoculars, pause bars, a shell (the deck gun), an aeroplane seen from above
// (the air strike), a missile, a belt of three rounds (the machine gun), a
// coin, and a few rising bubbles (the dive).
std::shared_ptr<engine::Sprite> binoculars();
std::shared_ptr<engine::Sprite> pause();
std::shared_ptr<engine::Sprite> shell();
std::shared_ptr<engine::Sprite> airStrike();
std::shared_ptr<engine::Sprite> missile();
std::shared_ptr<engine::Sprite> machineGun();
std::shared_ptr<engine::Sprite> coin();
std::shared_ptr<engine::Sprite> bubbles();

}  // namespace content::icons
