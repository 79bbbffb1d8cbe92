#pragma once
// The headless mixer: nothing is heard, yet every voice keeps the clock. A voice plays from the
// game time it started for its clip's length (forever when looping), so IsPlaying and Position
// follow game time exactly as they would on a device.

#include <functional>
#include <vector>

#include "engine/audio/Mixer.h"

namespace tp {

class SilentMixer : public Mixer {
public:
    using Clock = std::function<double()>;

    explicit SilentMixer(Clock clock = {});  // default clock: the current engine's game time

    // Voices
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override { voices_.clear(); }
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }

    // State
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    size_t PlayingCount() const override;
    float Gain(VoiceId voice) const;  // what would be heard, master included; 0 when not playing

    // Frame loop
    void Update() override;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double start = 0.0;   // game time of position 0
        float gain = 1.0f;
        bool loop = false;
    };
    const Voice* FindVoice(VoiceId id) const;
    Voice* FindVoice(VoiceId id);
    bool Ended(const Voice& v, double now) const;
    double Now() const;

    Clock clock_;
    std::vector<Voice> voices_;
    float masterGain_ = 1.0f;
};

}  // namespace tp
