/*
 * Plays one clip at a time for a game object through the current engine's AudioSystem, and builds
 * such components from JSON fields. The sound is known only by the id in voice_: Play fills it,
 * Stop zeroes it, and the setters pass a change on to the mixer only while it is nonzero. A sound
 * that ends by itself leaves its id behind, so whether it still plays has to be asked of the
 * system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonFlag.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace tp {

// voice_ is left out and stays 0, so stopping or adjusting the copy cannot touch the original's
// sound. The clip itself is shared.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), mute_(other.mute_),
      loop_(other.loop_), playOnStart_(other.playOnStart_) {}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) {
        if (Log::FirstTime("audio:no-system")) Log::Warn("audio: no audio system is running; sounds are not played");
        return;
    }
    if (!ActiveAndEnabled()) {
        // The path is part of the key, so each object path gets its own warning. A source without
        // an owner has no path to name and stays quiet.
        if (HasOwner() && Log::FirstTime("audio:inactive:" + Owner().Path()))
            Log::Warn("audio: the source on '", Owner().Path(), "' is inactive and cannot play");
        return;
    }
    // The old sound stops before the clip is checked, so Play on a source without a clip still
    // silences it and leaves no old id behind.
    system->Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        if (Log::FirstTime("audio:no-clip:" + Owner().Path()))
            Log::Warn("audio: the source on '", Owner().Path(), "' has no clip to play");
        return;
    }
    // The answer is 0 when the mixer has no free voice; the source then simply counts as not
    // playing.
    voice_ = system->Start(*this, clip_, Gain(), loop_);
}

void AudioSource::Stop() {
    if (voice_ == 0) return;
    if (AudioSystem* system = AudioSystem::Find()) system->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* system = voice_ != 0 ? AudioSystem::Find() : nullptr;
    return system && system->IsPlaying(voice_);
}

double AudioSource::PlaybackTime() const {
    AudioSystem* system = voice_ != 0 ? AudioSystem::Find() : nullptr;
    return system ? system->GetMixer().Position(voice_) : 0.0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Pointers are compared, so setting the clip already held lets its sound play on.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Clamping alone would let NaN through. So 1.5 becomes 1, but NaN and infinity both become 0.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Gain() and not volume_, so a change of volume while muted stays silent.
    if (AudioSystem* system = voice_ != 0 ? AudioSystem::Find() : nullptr) system->GetMixer().SetGain(voice_, Gain());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioSystem* system = voice_ != 0 ? AudioSystem::Find() : nullptr) system->GetMixer().SetGain(voice_, Gain());
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioSystem* system = voice_ != 0 ? AudioSystem::Find() : nullptr) system->GetMixer().SetLoop(voice_, loop);
}

void AudioSource::OnStarted() {
    if (playOnStart_) Play();
}

void AudioSource::OnDisabled() { Stop(); }

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                         -> std::unique_ptr<Component> {
        if (!fields.is_object()) {
            error = "AudioSource fields must be an object";
            return nullptr;
        }
        auto source = std::make_unique<AudioSource>();
        for (const auto& [key, value] : fields.items()) {
            if (key == "clip" && value.is_string()) {
                Engine* e = Engine::CurrentOrNull();
                Assets* assets = e ? e->Find<Assets>() : nullptr;
                if (!assets) {
                    error = "AudioSource clip needs the asset system";
                    return nullptr;
                }
                source->SetClip(assets->Load<AudioClip>(value.get<std::string>()));  // missing: logged, silent
            } else if (key == "volume" && value.is_number()) {
                source->SetVolume(value.get<float>());
            } else if (key == "mute" && JsonFlag(value)) {
                // The condition asks whether a flag could be read, not what it says, so a false
                // value arrives here too.
                source->SetMute(*JsonFlag(value));
            } else if (key == "loop" && JsonFlag(value)) {
                source->SetLoop(*JsonFlag(value));
            } else if (key == "playOnStart" && JsonFlag(value)) {
                source->SetPlayOnStart(*JsonFlag(value));
            } else {
                // A known key with a value of the wrong type also ends here, and one bad field
                // rejects the whole component.
                error = "AudioSource field '" + key + "' is unknown or of the wrong type";
                return nullptr;
            }
        }
        return source;
    });
}

}  // namespace tp
