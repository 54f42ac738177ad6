#pragma once
// A sound held in memory. Samples are 32-bit floats in -1..1 (the mixer's
// sample format), interleaved left/right when stereo, at the clip's own rate;
// the mixer resamples each voice to the device rate as it plays, together
// with its pitch. Clips are immutable once made and shared between sources.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // frequency in Hz (1000 to 192000); channels 1 or 2; samples.size() a
    // multiple of channels. Throws std::invalid_argument otherwise.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    // Reads a WAV file: PCM with 8, 16, 24 or 32-bit samples, 32/64-bit
    // float, or 4-bit IMA ADPCM (format 0x11, trimmed to its fact chunk's
    // count), mono or stereo, at any rate in the range above. The clip is named
    // after the file without its extension. Throws std::runtime_error naming
    // the file and what is wrong with it.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& file);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames: one sample per channel each.
    size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return static_cast<double>(frames_) / frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    float sample(size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    size_t frames_;
    std::vector<float> samples_;
};

}  // namespace engine
