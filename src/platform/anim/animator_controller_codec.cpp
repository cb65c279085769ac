/*
 * Fills a scene field with a controller: null clears it, a string is read as an asset path, and
 * other JSON is an error. Problems found in the file are passed on to the context with the path in
 * front.
 */
#include "platform/anim/animator_controller_codec.h"

#include <vector>

#include "platform/anim/animation_service.h"
#include "platform/anim/animator_controller.h"

namespace sudsy {

void FieldCodec<std::shared_ptr<const AnimatorController>>::Load(std::shared_ptr<const AnimatorController>& out,
                                                                 const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Error("expected the asset path of an animator controller (\"anim/row.json\") or null, got " + JsonKind(j));
        return;
    }
    const std::string path = j.get<std::string>();
    std::vector<std::string> problems;
    // Validation leaves the service out, as does loading while none is current; LoadFile then
    // reads the file directly.
    AnimationService* service = ctx.validateOnly ? nullptr : AnimationService::Current();
    std::shared_ptr<const AnimatorController> controller =
        service != nullptr ? service->LoadController(path, ctx.assetRoot, problems)
                           : AnimatorController::LoadFile(path, ctx.assetRoot, ctx.validateOnly, problems);
    for (const std::string& problem : problems) {
        ctx.Error("animator controller '" + path + "': " + problem);
    }
    // A failed load or a validation run leaves `out` as it was.
    if (controller && !ctx.validateOnly) {
        out = std::move(controller);
    }
}

} // namespace sudsy
