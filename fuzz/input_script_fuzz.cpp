// The input script reader: every line parsed into commands and checks; nothing is played.
#include "fuzz_support.h"

#include <string>

#include "app/script_player.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sudsy::ScriptPlayer player;
    std::string error;
    if (!player.LoadText(std::string(sudsy::fuzz::Text(data, size)), "fuzz.txt", error) && error.empty()) {
        sudsy::fuzz::Broken("a script refused without a reason");
    }
    return 0;
}
