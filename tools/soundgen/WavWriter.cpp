/*
 * Turns float channels into a WAV file on disk and reports how much the coding altered them. A
 * rate below kRate first sends each channel through the low-pass resampler; the channels are then
 * interleaved as 16-bit samples, encoded as ADPCM or given a PCM header built here, and written in
 * one go. The header must carry the same rate the resampler used, or the clip plays at the wrong
 * speed and pitch.
 */
#include "tools/soundgen/WavWriter.h"

#include "tools/soundgen/ImaAdpcmEncoder.h"
#include "tools/soundgen/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace soundgen {

namespace {


// A windowed-sinc low-pass at 45% of the new rate, read at the new rate's
// sample times: what the lower rate cannot hold is taken out rather than
// folded back as a whistle. Beyond the ends a clip is silent, a loop wraps.
Signal resample(const Signal& in, int rate, bool loop) {
    const size_t frames = in.size();
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(frames * static_cast<double>(rate) / kRate)));
    // Taken from the rounded frame count, not from the ratio of the rates, so that outFrames steps
    // span the input exactly and a loop comes round where it began.
    const double step = static_cast<double>(frames) / static_cast<double>(outFrames);
    const double cutoff = 0.45 * rate / kRate;  // cycles per input sample
    // Reaches eight zero crossings of the sinc on each side: at 11025 Hz the cutoff is 0.225, so
    // half is 17.78 rounded up to 18 input samples.
    const long half = static_cast<long>(std::ceil(8.0 / (2.0 * cutoff)));
    // Signal sizes itself at kRate, so dividing by kRate here gives outFrames samples back;
    // seconds() of this result is not the clip's playing time.
    Signal out(static_cast<double>(outFrames) / kRate);
    const long n = static_cast<long>(frames);
    for (size_t j = 0; j < outFrames; ++j) {
        const double centre = static_cast<double>(j) * step;
        const long first = static_cast<long>(std::floor(centre)) - half;
        double sum = 0.0;
        for (long i = first; i <= first + 2 * half + 1; ++i) {
            long k = i;
            if (loop) k = ((k % n) + n) % n;
            else if (k < 0 || k >= n) continue;
            const double x = static_cast<double>(i) - centre;
            const double sinc = x == 0.0 ? 1.0 : std::sin(2.0 * std::numbers::pi * cutoff * x) / (2.0 * std::numbers::pi * cutoff * x);
            // A Blackman window, 1 at the centre and 0 at half, so the shortened sinc ends without
            // a step.
            const double w = std::abs(x) >= half ? 0.0 : 0.42 + 0.5 * std::cos(std::numbers::pi * x / half) + 0.08 * std::cos(2.0 * std::numbers::pi * x / half);
            sum += in[static_cast<size_t>(k)] * 2.0 * cutoff * sinc * w;
        }
        out[j] = static_cast<float>(sum);
    }
    return out;
}

// channels: one Signal per channel, all of the same length, interleaved in the file.
double write(const std::filesystem::path& file, std::initializer_list<const Signal*> channels, uint32_t rate,
             WavCoding coding) {
    const uint32_t count = static_cast<uint32_t>(channels.size());
    const size_t frames = (*channels.begin())->size();
    std::vector<int16_t> samples;
    samples.reserve(frames * count);
    // Clamping comes before the conversion so that the rounded value fits int16_t; 1 becomes 32767
    // and -1 becomes -32767.
    for (size_t i = 0; i < frames; ++i)
        for (const Signal* channel : channels)
            samples.push_back(static_cast<int16_t>(std::lround(std::clamp((*channel)[i], -1.0f, 1.0f) * 32767.0f)));

    std::vector<uint8_t> b;
    double error = 0.0;
    if (coding == WavCoding::ImaAdpcm) {
        std::vector<int16_t> heard;
        b = ImaAdpcmEncoder::wavFile(samples, static_cast<int>(count), static_cast<int>(rate), 0, &heard);
        double sum = 0.0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double d = (heard[i] - samples[i]) / 32768.0;
            sum += d * d;
        }
        error = std::sqrt(sum / static_cast<double>(samples.size()));
    } else {
        const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
        b.reserve(44 + dataBytes);
        putText(b, "RIFF");
        // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
        // chunk header make the 36.
        put32(b, 36 + dataBytes);
        putText(b, "WAVE");
        putText(b, "fmt ");
        put32(b, 16);
        put16(b, 1);  // PCM
        put16(b, count);
        put32(b, rate);
        put32(b, rate * 2 * count);
        put16(b, 2 * count);
        put16(b, 16);
        putText(b, "data");
        put32(b, dataBytes);
        for (int16_t v : samples) put16(b, static_cast<uint16_t>(v));
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // A file that could not be opened is caught here as well, since writing to it leaves the
    // stream in a failed state.
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "'");
    return error;
}

}  // namespace

double writeWav(const std::filesystem::path& file, const Signal& sound, int rate, bool loop, WavCoding coding) {
    if (rate >= kRate) return write(file, {&sound}, kRate, coding);
    const Signal low = resample(sound, std::max(rate, 8000), loop);
    return write(file, {&low}, static_cast<uint32_t>(std::max(rate, 8000)), coding);
}

double writeWav(const std::filesystem::path& file, const StereoSignal& sound, int rate, bool loop, WavCoding coding) {
    if (rate >= kRate) return write(file, {&sound.left(), &sound.right()}, kRate, coding);
    const Signal left = resample(sound.left(), std::max(rate, 8000), loop);
    const Signal right = resample(sound.right(), std::max(rate, 8000), loop);
    return write(file, {&left, &right}, static_cast<uint32_t>(std::max(rate, 8000)), coding);
}

}  // namespace soundgen
