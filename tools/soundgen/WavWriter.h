#pragma once
// Writes a finished sound as a WAV file: 16-bit PCM, mono or stereo, at the
// clip rate (22050 Hz) or at a lower rate to keep a long clip small.

#include <filesystem>

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/StereoSignal.h"

namespace soundgen {

// Samples beyond -1..1 are clamped. Throws std::runtime_error naming the file when it cannot be written.
// Below kRate (8000 Hz at least) the sound is filtered and resampled; a loop is
// resampled round its seam, so it still comes round without a step.
void writeWav(const std::filesystem::path& file, const Signal& sound, int rate = kRate, bool loop = false);
void writeWav(const std::filesystem::path& file, const StereoSignal& sound, int rate = kRate, bool loop = false);

}  // namespace soundgen
