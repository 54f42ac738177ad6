#pragma once
// Draws the game's application icon: a submarine's silhouette sailing on the
// surface inside a round brass-rimmed badge, sky above and sea below, on a
// transparent square. Drawn from shapes in code, anti-aliased by sampling each
// pixel on a 4 x 4 grid.

#include <cstdint>
#include <vector>

namespace icongen {

inline constexpr int kMinIconSize = 16;
inline constexpr int kMaxIconSize = 1024;

// size x size RGBA pixels, rows from the top, straight (not premultiplied)
// alpha. Throws std::invalid_argument outside kMinIconSize..kMaxIconSize.
std::vector<uint8_t> paintIcon(int size);

}  // namespace icongen
