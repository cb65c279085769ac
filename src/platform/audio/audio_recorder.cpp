/*
 * Collects audio events in one process-wide list that a mutex guards, with an atomic switch
 * deciding whether new ones are added. Record appends, Events copies the list, and Take and Clear
 * empty it.
 */
#include "platform/audio/audio_recorder.h"

#include <atomic>
#include <mutex>

namespace sudsy {
namespace {

struct RecorderState {
    std::atomic<bool> enabled = false;
    std::mutex mutex;
    std::vector<AudioEvent> events;
};

RecorderState& Recorder() {
    static RecorderState state;
    return state;
}

} // namespace

std::string_view ToString(AudioEventKind kind) {
    switch (kind) {
    case AudioEventKind::Play:
        return "Play";
    case AudioEventKind::OneShot:
        return "OneShot";
    case AudioEventKind::Pause:
        return "Pause";
    case AudioEventKind::UnPause:
        return "UnPause";
    case AudioEventKind::Stop:
        return "Stop";
    case AudioEventKind::Mute:
        return "Mute";
    case AudioEventKind::Volume:
        return "Volume";
    }
    return "?";
}

// Switching off keeps the events recorded so far; they remain until Take or Clear.
void AudioRecorder::SetEnabled(bool enabled) {
    Recorder().enabled = enabled;
}

bool AudioRecorder::IsEnabled() {
    return Recorder().enabled;
}

void AudioRecorder::Record(AudioEvent event) {
    RecorderState& state = Recorder();
    // Checked before locking, so a disabled recorder costs one atomic read and never waits for the
    // mutex.
    if (!state.enabled) {
        return;
    }
    std::lock_guard lock(state.mutex);
    state.events.push_back(std::move(event));
}

std::vector<AudioEvent> AudioRecorder::Events() {
    RecorderState& state = Recorder();
    std::lock_guard lock(state.mutex);
    return state.events;
}

std::vector<AudioEvent> AudioRecorder::Take() {
    RecorderState& state = Recorder();
    std::lock_guard lock(state.mutex);
    std::vector<AudioEvent> events;
    // Swapping with an empty vector hands over the events without copying them and empties the
    // list under the same lock, so no event is lost or returned twice.
    events.swap(state.events);
    return events;
}

void AudioRecorder::Clear() {
    RecorderState& state = Recorder();
    std::lock_guard lock(state.mutex);
    state.events.clear();
}

} // namespace sudsy
