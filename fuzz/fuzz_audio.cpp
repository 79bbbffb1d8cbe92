// Sounds: any bytes through the decoder the loader picks by signature (WAV by our own parser,
// Ogg Vorbis by stb_vorbis). A clip it accepts holds whole frames of a sane shape.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoders.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto clip = tp::DecodeAudio({data, size}, "Sounds/fuzz", error);
    if (!clip) {
        tp::fuzz::Require(!error.empty(), "a refused sound without a reason");
        return 0;
    }
    tp::fuzz::Require(clip->Channels() >= 1 && clip->Channels() <= 8, "a clip of impossible channels");
    tp::fuzz::Require(clip->SampleRate() >= 1, "a clip of impossible rate");
    const size_t samples = clip->Format() == tp::SampleFormat::Int16 ? clip->Int16Samples().size()
                                                                      : clip->FloatSamples().size();
    tp::fuzz::Require(samples == clip->FrameCount() * static_cast<size_t>(clip->Channels()),
                      "samples that are not whole frames");
    if (clip->FrameCount() > 0) (void)clip->Sample(clip->FrameCount() - 1, clip->Channels() - 1);
    return 0;
}
