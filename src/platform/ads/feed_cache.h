#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sudsy {

// The last good copy of each promotion feed and of the pictures it names, kept in a folder of the game's data so
// that the panels still show them when the network fails (docs/ads.md). Each copy is one file named by a hash of
// its address (never by the address's text), written whole under a temporary name and renamed over the old copy,
// so a copy is either the old one or the new one, never half of either. Each file holds its address, size and a
// checksum: a damaged file, or one whose hash another address shares, is a miss (a damaged one logged and
// removed), never a wrong copy or a crash. Past the cap the least recently written copies go first.
// Thread-safe: pictures are kept from the decoder's worker.
class FeedCache {
public:
    enum class Kind { Feed, Picture };
    // Eight icons and a promotion picture of a few hundred KiB each, and their feeds, with room to spare.
    static constexpr std::uintmax_t kDefaultCapBytes = std::uintmax_t{16} << 20;

    explicit FeedCache(std::filesystem::path folder, std::uintmax_t capBytes = kDefaultCapBytes);

    // Keeps `bytes` as the copy of `address`, replacing the one before. False (logged) when it cannot be written,
    // or when it alone would not fit under the cap.
    bool Keep(Kind kind, const std::string& address, std::string_view bytes);
    // The copy kept for `address`, if there is a sound one.
    std::optional<std::string> Find(Kind kind, const std::string& address) const;

    const std::filesystem::path& Folder() const { return m_folder; }
    // The file that holds, or would hold, the copy of `address`.
    std::filesystem::path FileFor(Kind kind, const std::string& address) const;

private:
    // Removes the least recently written files until the folder is under the cap; `keep` is spared.
    void Evict(const std::filesystem::path& keep);

    std::filesystem::path m_folder;
    std::uintmax_t m_cap;
    mutable std::mutex m_mutex;
};

} // namespace sudsy
