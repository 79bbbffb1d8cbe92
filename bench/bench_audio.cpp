// Audio and the platform door: the mixing step of the device callback by number of voices (one
// buffer of 512 stereo frames at 48 kHz is 10.7 ms of sound, the callback's whole budget), a
// steady frame of pooled pops on the silent clock with the heap allocations it makes, and answers
// through the main-thread queue, and the music's voice read whole or through its ring. Allocations
// are counted by bench/CountingAllocator.h.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixVoice.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

using namespace tp;

constexpr int kDeviceRate = 48000;
constexpr size_t kBufferFrames = 512;

std::shared_ptr<AudioClip> Pop(int rate, double seconds) {
    std::vector<int16_t> s(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(12000.0 * std::sin(static_cast<double>(i) * 0.05) * std::exp(-static_cast<double>(i) / 4000.0));
    return std::make_shared<AudioClip>("pop", 1, rate, std::move(s));
}

// Voices at 44.1 kHz, so every sample is interpolated, as the game's clips are.
void BM_MixVoices(benchmark::State& state) {
    const auto clip = Pop(44100, 60.0);
    std::vector<MixVoice> voices(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < voices.size(); ++i)
        voices[i] = {.clip = clip.get(), .position = static_cast<double>(i * 997), .gain = 0.5f, .loop = true};
    std::vector<float> out(kBufferFrames * 2);
    for (auto _ : state) {
        MixVoices(voices, out, 2, kDeviceRate);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kBufferFrames));
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// A fast slide: every frame four bubbles pop through a pool of eight sources, the first free one
// taking the sound, as the sound service does.
void BM_PooledPopFrame(benchmark::State& state) {
    Engine engine;
    engine.Emplace<AudioSystem>();
    const auto clip = Pop(44100, 0.12);
    std::vector<AudioSource*> pool;
    GameObject& music = engine.GetWorld().CreateRoot("Music");
    for (int i = 0; i < 8; ++i) {
        AudioSource& s = music.AddChild("Pop" + std::to_string(i)).AddComponent<AudioSource>();
        s.SetClip(clip);
        pool.push_back(&s);
    }
    Random& random = engine.GetRandom();
    auto frame = [&] {
        for (int pop = 0; pop < 4; ++pop)
            for (AudioSource* s : pool)
                if (!s->IsPlaying()) {
                    s->SetVolume(random.Range(0.95f, 1.0f));
                    s->Play();
                    break;
                }
        engine.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm: vectors at their working size
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(std::max(1LL, frames));
}
BENCHMARK(BM_PooledPopFrame);

// Answers posted and drained, as a burst of platform callbacks arrives.
void BM_QueuePostDrain(benchmark::State& state) {
    MainThreadQueue queue;
    int ran = 0;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < count; ++j) queue.Post([&ran] { ++ran; });
        queue.Drain(0.0);
    }
    const long long before = gAllocations.load();
    for (auto _ : state) {
        for (int j = 0; j < count; ++j) queue.Post([&ran] { ++ran; });
        queue.Drain(0.0);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_task"] = static_cast<double>(gAllocations.load() - before) /
                                        static_cast<double>(std::max<long long>(1, state.iterations() * count));
}
BENCHMARK(BM_QueuePostDrain)->Arg(1)->Arg(64);

// What loading costs the game's thread for the clips the sound service loads at its start, a praise
// voice and the music: the shape at once, the frames on the decoding thread (a clip dropped
// before its turn is never decoded).
std::vector<uint8_t> AssetBytes(const std::string& path) {
    std::ifstream in(std::string(TP_ASSET_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_LoadOggClip(benchmark::State& state, const char* path) {
    const std::vector<uint8_t> bytes = AssetBytes(path);
    if (bytes.empty()) {
        state.SkipWithError("no such asset (build the content first)");
        return;
    }
    for (auto _ : state) {
        std::string error;
        std::shared_ptr<AudioClip> clip = DecodeOggStreamed(bytes, path, error);
        benchmark::DoNotOptimize(clip->FrameCount());
    }
}
BENCHMARK_CAPTURE(BM_LoadOggClip, praise, "Sounds/AppreciationClips/0.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadOggClip, music, "Music/Theme.ogg")->Unit(benchmark::kMillisecond);

// The music's voice mixed one device buffer at a time, read from the whole clip or through its
// ring, with the heap allocations the mixing thread makes (none are allowed; the ring's thread
// allocates as it opens the file for each pass) and the bytes the clip holds for its samples. The ring's thread refills it every few tens of milliseconds: a buffer
// whose frames have not arrived yet waits outside the timing, as real time would pass.
void BM_MixMusic(benchmark::State& state, bool ringed) {
    const std::vector<uint8_t> bytes = AssetBytes("Music/Theme.ogg");
    if (bytes.empty()) {
        state.SkipWithError("no such asset (build the content first)");
        return;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip = ringed ? DecodeOggStreamed(bytes, "Theme", error) : DecodeOgg(bytes, "Theme", error);
    clip->StartDecoding();
    std::vector<MixVoice> voices{{.clip = clip.get(), .gain = 0.45f, .loop = true}};
    std::vector<float> out(kBufferFrames * 2);
    const auto heard = [&] {
        const double position = voices[0].position;
        const uint64_t passes = voices[0].passes;
        MixVoices(voices, out, 2, kDeviceRate);
        return voices[0].position != position || voices[0].passes != passes;
    };
    while (!heard()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const long long before = tThreadAllocations;
    long long buffers = 0;
    for (auto _ : state) {
        if (!heard()) {
            state.PauseTiming();
            while (!heard()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(out.data());
        ++buffers;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kBufferFrames));
    state.counters["allocs_per_buffer"] =
        static_cast<double>(tThreadAllocations - before) / static_cast<double>(std::max(1LL, buffers));
    state.counters["sample_bytes"] = static_cast<double>(clip->SampleBytes());
}
BENCHMARK_CAPTURE(BM_MixMusic, whole, false);
BENCHMARK_CAPTURE(BM_MixMusic, ringed, true);

}  // namespace

BENCHMARK_MAIN();
