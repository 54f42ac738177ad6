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

// A loop being assembled, placed by beats and by pan (-1 left, 1 right).
// Parts may also feed an echo bus, whose ping-pong echoes join the mix at the end.
class Track {
public:
    // A loop's tails wrap round to its start; a jingle's run out at its end.
    Track(double bpm, int bars, bool loop = true)
        : beat_(60.0 / bpm), loop_(loop), mix_(bars * 4 * 60.0 / bpm), echoBus_(mix_.seconds()) {}

    double seconds(double beats) const { return beats * beat_; }
    void place(const Signal& part, double beat, float gain, float pan = 0.0f, float echo = 0.0f) {
        mix_.add(part, beat * beat_, gain, pan, loop_);
        if (echo > 0.0f) echoBus_.add(part, beat * beat_, gain * echo, pan, loop_);
    }
    void melody(const std::vector<Note>& notes, float gain, Wave wave, float pan = 0.0f, float echo = 0.0f,
                int transpose = 0) {
        for (const Note& n : notes)
            place(leadNote(noteHz(n.midi + transpose), seconds(n.beats) * 0.92, wave), n.beat, gain, pan, echo);
    }

    // Echoes a dotted eighth apart; then the same finish as every loop.
    StereoSignal finish(float drive, float echoFeedback = 0.35f) {
        mix_.add(echoBus_.pingPongEchoes(seconds(0.75), echoFeedback), 1.0f);
        mix_.saturate(drive);
        mix_.normalize(0.8f);
        return mix_;
    }

private:
    double beat_;
    bool loop_;
    StereoSignal mix_;
    StereoSignal echoBus_;
};

}  // namespace

StereoSignal musicMenu() {
    // Four bars of pad and sonar, the theme, a second theme that turns to the
    // dominant, and the theme again over a plucked counter-line.
    constexpr int kBars = 16;
    Track track(120.0, kBars);
    const std::vector<int> am{57, 60, 64}, f{53, 57, 60}, cg{55, 60, 64}, g{55, 59, 62}, dm{50, 53, 57}, e{52, 56, 59};
    const std::vector<int> first[] = {am, f, cg, g};
    const std::vector<int> second[] = {dm, am, f, e};
    const int firstRoots[] = {45, 41, 48, 43}, secondRoots[] = {38, 45, 41, 40};
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 4.0;
        const bool turn = bar >= 8 && bar < 12;
        const std::vector<int>& chord = turn ? second[bar % 4] : first[bar % 4];
        const int root = turn ? secondRoots[bar % 4] : firstRoots[bar % 4];
        const float padPans[] = {-0.5f, 0.0f, 0.5f};
        for (size_t k = 0; k < chord.size(); ++k)
            track.place(padChord({noteHz(chord[k])}, track.seconds(4.0)), b, 0.19f, padPans[k]);
        // A calm, slightly syncopated bass: root, root, fifth, root.
        track.place(bassNote(noteHz(root), track.seconds(1.4)), b, 0.6f);
        track.place(bassNote(noteHz(root), track.seconds(0.4)), b + 1.5, 0.45f);
        track.place(bassNote(noteHz(root + 7), track.seconds(0.9)), b + 2.0, 0.5f);
        track.place(bassNote(noteHz(root), track.seconds(0.9)), b + 3.0, 0.5f);
        track.place(kick(), b, 0.45f);
        track.place(kick(), b + 2.0, 0.35f);
        if (bar < 4) continue;  // the opening has no hats yet
        for (int k = 0; k < 8; ++k)
            track.place(hat(100 + static_cast<uint64_t>(bar * 8 + k), false), b + k * 0.5, k % 2 ? 0.06f : 0.1f,
                        k % 2 ? 0.35f : -0.35f);
        if (bar >= 12) {
            const int order[] = {0, 1, 2, 1, 2, 1, 0, 1};
            for (int k = 0; k < 8; ++k)
                track.place(pluckNote(noteHz(chord[order[k]] + 12), track.seconds(0.45),
                                      800 + static_cast<uint64_t>(bar * 8 + k)),
                            b + k * 0.5, 0.22f, 0.5f);
        }
    }
    const std::vector<Note> theme = {{0, 2, 76}, {2, 1, 72},     {3, 1, 74},  {4, 2, 72},  {6, 1, 69},
                                     {7, 1, 72}, {8, 1.5, 67},   {9.5, 0.5, 76}, {10, 1, 74}, {11, 1, 72},
                                     {12, 2, 71}, {14, 1, 74},   {15, 1, 71}};
    const std::vector<Note> turn = {{32, 1.5, 74}, {33.5, 0.5, 72}, {34, 2, 69},  {36, 1, 72}, {37, 1, 76},
                                    {38, 2, 81},   {40, 1, 77},     {41, 1, 76},  {42, 1, 74}, {43, 1, 72},
                                    {44, 2, 71},   {46, 1, 68},     {47, 1, 71}};
    for (double start : {16.0, 48.0}) {
        std::vector<Note> placed = theme;
        for (Note& n : placed) n.beat += start;
        track.melody(placed, 0.38f, Wave::Triangle, -0.15f, 0.3f);
    }
    track.melody(turn, 0.36f, Wave::Triangle, 0.15f, 0.3f);
    // The boat's sonar, far off to one side, at the start and before the theme returns.
    track.place(sonarPing(noteHz(81), 2.0), 0.0, 0.22f, 0.5f, 0.4f);
    track.place(sonarPing(noteHz(81), 2.0), 8.0, 0.16f, -0.5f, 0.4f);
    track.place(sonarPing(noteHz(81), 2.0), 44.0, 0.16f, 0.5f, 0.4f);
    return track.finish(1.1f);
}

StereoSignal musicLevel() {
    // Two bars of intro, an eight-bar theme built on one hook (down a fourth
    // and back, up to the third), and an eight-bar second theme that climbs
    // in long notes over a plucked arpeggio, then round to the intro.
    constexpr int kBars = 18;
    Track track(140.0, kBars);
    const std::vector<int> dm{50, 53, 57}, bb{46, 50, 53}, c{48, 52, 55}, a{45, 49, 52}, gm{46, 50, 55};
    const std::vector<int> chords[kBars] = {dm, dm, dm, bb, c, a, dm, bb, gm, a, bb, c, dm, dm, gm, a, dm, a};
    const int roots[kBars] = {38, 38, 38, 34, 36, 33, 38, 34, 31, 33, 34, 36, 38, 38, 31, 33, 38, 33};
    const bool secondTheme[kBars] = {false, false, false, false, false, false, false, false, false, false,
                                     true,  true,  true,  true,  true,  true,  true,  true};

    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 4.0;
        const uint64_t seed = static_cast<uint64_t>(bar);
        // The pad, its notes spread across the stereo field.
        const float padPans[] = {-0.55f, 0.0f, 0.55f};
        for (size_t k = 0; k < chords[bar].size(); ++k)
            track.place(padChord({noteHz(chords[bar][k])}, track.seconds(4.0)), b, 0.13f, padPans[k]);

        // Sixteenth-note bass, jumping an octave on every third sixteenth of each beat.
        for (int step = 0; step < 16; ++step) {
            int note = roots[bar] + (step % 4 == 2 ? 12 : 0);
            bool accent = step == 0 || step == 3 || step == 6 || step == 8 || step == 11 || step == 14;
            track.place(bassNote(noteHz(note), track.seconds(0.2)), b + step * 0.25, accent ? 0.55f : 0.35f);
        }

        // Drums: four on the floor; the snare joins after the first bar; a
        // fill of sixteenths closes each theme.
        for (int beat = 0; beat < 4; ++beat) track.place(kick(), b + beat, 0.6f);
        const bool fill = bar == 9 || bar == kBars - 1;
        if (bar > 0) {
            track.place(snare(200 + seed * 2), b + 1.0, 0.45f, 0.1f);
            if (!fill) track.place(snare(201 + seed * 2), b + 3.0, 0.45f, 0.1f);
        }
        if (fill)
            for (int k = 0; k < 4; ++k)
                track.place(snare(900 + seed * 4 + static_cast<uint64_t>(k)), b + 3.0 + k * 0.25, 0.25f + 0.07f * k,
                            -0.3f + 0.2f * k);
        for (int k = 0; k < 8; ++k) {
            bool open = fill && k == 7;
            track.place(hat(300 + seed * 8 + static_cast<uint64_t>(k), open), b + k * 0.5, open ? 0.12f : 0.1f,
                        k % 2 ? 0.3f : -0.3f);
        }

        // Under the second theme, a plucked arpeggio of the chord, an octave up, on the right.
        if (secondTheme[bar]) {
            const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
            for (int k = 0; k < 8; ++k)
                track.place(pluckNote(noteHz(chords[bar][order[k]] + 12), track.seconds(0.45), 700 + seed * 8 + k),
                            b + k * 0.5, 0.3f, 0.55f);
        }
    }

    // The theme: the same hook opens each half, the second time reaching higher.
    const std::vector<Note> theme = {
        {8, 1, 74},  {9, 0.5, 69},   {9.5, 0.5, 74},  {10, 1, 77},  {11, 1, 76},                 // Dm
        {12, 1.5, 74}, {13.5, 0.5, 72}, {14, 1, 70}, {15, 1, 74},                               // Bb
        {16, 1, 72}, {17, 0.5, 67},  {17.5, 0.5, 72}, {18, 1, 76},  {19, 1, 79},                 // C
        {20, 1, 77}, {21, 1, 76},    {22, 1, 73},     {23, 1, 69},                               // A
        {24, 1, 74}, {25, 0.5, 69},  {25.5, 0.5, 74}, {26, 1, 77},  {27, 1, 81},                 // Dm
        {28, 1.5, 82}, {29.5, 0.5, 81}, {30, 1, 77}, {31, 1, 74},                               // Bb
        {32, 1, 79}, {33, 0.5, 77},  {33.5, 0.5, 76}, {34, 1, 74},  {35, 1, 70},                 // Gm
        {36, 2, 73}, {38, 1, 76},    {39, 1, 69},                                                // A
    };
    const std::vector<Note> soaring = {
        {40, 2, 77}, {42, 1, 74},   {43, 1, 77},                                                 // Bb
        {44, 2, 79}, {46, 1, 76},   {47, 1, 72},                                                 // C
        {48, 3, 81}, {51, 1, 77},                                                                // Dm
        {52, 2, 74}, {54, 1, 76},   {55, 1, 77},                                                 // Dm
        {56, 1.5, 79}, {57.5, 0.5, 77}, {58, 1, 79}, {59, 1, 82},                               // Gm
        {60, 2, 81}, {62, 1, 79},   {63, 1, 76},                                                 // A
        {64, 1, 77}, {65, 1, 76},   {66, 1, 74},  {67, 1, 73},                                   // Dm
        {68, 2, 74},                                                                             // A
    };
    track.melody(theme, 0.3f, Wave::Square, -0.2f, 0.35f);
    track.melody(soaring, 0.27f, Wave::Square, 0.15f, 0.35f);
    // Doubled an octave down on the other side, so the second theme sounds fuller.
    track.melody(soaring, 0.16f, Wave::Triangle, -0.4f, 0.0f, -12);
    // The boat's sonar marks the start of the loop and of the second theme.
    track.place(sonarPing(noteHz(81), 2.0), 0.0, 0.2f, -0.5f, 0.5f);
    track.place(sonarPing(noteHz(81), 2.0), 40.0, 0.14f, 0.5f, 0.5f);
    return track.finish(1.3f);
}

StereoSignal musicGarage() {
    // Four bars of groove, the tune, a second tune a step down the scale
    // (Fmaj7 Em7 Dm7 G7), and the tune again doubled an octave up.
    constexpr int kBars = 16;
    Track track(128.0, kBars);
    const std::vector<int> first[] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {62, 65, 69, 72}, {55, 59, 62, 65}};
    const std::vector<int> second[] = {{53, 57, 60, 64}, {52, 55, 59, 62}, {50, 53, 57, 60}, {55, 59, 62, 65}};
    const int firstWalk[4][4] = {{36, 40, 43, 45}, {33, 36, 40, 43}, {38, 41, 45, 48}, {31, 35, 38, 41}};
    const int secondWalk[4][4] = {{41, 45, 48, 50}, {40, 43, 47, 50}, {38, 41, 45, 48}, {43, 47, 50, 53}};
    for (int bar = 0; bar < kBars; ++bar) {
        const double b = bar * 4.0;
        const bool turn = bar >= 8 && bar < 12;
        const std::vector<int>& chord = turn ? second[bar % 4] : first[bar % 4];
        const int* walk = turn ? secondWalk[bar % 4] : firstWalk[bar % 4];
        // Electric piano: a chord on the one, pushed again on the "and" of three,
        // its notes spread from left to right.
        float pan = -0.45f;
        for (int note : chord) {
            track.place(electricPiano(noteHz(note), track.seconds(1.4)), b, 0.16f, pan);
            track.place(electricPiano(noteHz(note), track.seconds(0.9)), b + 2.5, 0.12f, pan);
            pan += 0.3f;
        }
        for (int beat = 0; beat < 4; ++beat) track.place(bassNote(noteHz(walk[beat]), track.seconds(0.85)), b + beat, 0.55f);
        track.place(kick(), b, 0.55f);
        track.place(kick(), b + 2.0, 0.45f);
        track.place(kick(), b + 2.75, 0.3f);
        track.place(snare(400 + static_cast<uint64_t>(bar)), b + 1.0, 0.3f, 0.1f);
        track.place(snare(420 + static_cast<uint64_t>(bar)), b + 3.0, 0.3f, 0.1f);
        for (int k = 0; k < 8; ++k)
            track.place(hat(500 + static_cast<uint64_t>(bar * 8 + k), false), b + k * 0.5, k % 2 ? 0.07f : 0.11f,
                        k % 2 ? 0.35f : -0.35f);
    }
    const std::vector<Note> tune = {{0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 1, 83}, {3, 0.5, 81}, {3.5, 0.5, 79},
                                    {4, 1.5, 76}, {6, 0.5, 72}, {6.5, 0.5, 74}, {7, 1, 76},
                                    {8.5, 0.5, 77}, {9, 0.5, 81}, {9.5, 1, 84}, {11, 0.5, 81}, {11.5, 0.5, 77},
                                    {12, 1, 79}, {13, 0.5, 77}, {13.5, 0.5, 74}, {14, 2, 71}};
    const std::vector<Note> turn = {{0.5, 0.5, 77}, {1, 0.5, 81}, {1.5, 1.5, 84}, {3, 1, 81},
                                    {4.5, 0.5, 76}, {5, 0.5, 79}, {5.5, 1.5, 83}, {7, 1, 79},
                                    {8.5, 0.5, 74}, {9, 0.5, 77}, {9.5, 1.5, 81}, {11, 1, 77},
                                    {12, 1, 79},    {13, 0.5, 77}, {13.5, 0.5, 74}, {14, 2, 71}};
    uint64_t seed = 600;
    auto pluck = [&](const std::vector<Note>& notes, double start, int transpose, float gain, float pan) {
        for (const Note& n : notes)
            track.place(pluckNote(noteHz(n.midi + transpose), track.seconds(n.beats), seed++), start + n.beat, gain, pan,
                        0.25f);
    };
    pluck(tune, 16.0, 0, 0.5f, 0.2f);
    pluck(turn, 32.0, 0, 0.5f, 0.2f);
    pluck(tune, 48.0, 0, 0.45f, 0.3f);
    pluck(tune, 48.0, 12, 0.2f, -0.4f);
    return track.finish(1.15f);
}

// The jingles leave a bar of room after their last chord, so its ring and
// echoes have died away (the echoes still come round, some 40 dB down) before
// the fade at the very end.
StereoSignal musicWin() {
    // C major, rising: a run of chimes over a held chord, then F, G and a
    // wide C chord with a bell on top, the pad spread across the field.
    Track track(120.0, 3, false);
    const int run[] = {60, 64, 67, 72, 76, 79, 84, 88};
    for (int k = 0; k < 8; ++k)
        track.place(chime(noteHz(run[k]), track.seconds(0.4)), k * 0.5, 0.5f, -0.6f + 0.17f * k, 0.4f);
    const std::vector<int> c{60, 64, 67}, f{60, 65, 69}, g{62, 67, 71}, wide{60, 67, 72, 76};
    const float pans[] = {-0.6f, 0.0f, 0.6f, 0.3f};
    auto chord = [&](const std::vector<int>& notes, double beat, double beats, float gain) {
        for (size_t k = 0; k < notes.size(); ++k)
            track.place(padChord({noteHz(notes[k])}, track.seconds(beats)), beat, gain, pans[k]);
    };
    chord(c, 0.0, 4.0, 0.18f);
    chord(f, 4.0, 1.0, 0.2f);
    chord(g, 5.0, 1.0, 0.2f);
    chord(wide, 6.0, 3.5, 0.22f);
    const int roots[] = {36, 36, 41, 43, 36};
    const double rootBeats[] = {0.0, 2.0, 4.0, 5.0, 6.0};
    for (int k = 0; k < 5; ++k)
        track.place(bassNote(noteHz(roots[k]), track.seconds(k == 4 ? 3.0 : 0.9)), rootBeats[k], 0.55f);
    for (double beat : {0.0, 2.0, 4.0, 5.0, 6.0}) track.place(kick(), beat, 0.4f);
    track.place(hat(900, true), 6.0, 0.25f, 0.4f);
    for (int note : {72, 76, 79}) track.place(chime(noteHz(note), track.seconds(2.5)), 6.0, 0.3f, 0.0f, 0.5f);
    track.place(bell(noteHz(96), track.seconds(4.0)), 6.0, 0.25f, 0.3f, 0.6f);
    StereoSignal out = track.finish(1.1f);
    out.left().fadeOut(0.3), out.right().fadeOut(0.3);
    return out;
}

StereoSignal musicFail() {
    // D minor, falling: a muted lead steps down A G F E over a sinking bass,
    // and lands on a low D minor chord that sags and fades.
    Track track(100.0, 2, false);
    const std::vector<Note> fall = {{0.0, 0.9, 69}, {1.0, 0.9, 67}, {2.0, 0.9, 65}, {3.0, 2.5, 64}};
    track.melody(fall, 0.5f, Wave::Saw, -0.25f, 0.35f);
    const int roots[] = {38, 36, 34, 33};
    for (int k = 0; k < 4; ++k)
        track.place(bassNote(noteHz(roots[k]), track.seconds(k == 3 ? 2.5 : 0.9)), k, 0.55f, 0.1f);
    const std::vector<int> low{50, 53, 57};
    const float pans[] = {-0.55f, 0.0f, 0.55f};
    for (size_t k = 0; k < low.size(); ++k)
        track.place(padChord({noteHz(low[k])}, track.seconds(3.5)), 3.0, 0.2f, pans[k]);
    track.place(kick(), 0.0, 0.35f);
    track.place(kick(), 3.0, 0.45f);
    track.place(bell(noteHz(62), track.seconds(3.5)), 3.0, 0.18f, 0.5f, 0.5f);
    StereoSignal out = track.finish(1.05f);
    out.left().fadeOut(0.4), out.right().fadeOut(0.4);
    return out;
}

}  // namespace soundgen
