// The preferences store opening a damaged file: the bytes become the store file, which must open (moved aside when
// it is no store), read, take a write and close.
#include "fuzz_support.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/prefs_store.h"

namespace {

std::filesystem::path g_dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    g_dir = std::filesystem::temp_directory_path() / ("sudsy-fuzz-prefs-" + std::to_string(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(g_dir);
    std::filesystem::create_directories(g_dir);
    const std::filesystem::path file = g_dir / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto store = sudsy::PrefsStore::OpenFile(file);
        if (store == nullptr) {
            sudsy::fuzz::Broken("a damaged file gave no store");
        }
        for (const auto& entry : store->Dump()) {
            store->GetString(entry.key, "");
        }
        store->GetInt("TotalCoins", 0);
        if (!store->SetInt("TotalCoins", 7) || store->GetInt("TotalCoins", 0) != 7) {
            sudsy::fuzz::Broken("a store opened over a damaged file refused a write");
        }
    }
    std::filesystem::remove_all(g_dir);
    return 0;
}
