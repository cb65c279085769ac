/*
 * Stores downloaded feeds and pictures as one checksummed file per address and reads them back.
 * Keep() writes a temporary file, renames it into place and has Evict() trim the folder to the
 * cap. Find() derives the same file name from the address and returns the bytes only if header,
 * address, length and checksum agree. One mutex covers the disk work of both.
 */
#include "platform/ads/feed_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/log/log.h"
#include "platform/net/url.h"

namespace sudsy {
namespace {

// Read back with `>>`, so it must not contain white space. Changing it turns the copies already on
// disk into misses, which Find() removes.
constexpr std::string_view kMagic = "sudsy-feed-copy-1";

// FNV-1a, 64 bits: the same on every machine and build, unlike std::hash.
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325u) {
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would give a different hash there.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminating null. Leading zeros are kept (255 gives
    // 00000000000000ff), so checksums can be compared as text.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

const char* Prefix(FeedCache::Kind kind) {
    return kind == FeedCache::Kind::Feed ? "feed-" : "picture-";
}

// "<magic> <size> <checksum>\n<address>\n<bytes>"
std::string Header(const std::string& address, std::string_view bytes) {
    return std::string(kMagic) + " " + std::to_string(bytes.size()) + " " + Hex(Fnv1a(bytes)) + "\n" + address + "\n";
}

} // namespace

FeedCache::FeedCache(std::filesystem::path folder, std::uintmax_t capBytes)
    : m_folder(std::move(folder)), m_cap(capBytes) {}

// The kind is part of the name, so a feed and a picture with the same address do not overwrite
// each other.
std::filesystem::path FeedCache::FileFor(Kind kind, const std::string& address) const {
    return m_folder / (Prefix(kind) + Hex(Fnv1a(address)));
}

bool FeedCache::Keep(Kind kind, const std::string& address, std::string_view bytes) {
    // The header gives the address a line of its own, so a line break in it would shift where
    // Find() expects the bytes to start.
    if (address.find('\n') != std::string::npos) {
        return false; // never a downloaded address: those are refused before any I/O
    }
    const std::string header = Header(address, bytes);
    // The header counts too, because Evict() adds up whole file sizes.
    if (header.size() + bytes.size() > m_cap) {
        Log::Info("Feed copy of " + UrlForLog(address) + " not kept: " + std::to_string(bytes.size()) +
                  " bytes, over the cap of " + std::to_string(m_cap) + " bytes");
        return false;
    }
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path file = FileFor(kind, address);
    // The process id separates processes that share the folder, and the serial separates writes
    // within one. The serial is atomic because it is taken before the lock.
    const std::filesystem::path temporary =
        file.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    std::lock_guard lock(m_mutex);
    std::error_code ec;
    // The error is not tested here: if the folder could not be made, opening the file below fails
    // and is reported.
    std::filesystem::create_directories(m_folder, ec);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << header;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test so that an error in writing buffered data, such as a full disk,
        // shows in the stream's state.
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            Log::Error("Feed copy of " + UrlForLog(address) + " not kept: cannot write " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Log::Error("Feed copy of " + UrlForLog(address) + " not kept: cannot replace " + file.string());
        return false;
    }
    Evict(file);
    return true;
}

std::optional<std::string> FeedCache::Find(Kind kind, const std::string& address) const {
    const std::filesystem::path file = FileFor(kind, address);
    std::lock_guard lock(m_mutex);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string magic;
    std::string checksum;
    std::uintmax_t size = 0;
    std::string keptAddress;
    in >> magic >> size >> checksum;
    // `>>` stops in front of the line break and get() takes exactly that one character. After
    // getline() the stream stands on the first stored byte, even if that byte is white space.
    const bool headerRead = in && in.get() == '\n' && std::getline(in, keptAddress);
    // The size is held against the cap before the buffer is allocated, so a damaged number cannot
    // ask for a huge one.
    if (!headerRead || magic != kMagic || size > m_cap) {
        Log::Info("Feed copy " + file.string() + " is damaged (no header); ignored");
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return std::nullopt;
    }
    // The file stays, since it may be a sound copy of the other address.
    if (keptAddress != address) {
        return std::nullopt; // another address with the same hash
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // Bytes left over count as damage too: with a stated size of 10 and 12 bytes present, gcount()
    // is 10 but peek() does not find the end.
    const bool whole = in.gcount() == static_cast<std::streamsize>(size) && in.peek() == std::char_traits<char>::eof();
    if (!whole || Hex(Fnv1a(bytes)) != checksum) {
        Log::Info("Feed copy " + file.string() + " is damaged (" + (whole ? "checksum" : "length") + "); ignored");
        in.close();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return std::nullopt;
    }
    return bytes;
}

// Expects m_mutex to be held by the caller and must not lock it again, as std::mutex is not
// recursive. With a cap of 16 MiB and files of 6, 6 and 5 MiB, the total of 17 is over, so the
// oldest goes and the loop stops at 11. Temporary files left by an interrupted write are counted
// and age out as well.
void FeedCache::Evict(const std::filesystem::path& keep) {
    struct Copy {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t size;
    };
    std::vector<Copy> copies;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) {
            continue;
        }
        const std::uintmax_t size = entry.file_size(fileError);
        const auto written = entry.last_write_time(fileError);
        if (!fileError) {
            copies.push_back({entry.path(), written, size});
            total += size;
        }
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.written < b.written; });
    for (const Copy& copy : copies) {
        if (total <= m_cap) {
            break;
        }
        // The total drops only if the removal worked; otherwise the next oldest file is tried.
        if (copy.path != keep && std::filesystem::remove(copy.path, ec)) {
            total -= copy.size;
        }
    }
}

} // namespace sudsy
