#pragma once
// The game's music: stereo loops of a bass line, a pad, a melody and drums,
// from our own note patterns. Each loop is a whole number of bars, and the
// tails of its last notes and echoes wrap round to its start, so it repeats
// without a seam.

#include "tools/soundgen/StereoSignal.h"

namespace soundgen {

StereoSignal musicMenu();    // A minor, unhurried, with a sonar ping: 16 bars at 120 bpm, 32 s
StereoSignal musicLevel();   // D minor, driving: intro, theme and a soaring second theme, 18 bars at 140 bpm, 30.9 s
StereoSignal musicGarage();  // C major sevenths, a relaxed groove: 16 bars at 128 bpm, 30 s

// The result pages' jingles, played once (not loops).
StereoSignal musicWin();   // C major, a run of chimes to a wide chord: 6 s
StereoSignal musicFail();  // D minor, a falling line to a low chord: 4.8 s

}  // namespace soundgen
