#pragma once

#include <string>

namespace sudsy {

// One game of the more-games feed. Values are the feed's inner markup, verbatim (entities not decoded).
struct MoreGameInfo1 {
    std::string name;
    // Address of the icon.
    std::string img;
    // Address the game's button opens.
    std::string link;

    MoreGameInfo1() = default;
    MoreGameInfo1(std::string name, std::string img, std::string link)
        : name(std::move(name)), img(std::move(img)), link(std::move(link)) {}
};

} // namespace sudsy
