#include "tools/soundgen/Music.h"

#include <vector>

#include "tools/soundgen/Envelope.h"
#include "tools/soundgen/Instruments.h"
#include "tools/soundgen/Rng.h"

namespace soundgen {

namespace {

struct Note {
    double beat;   // from the start of the loop
    double beats;  // length
    int midi;
};

// A loop being assembled, placed by beats.
class Track {
public:
    Track(double bpm, int bars) : beat_(60.0 / bpm), mix_(bars * 4 * 60.0 / bpm) {}

    double seconds(double beats) const { return beats * beat_; }
    void place(const Signal& part, double beat, float gain) { mix_.add(part, beat * beat_, gain, true); }
    void melody(const std::vector<Note>& notes, float gain, Wave wave) {
        for (const Note& n : notes) place(leadNote(noteHz(n.midi), seconds(n.beats) * 0.92, wave), n.beat, gain);
    }

    Signal finish(float drive) {
        mix_.saturate(drive);
        mix_.normalize(0.8f);
        return mix_;
    }

private:
    double beat_;
    Signal mix_;
};

std::vector<double> chordHz(std::initializer_list<int> notes) {
    std::vector<double> hz;
    for (int n : notes) hz.push_back(noteHz(n));
    return hz;
}

}  // namespace

Signal musicMenu() {
    Track track(120.0, 4);
    const std::initializer_list<int> chords[] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[] = {45, 41, 48, 43};
    for (int bar = 0; bar < 4; ++bar) {
        double b = bar * 4.0;
        track.place(padChord(chordHz(chords[bar]), track.seconds(4.0)), b, 0.55f);
        // A calm, slightly syncopated bass: root, root, fifth, root.
        track.place(bassNote(noteHz(roots[bar]), track.seconds(1.4)), b, 0.6f);
        track.place(bassNote(noteHz(roots[bar]), track.seconds(0.4)), b + 1.5, 0.45f);
        track.place(bassNote(noteHz(roots[bar] + 7), track.seconds(0.9)), b + 2.0, 0.5f);
        track.place(bassNote(noteHz(roots[bar]), track.seconds(0.9)), b + 3.0, 0.5f);
        track.place(kick(), b, 0.45f);
        track.place(kick(), b + 2.0, 0.35f);
        for (int k = 0; k < 8; ++k) track.place(hat(100 + static_cast<uint64_t>(bar * 8 + k), false), b + k * 0.5, k % 2 ? 0.06f : 0.1f);
    }
    track.melody({{0, 2, 76}, {2, 1, 72}, {3, 1, 74},
                  {4, 2, 72}, {6, 1, 69}, {7, 1, 72},
                  {8, 1.5, 67}, {9.5, 0.5, 76}, {10, 1, 74}, {11, 1, 72},
                  {12, 2, 71}, {14, 1, 74}, {15, 1, 71}},
                 0.38f, Wave::Triangle);
    // The boat's sonar, once a loop, far off.
    track.place(sonarPing(noteHz(81), 2.0), 0.0, 0.22f);
    return track.finish(1.1f);
}

Signal musicLevel() {
    Track track(140.0, 4);
    const std::initializer_list<int> chords[] = {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}};
    const int roots[] = {38, 34, 36, 33};
    for (int bar = 0; bar < 4; ++bar) {
        double b = bar * 4.0;
        track.place(padChord(chordHz(chords[bar]), track.seconds(4.0)), b, 0.35f);
        // Sixteenth-note bass, jumping an octave on every third sixteenth of each beat.
        for (int step = 0; step < 16; ++step) {
            int note = roots[bar] + (step % 4 == 2 ? 12 : 0);
            bool accent = step == 0 || step == 3 || step == 6 || step == 8 || step == 11 || step == 14;
            track.place(bassNote(noteHz(note), track.seconds(0.2)), b + step * 0.25, accent ? 0.55f : 0.35f);
        }
        for (int beat = 0; beat < 4; ++beat) track.place(kick(), b + beat, 0.6f);
        track.place(snare(200 + static_cast<uint64_t>(bar * 2)), b + 1.0, 0.45f);
        track.place(snare(201 + static_cast<uint64_t>(bar * 2)), b + 3.0, 0.45f);
        for (int k = 0; k < 8; ++k) {
            bool open = bar == 3 && k == 7;
            track.place(hat(300 + static_cast<uint64_t>(bar * 8 + k), open), b + k * 0.5, open ? 0.12f : 0.1f);
        }
    }
    track.melody({{0, 1, 74}, {1, 0.5, 69}, {1.5, 0.5, 74}, {2, 1, 77}, {3, 1, 76},
                  {4, 1.5, 74}, {5.5, 0.5, 72}, {6, 1, 70}, {7, 1, 74},
                  {8, 1, 72}, {9, 0.5, 67}, {9.5, 0.5, 72}, {10, 1, 76}, {11, 1, 79},
                  {12, 1, 77}, {13, 1, 76}, {14, 1, 73}, {15, 1, 69}},
                 0.3f, Wave::Square);
    return track.finish(1.3f);
}

Signal musicGarage() {
    Track track(128.0, 4);
    const std::initializer_list<int> chords[] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const int walk[4][4] = {{36, 40, 43, 45}, {33, 36, 40, 43}, {38, 41, 45, 48}, {31, 35, 38, 41}};
    for (int bar = 0; bar < 4; ++bar) {
        double b = bar * 4.0;
        // Electric piano: a chord on the one, pushed again on the "and" of three.
        for (int note : chords[bar]) {
            track.place(electricPiano(noteHz(note), track.seconds(1.4)), b, 0.16f);
            track.place(electricPiano(noteHz(note), track.seconds(0.9)), b + 2.5, 0.12f);
        }
        for (int beat = 0; beat < 4; ++beat)
            track.place(bassNote(noteHz(walk[bar][beat]), track.seconds(0.85)), b + beat, 0.55f);
        track.place(kick(), b, 0.55f);
        track.place(kick(), b + 2.0, 0.45f);
        track.place(kick(), b + 2.75, 0.3f);
        track.place(snare(400 + static_cast<uint64_t>(bar)), b + 1.0, 0.3f);
        track.place(snare(410 + static_cast<uint64_t>(bar)), b + 3.0, 0.3f);
        for (int k = 0; k < 8; ++k) track.place(hat(500 + static_cast<uint64_t>(bar * 8 + k), false), b + k * 0.5, k % 2 ? 0.07f : 0.11f);
    }
    const std::vector<Note> tune = {{0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 1, 83}, {3, 0.5, 81}, {3.5, 0.5, 79},
                                    {4, 1.5, 76}, {6, 0.5, 72}, {6.5, 0.5, 74}, {7, 1, 76},
                                    {8.5, 0.5, 77}, {9, 0.5, 81}, {9.5, 1, 84}, {11, 0.5, 81}, {11.5, 0.5, 77},
                                    {12, 1, 79}, {13, 0.5, 77}, {13.5, 0.5, 74}, {14, 2, 71}};
    uint64_t seed = 600;
    for (const Note& n : tune) track.place(pluckNote(noteHz(n.midi), track.seconds(n.beats), seed++), n.beat, 0.5f);
    return track.finish(1.15f);
}

}  // namespace soundgen
