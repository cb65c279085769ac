#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace sudsy {

class Sprite;

// What a track of a clip key-frames on its target object.
enum class AnimProperty : std::uint8_t {
    // Image sprite (else SpriteRenderer sprite), stepped.
    Sprite,
    // Transform local position: [x, y] (z left alone) or [x, y, z].
    LocalPosition,
    // RectTransform anchored position [x, y], in canvas pixels.
    AnchoredPosition,
    // Transform local scale: a number (every axis), [x, y] (z left alone) or [x, y, z].
    LocalScale,
    // Transform local Euler angles in degrees: a number (z alone) or [x, y, z]. Interpolated as numbers, so keys
    // 0 and 360 make a whole turn.
    Rotation,
    // The object's own active flag, stepped.
    Active,
    // CanvasGroup alpha.
    Alpha,
    // Image fill amount.
    FillAmount,
    // Graphic colour (Image, Text), else SpriteRenderer colour: [r, g, b] (alpha left alone) or [r, g, b, a].
    Color,
};

// The name of a property in controller files ("localPosition"), and back; false for an unknown name.
std::string_view AnimPropertyName(AnimProperty property);
bool ParseAnimProperty(std::string_view name, AnimProperty& property);
// Sprite and active flags jump from key to key; the rest are interpolated linearly.
bool IsSteppedProperty(AnimProperty property);

struct AnimKey {
    // Seconds from the start of the clip.
    float time = 0.0f;
    // The numbers of the key; `AnimTrack::components` of them are used.
    glm::vec4 value{0.0f};
    // Sprite tracks: the sprite shown from this key on (nullptr shows none).
    std::shared_ptr<Sprite> sprite;
};

// One property of one object over time.
struct AnimTrack {
    // Names from the animator's object down to the target ("Row/Button"); empty for the object itself.
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    int components = 1;
    // Sorted by time; never empty.
    std::vector<AnimKey> keys;

    // The value at `time`: the first key's before it, the last key's after it; in between linear, or the key at or
    // before `time` for stepped properties.
    glm::vec4 Sample(float time) const;
    // The key at or before `time` (the first key before it).
    const AnimKey& KeyAt(float time) const;
};

// Tracks over `length` seconds, played once (holding the last pose) or looping.
struct AnimationClip {
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimTrack> tracks;

    // Clip time of `seconds` since the state began: wrapped for loops, held at the end otherwise.
    float ClipTime(float seconds) const;
};

} // namespace sudsy
