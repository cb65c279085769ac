// The check and the decoder of downloaded pictures (PNG, JPEG, GIF, SVG). The length picks the slot the picture is
// decoded for (its own size, or shrunk into a small, a large or a one-pixel one), so that inputs stay plain files.
#include "fuzz_support.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <span>

#include "platform/ads/picture_budget.h"
#include "platform/ads/picture_check.h"
#include "platform/ads/picture_decoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); // as the decoder's worker does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr glm::ivec2 kSlots[] = {{0, 0}, {64, 64}, {300, 200}, {1, 1}};
    const glm::ivec2 slot = kSlots[size % 4];
    const std::span<const std::uint8_t> bytes(data, size);
    const sudsy::PictureHeader header = sudsy::PictureCheck::Read(bytes);
    sudsy::PictureBudget budget;
    const std::atomic<bool> stop{false};
    const sudsy::DecodedPicture picture = sudsy::PictureDecoder::DecodeNow(bytes, slot, &budget, stop);
    if (picture.surface) {
        if (!header.refusal.empty()) {
            sudsy::fuzz::Broken("a refused picture was decoded");
        }
        const SDL_Surface& s = *picture.surface;
        if (s.w < 1 || s.h < 1 || s.w > sudsy::PictureCheck::kMaxSide || s.h > sudsy::PictureCheck::kMaxSide) {
            sudsy::fuzz::Broken("a decoded picture past the size limit");
        }
    } else if (picture.error.empty()) {
        sudsy::fuzz::Broken("a picture neither decoded nor refused");
    }
    return 0;
}
