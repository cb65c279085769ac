#pragma once

#include <cstddef>

namespace sudsy {

// The most a JSON reader takes: bytes of text and levels of nested arrays and objects.
struct JsonLimits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;
};

// How much of a file the game's readers take before refusing it (docs/reliability.md). Every refusal is a load
// error whose line names the limit it went past. The figures leave the shipped files ten times room or more.
struct ReaderLimits {
    static constexpr std::size_t kMiB = std::size_t{1} << 20;

    // Scene files (assets/scenes/*.json; the largest ships at 0.4 MiB, 18 levels deep).
    static constexpr std::size_t kSceneBytes = 8 * kMiB;
    static constexpr int kSceneDepth = 100;
    static constexpr JsonLimits kSceneJson{kSceneBytes, kSceneDepth};
    // Animator controllers (assets/anim/*.json).
    static constexpr std::size_t kControllerBytes = 1 * kMiB;
    static constexpr int kControllerDepth = 32;
    static constexpr JsonLimits kControllerJson{kControllerBytes, kControllerDepth};
    // Input scripts (assets/demo/demo.txt ships at 64 KiB).
    static constexpr std::size_t kScriptBytes = 4 * kMiB;
    static constexpr std::size_t kScriptLineBytes = 4096;
    // Promotion feeds: the download limit, then nesting and entries once parsed.
    static constexpr std::size_t kFeedBytes = 1 * kMiB;
    static constexpr int kFeedDepth = 32;
    static constexpr std::size_t kFeedEntries = 256;
    // Downloaded pictures: the download limit, then what the header declares (PictureCheck::kMaxSide a side).
    static constexpr std::size_t kPictureBytes = 8 * kMiB;
    static constexpr int kSvgDepth = 64;
    static constexpr std::size_t kSvgElements = 20000;
    // View box numbers further from 0 than this are refused: the SVG reader scales by them in float.
    static constexpr double kSvgCoordinate = 1e6;
};

} // namespace sudsy
