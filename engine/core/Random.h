#pragma once
// The one seedable random source. Integer ranges exclude the upper end, float ranges include both.

#include <cstdint>
#include <random>

namespace tp {

class Random {
public:
    explicit Random(uint64_t seed = 0x7153E1u) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);          // maxExclusive <= min returns min
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.0f, 1.0f); }              // [0, 1]
    bool Chance(float probability) { return Value() < probability; }
    uint64_t Bits() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace tp
