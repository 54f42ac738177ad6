/*
 * Drops durations of 0 or less before any backend's start runs; the recording one stores and logs
 * the rest.
 */
#include "engine/device/Vibrator.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Vibrator::vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    start(milliseconds);
}

void RecordingVibrator::start(int milliseconds) {
    requests_.push_back(milliseconds);
    Log::debug("Vibrate " + std::to_string(milliseconds) + " ms");
}

}  // namespace engine
