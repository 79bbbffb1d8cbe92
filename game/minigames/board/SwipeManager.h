#pragma once
// A simpler swipe mover for any scene object: a stroke of more than 25 pixels between two frames
// rolls it to the cell in front of the next wall at 12 units a second. It keeps its own move lock
// and no record of blocked directions, so a roll of no length is still a roll. Its arrival
// effects are the children of its child 2.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace tp {

class SwipeManager : public Cloneable<SwipeManager> {
public:
    // Moving
    void detectDirection(glm::vec3 direction);
    void onReachingDestination();

    // Hooks
    void OnUpdate() override;
    std::string_view TypeName() const override { return "SwipeManager"; }

    static constexpr float kRollSpeed = 12.0f;  // units per second

    glm::vec2 perivousPosition{0.0f};
    float offset = 25.0f;     // swipe threshold, pixels per frame
    uint32_t blockMask = 0;   // layers of the wall blocks
    bool canSwipe = true;     // its own move lock
};

}  // namespace tp
