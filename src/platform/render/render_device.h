#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include <glm/glm.hpp>

#include "platform/render/asset_cache.h"
#include "platform/render/bitmap.h"
#include "platform/render/color.h"
#include "platform/render/fill.h"
#include "platform/render/geometry.h"
#include "platform/render/sprite.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace sudsy {

// The smallest window the player can size it to.
inline constexpr int kMinWindowWidth = 800;
inline constexpr int kMinWindowHeight = 480;

struct RenderOptions {
    int width = 1280;
    int height = 720;
    // No window: draws into a picture in memory through SDL's software renderer and the dummy video driver.
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Sudsy";
};

// The window (or the off-screen picture) and everything drawn into it. Knows nothing of scene objects: it draws
// textured, tinted quads, partly filled images and text in screen pixels (origin top-left, y down) in the order
// it is called, reads back and saves what was drawn, and pumps SDL events. Game thread only.
//
// A frame: BeginFrame(clear) -> Draw... -> ReadPixels()/SavePng() if wanted -> EndFrame(). After EndFrame a window's
// back buffer is undefined, so screenshots are taken before it.
class RenderDevice {
public:
    static constexpr const char* kNoDisplayError = "No display found. Run headless with: sudsy --headless";

    // nullptr with `error` set when the device cannot start; without a display and not headless the error
    // starts with kNoDisplayError.
    static std::unique_ptr<RenderDevice> Create(const RenderOptions& options, std::string& error);

    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ~RenderDevice();

    bool Headless() const { return m_window == nullptr; }
    // Pixels to draw on: the window's current drawable size (follows resizes), or the off-screen size.
    glm::ivec2 Size() const;

    void BeginFrame(const Color& clear);
    // Shows the frame in the window; nothing when headless.
    void EndFrame();

    // What has been drawn so far this frame, exactly as the player will see it.
    Bitmap ReadPixels() const;
    // The same as a PNG file; returns an error text, empty on success.
    std::string SavePng(const std::string& path) const;

    // Hands every waiting SDL event to `onEvent` (input, window, quit). A quit request is also remembered.
    void PollEvents(const std::function<void(const SDL_Event&)>& onEvent);
    bool QuitRequested() const { return m_quitRequested; }

    // `source` is a rectangle of the texture in its pixels (zero-sized: the whole texture; a negative width or
    // height reads it mirrored, from x + w to x); a null texture draws a plain rectangle in the tint colour. The tint
    // multiplies the texture's colour and alpha.
    void DrawQuad(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint);
    // The part of the quad that `fill` shows (UI image fills); the texture is cut, not squeezed.
    void DrawFilled(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint, const Fill& fill);
    // The fan of a fill, in the unit square of `dest` (what DrawQuad and DrawFilled do).
    void DrawPolygon(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint,
                     const FillPolygon& polygon);

    // Lays `text` out in a box of `boxSize` units (the units of style.size and of the wrap width, for example
    // canvas pixels) and draws the box onto `screenBox`, which may be scaled or turned: a text scaled by a tween
    // is not rendered again.
    void DrawText(std::string_view text, const TextStyle& style, glm::vec2 boxSize, const Quad& screenBox);
    // The same in an upright screen rectangle (box units are screen pixels).
    void DrawText(std::string_view text, const TextStyle& style, const RectF& screenRect);
    // Size of the laid-out text in box units; `wrapWidth` 0 for no wrapping.
    glm::ivec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth);

    // A texture of the renderer from pixels that stay the caller's.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface, std::string& error);
    // 1 x 1 white: what a null texture draws with.
    const std::shared_ptr<Texture>& WhiteTexture() const { return m_white; }
    // 64 x 64 white with alpha falling off smoothly from the centre to the rim, for particles.
    const std::shared_ptr<Texture>& SoftDotTexture() const { return m_softDot; }

    AssetCache& Assets() { return m_assets; }
    TextRenderer& Text() { return m_text; }
    SDL_Renderer* Renderer() const { return m_renderer; }
    // nullptr when headless.
    SDL_Window* Window() const { return m_window; }

private:
    RenderDevice();
    std::shared_ptr<Texture> RenderText(std::string_view text, const TextStyle& style, float wrapWidth);
    template <class Result, class Op>
    Result WithTextFont(std::string_view text, const TextStyle& style, float wrapWidth, Op op);
    // Run-time misuse is reported once per message, then drawing goes on.
    void LogOnce(const std::string& message) const;

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_target = nullptr; // headless only
    SDL_Renderer* m_renderer = nullptr;
    bool m_videoStarted = false;
    bool m_quitRequested = false;
    // Expires just before the renderer goes, which frees its textures; Texture checks it.
    std::shared_ptr<const void> m_rendererAlive;
    std::shared_ptr<Texture> m_white;
    std::shared_ptr<Texture> m_softDot;
    AssetCache m_assets;
    TextRenderer m_text;
    mutable std::unordered_set<std::string> m_logged;
};

} // namespace sudsy
