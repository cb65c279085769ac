#pragma once

#include <string>
#include <vector>

namespace sudsy {

// The languages the system's user prefers, most wanted first, as SDL reports them ("de_AT", "fr", ...); empty when
// the system says nothing.
std::vector<std::string> SystemLocales();

// The first of `preferred` that one of `available` speaks, matched by language ("de_AT" and "de-CH" speak "de",
// case aside), else English.
std::string ChooseLanguage(const std::vector<std::string>& preferred, const std::vector<std::string>& available);

} // namespace sudsy
