/*
 * Turns an SDL surface into a texture whose lifetime is tied to its renderer through a weak
 * pointer. FromSurface checks that the renderer still lives before using it, and the destructor
 * checks the same before handing the texture back to SDL.
 */
#include "platform/render/texture.h"

#include <SDL.h>

namespace sudsy {

std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                              std::weak_ptr<const void> rendererAlive, std::string& error) {
    if (renderer == nullptr || surface == nullptr || rendererAlive.expired()) {
        error = "no renderer or no pixels to make a texture from";
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        error = std::string("cannot create a texture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    return std::shared_ptr<Texture>(new Texture(texture, {surface->w, surface->h}, std::move(rendererAlive)));
}

Texture::~Texture() {
    if (!m_rendererAlive.expired()) {
        SDL_DestroyTexture(m_texture);
    }
}

} // namespace sudsy
