#include "platform/render/art_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <utility>

namespace sudsy {

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

ArtDecoder::ArtDecoder(unsigned threads) : m_maxThreads(std::max(threads, 1u)) {}

ArtDecoder::~ArtDecoder() {
    for (std::jthread& thread : m_threads) {
        thread.request_stop();
    }
    m_wake.notify_all();
    m_threads.clear();
}

unsigned ArtDecoder::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

void ArtDecoder::Submit(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        if (m_threads.size() < m_maxThreads && m_threads.size() < m_queue.size() + m_running) {
            m_threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
    }
    m_wake.notify_one();
}

std::vector<ArtDecoder::Result> ArtDecoder::TakeFinished() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_finished, {});
}

void ArtDecoder::WaitAll() {
    std::unique_lock lock(m_mutex);
    while (RunOne(lock)) {
    }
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
    Job job = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_running;
    lock.unlock();
    Result result;
    result.id = job.id;
    result.pixels = Decode(job, result.error);
    lock.lock();
    m_finished.push_back(std::move(result));
    --m_running;
    if (m_queue.empty() && m_running == 0) {
        m_done.notify_all();
    }
    return true;
}

void ArtDecoder::Work(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        if (!RunOne(lock)) {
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
    SDL_RWclose(stream);
    if (!pixels || pixels->w <= 0 || pixels->h <= 0) {
        error = pixels ? "the picture is empty" : IMG_GetError();
        return nullptr;
    }
    return pixels;
}

} // namespace sudsy
