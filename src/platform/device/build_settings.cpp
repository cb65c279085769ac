/*
 * Turns config.json in the asset root into a BuildSettings value and hands it out from a
 * process-wide cache. LoadFile starts from the defaults in the struct's initialisers and passes
 * each key to Read, which overwrites a field only with a string that the key's check accepts, so a
 * bad value leaves the other fields alone. Get() returns the override if one is set, else the
 * cached settings, which it reloads when the asset root differs from the cached one.
 * ResolveFeedAddress works apart from the cache.
 */
#include "platform/device/build_settings.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/net/url.h"
#include "platform/scene/engine.h"

namespace sudsy {
namespace {

using Json = nlohmann::json;

// The root is the one that settings was read from. Being optional, it tells "not read yet" from an
// empty path, so the first Get() without an override loads in either case.
struct SettingsCache {
    std::optional<BuildSettings> override;
    std::optional<std::filesystem::path> root;
    BuildSettings settings;
};

SettingsCache& TheCache() {
    static SettingsCache cache;
    return cache;
}

// True for an empty string, which is why the callers test for emptiness themselves.
bool OnlyChars(const std::string& value, const std::function<bool(char)>& allowed) {
    for (const char c : value) {
        if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

// Plain ASCII ranges keep the answer independent of the locale and false for bytes above 127,
// whether char is signed or not.
bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Why `value` is unfit for the key, "" when it is fine.
using ValueCheck = std::function<std::string(const std::string&)>;

std::string CheckApplicationId(const std::string& value) {
    if (value.empty() || value.size() > 255 ||
        !OnlyChars(value, [](char c) { return IsAlnum(c) || c == '.' || c == '_'; })) {
        return "letters, digits, '.' and '_' only";
    }
    return {};
}

std::string CheckUnitId(const std::string& value) {
    // Bytes above 127 are refused either way: as signed chars they are negative and fail c > ' ',
    // as unsigned ones they fail c < 127.
    if (value.empty() || value.size() > 200 || !OnlyChars(value, [](char c) { return c > ' ' && c < 127; })) {
        return "printable characters without spaces only";
    }
    return {};
}

// The number stays text, so leading zeros survive and 20 digits need not fit an integer type.
std::string CheckDigits(const std::string& value) {
    if (value.empty() || value.size() > 20 || !OnlyChars(value, [](char c) { return c >= '0' && c <= '9'; })) {
        return "decimal digits only";
    }
    return {};
}

std::string CheckFeed(const std::string& value) {
    return UrlRefusal(value, {"http", "https", "file"});
}
std::string CheckLink(const std::string& value) {
    return UrlRefusal(value, {"https", "http", "market"});
}
// Lets an empty string through, so simulatedAds can be blanked in the file, which applicationId
// cannot.
std::string AnyString(const std::string&) {
    return {};
}

// Reads object[section][key] (or object[key] with an empty section) into `out` when present and fit.
void Read(const Json& root, const std::string& section, const std::string& key, std::string& out, const ValueCheck& check,
          const std::string& file) {
    const Json* node = &root;
    if (!section.empty()) {
        auto found = root.find(section);
        // An absent section or key is normal and stays silent; a wrong type or an unfit value is
        // logged.
        if (found == root.end()) {
            return;
        }
        // This runs once per key, so "admob": 5 logs two lines, one for bannerId and one for
        // interstitialId.
        if (!found->is_object()) {
            Log::Error("Build settings " + file + ": \"" + section + "\" is not an object; using defaults");
            return;
        }
        node = &*found;
    }
    auto found = node->find(key);
    if (found == node->end()) {
        return;
    }
    const std::string name = section.empty() ? key : section + "." + key;
    if (!found->is_string()) {
        Log::Error("Build settings " + file + ": \"" + name + "\" is not a string; using the default");
        return;
    }
    const std::string value = found->get<std::string>();
    if (const std::string why = check(value); !why.empty()) {
        Log::Error("Build settings " + file + ": \"" + name + "\" refused (" + why + "); using the default");
        return;
    }
    out = value;
}

bool IsUnreserved(unsigned char c) {
    return IsAlnum(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Works on bytes, not characters: a space (0x20) becomes %20 and the UTF-8 bytes C3 A9 become
// %C3%A9. Slashes stay, as they separate the parts of the path.
std::string EscapePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 lies in 0 to 15; a negative char would index outside hex.
    for (const unsigned char c : path) {
        if (IsUnreserved(c) || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

BuildSettings BuildSettings::LoadFile(const std::filesystem::path& file) {
    BuildSettings settings;
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Info("Build settings: no " + name + "; using the built-in defaults");
        return settings;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, tested below together with
    // valid JSON of another kind, such as an array.
    const Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Build settings " + name + " is not a JSON object; using the built-in defaults");
        return settings;
    }
    Read(root, "", "applicationId", settings.applicationId, CheckApplicationId, name);
    Read(root, "admob", "bannerId", settings.adMobBannerId, CheckUnitId, name);
    Read(root, "admob", "interstitialId", settings.adMobInterstitialId, CheckUnitId, name);
    Read(root, "vexa", "gameId", settings.vexaGameId, CheckDigits, name);
    Read(root, "feeds", "moreGames", settings.moreGamesFeedUrl, CheckFeed, name);
    Read(root, "feeds", "promotion", settings.promotionFeedUrl, CheckFeed, name);
    Read(root, "links", "storePage", settings.storePageUrl, CheckLink, name);
    Read(root, "links", "developerPage", settings.developerPageUrl, CheckLink, name);
    Read(root, "links", "privacyPage", settings.privacyPolicyUrl, CheckLink, name);
    Read(root, "", "simulatedAds", settings.simulatedAds, AnyString, name);
    return settings;
}

const BuildSettings& BuildSettings::Get() {
    SettingsCache& cache = TheCache();
    if (cache.override) {
        return *cache.override;
    }
    const Engine* engine = Engine::Current();
    const std::filesystem::path root = engine ? engine->AssetRoot() : std::filesystem::path(SUDSY_DEFAULT_ASSET_DIR);
    // Defaults from a failed load are cached as well, so a missing file is logged once per root
    // change, not on every call. Edits to the file go unseen while the root stays the same.
    if (!cache.root || *cache.root != root) {
        cache.settings = LoadFile(root / "config.json");
        cache.root = root;
    }
    return cache.settings;
}

void BuildSettings::Override(const BuildSettings& settings) {
    TheCache().override = settings;
}

// Destroys the stored copy, so a reference taken from Get() while the override was set must not be
// used afterwards.
void BuildSettings::ClearOverride() {
    TheCache().override.reset();
}

std::string BuildSettings::ResolveFeedAddress(const std::string& configured, const std::filesystem::path& assetRoot) {
    constexpr std::string_view kFile = "file://";
    if (UrlScheme(configured) != "file" || configured.size() <= kFile.size() || configured[kFile.size()] == '/') {
        return configured;
    }
    const std::filesystem::path file =
        std::filesystem::absolute(assetRoot / configured.substr(kFile.size())).lexically_normal();
    return std::string(kFile) + EscapePath(file.generic_string());
}

} // namespace sudsy
