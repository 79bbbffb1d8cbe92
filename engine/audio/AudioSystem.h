#pragma once
// Every voice of the game. Sources ask it to play and stop; it keeps which source owns which voice,
// hands them to the mixer (silent in headless runs, the device's in a window), and stops a voice
// whose source is gone. Optionally it records every sound asked for, so tests can check what the
// player would have heard.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"

namespace tp {

class AudioClip;
class AudioSource;

struct PlayRecord {
    std::string clip{};        // the clip's name
    std::string source{};      // path of the source's object
    float volume = 0.0f;
    bool muted = false;
    bool loop = false;
    double time = 0.0;       // game time of the request
};

class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(std::unique_ptr<Mixer> mixer = nullptr);  // null: the silent mixer
    ~AudioSystem() override;

    static AudioSystem* Find();  // the current engine's, or null

    // Mixer
    Mixer& GetMixer() { return *mixer_; }
    void SetMixer(std::unique_ptr<Mixer> mixer);  // every voice stops first
    void SetMasterVolume(float volume);           // 0..1, over every source
    float MasterVolume() const { return masterVolume_; }

    // Voices, for AudioSource
    VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const { return voice != 0 && mixer_->IsPlaying(voice); }
    size_t PlayingCount() const { return mixer_->PlayingCount(); }

    // Record of what was asked for
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // Frame loop
    void OnFrameBegin() override;

private:
    struct Owned {
        VoiceId voice = 0;
        Ref<AudioSource> source;
    };

    std::unique_ptr<Mixer> mixer_;
    std::vector<Owned> voices_;        // every voice started and not yet seen to end
    std::vector<PlayRecord> played_;
    float masterVolume_ = 1.0f;
    bool recording_ = false;
};

}  // namespace tp
