/*
 * Connects SDL's audio callback to the engine's voices. A voice id makes a round trip: Play
 * publishes it in startId, Render mixes it and returns it in doneId, and Update then frees the
 * slot and its hold on the clip. Ids are compared rather than flags cleared, so a stop request
 * left from an earlier voice does not touch a later one with another id. Update has to keep
 * running, or finished voices go on occupying slots.
 */
#include "backend/sdl/audio/SdlMixer.h"

#include <SDL.h>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// SDL gives the length in bytes: 512 stereo frames arrive as 4096 bytes and become 1024 floats.
void SDLCALL Callback(void* user, Uint8* stream, int len) {
    auto* mixer = static_cast<SdlMixer*>(user);
    mixer->Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(SdlMixerOptions options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("audio: no audio driver (", SDL_GetError(), "); sound is off");
        return nullptr;
    }
    // Made before the device because the callback needs its address. If the device fails to open,
    // device_ is still 0 and the destructor leaves SDL alone.
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &Callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // The format and channel count are ours; SDL converts for the hardware behind our back.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Log::Warn("audio: the audio device did not open (", SDL_GetError(), "); sound is off");
        // The audio driver stays up: shutting ALSA's down waits for its device-watching thread to
        // wake from a 100 ms sleep, which a player would wait through before the first frame.
        return nullptr;
    }
    mixer->device_ = device;
    mixer->sampleRate_ = have.freq;
    mixer->channels_ = have.channels;
    mixer->bufferFrames_ = have.samples;
    Log::Info("audio: ", SDL_GetCurrentAudioDriver(), " device at ", have.freq, " Hz, ", static_cast<int>(have.channels),
              " channels, ", have.samples, " frames a buffer");
    // SDL opens devices paused. Starting only here means the rate and channel count are stored
    // before the callback first reads them.
    SDL_PauseAudioDevice(device, 0);
    return mixer;
}

std::unique_ptr<Mixer> SdlMixer::OpenOrSilent(SdlMixerOptions options) {
    if (auto mixer = Open(options)) return mixer;
    return std::make_unique<SilentMixer>();
}

// The callback holds a raw pointer to this mixer, so the device must be closed before the slots
// and owners are destroyed.
SdlMixer::~SdlMixer() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Takes the first slot without an owner. Returns 0, which is no voice, for a null clip or when all
// 64 slots are held.
VoiceId SdlMixer::Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    if (!clip) return 0;
    for (int i = 0; i < kVoices; ++i) {
        Owner& owner = owners_[static_cast<size_t>(i)];
        if (owner.id != 0) continue;
        const VoiceId id = NewVoiceId();
        Slot& slot = slots_[static_cast<size_t>(i)];
        slot.clip = clip.get();
        slot.gain.store(gain, std::memory_order_relaxed);
        slot.loop.store(loop, std::memory_order_relaxed);
        // The release store comes last: a callback that sees the new id also sees the clip, gain
        // and loop written before it.
        slot.startId.store(id, std::memory_order_release);
        owner = {id, std::move(clip), false};
        return id;
    }
    if (Log::FirstTime("audio:voices-full"))
        Log::Warn("audio: all ", kVoices, " voices are playing; further sounds are dropped while they last");
    return 0;
}

int SdlMixer::SlotOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < owners_.size(); ++i)
        if (owners_[i].id == voice) return static_cast<int>(i);
    return -1;
}

// Meaningful only for an owned slot; in a slot never used both ids are 0 and would match, so
// callers check the owner first.
bool SdlMixer::Finished(int slot) const {
    return slots_[static_cast<size_t>(slot)].doneId.load(std::memory_order_acquire) == owners_[static_cast<size_t>(slot)].id;
}

// Only posts a request. IsPlaying turns false at once, but the slot and clip stay held until the
// callback answers and Update runs.
void SdlMixer::Stop(VoiceId voice) {
    const int slot = SlotOf(voice);
    if (slot < 0 || owners_[static_cast<size_t>(slot)].stopping) return;
    owners_[static_cast<size_t>(slot)].stopping = true;
    slots_[static_cast<size_t>(slot)].stopId.store(voice, std::memory_order_release);
}

void SdlMixer::StopAll() {
    for (const Owner& owner : owners_)
        if (owner.id != 0) Stop(owner.id);
}

void SdlMixer::SetGain(VoiceId voice, float gain) {
    if (const int slot = SlotOf(voice); slot >= 0) slots_[static_cast<size_t>(slot)].gain.store(gain, std::memory_order_relaxed);
}

void SdlMixer::SetLoop(VoiceId voice, bool loop) {
    if (const int slot = SlotOf(voice); slot >= 0) slots_[static_cast<size_t>(slot)].loop.store(loop, std::memory_order_relaxed);
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    const int slot = SlotOf(voice);
    return slot >= 0 && !owners_[static_cast<size_t>(slot)].stopping && !deviceLost_ && !Finished(slot);
}

double SdlMixer::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0.0;
    const size_t slot = static_cast<size_t>(SlotOf(voice));
    // Id and frame share one atomic, so they cannot come from different voices. Voice 7 at frame
    // 24000 of a 48 kHz clip is stored as 7 << 32 | 24000 and reads as 0.5 seconds.
    const uint64_t place = slots_[slot].place.load(std::memory_order_relaxed);
    if (static_cast<uint32_t>(place >> 32) != voice) return 0.0;  // not picked up yet
    return static_cast<double>(place & 0xFFFFFFFFu) / static_cast<double>(owners_[slot].clip->SampleRate());
}

size_t SdlMixer::PlayingCount() const {
    size_t n = 0;
    for (const Owner& owner : owners_)
        if (owner.id != 0 && IsPlaying(owner.id)) ++n;
    return n;
}

void SdlMixer::Update() {
    if (!deviceLost_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
        // Unplugged: the callback will not run again, so nothing is left to wait for.
        Log::Warn("audio: the audio device was lost; sound is off");
        deviceLost_ = true;
    }
    for (int i = 0; i < kVoices; ++i) {
        Owner& owner = owners_[static_cast<size_t>(i)];
        // Clearing the owner drops its clip reference here on the main thread, so the callback
        // never has to free one.
        if (owner.id != 0 && (deviceLost_ || Finished(i))) owner = Owner{};
    }
}

void SdlMixer::Render(std::span<float> out) {
    const float master = masterGain_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const uint32_t start = slot.startId.load(std::memory_order_acquire);
        // seenStart_ keeps the id after the voice ends, so a finished voice is not started again
        // by the same unchanged startId.
        if (start != seenStart_[i]) {
            seenStart_[i] = start;
            liveId_[i] = start;
            live_[i] = MixVoice{.clip = slot.clip};
        }
        if (liveId_[i] == 0) continue;
        // Checked after the start and before mixing, so a voice started and stopped between two
        // callbacks is taken up and let go without being heard.
        if (slot.stopId.load(std::memory_order_acquire) == liveId_[i]) {
            live_[i].clip = nullptr;
            slot.doneId.store(std::exchange(liveId_[i], 0u), std::memory_order_release);
            continue;
        }
        live_[i].gain = slot.gain.load(std::memory_order_relaxed) * master;
        live_[i].loop = slot.loop.load(std::memory_order_relaxed);
    }

    MixVoices(live_, out, channels_, sampleRate_);

    for (size_t i = 0; i < slots_.size(); ++i) {
        if (liveId_[i] == 0) continue;
        if (live_[i].done) {
            live_[i].clip = nullptr;
            // The clip pointer is cleared before this store, since the main thread may release the
            // clip as soon as it sees the id. The exchange also marks the slot idle.
            slots_[i].doneId.store(std::exchange(liveId_[i], 0u), std::memory_order_release);
        } else {
            const uint64_t frame = static_cast<uint64_t>(live_[i].position) & 0xFFFFFFFFu;
            slots_[i].place.store(static_cast<uint64_t>(liveId_[i]) << 32 | frame, std::memory_order_relaxed);
        }
    }
    // Counts frames, not samples: 1024 floats in two channels add 512.
    framesRendered_.fetch_add(out.size() / static_cast<size_t>(channels_), std::memory_order_release);
}

}  // namespace tp
