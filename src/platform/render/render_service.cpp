/*
 * Turns the running engine's scene into frames on a render device, once per Render call or on
 * request. Both routes meet in DrawScene, which lays out the UI, then draws the lower world
 * renderers, the canvases, the renderers above them and last the overlays. DrawScene does not end
 * the frame: Render does that, while Screenshot and Capture read the pixels back instead.
 * SceneLoaded only leaves a flag, which the next frame drawn by Render consumes in order to wait
 * for its textures.
 */
#include "platform/render/render_service.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/data/scene_loader.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_order.h"

namespace sudsy {
namespace {

// Depth-first over active objects, parents before children.
template <class Visit> void WalkActive(Transform& transform, Visit& visit) {
    GameObject& object = transform.GetGameObject();
    // Returning before the children are reached leaves out the whole subtree, so an active child
    // under an inactive parent is not visited.
    if (!object.ActiveSelf()) {
        return;
    }
    visit(object);
    for (Transform* child : transform.Children()) {
        WalkActive(*child, visit);
    }
}

} // namespace

// The second initialiser reads m_device because the parameter has been moved from by then. This
// relies on m_device being declared before m_drawEveryFrame in the class, and on the device not
// being null.
RenderService::RenderService(std::unique_ptr<RenderDevice> device)
    : m_device(std::move(device)), m_drawEveryFrame(!m_device->Headless()) {}

RenderService::~RenderService() = default;

RenderService* RenderService::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetService<RenderService>() : nullptr;
}

void RenderService::PlatformEvents() {
    if (m_device->QuitRequested()) {
        if (Engine* engine = Engine::Current()) {
            engine->RequestQuit();
        }
    }
}

void RenderService::Render() {
    // Returning here leaves m_sceneJustLoaded set, so if drawing is switched on later, the first
    // frame Render draws still waits for its art.
    if (!m_drawEveryFrame) {
        UiOrder::Layout();
        return;
    }
    // A new scene's first frame shows all of it; later frames do not wait for art that appears.
    DrawScene(std::exchange(m_sceneJustLoaded, false));
    m_device->EndFrame();
}

void RenderService::SceneLoaded() {
    m_sceneJustLoaded = true;
}

void RenderService::PrepareScene(const std::filesystem::path& file) {
    if (m_drawEveryFrame) {
        m_device->Assets().Prefetch(SceneLoader::ShownSprites(file));
    }
}

void RenderService::DrawScene(bool complete) {
    UiOrder::Layout();
    AssetCache& assets = m_device->Assets();
    // Runs at most twice. If `complete` is set and pass 0 misses a texture, FinishPending runs and
    // pass 1 redraws everything from BeginFrame. Pass 1 leaves the loop whatever is still missing,
    // so a picture that fails to load cannot keep it going.
    for (int pass = 0;; ++pass) {
        assets.BeginFrame();
        const Camera* main = Camera::Main();
        // Without a main camera the background is that of a default-constructed Camera.
        m_device->BeginFrame(main != nullptr ? main->backgroundColor : Camera().backgroundColor);
        DrawWorld(false);
        UiOrder::Draw(*m_device);
        DrawWorld(true);
        // The first pass asked for every missing texture at once; they are rasterised in parallel.
        if (!complete || pass > 0 || !assets.MissedThisFrame()) {
            break;
        }
        assets.FinishPending();
    }
    // Overlays come after the loop, so they run once per frame even when the scene took two
    // passes. They must not add or remove overlays while running, because this loop is iterating
    // over the vector.
    if (!m_overlays.empty()) {
        const CameraView view = Camera::MainView();
        const RenderContext context{*m_device, view};
        for (const auto& [id, overlay] : m_overlays) {
            overlay(context);
        }
    }
    // Counts calls rather than passes, and includes the frames drawn for Screenshot and Capture.
    ++m_framesDrawn;
}

int RenderService::AddOverlay(Overlay overlay) {
    // The id comes from a counter that only goes up, so removing an overlay does not free its id
    // for a later one.
    m_overlays.emplace_back(m_nextOverlay, std::move(overlay));
    return m_nextOverlay++;
}

void RenderService::RemoveOverlay(int id) {
    std::erase_if(m_overlays, [id](const auto& entry) { return entry.first == id; });
}

void RenderService::DrawWorld(bool aboveCanvases) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return;
    }
    // The member list is scratch space that keeps its capacity between calls. Its raw pointers are
    // good only for this call, hence the second clear at the end.
    m_renderers.clear();
    auto collect = [this, aboveCanvases](GameObject& object) {
        for (const auto& component : object.Components()) {
            auto* renderer = dynamic_cast<Renderer*>(component.get());
            if (renderer == nullptr || !renderer->Enabled()) {
                continue;
            }
            const int layer = SortingLayers::Index(renderer->sortingLayerName);
            // Each enabled renderer passes this test in just one of DrawScene's two calls: layer 5
            // (\"Overlay\") when aboveCanvases is true, layers 0 to 4 when it is false.
            if (SortingLayers::AboveCanvases(layer) == aboveCanvases) {
                m_renderers.push_back({layer, renderer});
            }
        }
    };
    for (Transform* root : engine->GetWorld().Roots()) {
        WalkActive(*root, collect);
    }
    // Stable: equal layer and order keep the hierarchy order.
    std::stable_sort(m_renderers.begin(), m_renderers.end(), [](const Drawn& a, const Drawn& b) {
        // As (layer, order) pairs, (1, 5), (3, 0), (1, 2) come out as (1, 2), (1, 5), (3, 0): the
        // order counts only within a layer.
        return a.layer != b.layer ? a.layer < b.layer : a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    const CameraView view = Camera::MainView();
    const RenderContext context{*m_device, view};
    for (const Drawn& drawn : m_renderers) {
        drawn.renderer->Draw(context);
    }
    m_renderers.clear();
}

std::string RenderService::Screenshot(const std::string& path) {
    std::filesystem::path file(path);
    if (file.is_relative() && !m_screenshotDir.empty()) {
        file = m_screenshotDir / file;
    }
    const std::filesystem::path parent = file.parent_path();
    // A bare file name has an empty parent path, so there is no folder to create.
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            return "cannot save screenshot '" + file.string() + "': " + ec.message();
        }
    }
    // The frame is drawn but not ended, so the device still holds it when its pixels are saved on
    // the next line.
    DrawScene(true);
    return m_device->SavePng(file.string());
}

Bitmap RenderService::Capture() {
    DrawScene(true);
    return m_device->ReadPixels();
}

RenderService* InstallRenderService(Engine& engine, const RenderOptions& options, std::string& error) {
    std::unique_ptr<RenderDevice> device = RenderDevice::Create(options, error);
    if (!device) {
        return nullptr;
    }
    // The asset root is set before the engine receives the service, so nothing can load through it
    // with another root. The engine then owns the service, and the returned pointer is only
    // borrowed.
    device->Assets().Paths().SetRoot(engine.AssetRoot());
    return &engine.AddService(std::make_unique<RenderService>(std::move(device)));
}

} // namespace sudsy
