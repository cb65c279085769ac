/*
 * Starts SDL video, owns the window or off-screen surface with its renderer, and turns draw calls
 * into textured triangles. Quads, partial fills and text all end in DrawPolygon, which makes one
 * SDL geometry call; text is first turned into a texture through WithTextFont. Devices come from
 * Create, and the drawing methods rely on the renderer and white texture it has set up. Failures
 * while drawing are logged once and skipped, whereas Create and SavePng hand an error text to the
 * caller.
 */
#include "platform/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace sudsy {
namespace {

constexpr int kSoftDotSize = 64;
constexpr int kMaxFontPixels = 1024;
constexpr std::size_t kMaxLoggedGlMessages = 256;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5, which becomes 128, and 3.0 gives 255.
Uint8 ToByte(float value) {
    if (!(value > 0.0f)) {
        return 0; // also NaN
    }
    return static_cast<Uint8>(std::lround(std::min(value, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// A white RGBA picture whose alpha is `alpha(x, y)`.
template <class AlphaFn> SDL_Surface* WhiteSurface(int size, AlphaFn alpha) {
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which the writes by
    // index below rely on. The caller frees the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < size; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond size * 4 bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < size; ++x) {
            row[x * 4 + 0] = 255;
            row[x * 4 + 1] = 255;
            row[x * 4 + 2] = 255;
            row[x * 4 + 3] = alpha(x, y);
        }
    }
    return surface;
}

// The half pixel measures from pixel centres, which keeps the dot symmetric: columns 31 and 32 are
// both 0.5 from the middle. The curve is a smoothstep: halfway out t is 0.5, giving 0.25 * 2 =
// 0.5, or alpha 128. Corners beyond the radius clamp to 0.
Uint8 SoftDotAlpha(int x, int y) {
    const float radius = kSoftDotSize * 0.5f;
    const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
    const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
    return ToByte(t * t * (3.0f - 2.0f * t));
}

} // namespace

// Both helpers receive a device that has no renderer yet; Create fills it in afterwards.
RenderDevice::RenderDevice() : m_assets(*this), m_text(*this) {}

std::unique_ptr<RenderDevice> RenderDevice::Create(const RenderOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "the screen size must be positive, not " + std::to_string(options.width) + " x " +
                std::to_string(options.height);
        return nullptr;
    }
    // Owned from the start, so each early return below runs the destructor, which undoes just the
    // steps already taken.
    std::unique_ptr<RenderDevice> device(new RenderDevice());

    if (options.headless) {
        // A hint of normal priority: an SDL_VIDEODRIVER set in the environment still wins.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (options.headless) {
        // The hint is needed during the start alone; left in place it would steer a later start of
        // SDL video as well.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (!started) {
        error = options.headless ? std::string("cannot start SDL video: ") + SDL_GetError()
                                 : std::string(kNoDisplayError) + " (SDL: " + SDL_GetError() + ")";
        return nullptr;
    }
    // Set after success only, so that the destructor's SDL_QuitSubSystem matches a start that
    // really happened.
    device->m_videoStarted = true;
    // Without a display SDL settles for a driver that draws nowhere; a window there would show the player nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
        error = std::string(kNoDisplayError) + " (SDL found only its '" + std::string(driver) + "' video driver)";
        return nullptr;
    }

    if (options.headless) {
        device->m_target =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (device->m_target == nullptr) {
            error = std::string("cannot create the off-screen picture: ") + SDL_GetError();
            return nullptr;
        }
        // The renderer draws straight into m_target, so the surface has to outlive it.
        device->m_renderer = SDL_CreateSoftwareRenderer(device->m_target);
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        device->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            options.width, options.height, flags);
        if (device->m_window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        // The layout holds down to this size; smaller windows would shrink the buttons below a finger's width.
        SDL_SetWindowMinimumSize(device->m_window, kMinWindowWidth, kMinWindowHeight);
        const Uint32 accelerated =
            SDL_RENDERER_ACCELERATED | (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        device->m_renderer = SDL_CreateRenderer(device->m_window, -1, accelerated);
        if (device->m_renderer == nullptr) {
            Log::Debug(std::string("render: no accelerated renderer (") + SDL_GetError() + "), using software");
            // The fallback asks for no vsync, whatever the options say.
            device->m_renderer = SDL_CreateRenderer(device->m_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (device->m_renderer == nullptr) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // Concerns SDL's own fills and lines. DrawPolygon passes a texture each time, and then the
    // blend mode of that texture counts.
    SDL_SetRenderDrawBlendMode(device->m_renderer, SDL_BLENDMODE_BLEND);
    // The number stored is irrelevant; what matters is whether the pointer is still owned. It has
    // to exist before the first CreateTexture, which hands it to the texture.
    device->m_rendererAlive = std::make_shared<int>(0);

    SDL_Surface* white = WhiteSurface(1, [](int, int) { return Uint8{255}; });
    SDL_Surface* dot = WhiteSurface(kSoftDotSize, SoftDotAlpha);
    device->m_white = device->CreateTexture(white, error);
    // Skipped when the white texture failed, so `error` keeps the first cause and one test of
    // m_softDot covers both.
    device->m_softDot = device->m_white ? device->CreateTexture(dot, error) : nullptr;
    SDL_FreeSurface(white);
    SDL_FreeSurface(dot);
    if (!device->m_softDot) {
        return nullptr;
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(device->m_renderer, &info);
    const glm::ivec2 size = device->Size();
    Log::Debug("render: " + std::string(info.name != nullptr ? info.name : "?") + " renderer on " +
               SDL_GetCurrentVideoDriver() + ", " + std::to_string(size.x) + " x " + std::to_string(size.y) +
               (options.headless ? " headless" : ""));
    return device;
}

// Takes things down in reverse: the device's own textures, the renderer, then the window or
// surface it drew to, and SDL video last. The null tests matter because Create can give up at an
// early step. m_assets is a member and is destroyed after this body, when the renderer is already
// gone.
RenderDevice::~RenderDevice() {
    m_text.Clear();
    m_white.reset();
    m_softDot.reset();
    // Textures still held elsewhere (sprites of the asset cache, of components) become inert here.
    m_rendererAlive.reset();
    if (m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_target != nullptr) {
        SDL_FreeSurface(m_target);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// Without a window m_target must exist. With one, the renderer is asked on each call, and the
// zeros remain if SDL cannot answer; ReadPixels treats that as no picture.
glm::ivec2 RenderDevice::Size() const {
    if (m_window == nullptr) {
        return {m_target->w, m_target->h};
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {w, h};
}

void RenderDevice::BeginFrame(const Color& clear) {
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
}

void RenderDevice::EndFrame() {
    if (m_window != nullptr) {
        SDL_RenderPresent(m_renderer);
    }
}

// Width and height are filled in after the read succeeds, so a failed read returns a Bitmap
// without pixels or size. Rows are packed tightly, four bytes a pixel.
Bitmap RenderDevice::ReadPixels() const {
    const glm::ivec2 size = Size();
    Bitmap image;
    if (size.x <= 0 || size.y <= 0) {
        return image;
    }
    image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), size.x * 4) != 0) {
        LogOnce(std::string("cannot read the frame back: ") + SDL_GetError());
        image.rgba.clear();
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    return image;
}

std::string RenderDevice::SavePng(const std::string& path) const {
    Bitmap image = ReadPixels();
    if (image.Empty()) {
        return "cannot save screenshot '" + path + "': the frame could not be read";
    }
    // The surface borrows the pixels of `image` instead of copying them, so `image` has to live
    // until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return "cannot save screenshot '" + path + "': " + SDL_GetError();
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        return "cannot save screenshot '" + path + "': " + IMG_GetError();
    }
    return {};
}

void RenderDevice::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // Remembered before the callback runs, so QuitRequested() is already true inside it.
            // An empty callback still drains the queue.
            m_quitRequested = true;
        }
        if (onEvent) {
            onEvent(event);
        }
    }
}

void RenderDevice::DrawQuad(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint) {
    DrawPolygon(texture, source, dest, tint, FillPolygon::Full());
}

void RenderDevice::DrawFilled(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint,
                              const Fill& fill) {
    DrawPolygon(texture, source, dest, tint, FillPolygon::Of(fill));
}

// Each polygon point is a position in the unit square and is used twice: dest.At places it on the
// screen, and the same fractions pick its spot in `source`. That is why a partial fill cuts the
// picture without stretching it.
void RenderDevice::DrawPolygon(const Texture* texture, const RectF& source, const Quad& dest, const Color& tint,
                               const FillPolygon& polygon) {
    // Fewer than three points make no triangle. The negated test also drops a tint whose alpha is
    // NaN.
    if (polygon.count < 3 || !(tint.a > 0.0f)) {
        return;
    }
    for (const glm::vec2& corner : dest.corners) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y)) {
            LogOnce("a quad with corners that are not numbers was skipped");
            return;
        }
    }
    const Texture* drawn = texture != nullptr ? texture : m_white.get();
    SDL_Texture* handle = drawn->Handle();
    if (handle == nullptr) {
        LogOnce("a texture whose renderer is gone was skipped");
        return;
    }
    const glm::vec2 textureSize(drawn->Size());
    // A plain rectangle ignores `source`. One zero side is enough to mean the whole texture, while
    // negative sides are kept for mirroring: on a texture 128 wide, x = 64 and w = -64 run from
    // 0.5 at the left edge to 0 at the right.
    const bool whole = texture == nullptr || source.w == 0.0f || source.h == 0.0f;
    const RectF src = whole ? RectF{0.0f, 0.0f, textureSize.x, textureSize.y} : source;
    const SDL_Color color = ToSdl(tint);

    // Sized by the capacity of polygon.points, so polygon.count must not exceed it.
    std::array<SDL_Vertex, std::tuple_size_v<decltype(polygon.points)>> vertices{};
    for (int i = 0; i < polygon.count; ++i) {
        const glm::vec2 st = polygon.points[i];
        const glm::vec2 position = dest.At(st);
        vertices[i].position = {position.x, position.y};
        vertices[i].color = color;
        // SDL refuses the whole draw for a coordinate a rounding error puts past the texture's edge (1.0000001).
        vertices[i].tex_coord = {std::clamp((src.x + st.x * src.w) / textureSize.x, 0.0f, 1.0f),
                                 std::clamp((src.y + st.y * src.h) / textureSize.y, 0.0f, 1.0f)};
    }
    std::array<int, (vertices.size() - 2) * 3> indices{};
    int indexCount = 0;
    // A fan around point 0: five points give the triangles 0-1-2, 0-2-3 and 0-3-4, nine indices.
    // Point 0 must therefore see the whole outline, as it does in a convex shape.
    for (int i = 1; i + 1 < polygon.count; ++i) {
        indices[indexCount++] = 0;
        indices[indexCount++] = i;
        indices[indexCount++] = i + 1;
    }
    if (SDL_RenderGeometry(m_renderer, handle, vertices.data(), polygon.count, indices.data(), indexCount) != 0) {
        LogOnce(std::string("cannot draw: ") + SDL_GetError());
    }
}

// Renders or measures (`op`) with the style's font, else with the game font (said once) when that one cannot be used.
template <class Result, class Op>
Result RenderDevice::WithTextFont(std::string_view text, const TextStyle& style, float wrapWidth, Op op) {
    // Sizes that are not finite count as 0, and a size such as 0.4 rounds to 0; both give an empty
    // result, meaning no texture or a size of 0 x 0.
    const long pixelSize = std::isfinite(style.size) ? std::lround(style.size) : 0;
    if (text.empty() || pixelSize <= 0) {
        return Result{};
    }
    const int size = static_cast<int>(std::min<long>(pixelSize, kMaxFontPixels));
    // 0 tells the text renderer not to wrap, so a narrow width such as 0.5 is raised to 1 instead
    // of being cut to 0. The upper bound keeps an infinite width within the range of int.
    const int wrap = wrapWidth > 0.0f ? std::max(1, static_cast<int>(std::min(wrapWidth, 1e6f))) : 0;
    std::string error;
    Result result = (m_text.*op)(text, style.font, size, wrap, style.horizontal, error);
    // An empty name already means the game font, so a second try would only repeat the failure.
    // Clearing the error lets the last test report a failure of the game font alone.
    if (!error.empty() && !style.font.empty()) {
        LogOnce(error + "; using the game font");
        error.clear();
        result = (m_text.*op)(text, std::string(), size, wrap, style.horizontal, error);
    }
    if (!error.empty()) {
        LogOnce(error);
    }
    return result;
}

// The colour plays no part here: DrawText applies it later as the tint.
std::shared_ptr<Texture> RenderDevice::RenderText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return WithTextFont<std::shared_ptr<Texture>>(text, style, wrapWidth, &TextRenderer::Render);
}

void RenderDevice::DrawText(std::string_view text, const TextStyle& style, glm::vec2 boxSize, const Quad& screenBox) {
    if (!(style.color.a > 0.0f)) {
        return;
    }
    boxSize = glm::max(boxSize, glm::vec2(0.0f)); // also NaN
    // A wrapping box of zero width passes 0 and so is laid out without wrapping.
    const std::shared_ptr<Texture> texture = RenderText(text, style, style.wrap ? boxSize.x : 0.0f);
    if (!texture) {
        return;
    }
    const glm::vec2 size(texture->Size());
    // Negative when the text is larger than its box, and nothing is clipped: a text 140 wide
    // centred in a box of 100 gets the offset -20 and sticks out equally on both sides.
    const float slackX = boxSize.x - size.x;
    const float slackY = boxSize.y - size.y;
    glm::vec2 offset(0.0f);
    offset.x = style.horizontal == HAlign::Left ? 0.0f : style.horizontal == HAlign::Center ? slackX * 0.5f : slackX;
    offset.y = style.vertical == VAlign::Top ? 0.0f : style.vertical == VAlign::Middle ? slackY * 0.5f : slackY;

    const glm::vec2 origin = screenBox.corners[0];
    // The screen step for one box unit along the top edge. A box 200 wide shown on a quad 400
    // pixels wide gives (2, 0), so the text is drawn at double size. A box without width cannot be
    // divided by and falls back to one pixel per unit.
    const glm::vec2 unitX =
        boxSize.x > 0.0f ? (screenBox.corners[1] - screenBox.corners[0]) / boxSize.x : glm::vec2(1.0f, 0.0f);
    const glm::vec2 unitY =
        boxSize.y > 0.0f ? (screenBox.corners[3] - screenBox.corners[0]) / boxSize.y : glm::vec2(0.0f, 1.0f);
    glm::vec2 topLeft = origin + unitX * offset.x + unitY * offset.y;
    // Holds for unscaled boxes only: at double size unitX is (2, 0), so the text keeps its
    // fractional position and can move smoothly.
    const bool upright = glm::all(glm::lessThan(glm::abs(unitX - glm::vec2(1.0f, 0.0f)), glm::vec2(1e-4f))) &&
                         glm::all(glm::lessThan(glm::abs(unitY - glm::vec2(0.0f, 1.0f)), glm::vec2(1e-4f)));
    if (upright) {
        topLeft = glm::round(topLeft); // whole pixels keep upright text sharp
    }
    // Spans the texture of the text, not the box, along the box's own axes, so it turns and scales
    // with it.
    const Quad quad{
        {topLeft, topLeft + unitX * size.x, topLeft + unitX * size.x + unitY * size.y, topLeft + unitY * size.y}};
    DrawQuad(texture.get(), {}, quad, style.color);
}

void RenderDevice::DrawText(std::string_view text, const TextStyle& style, const RectF& screenRect) {
    // Box and rectangle have the same size, so a unit is one pixel and the text is snapped to
    // whole pixels.
    DrawText(text, style, {screenRect.w, screenRect.h}, Quad::FromRect(screenRect));
}

// Goes through the same font choice, rounding and wrap limits as drawing, so the measured size
// matches what DrawText lays out for the same wrap width.
glm::ivec2 RenderDevice::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return WithTextFont<glm::ivec2>(text, style, wrapWidth, &TextRenderer::Measure);
}

std::shared_ptr<Texture> RenderDevice::CreateTexture(SDL_Surface* surface, std::string& error) {
    // Hands over m_rendererAlive so that a texture outliving the device can tell that its renderer
    // is gone.
    return Texture::FromSurface(m_renderer, surface, m_rendererAlive, error);
}

void RenderDevice::LogOnce(const std::string& message) const {
    // The size test comes first: after 256 different messages new ones are dropped, which bounds
    // the set even when messages contain changing text. A repeated message is caught by the failed
    // insert.
    if (m_logged.size() < kMaxLoggedGlMessages && m_logged.insert(message).second) {
        Log::Error("render: " + message);
    }
}

} // namespace sudsy
