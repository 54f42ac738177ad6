// kelvadra_soundgen: synthesises the game's sound clips and writes them as
// WAV files (4-bit IMA ADPCM at 22050 Hz or lower; effects mono, music stereo) into assets/sounds. The output is
// the same on every run, so the files can be regenerated and committed.
//
//   kelvadra_soundgen [--out DIR] [--pcm] [NAME...]
//
// With names, only those clips are written; --pcm writes 16-bit PCM instead,
// four times the size. Prints each clip's length, size, peak and loudness, so
// a silent or clipped clip stands out, and how far below the sound the
// coding's error lies.

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Loops.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/WavWriter.h"

namespace {

// A recipe makes either a mono clip (the effects) or a stereo one (the music),
// written at its rate: the long music at 16 kHz and the low beds at 11 kHz
// keep the files small where the top octave adds little.
struct Recipe {
    const char* name;
    std::function<soundgen::Signal()> mono;
    std::function<soundgen::StereoSignal()> stereo;
    int rate = soundgen::kRate;
    bool loop = false;  // played round and round: resampled round its seam, and no steady offset
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"click", soundgen::click, {}},
        {"tick", soundgen::tick, {}},
        {"blast", soundgen::blast, {}},
        {"machinegun", soundgen::machinegun, {}, soundgen::kRate, true},
        {"fire", soundgen::fire, {}},
        {"impact", soundgen::impact, {}},
        {"win", {}, soundgen::musicWin, 16000},
        {"fail", {}, soundgen::musicFail, 16000},
        {"sonar", soundgen::sonar, {}},
        {"coin", soundgen::coin, {}},
        {"engine", soundgen::engineHum, {}, 11025, true},
        {"ambience", {}, soundgen::ambience, 11025, true},
        {"dive", soundgen::dive, {}},
        {"dive2", soundgen::dive2, {}},
        {"bubbles", soundgen::bubbles, {}},
        {"missile", soundgen::missile, {}},
        {"airstrike", soundgen::airstrike, {}},
        {"music_menu", {}, soundgen::musicMenu, 16000, true},
        {"music_level", {}, soundgen::musicLevel, 16000, true},
        {"music_garage", {}, soundgen::musicGarage, 16000, true},
    };
    return all;
}

double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -999.0; }

int usage() {
    std::fprintf(stderr, "usage: kelvadra_soundgen [--out DIR] [--pcm] [NAME...]\nclips:");
    for (const Recipe& r : recipes()) std::fprintf(stderr, " %s", r.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(KELVADRA_SOURCE_DIR) / "assets" / "sounds";
    std::set<std::string> wanted;
    soundgen::WavCoding coding = soundgen::WavCoding::ImaAdpcm;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--pcm") {
            coding = soundgen::WavCoding::Pcm16;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "kelvadra_soundgen: unknown option '%s'\n", arg.c_str());
            return usage();
        } else {
            wanted.insert(arg);
        }
    }
    for (const std::string& name : wanted) {
        bool known = false;
        for (const Recipe& r : recipes()) known = known || name == r.name;
        if (!known) {
            std::fprintf(stderr, "kelvadra_soundgen: no clip named '%s'\n", name.c_str());
            return usage();
        }
    }

    try {
        std::filesystem::create_directories(out);
        std::printf("%-14s %7s %8s %9s %9s %9s\n", "clip", "seconds", "bytes", "peak dB", "rms dB", "error dB");
        uintmax_t total = 0;
        for (const Recipe& r : recipes()) {
            if (!wanted.empty() && !wanted.count(r.name)) continue;
            std::filesystem::path file = out / (std::string(r.name) + ".wav");
            double seconds = 0.0, peak = 0.0, rms = 0.0, error = 0.0;
            if (r.stereo) {
                soundgen::StereoSignal sound = r.stereo();
                if (r.loop) sound.left().removeOffset(), sound.right().removeOffset();
                error = soundgen::writeWav(file, sound, r.rate, r.loop, coding);
                seconds = sound.seconds(), peak = sound.peak(), rms = sound.rms();
            } else {
                soundgen::Signal sound = r.mono();
                if (r.loop) sound.removeOffset();
                error = soundgen::writeWav(file, sound, r.rate, r.loop, coding);
                seconds = sound.seconds(), peak = sound.peak(), rms = sound.rms();
            }
            const uintmax_t bytes = std::filesystem::file_size(file);
            total += bytes;
            // The coding's error as a level of its own (full scale 0 dB): the
            // further below the sound's own level, the less it can be heard.
            std::printf("%-14s %7.3f %8ju %9.1f %9.1f %9.1f %s %d Hz\n", r.name, seconds, bytes, decibels(peak),
                        decibels(rms), decibels(error), r.stereo ? "stereo" : "mono", r.rate);
        }
        std::printf("%-14s %7s %8ju\n", "total", "", total);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvadra_soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
