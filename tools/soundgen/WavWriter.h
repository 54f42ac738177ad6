#pragma once
// Writes a finished sound as a WAV file: 16-bit PCM at 22050 Hz, mono or stereo.

#include <filesystem>

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/StereoSignal.h"

namespace soundgen {

// Samples beyond -1..1 are clamped. Throws std::runtime_error naming the file when it cannot be written.
void writeWav(const std::filesystem::path& file, const Signal& sound);
void writeWav(const std::filesystem::path& file, const StereoSignal& sound);

}  // namespace soundgen
