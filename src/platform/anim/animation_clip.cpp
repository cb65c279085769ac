/*
 * Works out the value of an animated property at a given moment. ClipTime turns the seconds since
 * a state began into a time within the clip; a track then finds the keys around that time by
 * binary search, Sample returning numbers and KeyAt the whole key with its sprite.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sudsy {
namespace {

struct PropertyEntry {
    AnimProperty property;
    std::string_view name;
};

// Serves lookups in both directions. A property left out would be named "?" and could not be
// parsed.
constexpr std::array<PropertyEntry, 9> kProperties = {{
    {AnimProperty::Sprite, "sprite"},
    {AnimProperty::LocalPosition, "localPosition"},
    {AnimProperty::AnchoredPosition, "anchoredPosition"},
    {AnimProperty::LocalScale, "localScale"},
    {AnimProperty::Rotation, "rotation"},
    {AnimProperty::Active, "active"},
    {AnimProperty::Alpha, "alpha"},
    {AnimProperty::FillAmount, "fillAmount"},
    {AnimProperty::Color, "color"},
}};

} // namespace

std::string_view AnimPropertyName(AnimProperty property) {
    for (const PropertyEntry& entry : kProperties) {
        if (entry.property == property) {
            return entry.name;
        }
    }
    return "?";
}

bool ParseAnimProperty(std::string_view name, AnimProperty& property) {
    for (const PropertyEntry& entry : kProperties) {
        if (entry.name == name) {
            property = entry.property;
            return true;
        }
    }
    return false;
}

bool IsSteppedProperty(AnimProperty property) {
    return property == AnimProperty::Sprite || property == AnimProperty::Active;
}

const AnimKey& AnimTrack::KeyAt(float time) const {
    // The last key whose time is <= time; several keys at one time make a jump, and the last of them wins.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& key) { return t < key.time; });
    // Relies on the track having at least one key.
    return after == keys.begin() ? keys.front() : *(after - 1);
}

glm::vec4 AnimTrack::Sample(float time) const {
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& key) { return t < key.time; });
    if (after == keys.begin()) {
        return keys.front().value;
    }
    const AnimKey& from = *(after - 1);
    // The end test must come first, as there is no next key to read there.
    if (after == keys.end() || IsSteppedProperty(property)) {
        return from.value;
    }
    const AnimKey& to = *after;
    const float span = to.time - from.time;
    // Between keys at 1 s (value 10) and 3 s (value 20), time 1.5 gives f = 0.25 and the value
    // 12.5.
    const float f = span > 0.0f ? (time - from.time) / span : 1.0f;
    return from.value + (to.value - from.value) * f;
}

float AnimationClip::ClipTime(float seconds) const {
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (loop) {
        // With length 2, 5 seconds become 1 and exactly 2 become 0. Negative input is raised to 0,
        // because fmod would keep its sign.
        return std::fmod(std::max(seconds, 0.0f), length);
    }
    return std::clamp(seconds, 0.0f, length);
}

} // namespace sudsy
