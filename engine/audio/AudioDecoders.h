#pragma once
// Turning sound files into clips. WAV is read by our own parser (PCM of 8, 16, 24 or 32 bits and
// 32 or 64-bit float, plain or extensible headers); OGG Vorbis through stb_vorbis. A broken file
// gives null and a reason in `error`, never a half-read clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tp {

class Assets;
class AudioClip;

// Decoding
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, const std::string& name, std::string& error);
std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, const std::string& name, std::string& error);
// What the game loads: the clip comes back at once with its shape from the headers and is decoded
// while it plays (a sound on the decoding thread, the music through its rings); a file odd in any
// way is decoded whole, with its reasons.
std::shared_ptr<AudioClip> DecodeOggStreamed(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error);
// Picks the decoder by the file's own signature, not by its name.
std::shared_ptr<AudioClip> DecodeAudio(std::span<const uint8_t> bytes, const std::string& name, std::string& error);

// Lets Assets::Load<AudioClip>("Sounds/pop1") find "Sounds/pop1.wav" or "Sounds/pop1.ogg" (Ogg streamed).
void RegisterAudioLoaders(Assets& assets);

}  // namespace tp
