#pragma once
// The voices of the music and jingles: each renders one note (or hit) as a
// Signal that includes its release tail, ready to be added into a track.

#include <cstdint>
#include <vector>

#include "tools/soundgen/Oscillator.h"
#include "tools/soundgen/Signal.h"

namespace soundgen {

// A round synth bass: saw plus a sine an octave down, its filter closing after the attack.
Signal bassNote(double hz, double seconds);
// A soft, slowly breathing chord of detuned saws.
Signal padChord(const std::vector<double>& hz, double seconds);
// A singing lead with delayed vibrato.
Signal leadNote(double hz, double seconds, Wave wave = Wave::Square);
// A plucked string (a noise burst ringing in a damped delay line).
Signal pluckNote(double hz, double seconds, uint64_t seed);
// A bell-like electric piano: two-operator FM whose brightness fades.
Signal electricPiano(double hz, double seconds);
// A struck bell: inharmonic partials, each dying at its own rate.
Signal bell(double hz, double seconds);
// A chiptune-ish chime, bright square and triangle with a fast decay.
Signal chime(double hz, double seconds);
// A sonar ping: a pure tone with a long, echoing decay.
Signal sonarPing(double hz, double seconds);

Signal kick();
Signal snare(uint64_t seed);
Signal hat(uint64_t seed, bool open);

}  // namespace soundgen
