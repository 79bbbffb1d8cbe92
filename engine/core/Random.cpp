/*
 * Maps raw 64-bit engine output onto integer and float ranges.
 */
#include "engine/core/Random.h"

namespace tp {

int Random::Range(int minInclusive, int maxExclusive) {
    // Also keeps the modulo from dividing by zero; no random number is consumed.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can exceed int. Range(3, 7) has span 4 and yields
    // 3 to 6.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const uint64_t bits = engine_() % ((1u << 24) + 1);
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace tp
