/*
 * Reads and edits the stored grade, level strings and coins. Grade and LevelString replace an
 * unusable value only in what they return, so the stored one stays and is reported again on the
 * next read. AddLevels and the coin methods read, change and write back in one call, while
 * UpdateLevels only returns a changed copy that its caller has to store.
 */
#include "core/common_manager.h"

#include <stdexcept>

#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace sudsy {

std::string CommonManager::UpdateLevels(const std::string& str, int n) {
    // The sign is tested first because a negative n would turn into a huge index in the cast.
    if (n < 0 || static_cast<std::size_t>(n) >= str.size()) {
        throw std::out_of_range("UpdateLevels: index " + std::to_string(n) + " is outside the level string \"" +
                                str + "\"");
    }
    std::string result = str;
    result[static_cast<std::size_t>(n)] = '1';
    return result;
}

int CommonManager::Grade() {
    const int grade = Prefs::GetInt(PrefKeys::kGrade, PrefKeys::kGradeDefault);
    if (grade >= 0 && grade < PrefKeys::kGradeCount) {
        return grade;
    }
    Log::Error(std::string("Prefs: \"") + PrefKeys::kGrade + "\" holds " + std::to_string(grade) + ", not a card 0.." +
               std::to_string(PrefKeys::kGradeCount - 1) + "; reading it as " +
               std::to_string(PrefKeys::kGradeDefault));
    return PrefKeys::kGradeDefault;
}

std::string CommonManager::LevelString(const std::string& key, const std::string& defaultValue) {
    std::string stored = Prefs::GetString(key, defaultValue);
    if (stored.size() >= defaultValue.size()) {
        return stored;
    }
    Log::Error("Prefs: \"" + key + "\" holds \"" + stored +
               "\", shorter than one character per card; reading it as \"" + defaultValue + "\"");
    return defaultValue;
}

// Keeps the front of the string and changes its end: "101" with 2 becomes "10100", with -1 it
// becomes "10". A missing key counts as an empty string, so 3 then stores "000".
void CommonManager::AddLevels(const std::string& levelName, int levelCount) {
    const std::string stored = Prefs::GetString(levelName, "");
    const long long length = static_cast<long long>(stored.size()) + levelCount;
    if (length < 0) {
        throw std::length_error("AddLevels: \"" + stored + "\" cannot lose " + std::to_string(-levelCount) +
                                " characters");
    }
    std::string result = stored.substr(0, static_cast<std::size_t>(std::min<long long>(length, stored.size())));
    result.resize(static_cast<std::size_t>(length), '0');
    Prefs::SetString(levelName, result);
    Log::Info("Add Level str " + result);
}

void CommonManager::AddCoins(int n) {
    Prefs::SetInt(PrefKeys::kCoinCount, Prefs::GetInt(PrefKeys::kCoinCount, 0) + n);
}

void CommonManager::RemoveCoins(int n) {
    Prefs::SetInt(PrefKeys::kCoinCount, Prefs::GetInt(PrefKeys::kCoinCount, 0) - n);
}

} // namespace sudsy
