/*
 * Pauses and resumes the game as SDL reports it leaving or regaining the foreground.
 * HandleSdlEvent maps events to Leave and Return, which switch one static away flag and carry the
 * time scale from one to the other.
 */
#include "platform/input/app_focus.h"

#include <SDL.h>

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"

namespace sudsy {
namespace {

struct FocusState {
    bool away = false;
    float timeScale = 1.0f;
};

FocusState& Focus() {
    static FocusState state;
    return state;
}

} // namespace

void AppFocus::Leave() {
    FocusState& state = Focus();
    // Minimising can bring both a minimise and a focus-lost event. A second pass would save the
    // time scale 0 set by the first, and Return would then leave the game frozen.
    if (state.away) {
        return;
    }
    state.away = true;
    if (EventSystem* events = EventSystem::Current()) {
        events->CancelPress();
    }
    state.timeScale = Time::TimeScale();
    Time::SetTimeScale(0.0f);
    AudioDevice::Suspend();
    Log::Info("App in the background: paused");
}

void AppFocus::Return() {
    FocusState& state = Focus();
    if (!state.away) {
        return;
    }
    state.away = false;
    // Overwrites any time scale set while away: leaving at 0.5 comes back at 0.5.
    Time::SetTimeScale(state.timeScale);
    AudioDevice::Resume();
    Log::Info("App in the foreground: resumed");
}

bool AppFocus::Away() {
    return Focus().away;
}

bool AppFocus::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
        Leave();
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        Return();
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            Leave();
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            Return();
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace sudsy
