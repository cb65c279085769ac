#pragma once

#include <string>

// Every preference key the game reads or writes, and the defaults its reads pass.
namespace sudsy::PrefKeys {

// Open flags of the activity cards, one character per card.
inline constexpr const char* kLevel = "level";
inline constexpr const char* kLevelDefault = "1000";
// The cards of the home screen, one grade each: the length of the level strings.
inline constexpr int kGradeCount = 4;
// Finished flags of the activity cards.
inline constexpr const char* kLevelFin = "levelFin";
inline constexpr const char* kLevelFinDefault = "0000";
// The card opened last, 0..3; every reader takes the same default (CommonManager::Grade).
inline constexpr const char* kGrade = "Grade";
inline constexpr int kGradeDefault = 0;
// The terms panel has been shown once.
inline constexpr const char* kTerm = "Term";
inline constexpr const char* kCoinCount = "CoinCount";
// The target panel's string starts as this when its key is absent.
inline constexpr const char* kTargetDefault = "100000";

inline constexpr const char* kBGMVolume = "BGMVolume";
inline constexpr const char* kSoundVolume = "SoundVolume";
// 1: on (the default), 0: off.
inline constexpr const char* kVibrate = "Vibrate";
inline constexpr int kVibrateDefault = 1;
inline constexpr const char* kMiniTutor = "MiniTutor";
// The language the player chose on the settings panel ("en", "de", ...); absent: the system's language.
inline constexpr const char* kLanguage = "Language";
// Tap-to-place for every drag activity: 1 on, 0 off (the default).
inline constexpr const char* kTapToPlace = "TapToPlace";
inline constexpr int kTapToPlaceDefault = 0;

// Dress-up: "DecorParts" + levelMode + part index, "DecorParts" + levelMode, levelMode + reward position.
inline constexpr const char* kDecorParts = "DecorParts";
inline std::string DecorPart(const std::string& levelMode, int part) {
    return kDecorParts + levelMode + std::to_string(part);
}
inline std::string DecorPart(const std::string& levelMode) { return kDecorParts + levelMode; }
inline std::string RewardUnlocked(const std::string& levelMode, int position) {
    return levelMode + std::to_string(position);
}

// Race state.
inline constexpr const char* kTotalLife = "totalLife";
inline constexpr const char* kStart = "start";
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kCheckpointX = "x";
inline constexpr const char* kCheckpointY = "y";
inline constexpr const char* kCheckpointZ = "z";
inline constexpr const char* kBikeNumber = "BikeNumber";
inline constexpr const char* kBgNumber = "bgNumber";
inline constexpr const char* kCarNumber = "CarNumber";
inline constexpr const char* kMapNumber = "MapNumber";
inline constexpr const char* kSpeed = "speed";
inline constexpr const char* kRotation = "rotation";
inline constexpr const char* kBrakePower = "brakePower";
inline std::string EngineUpgrade(int carId) { return "Engine" + std::to_string(carId); }
inline std::string SpeedUpgrade(int carId) { return "Speed" + std::to_string(carId); }
inline constexpr const char* kShowDistance = "ShowDistance";
inline constexpr const char* kCoinAudio = "CoinAudio";
inline constexpr const char* kResolution = "Resolution";
inline constexpr const char* kEngineVolume = "EngineVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kLoaded = "Loaded";
// The unlock flag of a bike or track: the lock object's parent name followed by its own name.
inline std::string ItemUnlocked(const std::string& parentName, const std::string& itemName) {
    return parentName + itemName;
}

} // namespace sudsy::PrefKeys
