// The floor for the game's start-up: a bare SDL window with the game's renderer flags and an OpenAL device, one
// frame cleared and presented, then a line on stdout. bench/first_frame.py times it beside the game.
#include <SDL.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

int main() {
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
