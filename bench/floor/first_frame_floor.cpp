// The floor for the game's start-up: a bare SDL window with the game's renderer flags and an OpenAL device, one
// frame cleared and presented, then a line on stdout. bench/first_frame.py times it beside the game.
//
// With --textured it then draws one small blended texture for 60 frames: the least a game draws. Under Mesa's
// llvmpipe that alone costs megabytes (the shader compiler's code and state), which a memory figure of the game
// beside the bare window counts as the game's.
#include <SDL.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void DrawTexturedFrames(SDL_Renderer* renderer) {
    constexpr int kSide = 64;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (texture == nullptr) {
        return;
    }
    const std::vector<Uint32> pixels(kSide * kSide, 0x80ff8000u);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (int frame = 0; frame < 60; ++frame) {
        SDL_RenderClear(renderer);
        const SDL_Vertex corners[3] = {{{10, 10}, {255, 255, 255, 255}, {0, 0}},
                                       {{300, 10}, {255, 255, 255, 200}, {1, 0}},
                                       {{10, 300}, {255, 255, 255, 255}, {0, 1}}};
        SDL_RenderGeometry(renderer, texture, corners, 3, nullptr, 0);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
}

} // namespace

int main(int argc, char** argv) {
    const bool textured = argc > 1 && std::strcmp(argv[1], "--textured") == 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window != nullptr
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (renderer == nullptr && window != nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    alcMakeContextCurrent(context);
    if (renderer != nullptr) {
        SDL_SetRenderDrawColor(renderer, 127, 211, 247, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    std::printf("First frame drawn\n");
    std::fflush(stdout);
    if (textured && renderer != nullptr) {
        DrawTexturedFrames(renderer);
    }
    alcMakeContextCurrent(nullptr);
    if (context != nullptr) {
        alcDestroyContext(context);
    }
    if (device != nullptr) {
        alcCloseDevice(device);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return renderer != nullptr ? 0 : 1;
}
