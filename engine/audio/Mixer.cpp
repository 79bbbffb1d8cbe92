#include "engine/audio/Mixer.h"

#include <atomic>

namespace tp {

VoiceId Mixer::NewVoiceId() {
    static std::atomic<VoiceId> next{1};
    VoiceId id = next.fetch_add(1, std::memory_order_relaxed);
    while (id == 0) id = next.fetch_add(1, std::memory_order_relaxed);  // after four billion sounds
    return id;
}

}  // namespace tp
