#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "platform/net/completion_table.h"
#include "platform/net/http_client.h"

struct SDL_Surface;

namespace sudsy {

class MainThreadQueue;
class PictureBudget;

// A downloaded picture decoded at the size it is shown at.
struct DecodedPicture {
    std::shared_ptr<SDL_Surface> surface; // nullptr exactly when `error` is set
    glm::ivec2 pictureSize{0, 0};         // the picture's own size in pixels, as its header gives it
    std::vector<std::string> warnings;    // the decoder's own remarks (libpng's), for the log
    std::string error;
};

// Decodes downloaded pictures on a worker thread of its own, so that neither a large picture nor a slow one holds
// up the game thread: the bytes are checked (PictureCheck), charged to their feed's PictureBudget and decoded no
// larger than the slot they fill. Results are handed to the game thread through a MainThreadQueue; only making the
// texture is left to it. A cancelled request is skipped if not yet decoded and its result never delivered.
class PictureDecoder {
public:
    using Done = std::function<void(DecodedPicture picture)>;
    // Runs on the worker with the bytes of a picture that decoded (to keep a copy of them).
    using Decoded = std::function<void(const std::string& bytes)>;

    // `queue` must outlive the decoder.
    explicit PictureDecoder(MainThreadQueue& queue);
    // Stops and joins the worker (a PNG being decoded stops within a few rows); results not yet delivered are dropped.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the bytes; `done` runs once on the draining thread unless `id` is cancelled first. `slot` is the size
    // the picture is shown at in pixels (0 on a side: its own size); `budget` may be nullptr; `decoded`, when set,
    // runs on the worker once the picture has decoded.
    void Decode(RequestId id, std::string bytes, glm::ivec2 slot, std::shared_ptr<PictureBudget> budget, Done done,
                Decoded decoded = {});
    // False when there was nothing to cancel (unknown id, or its result already delivered).
    bool Cancel(RequestId id);

    // The decoding itself, on the calling thread.
    static DecodedPicture DecodeNow(std::span<const std::uint8_t> bytes, glm::ivec2 slot, PictureBudget* budget,
                                    const std::atomic<bool>& stop);
    // The size a picture is decoded at for a slot: shrunk evenly until one side fits the slot's, never enlarged,
    // so the slot shows at least one picture pixel per screen pixel.
    static glm::ivec2 DecodedSize(glm::ivec2 picture, glm::ivec2 slot);

private:
    struct Job {
        RequestId id = 0;
        std::string bytes;
        glm::ivec2 slot{0, 0};
        std::shared_ptr<PictureBudget> budget;
        Decoded decoded;
    };
    using Pending = CompletionTable<Done>;

    void Run();

    MainThreadQueue& m_queue;
    std::shared_ptr<Pending> m_pending;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

} // namespace sudsy
