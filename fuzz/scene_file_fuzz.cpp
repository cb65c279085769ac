// The scene file reader and builder: text in, objects and components built into a staging world and checked as
// `sudsy validate` checks them, then discarded.
#include "fuzz_support.h"

#include "app/register_all.h"
#include "platform/data/config_check.h"
#include "platform/data/scene_loader.h"
#include "platform/reflect/load_context.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sudsy::fuzz::SilenceLog();
    sudsy::RegisterAll(sudsy::TypeRegistry::Global());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sudsy::World world;
    sudsy::LoadContext ctx;
    ctx.file = "fuzz.json";
    ctx.assetRoot = SUDSY_FUZZ_ASSET_DIR;
    ctx.validateOnly = true;
    world.BeginStaging();
    sudsy::SceneLoader::BuildText(world, sudsy::fuzz::Text(data, size), ctx);
    if (ctx.errors.empty()) {
        sudsy::CheckStagedComponents(world, ctx);
    }
    world.DiscardStaged();
    return 0;
}
