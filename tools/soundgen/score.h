#pragma once

#include <string_view>
#include <vector>

namespace sudsy::soundgen {

// Times in a score are counted in steps of a sixteenth note.
struct ScoreNote {
    int step;
    int length;
    int midi;
};

struct Chord {
    int step;
    int length;
    int root;               // MIDI pitch class 0..11
    std::vector<int> tones; // semitones above the root, the root first
};

struct Hit {
    int step;
    double velocity;
};

// A tiny text notation for the tunes; malformed text throws std::invalid_argument naming the token.
class Score {
public:
    // "E5:4 G5:2 -:2 C6": note (letter, optional # or b, octave) or "-" for a rest, then ":" and a length in steps;
    // a token without a length keeps the previous one.
    static std::vector<ScoreNote> ParseMelody(std::string_view text);
    // "C:16 Am:8 G7:8": root, optional # or b, quality ("", "m", "7", "m7", "maj7", "sus4"), ":" and a length.
    static std::vector<Chord> ParseChords(std::string_view text);
    // Plays the chords to a rhythm that repeats over the whole progression: 'R' root, '3' third, '5' fifth,
    // '7' seventh (the octave when the chord has none), 'O' octave, 'x' the whole chord voiced within six semitones
    // of `centre`; '-' holds what sounds, '.' is silence. Single tones put the root in MIDI octave `octave`.
    static std::vector<ScoreNote> PlayChords(const std::vector<Chord>& chords, std::string_view rhythm, int octave,
                                             int centre);
    // A drum rhythm repeated over `steps`: 'x' full, 'o' soft, '.' nothing.
    static std::vector<Hit> ParseHits(std::string_view rhythm, int steps);
    static int Steps(const std::vector<Chord>& chords);
};

} // namespace sudsy::soundgen
