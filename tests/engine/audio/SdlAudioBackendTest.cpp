// The real SDL mixer, heard through SDL's "disk" driver, which writes the
// mixed output to a raw file (32-bit float stereo, as the backend asks for).
// No sound card or display is needed.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/SdlAudioBackend.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

struct Channel {
    std::vector<float> samples;

    // Upward zero crossings, interpolated between samples, per second.
    double frequency(int rate) const {
        double first = -1.0, last = -1.0;
        int crossings = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
                double at = static_cast<double>(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
                if (first < 0.0) first = at;
                last = at;
                ++crossings;
            }
        }
        return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
    }
    float peak() const {
        float p = 0.0f;
        for (float s : samples) p = std::max(p, std::abs(s));
        return p;
    }
};

// Runs the SDL backend on the disk driver for one scenario and returns the
// left and right channels it wrote.
class DiskDevice {
public:
    DiskDevice() : file_(folder_.path() / "out.raw") {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    std::unique_ptr<SdlAudioBackend> open() {
        auto backend = SdlAudioBackend::open();
        rate_ = backend->frequency();
        return backend;
    }
    int rate() const { return rate_; }

    // Frames written so far (stdio may hold back the last few kilobytes).
    size_t framesWritten() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(file_, ec);
        return ec ? 0 : static_cast<size_t>(size) / (2 * sizeof(float));
    }
    // Waits, in real time, until the device has written `frames` frames. The
    // disk driver paces itself like a sound card, so this takes as long as
    // the sound lasts; the generous limit only stops a stuck device.
    void waitUntilWritten(size_t frames) const {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (framesWritten() < frames && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    std::pair<Channel, Channel> read() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> all(bytes.size() / sizeof(float));
        std::memcpy(all.data(), bytes.data(), all.size() * sizeof(float));
        Channel left, right;
        for (size_t i = 0; i + 1 < all.size(); i += 2) {
            left.samples.push_back(all[i]);
            right.samples.push_back(all[i + 1]);
        }
        return {left, right};
    }

private:
    ScratchFolder folder_;
    std::filesystem::path file_;
    int rate_ = 0;
};

// The stretch of a channel from shortly after the sound began, skipping the
// silence before the first command reached the callback.
Channel steadyPart(const Channel& c, const Channel& other, size_t skip, size_t length) {
    size_t begin = 0;
    while (begin < c.samples.size() && std::abs(c.samples[begin]) < 1e-3f && std::abs(other.samples[begin]) < 1e-3f)
        ++begin;
    Channel part;
    begin += skip;
    if (begin + length <= c.samples.size())
        part.samples.assign(c.samples.begin() + static_cast<long>(begin),
                            c.samples.begin() + static_cast<long>(begin + length));
    return part;
}

struct ToneCase {
    int clipRate;
    double toneHz;
    float pitch;
    double heardHz;
};

TEST(SdlAudioBackendTest, APlayingToneReachesTheDeviceAtItsPitchAndVolume) {
    // The clip's own rate and the pitch both go through the voice's resampler.
    for (const ToneCase& c : {ToneCase{44100, 440.0, 1.0f, 440.0}, ToneCase{22050, 440.0, 1.0f, 440.0},
                              ToneCase{22050, 440.0, 1.5f, 660.0}}) {
        SCOPED_TRACE("clip at " + std::to_string(c.clipRate) + " Hz, pitch " + std::to_string(c.pitch));
        DiskDevice disk;
        {
            Engine engine;
            AudioSystem audio(disk.open());
            engine.addModule(audio);
            auto& source = engine.world().createObject("Speaker").addComponent<AudioSource>();
            source.setClip(toneClip("tone", 1.0, c.toneHz, c.clipRate));
            source.setLoop(true);
            source.setVolume(0.5f);
            source.setPitch(c.pitch);
            source.play();
            engine.tick();
            disk.waitUntilWritten(static_cast<size_t>(disk.rate()) / 2);
        }
        auto [left, right] = disk.read();
        const size_t length = static_cast<size_t>(disk.rate()) / 5;  // 0.2 s
        Channel l = steadyPart(left, right, 2048, length);
        Channel r = steadyPart(right, left, 2048, length);
        ASSERT_EQ(l.samples.size(), length) << "too little sound was written: " << left.samples.size() << " frames";
        EXPECT_NEAR(l.frequency(disk.rate()), c.heardHz, c.heardHz * 0.005);
        EXPECT_NEAR(l.peak(), 0.5f, 0.01f);
        EXPECT_EQ(l.samples, r.samples) << "a 2D mono sound is the same on both sides";
    }
}

TEST(SdlAudioBackendTest, A3DSourceOnTheRightIsHeardOnTheRightUntilItStops) {
    DiskDevice disk;
    {
        Engine engine;
        AudioSystem audio(disk.open());
        engine.addModule(audio);
        engine.world().createObject("Camera").addComponent<AudioListener>();
        auto& source = engine.world().createObject("Ship").addComponent<AudioSource>();
        source.transform().setPosition({5.0f, 0.0f, 0.0f});
        source.setSpatialBlend(1.0f);
        source.setMinDistance(10.0f);
        source.setClip(toneClip("tone", 1.0, 300.0, 44100));
        source.setLoop(true);
        source.setVolume(0.5f);
        source.play();
        engine.tick();
        const size_t rate = static_cast<size_t>(disk.rate());
        disk.waitUntilWritten(rate * 3 / 10);
        source.stop();
        engine.tick();
        disk.waitUntilWritten(disk.framesWritten() + rate / 4);
    }
    auto [left, right] = disk.read();
    const size_t rate = static_cast<size_t>(disk.rate());
    Channel r = steadyPart(right, left, 1024, rate / 10);
    Channel l = steadyPart(left, right, 1024, rate / 10);
    ASSERT_FALSE(r.samples.empty());
    // Equal power: hard right, all of it on the right, √2 times its level.
    EXPECT_NEAR(r.peak(), 0.5f * std::numbers::sqrt2_v<float>, 0.01f);
    EXPECT_EQ(l.peak(), 0.0f);
    EXPECT_NEAR(r.frequency(disk.rate()), 300.0, 1.5);

    // The tone ends, and the device runs on in silence to the end.
    size_t lastSound = right.samples.size();
    while (lastSound > 0 && right.samples[lastSound - 1] == 0.0f) --lastSound;
    EXPECT_GT(lastSound, rate / 5) << "the tone should have sounded for most of 0.3 s";
    EXPECT_GT(right.samples.size() - lastSound, rate / 10) << "a tenth of a second of silence after the stop";
}

TEST(SdlAudioBackendTest, WithoutADeviceTheSystemFallsBackToHeadlessAndSaysSo) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    auto backend = AudioSystem::openDevice();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend->name(), "headless");
    EXPECT_TRUE(log->contains(LogLevel::Warning, "the game goes on without sound"));
}

}  // namespace
}  // namespace engine::test
