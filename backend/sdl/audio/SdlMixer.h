#pragma once
// The mixer of the SDL audio device. The device's callback thread mixes; the main thread only
// posts into a fixed table of voice slots, each a small mailbox of atomics: the main thread
// fills a free slot and publishes its voice id, the callback picks it up, mixes it, publishes
// its place and says when it is done. No lock, no allocation and no call into the game happens
// in the callback. A slot is reused only after the callback has let go of it, and the main thread
// keeps the clip alive until then.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/MixVoice.h"
#include "engine/audio/Mixer.h"

namespace tp {

struct SdlMixerOptions {
    int sampleRate = 48000;   // asked for; the device may answer another rate, and voices are resampled
    int bufferFrames = 512;   // frames a callback, about 11 ms at 48 kHz
};

class SdlMixer : public Mixer {
public:
    // Opens the default device, or answers null with a log line when there is none.
    static std::unique_ptr<SdlMixer> Open(SdlMixerOptions options = {});
    // The device's mixer when there is a device, the silent clock otherwise.
    static std::unique_ptr<Mixer> OpenOrSilent(SdlMixerOptions options = {});
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    // Voices
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override;
    void SetGain(VoiceId voice, float gain) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetMasterGain(float gain) override { masterGain_.store(gain, std::memory_order_relaxed); }

    // State
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    size_t PlayingCount() const override;

    // Frame loop
    void Update() override;

    // Device
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int BufferFrames() const { return bufferFrames_; }
    uint64_t FramesRendered() const { return framesRendered_.load(std::memory_order_acquire); }

    // The callback's work, on the callback thread only
    void Render(std::span<float> out);

    static constexpr int kVoices = 64;

private:
    SdlMixer() = default;

    struct Slot {                                   // shared by both threads
        std::atomic<uint32_t> startId{0};           // main: voice to start (release, after clip)
        const AudioClip* clip = nullptr;            // main: written while the slot is free
        std::atomic<float> gain{1.0f};
        std::atomic<bool> loop{false};
        std::atomic<uint32_t> stopId{0};            // main: voice to stop
        std::atomic<uint32_t> doneId{0};            // callback: voice that has let go of the slot
        std::atomic<uint64_t> place{0};             // callback: voice id << 32 | frame
    };
    struct Owner {                                  // main thread only
        VoiceId id = 0;                             // 0: the slot is free
        std::shared_ptr<const AudioClip> clip;
        bool stopping = false;
    };

    int SlotOf(VoiceId voice) const;  // -1 when the voice is not in a slot
    bool Finished(int slot) const;

    uint32_t device_ = 0;
    int sampleRate_ = 48000;
    int channels_ = 2;
    int bufferFrames_ = 512;
    std::array<Slot, kVoices> slots_;
    std::array<Owner, kVoices> owners_;
    std::array<MixVoice, kVoices> live_{};           // callback only
    std::array<uint32_t, kVoices> liveId_{};         // callback only: voice mixed in each slot
    std::array<uint32_t, kVoices> seenStart_{};      // callback only: last start id taken
    std::atomic<float> masterGain_{1.0f};
    std::atomic<uint64_t> framesRendered_{0};
    bool deviceLost_ = false;
};

}  // namespace tp
