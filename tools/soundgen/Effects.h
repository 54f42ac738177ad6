#pragma once
// The game's sound effects, each built from oscillators, noise, envelopes and
// filters. Every recipe seeds its own random numbers, so its file is the same
// on every run.

#include "tools/soundgen/Signal.h"

namespace soundgen {

Signal click();       // a UI button press
Signal tick();        // the last seconds of a countdown: a knock, then silence to one second
Signal blast();       // an explosion
Signal machinegun();  // a burst of shots; loops seamlessly while the trigger is held
Signal fire();        // the main gun's report
Signal impact();      // a hit on metal
Signal sonar();       // the sonar's ping and its far echo
Signal coin();        // one step of a result page's count-up
Signal dive();        // the boat going down: a descending whoosh
Signal dive2();       // ballast tanks flooding
Signal bubbles();     // air bubbles rising
Signal missile();     // a missile launch
Signal airstrike();   // jets passing overhead

}  // namespace soundgen
