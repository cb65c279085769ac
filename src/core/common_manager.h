#pragma once

#include <string>

namespace sudsy {

// Static operations on the progress store: level strings and coins. Nothing is cached; every call reads or
// writes the preferences store.
class CommonManager {
public:
    // A copy of str whose character n is '1'. Throws std::out_of_range when n is outside the string
    // (the caller's step ends there and stores nothing).
    static std::string UpdateLevels(const std::string& str, int n);
    // Lengthens (filling with '0') or shortens the level string stored under levelName by levelCount,
    // stores it and logs "Add Level str <result>". Throws std::length_error, storing nothing, when the string
    // would get a negative length.
    static void AddLevels(const std::string& levelName, int levelCount);
    // "CoinCount" += n or -= n; no bounds.
    static void AddCoins(int n);
    static void RemoveCoins(int n);
};

} // namespace sudsy
