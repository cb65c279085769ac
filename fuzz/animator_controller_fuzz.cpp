// The animator controller reader, sprite keys checked against the shipped art as `sudsy validate` checks them.
#include "fuzz_support.h"

#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto controller = sudsy::AnimatorController::FromText(sudsy::fuzz::Text(data, size), "fuzz.json",
                                                                SUDSY_FUZZ_ASSET_DIR, true, problems);
    if ((controller == nullptr) == problems.empty()) {
        sudsy::fuzz::Broken("a controller both read and refused, or neither");
    }
    return 0;
}
