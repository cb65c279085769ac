/*
 * Fills one registry with the component types of the audio, render, UI, input, physics and
 * animation layers, one layer after another, because a type may build on one from an earlier
 * layer.
 */
#include "platform/register_platform.h"

#include "platform/anim/register_anim.h"
#include "platform/audio/register_audio.h"
#include "platform/input/register_input.h"
#include "platform/physics/register_physics.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/register_render.h"
#include "platform/ui/register_ui.h"

namespace sudsy {

void register_platform(TypeRegistry& registry) {
    register_audio(registry);
    register_render(registry);
    register_ui(registry);
    register_input(registry);
    register_physics(registry);
    // After the render layer: ParticleSystem is a Renderer.
    register_anim(registry);
}

} // namespace sudsy
