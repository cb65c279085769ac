// Both promotion feed readers (the more-games list and the full-screen promotion) on the same text.
#include "fuzz_support.h"

#include <string>
#include <vector>

#include "ads/ads_xml_loader.h"
#include "ads/xml_loader.h"
#include "platform/data/reader_limits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    return 0;
}

// Neither reader has to accept the input: a refusal is a normal result here, and the error text is
// not examined.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(sudsy::fuzz::Text(data, size));
    std::string error;
    std::vector<sudsy::MoreGameInfo1> games;
    // The count matters only when the reader reports success. A list of exactly kFeedEntries
    // passes; one entry more stops the run.
    if (sudsy::XMLLoader::ReadFeed(text, games, error) && games.size() > sudsy::ReaderLimits::kFeedEntries) {
        sudsy::fuzz::Broken("more games past the entry limit");
    }
    std::vector<sudsy::MoreGameInfo> promotions;
    // Gets the same text whatever the first reader made of it, with a list of its own.
    if (sudsy::AdsXMLLoader::ReadFeed(text, promotions, error) &&
        promotions.size() > sudsy::ReaderLimits::kFeedEntries) {
        sudsy::fuzz::Broken("promotions past the entry limit");
    }
    return 0;
}
