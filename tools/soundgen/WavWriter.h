#pragma once
// Writes a finished sound as a WAV file, mono or stereo, at the clip rate
// (22050 Hz) or at a lower rate to keep a long clip small: as 4-bit IMA ADPCM
// (a quarter of the size) or as 16-bit PCM.

#include <filesystem>

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/StereoSignal.h"

namespace soundgen {

enum class WavCoding { ImaAdpcm, Pcm16 };

// Samples beyond -1..1 are clamped. Throws std::runtime_error naming the file when it cannot be written.
// Below kRate (8000 Hz at least) the sound is filtered and resampled; a loop is
// resampled round its seam, so it still comes round without a step.
// Returns the RMS of what the coding changed in the 16-bit samples (full
// scale 1; 0 for PCM), for judging whether it can be heard.
double writeWav(const std::filesystem::path& file, const Signal& sound, int rate = kRate, bool loop = false,
                WavCoding coding = WavCoding::ImaAdpcm);
double writeWav(const std::filesystem::path& file, const StereoSignal& sound, int rate = kRate, bool loop = false,
                WavCoding coding = WavCoding::ImaAdpcm);

}  // namespace soundgen
