/*
 * Plays one sound either on an OpenAL source or, when that is not possible, on a silent playhead
 * computed from the steady clock. Start picks the path and m_onAl remembers it; pausing, resuming
 * and position queries then branch on that flag. The OpenAL source is created on first use and
 * kept between sounds until Release. On the clock path, position is m_offset plus the time since
 * m_since multiplied by the pitch, so whatever changes the pitch or loop flag must fold in the
 * elapsed time first.
 */
#include "platform/audio/audio_track.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace sudsy {
namespace {

// Shared by the tracks of the process, so running out of sources is logged once and not for each
// sound.
bool g_warnedNoSource = false;

} // namespace

AudioTrack::~AudioTrack() {
    Release();
}

void AudioTrack::Start(std::shared_ptr<AudioClip> clip, float gain, float pitch, bool loop) {
    Stop();
    // The previous clip's buffer can only be deleted once no source holds it.
    if (m_source != 0) {
        alSourcei(m_source, AL_BUFFER, 0);
    }
    m_clip = std::move(clip);
    m_pitch = pitch;
    m_loop = loop;
    // Stop above has already left the track stopped, so a missing or empty clip simply plays
    // nothing.
    if (!m_clip || m_clip->Frames() == 0) {
        return;
    }
    m_onAl = StartOnAl(gain);
    if (!m_onAl) {
        m_clockState = ClockState::Playing;
        m_offset = 0.0;
        m_since = Clock::now();
    }
}

// Returns false when there is no context, buffer or free source, and Start then falls back to the
// clock.
bool AudioTrack::StartOnAl(float gain) {
    if (!AudioDevice::HasAl()) {
        return false;
    }
    const ALuint buffer = m_clip->AlBuffer();
    if (buffer == 0) {
        return false;
    }
    if (m_source == 0) {
        // Clears an older error, so that the check below reflects alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!g_warnedNoSource) {
                g_warnedNoSource = true;
                Log::Error("Audio: OpenAL has no more sources; further sounds play silently");
            }
            return false;
        }
        m_source = source;
        // Relative to the listener, at distance zero and without rolloff, the sound is heard the
        // same wherever the listener is.
        alSourcei(m_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(m_source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(m_source, AL_GAIN, gain);
    alSourcef(m_source, AL_PITCH, m_pitch);
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(m_source);
    return true;
}

void AudioTrack::Pause() {
    if (m_onAl) {
        if (AlState() == AL_PLAYING) {
            alSourcePause(m_source);
        }
    } else if (IsPlaying()) {
        // The position must be taken while the state is still Playing, because ClockPosition
        // ignores elapsed time in any other state.
        m_offset = ClockPosition();
        m_clockState = ClockState::Paused;
    }
}

void AudioTrack::Resume() {
    if (m_onAl) {
        if (AlState() == AL_PAUSED) {
            alSourcePlay(m_source);
        }
    } else if (m_clockState == ClockState::Paused) {
        m_clockState = ClockState::Playing;
        m_since = Clock::now();
    }
}

// Keeps the source and the clip, so the next Start can reuse the source.
void AudioTrack::Stop() {
    if (m_onAl && m_source != 0) {
        alSourceStop(m_source);
    }
    m_onAl = false;
    m_clockState = ClockState::Stopped;
}

void AudioTrack::Release() {
    // Without a context the source can no longer be deleted through OpenAL, so its id is just
    // forgotten.
    if (m_source != 0 && AudioDevice::HasAl()) {
        ALuint source = m_source;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    m_source = 0;
    m_onAl = false;
    m_clockState = ClockState::Stopped;
    m_clip.reset();
}

bool AudioTrack::IsPlaying() const {
    if (m_onAl) {
        return AlState() == AL_PLAYING;
    }
    // A sound that does not loop ends by itself once its position reaches the clip length; no
    // callback changes the state, so m_clockState may still say Playing afterwards.
    return m_clockState == ClockState::Playing && (m_loop || ClockPosition() < ClipLength());
}

bool AudioTrack::IsPaused() const {
    if (m_onAl) {
        return AlState() == AL_PAUSED;
    }
    return m_clockState == ClockState::Paused;
}

float AudioTrack::Time() const {
    if (!IsPlaying() && !IsPaused()) {
        return 0.0f;
    }
    if (m_onAl) {
        ALfloat seconds = 0.0f;
        alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    const double position = ClockPosition();
    // The clock position keeps growing over loops: 5 s into a looping 2 s clip gives 1 s.
    return static_cast<float>(m_loop ? std::fmod(position, static_cast<double>(ClipLength())) : position);
}

void AudioTrack::SetTime(float seconds) {
    if (!IsPlaying() && !IsPaused()) {
        return;
    }
    const float length = ClipLength();
    // Limits the position to the largest float below the length, because a position equal to the
    // length would count as finished on the clock path.
    seconds = std::clamp(seconds, 0.0f, std::nextafter(length, 0.0f));
    if (m_onAl) {
        alSourcef(m_source, AL_SEC_OFFSET, seconds);
    } else {
        m_offset = seconds;
        m_since = Clock::now();
    }
}

void AudioTrack::SetGain(float gain) {
    if (m_source != 0) {
        alSourcef(m_source, AL_GAIN, gain);
    }
}

void AudioTrack::SetPitch(float pitch) {
    // Must come before the new pitch is stored. After 2 s at pitch 1, a change to pitch 2 gives 2
    // + 3 x 2 = 8 clip seconds 3 s later; without the rebase it would give 5 x 2 = 10.
    RebaseClock();
    m_pitch = pitch;
    if (m_source != 0) {
        alSourcef(m_source, AL_PITCH, pitch);
    }
}

void AudioTrack::SetLoop(bool loop) {
    // Wraps the position while the old flag still holds. A looping 2 s clip at 5 s continues from
    // 1 s when looping is turned off, where otherwise 5 s would count as past the end.
    RebaseClock();
    m_loop = loop;
    if (m_source != 0) {
        alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

int AudioTrack::AlState() const {
    if (m_source == 0) {
        return AL_STOPPED;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state;
}

float AudioTrack::ClipLength() const {
    return m_clip ? m_clip->Length() : 0.0f;
}

double AudioTrack::ClockPosition() const {
    if (m_clockState != ClockState::Playing) {
        return m_offset;
    }
    const std::chrono::duration<double> elapsed = Clock::now() - m_since;
    return m_offset + elapsed.count() * m_pitch;
}

// Folds the time played so far into m_offset, so that a new pitch or loop flag applies from now on.
void AudioTrack::RebaseClock() {
    if (m_onAl || m_clockState != ClockState::Playing) {
        return;
    }
    // A sound that has run out is marked stopped here, so turning looping on afterwards does not
    // bring it back.
    if (!IsPlaying()) {
        m_clockState = ClockState::Stopped;
        return;
    }
    m_offset = Time();
    m_since = Clock::now();
}

} // namespace sudsy
