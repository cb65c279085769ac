/*
 * Builds the small scenes that rendering tests draw: solid SVG files on disk, sprites loaded from
 * them, a camera, canvases and plain images. The world passed in owns the created objects, and the
 * returned raw pointers are handles for further set-up. Pixel colours are given as four bytes so
 * that they compare directly with what a captured bitmap returns.
 */
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy::test {

// A one-colour SVG picture of w x h pixels in `dir`; returns its absolute path.
inline std::string SolidSvg(const std::filesystem::path& dir, const std::string& name, int w, int h,
                            const std::string& fill) {
    const std::filesystem::path path = dir / (name + ".svg");
    // The stream is a temporary, so the file is flushed and closed when this statement ends and is
    // complete before a caller loads it. The fill text goes into the attribute unchanged.
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\"><rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
                        << "\"/></svg>";
    return path.string();
}

inline std::shared_ptr<Sprite> LoadSprite(TestWorld& w, const std::string& path) {
    std::string error;
    auto sprite = w.render().Device().Assets().LoadSprite(path, error);
    // A failed load marks the test as failed but does not stop it, so the caller still receives
    // null.
    EXPECT_NE(sprite, nullptr) << error;
    return sprite;
}

// "Main Camera" at (0, 0, -10), half-height 5, clearing to black.
inline Camera* AddMainCamera(TestWorld& w) {
    GameObject* object = w.Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera* camera = object->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    return camera;
}

inline GameObject* AddCanvas(TestWorld& w, const std::string& name = "Canvas") {
    GameObject* object = w.Create(name);
    object->AddComponent<Canvas>();
    return object;
}

// A plain coloured rectangle (no sprite) at an anchored position in canvas pixels.
inline Image* AddImage(TestWorld& w, GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       Color color) {
    GameObject* object = w.Create(name, parent);
    Image* image = object->AddComponent<Image>();
    // The rectangle is reached through the image, so the image has to be added first.
    RectTransform& rect = image->GetRectTransform();
    rect.SetSize(size);
    rect.SetAnchoredPosition(position);
    image->color = color;
    return image;
}

// The drawn pixel where a world point appears through `view`.
inline std::array<std::uint8_t, 4> PixelAtWorld(const Bitmap& frame, const CameraView& view, glm::vec3 world) {
    const glm::vec2 device = view.WorldToDevice(world);
    // The cast cuts off the fraction and so picks the pixel that contains the point: x = 352.7
    // reads column 352.
    return frame.At(static_cast<int>(device.x), static_cast<int>(device.y));
}

inline std::array<std::uint8_t, 4> Rgb(int r, int g, int b) {
    // Alpha is always 255. Channels must be within 0 to 255, as the cast keeps just the low eight
    // bits and 256 would become 0.
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

} // namespace sudsy::test
