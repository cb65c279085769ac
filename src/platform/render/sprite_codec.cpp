/*
 * Reads a sprite field from scene JSON, either checking that the picture can be loaded or fetching
 * it through the running render service. Problems are reported to the load context, and `out` is
 * written only for null or after a successful load, so a failed field keeps its earlier value.
 */
#include "platform/render/sprite_codec.h"

#include "platform/render/asset_cache.h"
#include "platform/render/render_service.h"

namespace sudsy {

void FieldCodec<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected the asset path of a sprite (\"art/car.svg\") or null, got " + JsonKind(j));
        return;
    }
    const std::string path = j.get<std::string>();
    std::string error;
    // Validation returns before the service lookup, so it works with no engine running, and it
    // leaves `out` alone even when the path is good.
    if (ctx.validateOnly) {
        const AssetPaths paths = ctx.assetRoot.empty() ? AssetPaths() : AssetPaths(ctx.assetRoot);
        if (!AssetCache::CheckSprite(paths, path, error)) {
            ctx.Error(error);
        }
        return;
    }
    RenderService* service = RenderService::Current();
    if (service == nullptr) {
        ctx.Error("cannot load sprite '" + path + "': no render service is running");
        return;
    }
    AssetCache& assets = service->Device().Assets();
    // The root is switched before LoadSprite so that the path resolves against this scene's
    // assets. It stays switched for later loads.
    if (!ctx.assetRoot.empty() && assets.Paths().Root() != ctx.assetRoot) {
        assets.Paths().SetRoot(ctx.assetRoot);
    }
    std::shared_ptr<Sprite> sprite = assets.LoadSprite(path, error);
    if (!sprite) {
        ctx.Error(error);
        return;
    }
    out = std::move(sprite);
}

} // namespace sudsy
