#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "clip.h"
#include "instruments.h"

namespace sudsy::soundgen {

enum class Drum { Kick, Snare, HiHat, Shaker };

// One line of a tune: a melody, chord tones played to a rhythm, or a drum rhythm (see Score for the notations).
struct Layer {
    enum class Kind { Melody, Chords, Drum };

    Kind kind;
    std::string_view text;
    double gain;
    Voice voice = Voice::Pad;
    Drum drum = Drum::Kick;
    int octave = 3;  // chord layers: MIDI octave of single chord tones
    int centre = 62; // chord layers: whole chords are voiced within six semitones of this pitch
    double legato = 0.9;
};

struct Song {
    double bpm;
    std::string_view chords;
    std::vector<Layer> layers;
    double reverb;
    uint64_t seed;
};

// Renders a song as a seamless loop as long as its chord progression, its sixteenth rounded to whole samples.
Clip RenderSong(const Song& song);

Song HomeTune();
Song LevelTune();
Song RaceTune();

} // namespace sudsy::soundgen
