#pragma once
// Where voices are heard. The audio system hands each playing source's clip to a mixer as a
// voice and asks it about that voice later. Every call comes from the main thread; a mixer that
// renders on another thread hands the commands over itself. The clip stays alive while its voice
// plays because the mixer holds its share of it.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tp {

class AudioClip;

using VoiceId = uint32_t;  // 0 is no voice; never reused by any mixer of the process

class Mixer {
public:
    virtual ~Mixer() = default;

    // Voices; Play answers 0 when no voice is free (the sound is dropped, nothing is cut short)
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;  // 0..1, mute included
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void SetMasterGain(float gain) = 0;

    // State
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual double Position(VoiceId voice) const = 0;  // seconds into the clip; 0 when not playing
    virtual size_t PlayingCount() const = 0;

    // Frame loop: once a frame on the main thread, before the game runs
    virtual void Update() = 0;

protected:
    // Ids come from one counter for every mixer, so a source still holding the id of a sound of an
    // earlier mixer never mistakes another sound for its own.
    static VoiceId NewVoiceId();
};

}  // namespace tp
