/*
 * Parses the tunes' text notation and expands chord progressions into notes, all counted in steps.
 * Text is cut into tokens, each token loses its length suffix first and is then read as a note or
 * a chord, and a running step places it right after the one before. PlayChords takes the result of
 * ParseChords and relies on those chords following each other without gaps from step 0. Errors
 * leave through Fail as exceptions, so no partial result is returned.
 */
#include "score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

namespace sudsy::soundgen {

namespace {

// Bar lines separate tokens just as blanks do and are otherwise ignored, so nothing checks that a
// bar adds up. The tokens are views into `text`.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \n\t|", at);
        if (start == std::string_view::npos) {
            break;
        }
        const size_t end = std::min(text.find_first_of(" \n\t|", start), text.size());
        tokens.push_back(text.substr(start, end - start));
        at = end;
    }
    return tokens;
}

[[noreturn]] void Fail(std::string_view what, std::string_view token) {
    throw std::invalid_argument(std::string(what) + " in score token '" + std::string(token) + "'");
}

int ParseInt(std::string_view digits, std::string_view token) {
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end pointer is compared too, so trailing characters as in "4x" are refused along with an
    // empty or overflowing number.
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        Fail("bad number", token);
    }
    return value;
}

// Reads a letter and an optional accidental from the front of `text`; returns the pitch class.
int TakePitchClass(std::string_view& text, std::string_view token) {
    constexpr std::array<int, 7> kLetters{9, 11, 0, 2, 4, 5, 7}; // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        Fail("bad note letter", token);
    }
    int pc = kLetters[static_cast<size_t>(text[0] - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // Adding 12 keeps the remainder from going negative: Cb is 0 - 1 + 12 = 11, and B# is 12 + 12
    // = 24, which gives 0.
    return (pc + 12) % 12;
}

// Splits "name:length" and returns the length, or `previous` when there is none.
int TakeLength(std::string_view& text, int previous, std::string_view token) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return previous;
    }
    const int length = ParseInt(text.substr(colon + 1), token);
    if (length <= 0) {
        Fail("length must be positive", token);
    }
    text = text.substr(0, colon);
    return length;
}

} // namespace

// In "E5:4 G5:2 -:2 C6" E5 is 12 * 6 + 4 = 76 at step 0, G5 is 79 at step 4, the rest covers steps
// 6 and 7, and C6 starts at 8 with the rest's length of 2.
std::vector<ScoreNote> Score::ParseMelody(std::string_view text) {
    std::vector<ScoreNote> notes;
    int step = 0;
    int length = 4;
    for (std::string_view token : Tokens(text)) {
        std::string_view name = token;
        length = TakeLength(name, length, token);
        if (name != "-") {
            const int pc = TakePitchClass(name, token);
            notes.push_back({step, length, 12 * (ParseInt(name, token) + 1) + pc});
        }
        step += length;
    }
    return notes;
}

std::vector<Chord> Score::ParseChords(std::string_view text) {
    std::vector<Chord> chords;
    int step = 0;
    int length = 16;
    for (std::string_view token : Tokens(text)) {
        std::string_view name = token;
        length = TakeLength(name, length, token);
        const int root = TakePitchClass(name, token);
        std::vector<int> tones;
        if (name.empty()) {
            tones = {0, 4, 7};
        } else if (name == "m") {
            tones = {0, 3, 7};
        } else if (name == "7") {
            tones = {0, 4, 7, 10};
        } else if (name == "m7") {
            tones = {0, 3, 7, 10};
        } else if (name == "maj7") {
            tones = {0, 4, 7, 11};
        } else if (name == "sus4") {
            tones = {0, 5, 7};
        } else {
            Fail("unknown chord quality", token);
        }
        chords.push_back({step, length, root, std::move(tones)});
        step += length;
    }
    return chords;
}

// Chords lie end to end, so the end of the last one is the length of the whole progression.
int Score::Steps(const std::vector<Chord>& chords) {
    return chords.empty() ? 0 : chords.back().step + chords.back().length;
}

std::vector<ScoreNote> Score::PlayChords(const std::vector<Chord>& chords, std::string_view rhythm, int octave,
                                         int centre) {
    std::vector<ScoreNote> notes;
    if (rhythm.empty()) {
        return notes;
    }
    size_t sounding = 0; // notes.back() - sounding .. notes.back() are the ones '-' extends
    bool holding = false;
    size_t chordIndex = 0;
    const int steps = Steps(chords);
    for (int step = 0; step < steps; ++step) {
        while (step >= chords[chordIndex].step + chords[chordIndex].length) {
            ++chordIndex;
        }
        const Chord& chord = chords[chordIndex];
        // The rhythm is indexed by the absolute step and does not restart with a chord: a chord
        // starting at step 104 enters a 16-step rhythm at symbol 8.
        const char c = rhythm[static_cast<size_t>(step) % rhythm.size()];
        // A hold after '.' or at the very start extends nothing. Across a chord change it keeps
        // the old chord's pitches.
        if (c == '-') {
            if (holding) {
                for (size_t i = notes.size() - sounding; i < notes.size(); ++i) {
                    ++notes[i].length;
                }
            }
            continue;
        }
        holding = c != '.';
        if (!holding) {
            continue;
        }
        const int base = 12 * (octave + 1) + chord.root;
        const int seventh = chord.tones.size() > 3 ? chord.tones[3] : 12;
        switch (c) {
        case 'R':
            notes.push_back({step, 1, base});
            break;
        case '3':
            notes.push_back({step, 1, base + chord.tones[1]});
            break;
        case '5':
            notes.push_back({step, 1, base + chord.tones[2]});
            break;
        case '7':
            notes.push_back({step, 1, base + seventh});
            break;
        case 'O':
            notes.push_back({step, 1, base + 12});
            break;
        case 'x': {
            // Each tone goes to its one place within low .. low + 11. With centre 62 and Am, low
            // is 56 and pitch classes 9, 0 and 4 become 57, 60 and 64; the + 12 is needed because
            // pc - low is negative here.
            const int low = centre - 6;
            for (int tone : chord.tones) {
                const int pc = (chord.root + tone) % 12;
                notes.push_back({step, 1, low + ((pc - low) % 12 + 12) % 12});
            }
            sounding = chord.tones.size();
            // Goes on with the next step, past the `sounding = 1` meant for single tones.
            continue;
        }
        default:
            Fail("unknown rhythm symbol", rhythm);
        }
        sounding = 1;
    }
    return notes;
}

// '-' is refused here, since a hit has no length to extend.
std::vector<Hit> Score::ParseHits(std::string_view rhythm, int steps) {
    std::vector<Hit> hits;
    if (rhythm.empty()) {
        return hits;
    }
    for (int step = 0; step < steps; ++step) {
        const char c = rhythm[static_cast<size_t>(step) % rhythm.size()];
        if (c == 'x' || c == 'o') {
            hits.push_back({step, c == 'x' ? 1.0 : 0.55});
        } else if (c != '.') {
            Fail("unknown hit symbol", rhythm);
        }
    }
    return hits;
}

} // namespace sudsy::soundgen
