#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/bitmap.h"
#include "platform/render/render_device.h"
#include "platform/scene/engine_service.h"

namespace sudsy {

class Engine;
class Renderer;
struct RenderContext;

// Pixels along each edge of the screen that a notch, a camera cut-out or a rounded corner hides.
struct SafeInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Draws the scene in the Render phase: the world renderers (sprites, particles) through the main camera by sorting
// layer, order and hierarchy, then every root canvas (sorting order, then hierarchy; inside a canvas parents before
// children, so later siblings and children are on top). Canvases are laid out in front of their cameras every frame,
// drawn or not, so UI world positions follow the screen size and the camera.
//
// A window is drawn and presented every frame. Headless, frames are drawn only when asked (Screenshot, Capture, or
// SetDrawEveryFrame(true)): SDL's software renderer is slow, and the headless loop is meant to outrun real time.
class RenderService : public EngineService {
public:
    explicit RenderService(std::unique_ptr<RenderDevice> device);
    ~RenderService() override;

    // The running engine's render service, or nullptr.
    static RenderService* Current();

    RenderDevice& Device() { return *m_device; }
    glm::ivec2 ScreenSize() const { return m_device->Size(); }

    // What the display hides at the screen's edges. The SDL 2 this runs on reports no safe area, so it is what
    // SetSafeInsets gave (`sudsy --safe-area`), none by default.
    SafeInsets GetSafeInsets() const { return m_safeInsets; }
    void SetSafeInsets(SafeInsets insets) { m_safeInsets = insets; }

    void SetDrawEveryFrame(bool draw) { m_drawEveryFrame = draw; }
    bool DrawsEveryFrame() const { return m_drawEveryFrame; }

    // A closed window asks the engine to quit.
    void PlatformEvents() override;
    void Render() override;
    // The next frame waits for the new scene's art.
    void SceneLoaded() override;
    // With a window, the art the scene shows starts rasterising on the asset cache's workers.
    void PrepareScene(const std::filesystem::path& file) override;

    // Draws the scene as it stands into a new frame of the device, without presenting it. `complete` waits for
    // every sprite's texture (screenshots, a scene's first frame); otherwise art still being rasterised is left out
    // of this frame.
    void DrawScene(bool complete);
    // Draws the scene and saves exactly what the player sees as a PNG; returns an error text, empty on success.
    // A relative path is taken inside the screenshot folder when one is set; folders on the way are created.
    std::string Screenshot(const std::string& path);
    void SetScreenshotDir(std::filesystem::path dir) { m_screenshotDir = std::move(dir); }
    const std::filesystem::path& ScreenshotDir() const { return m_screenshotDir; }
    // Draws the scene and returns its pixels.
    Bitmap Capture();

    std::uint64_t FramesDrawn() const { return m_framesDrawn; }

    // Drawn over everything else, in the order added (debug views such as the physics shapes). Returns its id.
    using Overlay = std::function<void(const RenderContext&)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

private:
    // The world renderers below the canvases, or those of the layers above them.
    void DrawWorld(bool aboveCanvases);

    std::unique_ptr<RenderDevice> m_device;
    bool m_drawEveryFrame;
    SafeInsets m_safeInsets;
    bool m_sceneJustLoaded = false;
    std::uint64_t m_framesDrawn = 0;
    std::filesystem::path m_screenshotDir;
    struct Drawn {
        int layer;
        Renderer* renderer;
    };
    std::vector<Drawn> m_renderers;
    std::vector<std::pair<int, Overlay>> m_overlays;
    int m_nextOverlay = 0;
};

// Adds a render service with a device made from `options` to the engine (its asset cache reads from the engine's
// asset root). nullptr with `error` set when the device cannot start (see RenderDevice::Create).
RenderService* InstallRenderService(Engine& engine, const RenderOptions& options, std::string& error);

} // namespace sudsy
