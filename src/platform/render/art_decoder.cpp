/*
 * Decodes pictures through one queue guarded by m_mutex. Submit puts a job in as one entry, or as
 * several that share a Banded; worker threads, and the caller of WaitAll, take entries out with
 * RunOne, which gives up the lock while Run decodes. Results gather in m_finished until
 * TakeFinished collects them, in the order the jobs ended.
 */
#include "platform/render/art_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/render/svg_band.h"

namespace sudsy {
namespace {

// Pictures of at least this many pixels, and rows, are rasterised in bands of at least kBandRows rows.
constexpr long long kBandedPixels = 512LL * 512LL;
constexpr int kBandRows = 128;

} // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

ArtDecoder::ArtDecoder(unsigned threads) : m_maxThreads(std::max(threads, 1u)) {}

// All threads are asked to stop before the first is joined, so they wind down side by side.
// Clearing the vector joins them: a worker finishes the entry in hand, and entries still queued
// are dropped.
ArtDecoder::~ArtDecoder() {
    for (std::jthread& thread : m_threads) {
        thread.request_stop();
    }
    m_wake.notify_all();
    m_threads.clear();
}

unsigned ArtDecoder::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown, which gives one thread. 4 cores
    // give 3 threads, 16 give 4.
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void ArtDecoder::Submit(Job job) {
    {
        std::lock_guard lock(m_mutex);
        Enqueue(std::move(job));
        // Starts only as many threads as there are entries queued or running: with a limit of 4, a
        // first job cut in five bands starts 4, a single small one starts 1. A new thread waits
        // for m_mutex until this block ends.
        while (m_threads.size() < m_maxThreads && m_threads.size() < m_queue.size() + m_running) {
            m_threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
    }
    m_wake.notify_all();
}

void ArtDecoder::Enqueue(Job job) {
    const PixelArea whole{0, 0, job.size.x, job.size.y};
    const bool part = job.vector && !job.area.Empty() && job.area != whole;
    const PixelArea area = part ? job.area : whole;
    const bool large = area.h / kBandRows >= 2 && static_cast<long long>(area.w) * area.h >= kBandedPixels;
    // A PNG, or a whole SVG too small for bands, is one entry without a Banded; Run decodes it in
    // one go.
    if (!job.vector || (!part && !large)) {
        m_queue.push_back({std::move(job), nullptr, 0});
        return;
    }
    auto banded = std::make_shared<Banded>();
    banded->id = job.id;
    banded->size = job.size;
    banded->area = area;
    // One band more than there are workers, as the thread in WaitAll can take one too. With 4
    // workers, 1000 rows allow 7 bands and get 5. A small part of an SVG gets a single band.
    const int count = large ? std::min(static_cast<int>(m_maxThreads) + 1, area.h / kBandRows) : 1;
    banded->bands.resize(static_cast<std::size_t>(count));
    banded->left = banded->bands.size();
    for (int band = 0; band < count; ++band) {
        m_queue.push_back({job, banded, band});
    }
}

std::vector<ArtDecoder::Result> ArtDecoder::TakeFinished() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void ArtDecoder::WaitAll() {
    std::unique_lock lock(m_mutex);
    while (RunOne(lock)) {
    }
    // The queue is empty by now, but workers may still hold entries they took earlier.
    m_done.wait(lock, [this] { return m_queue.empty() && m_running == 0; });
}

bool ArtDecoder::Idle() const {
    std::lock_guard lock(m_mutex);
    return m_queue.empty() && m_running == 0;
}

bool ArtDecoder::RunOne(std::unique_lock<std::mutex>& lock) {
    if (m_queue.empty()) {
        return false;
    }
    Queued queued = std::move(m_queue.front());
    m_queue.pop_front();
    // Counted before the lock is released; otherwise Idle and WaitAll could see an empty queue and
    // no running work while this entry is being decoded.
    ++m_running;
    lock.unlock();
    Run(queued);
    lock.lock();
    --m_running;
    if (m_queue.empty() && m_running == 0) {
        m_done.notify_all();
    }
    return true;
}

void ArtDecoder::Run(Queued& queued) {
    Result result;
    result.id = queued.job.id;
    if (!queued.banded) {
        result.pixels = Decode(queued.job, result.error);
        if (result.pixels) {
            result.area = {0, 0, result.pixels->w, result.pixels->h};
        }
    } else {
        Banded& banded = *queued.banded;
        const auto count = static_cast<int>(banded.bands.size());
        // The file is read once, by the first band to run, off the game thread.
        std::call_once(banded.read, [&] {
            std::ifstream file(queued.job.file, std::ios::binary);
            banded.svg.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        });
        std::string error;
        const SvgBand::Rows rows = SvgBand::RowsOf(banded.area.h, queued.band, count);
        const PixelArea area{banded.area.x, banded.area.y + rows.first, banded.area.w, rows.end - rows.first};
        SurfacePtr band = SvgBand::Rasterise(banded.svg, banded.size, area, error);
        {
            // The lock covers the band, the error and the count together, so the thread that
            // brings left to 0 sees what the others stored. The first error is kept.
            std::lock_guard lock(m_mutex);
            banded.bands[static_cast<std::size_t>(queued.band)] = std::move(band);
            if (banded.error.empty()) {
                banded.error = error;
            }
            if (--banded.left > 0) {
                return;
            }
        }
        // The last band: the others are done and nobody else touches them now.
        if (banded.error.empty()) {
            result.pixels = SvgBand::Stitch(banded.bands, banded.error);
            result.area = banded.area;
        }
        // Frees the band surfaces before the whole picture may be rasterised below.
        banded.bands.clear();
        if (!result.pixels) {
            // A picture the bands cannot cut (its width and height disagree with its view box): as a whole.
            result.pixels = Decode(queued.job, result.error);
            result.area = {0, 0, banded.size.x, banded.size.y};
        }
    }
    std::lock_guard lock(m_mutex);
    m_finished.push_back(std::move(result));
}

void ArtDecoder::Work(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (!RunOne(lock)) {
            // The wait gives up m_mutex and also ends when a stop is requested, so an idle worker
            // does not hold up the destructor.
            m_wake.wait(lock, stop, [this] { return !m_queue.empty(); });
        }
    }
}

SurfacePtr ArtDecoder::Decode(const Job& job, std::string& error) {
    SDL_RWops* stream = SDL_RWFromFile(job.file.c_str(), "rb");
    if (stream == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SurfacePtr pixels(job.vector ? IMG_LoadSizedSVG_RW(stream, job.size.x, job.size.y) : IMG_Load_RW(stream, 0));
    // Neither load call closes the stream (the 0 tells IMG_Load_RW not to), so this one close
    // serves both.
    SDL_RWclose(stream);
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) {
        error = pixels ? "the picture is empty" : IMG_GetError();
        return nullptr;
    }
    return pixels;
}

} // namespace sudsy
