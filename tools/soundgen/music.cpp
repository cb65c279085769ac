/*
 * Turns songs described as text into finished looping clips. Each tune function fills a Song with
 * a chord progression and a list of layers, and RenderSong parses the chords first, because their
 * total length fixes the length of the loop. It then expands the layers one after another through
 * Score into notes or hits and adds them to one clip, drawing small gain variations from one
 * random generator seeded by the song. Reverb and DC removal follow once all layers are in the
 * mix.
 */
#include "music.h"

#include <cmath>

#include "score.h"

namespace sudsy::soundgen {

namespace {

void PlayHit(Clip& clip, Rng& rng, Drum drum, double at, double gain) {
    switch (drum) {
    case Drum::Kick:
        Kick(clip, at, gain);
        break;
    case Drum::Snare:
        Snare(clip, rng, at, gain);
        break;
    case Drum::HiHat:
        HiHat(clip, rng, at, gain);
        break;
    case Drum::Shaker:
        Shaker(clip, rng, at, gain);
        break;
    }
}

Layer Melody(std::string_view notes, Voice voice, double gain, double legato = 0.9) {
    return {.kind = Layer::Kind::Melody, .text = notes, .gain = gain, .voice = voice, .legato = legato};
}

// `octave` matters only for single tones such as 'R' and `centre` only for 'x', so a rhythm
// without one of them can leave that value at its default.
Layer ChordLine(std::string_view rhythm, Voice voice, double gain, int octave = 3, int centre = 62,
                double legato = 0.9) {
    return {.kind = Layer::Kind::Chords,
            .text = rhythm,
            .gain = gain,
            .voice = voice,
            .octave = octave,
            .centre = centre,
            .legato = legato};
}

Layer Beat(Drum drum, std::string_view rhythm, double gain) {
    return {.kind = Layer::Kind::Drum, .text = rhythm, .gain = gain, .drum = drum};
}

// The home tune's melody, played by a marimba doubled softly by a flute.
constexpr std::string_view kHomeMelody =
    "E5:4 G5:2 E5:2 C5:4 G4:4 | D5:4 G5:2 F5:2 E5:4 D5:4 | C5:4 E5:2 A5:2 G5:4 E5:4 |"
    "F5:4 E5:2 D5:2 C5:4 A4:4 | E5:4 G5:2 E5:2 C6:4 G5:4 | B5:4 A5:2 G5:2 D5:4 G5:4 |"
    "A5:2 G5:2 F5:2 A5:2 G5:2 F5:2 E5:2 D5:2 | C5:8 -:4 G4:4";

// Down-beats a little stronger, every note a little uneven, so the loop does not sound like a sequencer test.
double Accent(Rng& rng, int step) {
    // A step is a sixteenth, so every fourth one is a beat. Beats get 0.92 to 1.0 of the gain,
    // other steps 0.782 to 0.85.
    return (step % 4 == 0 ? 1.0 : 0.85) * rng.Range(0.92, 1.0);
}

} // namespace

Clip RenderSong(const Song& song) {
    const std::vector<Chord> chords = Score::ParseChords(song.chords);
    const int steps = Score::Steps(chords);
    // A sixteenth lasts 60 / bpm / 4 = 15 / bpm seconds. At 44100 Hz and 124 bpm that is 5334.68
    // frames, rounded to 5335, so that the loop is a whole number of frames and each step starts
    // on one.
    const long stepFrames = std::lround(kSampleRate * 15.0 / song.bpm);
    const double stepSeconds = static_cast<double>(stepFrames) / kSampleRate;
    Clip clip = Clip::Loop(static_cast<double>(steps * stepFrames) / kSampleRate);
    // All layers draw from this generator in turn, so adding, removing or moving a layer also
    // changes the accents of the layers after it.
    Rng rng(song.seed);
    for (const Layer& layer : song.layers) {
        if (layer.kind == Layer::Kind::Drum) {
            for (const Hit& hit : Score::ParseHits(layer.text, steps)) {
                PlayHit(clip, rng, layer.drum, hit.step * stepSeconds, layer.gain * hit.velocity * rng.Range(0.9, 1.0));
            }
            continue;
        }
        // Melody lengths are not compared with the progression, so a melody must itself add up to
        // `steps`, 128 in the three tunes here.
        const std::vector<ScoreNote> notes = layer.kind == Layer::Kind::Melody
                                                 ? Score::ParseMelody(layer.text)
                                                 : Score::PlayChords(chords, layer.text, layer.octave, layer.centre);
        for (const ScoreNote& note : notes) {
            PlayNote(clip, layer.voice, note.step * stepSeconds, note.length * stepSeconds * layer.legato,
                     MidiToHz(note.midi), layer.gain * Accent(rng, note.step));
        }
    }
    // Run on the full mix, so the layers share one reverb; the DC offset is removed last to take
    // in what the reverb adds.
    clip.AddReverb(song.reverb, 0.8, 0.35);
    clip.RemoveDc();
    return clip;
}

// G after F:8 has no length and takes over 8, so the progression is 6 * 16 + 8 + 8 + 16 = 128
// steps, eight bars of 16.
Song HomeTune() {
    return Song{
        .bpm = 124.0,
        .chords = "C:16 G Am F C G F:8 G C:16",
        .layers =
            {
                Melody(kHomeMelody, Voice::Marimba, 0.5),
                Melody(kHomeMelody, Voice::Flute, 0.22),
                ChordLine("x-------x-------", Voice::Pad, 0.16),
                ChordLine("..R.3.5...O.5.3.", Voice::Bell, 0.1, 5),
                ChordLine("R-----5-R---5---", Voice::Bass, 0.42, 2),
                Beat(Drum::Kick, "x.......x.......", 0.45),
                Beat(Drum::Snare, "....x.......x...", 0.18),
                Beat(Drum::Shaker, "..o...o...o...oo", 0.12),
            },
        .reverb = 0.22,
        .seed = 101,
    };
}

Song LevelTune() {
    return Song{
        .bpm = 136.0,
        .chords = "G C G D Em C D G",
        .layers =
            {
                Melody("G5:2 -:1 B5:1 D6:2 B5:2 G5:2 -:2 D5:4 | E5:2 -:1 G5:1 C6:2 G5:2 E5:2 -:2 C5:4 |"
                       "D5:2 G5:2 B5:2 D6:2 C6:2 B5:2 A5:2 G5:2 | A5:4 F#5:2 E5:2 D5:6 -:2 |"
                       "E5:2 -:1 G5:1 B5:2 G5:2 E5:2 -:2 B4:4 | C5:2 -:1 E5:1 G5:2 E5:2 C6:4 B5:2 A5:2 |"
                       "F#5:2 A5:2 D6:2 C6:2 B5:2 A5:2 F#5:2 A5:2 | G5:6 -:2 D5:2 E5:2 F#5:2 -:2",
                       Voice::Pluck, 0.5, 0.7),
                Melody("G6:2 -:14 | E6:2 -:14 | D6:2 -:14 | F#6:2 -:14 | B5:2 -:14 | C6:2 -:14 | A5:2 -:14 | G5:2 -:14",
                       Voice::Bell, 0.16),
                ChordLine("....x-......x-..", Voice::Pluck, 0.2, 3, 64, 0.8),
                ChordLine("x---------------", Voice::Pad, 0.08),
                ChordLine("R-......5-......", Voice::Bass, 0.45, 2),
                Beat(Drum::Kick, "x.......x.......", 0.4),
                Beat(Drum::Snare, "....x.......x...", 0.2),
                Beat(Drum::HiHat, "..x...x...x...x.", 0.1),
                Beat(Drum::Shaker, "o.o.o.o.o.o.o.o.", 0.07),
            },
        .reverb = 0.18,
        .seed = 202,
    };
}

// The bell arpeggio has its roots in octave 4, so over Am its 'R' is 12 * 5 + 9 = 69 and its 'O'
// 81.
Song RaceTune() {
    return Song{
        .bpm = 152.0,
        .chords = "Am F C G Am F C G",
        .layers =
            {
                Melody("A5:3 E5:3 A5:2 C6:4 B5:2 A5:2 | A5:3 F5:3 A5:2 C6:4 D6:2 C6:2 |"
                       "G5:3 E5:3 G5:2 C6:4 E6:2 D6:2 | D6:4 B5:4 G5:4 -:2 E5:2 |"
                       "A5:2 A5:2 C6:2 A5:2 E6:4 D6:2 C6:2 | C6:2 C6:2 A5:2 C6:2 F6:4 E6:2 D6:2 |"
                       "E6:3 D6:3 C6:2 G5:4 C6:2 D6:2 | B5:4 D6:4 G5:2 A5:2 B5:2 E5:2",
                       Voice::Lead, 0.42, 0.85),
                ChordLine("R.3.5.O.R.3.5.O.", Voice::Bell, 0.07, 4),
                ChordLine("x-----x-----x---", Voice::Pad, 0.14, 3, 64),
                ChordLine("R.R.O.R.R.R.O.R.", Voice::Bass, 0.4, 2, 62, 0.8),
                Beat(Drum::Kick, "x...x...x...x...", 0.42),
                Beat(Drum::Snare, "....x.......x..o", 0.22),
                Beat(Drum::HiHat, "o.x.o.x.o.x.o.xo", 0.09),
            },
        .reverb = 0.14,
        .seed = 303,
    };
}

} // namespace sudsy::soundgen
