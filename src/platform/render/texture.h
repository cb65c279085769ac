#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sudsy {

// A picture on the renderer (an owned SDL_Texture) with its size in pixels. Alpha blended, linear filtering.
// Textures are made by RenderDevice::CreateTexture; one that outlives its device is inert (Handle() is nullptr)
// because destroying the renderer has already freed it.
class Texture {
public:
    // `rendererAlive` expires when the renderer is destroyed. The surface stays the caller's.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                                std::weak_ptr<const void> rendererAlive, std::string& error);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    SDL_Texture* Handle() const { return m_rendererAlive.expired() ? nullptr : m_texture; }
    int Width() const { return m_size.x; }
    int Height() const { return m_size.y; }
    glm::ivec2 Size() const { return m_size; }
    // Bytes the texture holds (4 per pixel), for cache budgets.
    std::size_t Bytes() const { return static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y) * 4; }

private:
    Texture(SDL_Texture* texture, glm::ivec2 size, std::weak_ptr<const void> rendererAlive)
        : m_texture(texture), m_size(size), m_rendererAlive(std::move(rendererAlive)) {}

    SDL_Texture* m_texture = nullptr;
    glm::ivec2 m_size{0, 0};
    std::weak_ptr<const void> m_rendererAlive;
};

} // namespace sudsy
