#pragma once

#include <string>

namespace sudsy {

// One game of the full-screen promotion feed. Values are the feed's inner markup, verbatim.
struct MoreGameInfo {
    std::string name;
    // Address of the promotion picture.
    std::string potImg;
    // The same address again; nothing reads it.
    std::string landImg;
    // Address a tap on the picture opens.
    std::string link;
    // Stored as read; nothing interprets it.
    std::string isAdShow;

    MoreGameInfo() = default;
    MoreGameInfo(std::string name, std::string potImg, std::string landImg, std::string link, std::string isAdShow)
        : name(std::move(name)), potImg(std::move(potImg)), landImg(std::move(landImg)), link(std::move(link)),
          isAdShow(std::move(isAdShow)) {}
};

} // namespace sudsy
