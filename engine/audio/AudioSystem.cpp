/*
 * Stands between the sources and the mixer and remembers in voices_ which source owns which voice.
 * Start adds a pair, Stop removes it, and OnFrameBegin sweeps out the voices that ended or lost
 * their source. mixer_ is never null, as a missing mixer is replaced by a silent one, so the
 * methods use it unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace tp {

AudioSystem::AudioSystem(std::unique_ptr<Mixer> mixer)
    : mixer_(mixer ? std::move(mixer) : std::make_unique<SilentMixer>()) {
    voices_.reserve(64);
}

AudioSystem::~AudioSystem() {
    if (mixer_) mixer_->StopAll();
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Find<AudioSystem>() : nullptr;
}

void AudioSystem::SetMixer(std::unique_ptr<Mixer> mixer) {
    mixer_->StopAll();
    voices_.clear();
    mixer_ = mixer ? std::move(mixer) : std::make_unique<SilentMixer>();
    // A new mixer knows nothing of the volume set earlier, so it is handed over here.
    mixer_->SetMasterGain(masterVolume_);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    mixer_->SetMasterGain(masterVolume_);
}

VoiceId AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // Recorded before the mixer answers, so a sound it then drops is listed too. Volume and mute
    // are kept apart because the gain of a muted source is just 0.
    if (recording_ && clip) {
        Engine* e = Engine::CurrentOrNull();
        played_.push_back({clip->Name(), source.HasOwner() ? source.Owner().Path() : std::string(), source.Volume(),
                           source.Mute(), loop, e ? e->GetTime().now : 0.0});
    }
    if (clip) clip->StartDecoding();
    const VoiceId voice = mixer_->Play(std::move(clip), gain, loop);
    if (voice != 0) voices_.push_back({voice, Ref<AudioSource>(source)});
    return voice;
}

void AudioSystem::Stop(VoiceId voice) {
    if (voice == 0) return;
    mixer_->Stop(voice);
    std::erase_if(voices_, [voice](const Owned& o) { return o.voice == voice; });
}

void AudioSystem::OnFrameBegin() {
    // The mixer settles its own state first, so the sweep below asks about this frame.
    mixer_->Update();
    std::erase_if(voices_, [this](const Owned& o) {
        if (!mixer_->IsPlaying(o.voice)) return true;
        if (o.source) return false;
        mixer_->Stop(o.voice);  // its source died without saying so
        return true;
    });
}

}  // namespace tp
