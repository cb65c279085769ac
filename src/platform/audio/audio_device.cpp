/*
 * Opens and closes the process's one OpenAL device and context, and keeps the list of clips and
 * voices that may hold OpenAL objects on it. Open closes what was there, tries the requested mode
 * and settles for Silent when any step fails, so Mode reports what really runs. Clips and voices
 * add and remove themselves through Register and Unregister; Close walks those sets to release
 * their objects while the context still exists. Suspend and Resume use the same voice set to pause
 * what is sounding and later continue just that.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_voice.h"
#include "platform/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace sudsy {
namespace {

// The mutex is held wherever voices, clips or suspendedVoices are touched. The other fields are
// read and written without it, so they rely on calls staying on the game thread. The sets hold
// plain pointers and own nothing.
struct DeviceState {
    bool open = false;
    AudioDeviceMode mode = AudioDeviceMode::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Set once the process has made its first OpenAL call, after which the backend is fixed.
    bool alTouched = false;
    bool warnedRender = false;

    std::mutex registryMutex;
    std::unordered_set<AudioVoice*> voices;
    std::unordered_set<AudioClip*> clips;
    bool suspended = false;
    std::unordered_set<AudioVoice*> suspendedVoices;
};

// Never destroyed: clips held by static caches unregister themselves during static destruction.
DeviceState& Audio() {
    static DeviceState* state = new DeviceState;
    return *state;
}

// Returns whether the null backend was requested (false when an earlier call already fixed the backend).
bool TouchAl(bool wantNullBackend) {
    DeviceState& state = Audio();
    if (state.alTouched) {
        return false;
    }
    if (wantNullBackend) {
        // The backend is picked at the first OpenAL call, so this must run before it. The final 1
        // replaces a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    state.alTouched = true;
    return wantNullBackend;
}

// Looks up the loopback functions with a null device, because none exists yet at this point.
// Returns null when a function is missing or the format is refused. The render function stays in
// the state for RenderSamples, which calls it only in Loopback mode.
ALCdevice* OpenLoopbackDevice(DeviceState& state) {
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    state.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || isFormatSupported == nullptr || state.renderSamples == nullptr) {
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    // The format is tested before a context is created with the same rate, channels and type. On
    // refusal the device is closed here, so the caller has nothing to free.
    if (device != nullptr && !isFormatSupported(device, AudioDevice::kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

} // namespace

std::string_view ToString(AudioDeviceMode mode) {
    switch (mode) {
    case AudioDeviceMode::Default:
        return "Default";
    case AudioDeviceMode::Null:
        return "Null";
    case AudioDeviceMode::Loopback:
        return "Loopback";
    case AudioDeviceMode::Silent:
        return "Silent";
    }
    return "?";
}

AudioDeviceMode AudioDevice::Open(AudioDeviceMode mode) {
    Close();
    DeviceState& state = Audio();
    // Set even when the result is Silent, so IsOpen tells that Open was called, while HasAl tells
    // whether there is a context to play on.
    state.open = true;
    state.mode = AudioDeviceMode::Silent;
    // Returning before TouchAl leaves the backend choice free: Silent followed by Null can still
    // select the null backend.
    if (mode == AudioDeviceMode::Silent) {
        return state.mode;
    }

    const bool setNullBackend = TouchAl(mode != AudioDeviceMode::Default);
    std::vector<ALCint> attributes;
    switch (mode) {
    case AudioDeviceMode::Default:
        state.device = alcOpenDevice(nullptr);
        break;
    case AudioDeviceMode::Null:
        // Named explicitly so that a real backend chosen earlier is never opened instead.
        state.device = alcOpenDevice("No Output");
        break;
    case AudioDeviceMode::Loopback:
        state.device = OpenLoopbackDevice(state);
        // Limiter and HRTF off: tests compare amplitudes.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      kLoopbackRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE};
        break;
    case AudioDeviceMode::Silent:
        break;
    }
    if (state.device != nullptr) {
        // The attribute list must end with 0. Default and Null pass just that terminator, and
        // Loopback passes its five pairs followed by it.
        attributes.push_back(0);
        state.context = alcCreateContext(state.device, attributes.data());
        if (state.context != nullptr && alcMakeContextCurrent(state.context) == ALC_FALSE) {
            alcDestroyContext(state.context);
            state.context = nullptr;
        }
    }
    // Reached with a null context when the device did not open, the context was not created or it
    // could not be made current. The mode is still Silent from above, so only the device is left
    // to close.
    if (state.context == nullptr) {
        if (state.device != nullptr) {
            alcCloseDevice(state.device);
            state.device = nullptr;
        }
        // The hint appears when Null fails after an earlier call fixed the backend, for example
        // Open(Default) and then Open(Null), where TouchAl returned false.
        const char* why = mode == AudioDeviceMode::Null && !setNullBackend
                              ? " (OpenAL picked its backend earlier; start with ALSOFT_DRIVERS=null)"
                              : "";
        Log::Info("Audio: the " + std::string(ToString(mode)) + " device could not be opened, sound is off" + why);
        return state.mode;
    }
    state.mode = mode;
    Log::Debug("Audio: " + std::string(ToString(mode)) + " device open");
    return state.mode;
}

// Safe to repeat: with no context it merely resets the fields. Clips and voices stay registered,
// so they can be released again after a later Open. The suspended flag is not touched, so a
// suspension carries over to the next device.
void AudioDevice::Close() {
    DeviceState& state = Audio();
    if (state.context != nullptr) {
        // Held while the ReleaseAl calls run, so they must not call Register or Unregister: the
        // mutex is not recursive and would deadlock.
        std::lock_guard lock(state.registryMutex);
        // Sources first: a buffer still attached to a source cannot be deleted.
        for (AudioVoice* voice : state.voices) {
            voice->ReleaseAl();
        }
        for (AudioClip* clip : state.clips) {
            clip->ReleaseAl();
        }
        // The context is detached before it is destroyed, and destroyed before its device closes,
        // since OpenAL refuses to close a device that still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
        alcCloseDevice(state.device);
    }
    state.context = nullptr;
    state.device = nullptr;
    state.renderSamples = nullptr;
    state.open = false;
    state.mode = AudioDeviceMode::Silent;
}

bool AudioDevice::IsOpen() {
    return Audio().open;
}

AudioDeviceMode AudioDevice::Mode() {
    return Audio().mode;
}

bool AudioDevice::HasAl() {
    return Audio().context != nullptr;
}

std::vector<float> AudioDevice::RenderSamples(int frames) {
    DeviceState& state = Audio();
    // Loopback mode is set only after OpenLoopbackDevice found the render function, so passing
    // this test means the pointer is valid.
    if (state.mode != AudioDeviceMode::Loopback) {
        if (!state.warnedRender) {
            state.warnedRender = true;
            Log::Error("Audio: RenderSamples needs the Loopback device (current: " + std::string(ToString(state.mode)) +
                       ")");
        }
        return {};
    }
    // A negative count would turn into a huge size in the cast below.
    if (frames <= 0) {
        return {};
    }
    // Two floats per frame: 441 frames give 882 values, which is 10 ms at 44100 Hz.
    std::vector<float> samples(static_cast<size_t>(frames) * kLoopbackChannels);
    state.renderSamples(state.device, samples.data(), frames);
    return samples;
}

// Adding the same pointer twice has no effect. A clip must be unregistered before it is destroyed,
// or Close would call ReleaseAl on a dangling pointer.
void AudioDevice::Register(AudioClip* clip) {
    DeviceState& state = Audio();
    std::lock_guard lock(state.registryMutex);
    state.clips.insert(clip);
}

void AudioDevice::Unregister(AudioClip* clip) {
    DeviceState& state = Audio();
    std::lock_guard lock(state.registryMutex);
    state.clips.erase(clip);
}

void AudioDevice::Suspend() {
    DeviceState& state = Audio();
    if (state.suspended) {
        return;
    }
    state.suspended = true;
    std::vector<AudioVoice*> sounding;
    {
        std::lock_guard lock(state.registryMutex);
        for (AudioVoice* voice : state.voices) {
            // A voice that is already paused is left out, so Resume does not start something that
            // was paused before the suspension.
            if (!voice->IsPaused() && (voice->IsPlaying() || voice->ActiveOneShots() > 0)) {
                sounding.push_back(voice);
            }
        }
        state.suspendedVoices.insert(sounding.begin(), sounding.end());
    }
    // Pausing happens after the lock is dropped, so the voice's code may use the registry without
    // deadlocking.
    for (AudioVoice* voice : sounding) {
        voice->Pause();
    }
}

void AudioDevice::Resume() {
    DeviceState& state = Audio();
    if (!state.suspended) {
        return;
    }
    state.suspended = false;
    std::vector<AudioVoice*> paused;
    {
        // The set is copied out and emptied under the lock, and the voices are then continued
        // without it, as in Suspend.
        std::lock_guard lock(state.registryMutex);
        paused.assign(state.suspendedVoices.begin(), state.suspendedVoices.end());
        state.suspendedVoices.clear();
    }
    for (AudioVoice* voice : paused) {
        voice->UnPause();
    }
}

bool AudioDevice::Suspended() {
    return Audio().suspended;
}

void AudioDevice::Register(AudioVoice* voice) {
    DeviceState& state = Audio();
    std::lock_guard lock(state.registryMutex);
    state.voices.insert(voice);
}

void AudioDevice::Unregister(AudioVoice* voice) {
    DeviceState& state = Audio();
    std::lock_guard lock(state.registryMutex);
    state.voices.erase(voice);
    // Without this, Resume would call UnPause on a voice that was destroyed during the suspension.
    state.suspendedVoices.erase(voice);
}

} // namespace sudsy
