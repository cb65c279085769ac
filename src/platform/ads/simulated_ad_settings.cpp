/*
 * Turns a text such as "fill=0,auto-close=5" into setting values and writes the values out under
 * the same keys. Apply cuts the text at commas, splits each pair at its first equals sign and
 * hands the value to the parser for that key. The first pair refused ends the call with an error.
 */
#include "platform/ads/simulated_ad_settings.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace sudsy {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Matches lower case only, and leaves `out` untouched when the word is unknown, so a refused pair
// does not alter its setting.
bool ParseBool(std::string_view value, bool& out) {
    if (value == "1" || value == "true" || value == "yes" || value == "on") {
        out = true;
        return true;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        out = false;
        return true;
    }
    return false;
}

// Seconds from 0 up to an hour.
bool ParseSeconds(std::string_view value, float& out) {
    float parsed = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // from_chars stops at the first character it cannot use, so comparing `end` rejects "5s". It
    // also accepts "nan", which would slip through both range comparisons without the isfinite
    // test.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed) || parsed < 0.0f ||
        parsed > 3600.0f) {
        return false;
    }
    out = parsed;
    return true;
}

bool ParseReward(std::string_view value, SimulatedReward& out) {
    if (value == "finish") {
        out = SimulatedReward::Finish;
    } else if (value == "skip") {
        out = SimulatedReward::Skip;
    } else if (value == "fail") {
        out = SimulatedReward::Fail;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool SimulatedAdSettings::Apply(std::string_view text, std::string& error) {
    bool rewardedFillGiven = false;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view pair = Trim(text.substr(0, comma));
        // After the last pair the text becomes empty, which ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Lets a trailing or doubled comma pass without an error.
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        const std::string_view key = Trim(pair.substr(0, equals));
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trim(pair.substr(equals + 1));
        // Stays false when no branch matches, so an unknown key is refused like a bad value.
        bool ok = false;
        if (equals == std::string_view::npos) {
            ok = false; // a bare word
        } else if (key == "fill") {
            ok = ParseBool(value, fill);
        } else if (key == "rewarded-fill") {
            ok = ParseBool(value, rewardedFill);
            rewardedFillGiven = true;
        } else if (key == "load-delay") {
            ok = ParseSeconds(value, loadDelay);
        } else if (key == "auto-close") {
            ok = ParseSeconds(value, autoClose);
        } else if (key == "reward") {
            ok = ParseReward(value, reward);
        }
        if (!ok) {
            error = "bad ad setting \"" + std::string(pair) +
                    "\" (fill=1|0, rewarded-fill=1|0, load-delay=S, auto-close=S, reward=finish|skip|fail)";
            return false;
        }
        // "fill=0" alone turns both off. "rewarded-fill=1,fill=0" keeps rewarded videos on because
        // of the flag, and "fill=0,rewarded-fill=1" does so because the later pair overwrites the
        // copy. The flag covers one call, so a `fill` in a later text sets both again.
        if (key == "fill" && !rewardedFillGiven) {
            rewardedFill = fill;
        }
    }
    return true;
}

std::string SimulatedAdSettings::ToString() const {
    std::ostringstream out;
    out << "fill=" << (fill ? 1 : 0) << ",rewarded-fill=" << (rewardedFill ? 1 : 0) << ",load-delay=" << loadDelay
        << ",auto-close=" << autoClose << ",reward="
        << (reward == SimulatedReward::Finish ? "finish"
            : reward == SimulatedReward::Skip ? "skip"
                                              : "fail");
    return out.str();
}

} // namespace sudsy
