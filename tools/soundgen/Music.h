#pragma once
// The game's music: short loops of a bass line, a pad, a melody and drums,
// from our own note patterns. Each loop is a whole number of bars, and the
// tails of its last notes wrap round to its start, so it repeats without a seam.

#include "tools/soundgen/Signal.h"

namespace soundgen {

Signal musicMenu();    // A minor, unhurried, with a sonar ping: 4 bars at 120 bpm, 8 s
Signal musicLevel();   // D minor, driving: 4 bars at 140 bpm, 6.9 s
Signal musicGarage();  // C major sevenths, a relaxed groove: 4 bars at 128 bpm, 7.5 s

}  // namespace soundgen
