/*
 * Turns downloaded picture bytes into SDL surfaces on one worker thread and hands each result to
 * the thread that drains the MainThreadQueue. Decode files the completion in m_pending and the
 * work in m_jobs; Run takes jobs in order, decodes them with DecodeNow and posts the outcome,
 * which finds its completion again by id. Cancelling removes just the completion, so an id absent
 * from m_pending means nobody wants the result. DecodeNow checks the header first, then charges
 * the budget, then decodes, so a refused picture costs no pixels. m_mutex guards m_jobs, while
 * m_stop is atomic because decoding reads it without the lock.
 */
#include "platform/ads/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/ads/picture_budget.h"
#include "platform/ads/picture_check.h"
#include "platform/ads/picture_scaler.h"
#include "platform/ads/png_reader.h"
#include "platform/net/main_thread_queue.h"

namespace sudsy {
namespace {

using SharedSurface = std::shared_ptr<SDL_Surface>;

SharedSurface Own(SDL_Surface* surface) {
    return surface != nullptr ? SharedSurface(surface, SDL_FreeSurface) : nullptr;
}

DecodedPicture Failed(std::string error) {
    DecodedPicture picture;
    picture.error = std::move(error);
    return picture;
}

// JPEG through SDL2_image at its own size, then shrunk (GIFs are refused by the check).
SharedSurface DecodeWithSdlImage(std::span<const std::uint8_t> bytes, const PictureHeader& header, glm::ivec2 size,
                                 std::string& error) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // The loader leaves the stream open, so it is closed here whether or not decoding worked. The
    // stream reads the caller's bytes in place, which must therefore stay alive until then.
    SharedSurface decoded = Own(IMG_LoadJPG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    // The budget was charged and the target size worked out from the header, so a surface of
    // another size would make both wrong.
    if (decoded->w != header.width || decoded->h != header.height) {
        error = "decoded at another size than its header gives";
        return nullptr;
    }
    SharedSurface rgba = Own(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || size == glm::ivec2(rgba->w, rgba->h)) {
        if (!rgba) {
            error = SDL_GetError();
        }
        return rgba;
    }
    PictureScaler scaler(rgba->w, rgba->h, size.x, size.y);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, not width times four, because SDL may pad the end of a row.
        scaler.AddRow(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    }
    return scaler.Finish();
}

} // namespace

PictureDecoder::PictureDecoder(MainThreadQueue& queue) : m_queue(queue), m_pending(std::make_shared<Pending>()) {
    // SDL2_image starts its decoders on first use, which is not safe from two threads at once; start them here.
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    // Started last, since Run uses the queue, the table and the mutex at once.
    m_worker = std::thread([this] { Run(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void PictureDecoder::Decode(RequestId id, std::string bytes, glm::ivec2 slot, std::shared_ptr<PictureBudget> budget,
                            Done done, Decoded decoded) {
    // Must come before the job is queued: the worker skips a job whose id is not in the table.
    m_pending->Add(id, std::move(done));
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({id, std::move(bytes), slot, std::move(budget), std::move(decoded)});
    }
    m_wake.notify_one();
}

bool PictureDecoder::Cancel(RequestId id) {
    // Destroyed here, on the caller's thread.
    Done dropped;
    return m_pending->Take(id, dropped);
}

void PictureDecoder::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are dropped undecoded.
            if (m_stop) {
                return;
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!m_pending->Contains(job.id)) {
            continue; // cancelled while it waited
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(job.bytes.data());
        DecodedPicture picture = DecodeNow({data, job.bytes.size()}, job.slot, job.budget.get(), m_stop);
        if (picture.surface && job.decoded) {
            job.decoded(job.bytes);
        }
        // The queue outlives the decoder, so the closure holds the table weakly: once the decoder
        // is gone the lock fails and the picture is simply released.
        m_queue.Post([weak = std::weak_ptr<Pending>(m_pending), id = job.id, picture = std::move(picture)]() mutable {
            if (auto pending = weak.lock()) {
                pending->Run(id, std::move(picture));
            }
        });
    }
}

glm::ivec2 PictureDecoder::DecodedSize(glm::ivec2 picture, glm::ivec2 slot) {
    if (slot.x <= 0 || slot.y <= 0 || picture.x <= 0 || picture.y <= 0) {
        return picture;
    }
    // The larger ratio wins, so the slot stays covered: a 1000x500 picture for a 200x200 slot has
    // ratios 0.2 and 0.4, and is decoded at 400x200.
    const double scale =
        std::min(1.0, std::max(static_cast<double>(slot.x) / picture.x, static_cast<double>(slot.y) / picture.y));
    return {std::clamp(static_cast<int>(std::lround(picture.x * scale)), 1, picture.x),
            std::clamp(static_cast<int>(std::lround(picture.y * scale)), 1, picture.y)};
}

DecodedPicture PictureDecoder::DecodeNow(std::span<const std::uint8_t> bytes, glm::ivec2 slot, PictureBudget* budget,
                                         const std::atomic<bool>& stop) {
    // SDL takes the length of a memory stream as an int, so this keeps the casts further on from
    // overflowing.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return Failed("picture too large");
    }
    const PictureHeader header = PictureCheck::Read(bytes);
    if (!header.refusal.empty()) {
        return Failed(header.refusal);
    }
    const glm::ivec2 own{header.width, header.height};
    const glm::ivec2 size = DecodedSize(own, slot);
    // An SVG costs what it is drawn at; the others are decoded whole before they are shrunk.
    const glm::ivec2 cost = header.format == PictureFormat::Svg ? size : own;
    // For a 200x200 slot, a 1000x1000 JPEG is charged 1,000,000 pixels and an SVG of that size
    // 40,000. Nothing is given back if decoding then fails.
    if (budget != nullptr && !budget->Take(std::uint64_t(cost.x) * std::uint64_t(cost.y))) {
        return Failed("the feed's pictures are over their budget of pixels to decode");
    }
    DecodedPicture picture;
    picture.pictureSize = own;
    std::string error;
    switch (header.format) {
    case PictureFormat::Png: {
        PictureScaler scaler(own.x, own.y, size.x, size.y);
        // Only the PNG path is given the stop flag; a JPEG or SVG already begun runs to its end
        // before the worker can be joined.
        if (PngReader::Read(bytes, own.x, own.y, scaler, stop, picture.warnings, error)) {
            picture.surface = scaler.Finish();
        }
        break;
    }
    case PictureFormat::Svg: {
        // Drawn at the size measured above, whatever size the SVG reader itself would make of the file.
        if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
            picture.surface = Own(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
            SDL_RWclose(stream);
        }
        if (!picture.surface) {
            error = IMG_GetError();
        }
        break;
    }
    case PictureFormat::Jpeg:
        picture.surface = DecodeWithSdlImage(bytes, header, size, error);
        break;
    case PictureFormat::Gif: // refused by the check
        break;
    }
    if (!picture.surface) {
        picture.surface = nullptr;
        // A decoder may fail without leaving a message; the fallback keeps the error set whenever
        // there is no surface.
        picture.error = error.empty() ? "picture cannot be decoded" : error;
    }
    return picture;
}

} // namespace sudsy
