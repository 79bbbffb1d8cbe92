/*
 * Imitates playback by arithmetic on a clock, with no samples read. A voice stores only its start
 * time, and its place is worked out as now minus start whenever someone asks. Voices that have
 * ended stay in the list until Update, so the queries go through Ended and not by presence alone.
 */
#include "engine/audio/SilentMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace tp {

SilentMixer::SilentMixer(Clock clock) : clock_(std::move(clock)) { voices_.reserve(64); }

double SilentMixer::Now() const {
    if (clock_) return clock_();
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetTime().now : 0.0;
}

VoiceId SilentMixer::Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // Ended and the others use a voice's clip unchecked, so none is stored without one.
    if (!clip) return 0;
    const VoiceId id = NewVoiceId();
    voices_.push_back({id, std::move(clip), Now(), gain, loop});
    return id;
}

void SilentMixer::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentMixer::SetGain(VoiceId voice, float gain) {
    if (Voice* v = FindVoice(voice)) v->gain = gain;
}

void SilentMixer::SetLoop(VoiceId voice, bool loop) {
    Voice* v = FindVoice(voice);
    const double now = Now();
    // Without the Ended test, turning loop on would revive a finished voice that Update has not
    // yet removed.
    if (!v || v->loop == loop || Ended(*v, now)) return;
    // Keep the place within the current pass, so a voice that stops looping ends with this pass.
    const double length = v->clip->Length();
    // A 2 s clip started at 10 has run 5 s at 15, which is 1 s into its pass; start becomes 14 and
    // the voice ends at 16, not at once.
    if (length > 0.0) v->start = now - std::fmod(now - v->start, length);
    v->loop = loop;
}

bool SilentMixer::Ended(const Voice& v, double now) const {
    // Holds for looping voices too, which keeps Position from folding by an empty clip's length.
    if (v.clip->Empty()) return true;
    return !v.loop && now - v.start >= v.clip->Length();
}

bool SilentMixer::IsPlaying(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    return v && !Ended(*v, Now());
}

double SilentMixer::Position(VoiceId voice) const {
    const Voice* v = FindVoice(voice);
    const double now = Now();
    if (!v || Ended(*v, now)) return 0.0;
    // Should the clock step back behind the start, the place is 0 and not negative.
    const double elapsed = std::max(0.0, now - v->start);
    return v->loop ? std::fmod(elapsed, v->clip->Length()) : elapsed;
}

size_t SilentMixer::PlayingCount() const {
    const double now = Now();
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !Ended(v, now); }));
}

// IsPlaying is asked first because it is false for an unknown id, where FindVoice gives null.
float SilentMixer::Gain(VoiceId voice) const { return IsPlaying(voice) ? FindVoice(voice)->gain * masterGain_ : 0.0f; }

void SilentMixer::Update() {
    const double now = Now();
    std::erase_if(voices_, [&](const Voice& v) { return Ended(v, now); });
}

const SilentMixer::Voice* SilentMixer::FindVoice(VoiceId id) const {
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

SilentMixer::Voice* SilentMixer::FindVoice(VoiceId id) {
    return const_cast<Voice*>(static_cast<const SilentMixer*>(this)->FindVoice(id));
}

}  // namespace tp
