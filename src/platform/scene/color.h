#pragma once

namespace sudsy {

// A colour with straight (not premultiplied) alpha, every channel 0..1; scene files write it as [r, g, b, a].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace sudsy
