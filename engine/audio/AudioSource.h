#pragma once
// A player of one clip at a time, with its own volume, mute and loop. Play starts the clip from
// its beginning (cutting the same source's earlier sound); a muted source keeps playing silently.
// A source that is disabled, deactivated or destroyed stops its sound.

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/object/Component.h"

namespace tp {

class AudioClip;
class ComponentRegistry;

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // copies the settings; the copy starts silent

    // Playback
    void Play();
    void Stop();
    bool IsPlaying() const;
    double PlaybackTime() const;  // seconds into the clip; 0 when not playing
    VoiceId Voice() const { return voice_; }  // the mixer's voice of the last Play; 0 after Stop

    // Settings; a playing sound follows them at once
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);  // a different clip stops the one playing
    float Volume() const { return volume_; }
    void SetVolume(float volume);                   // clamped to 0..1
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool PlayOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool play) { playOnStart_ = play; }

    // Hooks
    void OnStarted() override;
    void OnDisabled() override;

private:
    float Gain() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnStart_ = false;   // the background music starts by itself
    VoiceId voice_ = 0;          // the sound playing now, if any
};

// Lets templates declare {"AudioSource": {"clip": "Sounds/music", "volume": 0.5, "loop": true,
// "mute": false, "playOnStart": true}} in their node extras.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace tp
