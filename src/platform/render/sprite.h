#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/geometry.h"
#include "platform/render/texture.h"

namespace sudsy {

class SpriteArt;

// A picture to draw: a rectangle of a texture with its scale to world units and its pivot. A sprite of an art
// file knows its size from the file's header; its texture is rasterised only when it is drawn, at the size it is
// drawn (see AssetCache).
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` is in texture pixels; an empty rect means the whole texture. `pivot` is normalised over the rect
    // with (0, 0) its bottom-left and (1, 1) its top-right corner (y up, as in the world).
    Sprite(std::shared_ptr<Texture> texture, RectF rect, std::string path, float pixelsPerUnit = kDefaultPixelsPerUnit,
           glm::vec2 pivot = {0.5f, 0.5f});
    // The whole picture of an art file, pixel size as the file gives it.
    Sprite(std::shared_ptr<SpriteArt> art, std::string path);

    // What to draw the sprite with when it covers `drawnPixels` screen pixels and `shown` of its unit square is on
    // screen (see Quad::ShownPart): the texture (nullptr while the picture is still being rasterised; it is asked
    // for then), the sprite's rectangle in that texture, and the part of the sprite that rectangle holds (a large
    // picture may be held only for what the screen shows): draw it over that part of the sprite's quad.
    struct Drawable {
        const Texture* texture = nullptr;
        RectF source;
        RectF part = kWholeUnit;
    };
    Drawable ForDrawing(glm::vec2 drawnPixels, const RectF& shown = kWholeUnit) const;

    // Size in pixels of the picture as authored (an SVG's own width and height), whatever size it is drawn at.
    const RectF& Rect() const { return m_rect; }
    glm::vec2 PixelSize() const { return {m_rect.w, m_rect.h}; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    glm::vec2 Pivot() const { return m_pivot; }
    // Extent in world units: pixel size / pixels per unit (a 250 x 100 picture at 100 is 2.5 x 1).
    glm::vec2 BoundsSize() const { return PixelSize() / m_pixelsPerUnit; }
    // The asset path it was loaded from, as written ("art/car.svg"), or the name given to a decoded download.
    const std::string& Path() const { return m_path; }
    // The file name without folder and extension ("car").
    const std::string& Name() const { return m_name; }
    // The art behind a sprite of a file, nullptr for a fixed texture.
    const std::shared_ptr<SpriteArt>& Art() const { return m_art; }

private:
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<SpriteArt> m_art;
    RectF m_rect;
    std::string m_path;
    std::string m_name;
    float m_pixelsPerUnit;
    glm::vec2 m_pivot;
};

} // namespace sudsy
