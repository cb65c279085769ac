#pragma once

#include <string_view>
#include <vector>

namespace sudsy {

class AudioClip;
class AudioVoice;

enum class AudioDeviceMode {
    Default,  // the system's output; falls back to Silent (one log line) when none can be opened
    Null,     // OpenAL's null backend: real mixing and timing, no output
    Loopback, // mixing on demand through RenderSamples, for tests
    Silent,   // no OpenAL at all: voices keep time from the clock, nothing sounds
};

std::string_view ToString(AudioDeviceMode mode);

// The process-wide OpenAL device and context. Game thread only.
//
// OpenAL Soft picks its backend once, at the first OpenAL call of the process. Null and Loopback set
// ALSOFT_DRIVERS=null before that call when they make it, so a test program can mix them in any order.
// A later Null open after Default chose a real backend cannot reach the null device and becomes Silent;
// a Default open after Null or Loopback made the first call gets the null backend (no sound).
//
// Clips and voices may outlive the device: Close() releases their OpenAL objects (a playing voice stops)
// and they pick up the next device when used again.
class AudioDevice {
public:
    // Closes the current device first. Never fails: returns the mode in effect (Silent when the requested
    // device could not be opened).
    static AudioDeviceMode Open(AudioDeviceMode mode);
    static void Close();

    static bool IsOpen();
    // The mode in effect; Silent while closed.
    static AudioDeviceMode Mode();
    // An OpenAL context is current (Default, Null or Loopback open).
    static bool HasAl();

    // Loopback output format: interleaved stereo float at this rate.
    static constexpr int kLoopbackRate = 44100;
    static constexpr int kLoopbackChannels = 2;

    // Mixes the next `frames` frames of the Loopback device (interleaved stereo, 1.0 = full scale; sounds
    // that add up can exceed it). Empty, with one log line, in any other mode.
    static std::vector<float> RenderSamples(int frames);

    // Pauses every sounding voice (music and effects) while the game is in the background; Resume lets exactly
    // those go on where they stopped. A voice destroyed meanwhile is forgotten.
    static void Suspend();
    static void Resume();
    static bool Suspended();

private:
    friend class AudioClip;
    friend class AudioVoice;

    static void Register(AudioClip* clip);
    static void Unregister(AudioClip* clip);
    static void Register(AudioVoice* voice);
    static void Unregister(AudioVoice* voice);
};

} // namespace sudsy
