#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Surface;

namespace sudsy {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A rectangle of whole pixels of a picture.
struct PixelArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
};

// Decodes picture files into pixels on worker threads, so that a scene's art is rasterised in parallel and off the
// game thread; turning the pixels into textures stays on the game thread. Threads start with the first job. A large
// SVG is rasterised in bands on several workers (SvgBand) and comes back as one result; so is a part of an SVG.
class ArtDecoder {
public:
    struct Job {
        std::uint64_t id = 0;
        std::filesystem::path file;
        // SVG: rasterised at `size` (the picture's aspect is kept). PNG: decoded as it is.
        bool vector = false;
        glm::ivec2 size{0, 0};
        // SVG: the part of the picture at `size` to rasterise; empty for all of it.
        PixelArea area;
    };
    struct Result {
        std::uint64_t id = 0;
        SurfacePtr pixels;
        // What `pixels` cover of the picture at the job's size: the job's area, or all of it (a PNG, a whole
        // picture asked for, or an SVG that cannot be cut).
        PixelArea area;
        // Why decoding failed, when `pixels` is null.
        std::string error;
    };

    // At most `threads` workers (at least one).
    explicit ArtDecoder(unsigned threads = DefaultThreads());
    ArtDecoder(const ArtDecoder&) = delete;
    ArtDecoder& operator=(const ArtDecoder&) = delete;
    ~ArtDecoder();

    void Submit(Job job);
    // The jobs finished since the last call.
    std::vector<Result> TakeFinished();
    // Blocks until every submitted job has finished; the calling thread decodes queued jobs meanwhile.
    void WaitAll();
    bool Idle() const;

    // Decodes one job on the calling thread.
    static SurfacePtr Decode(const Job& job, std::string& error);
    // One less than the machine's cores, between 1 and 4: the game thread keeps one.
    static unsigned DefaultThreads();

private:
    // The bands of one large picture, filled in by the workers; the last band to finish stitches them.
    struct Banded {
        std::uint64_t id = 0;
        std::once_flag read;
        std::string svg;
        glm::ivec2 size{0, 0};
        PixelArea area;
        std::vector<SurfacePtr> bands;
        std::size_t left = 0;
        std::string error;
    };
    struct Queued {
        Job job;
        std::shared_ptr<Banded> banded;
        int band = 0;
    };

    // Queues the job, in bands when it is a large SVG or a part of one.
    void Enqueue(Job job);
    // Runs one queued job (or band); the result, once there is one, goes to m_finished. Called without the lock.
    void Run(Queued& queued);
    void Work(std::stop_token stop);
    // Runs one queued job if there is one; false when the queue is empty. Called with `lock` held.
    bool RunOne(std::unique_lock<std::mutex>& lock);

    unsigned m_maxThreads;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    std::deque<Queued> m_queue;
    std::vector<Result> m_finished;
    std::size_t m_running = 0;
    std::vector<std::jthread> m_threads;
};

} // namespace sudsy
