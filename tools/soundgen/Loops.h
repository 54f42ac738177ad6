#pragma once
// The game's continuous beds: sounds that loop for as long as a level runs.
// Each is cut so its end runs straight into its start (a crossfaded seam and
// whole cycles of every tone), so the loop never clicks as it comes round.

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/StereoSignal.h"

namespace soundgen {

// The boat's engine and propeller at its middle revolutions: a 2 s mono loop.
// The game raises and lowers its pitch and volume with the thrust.
Signal engineHum();
// The sea around the boat: a 6 s stereo loop of deep rumble, slow swell,
// far creaks and the odd bubble, different on each side.
StereoSignal ambience();

}  // namespace soundgen
