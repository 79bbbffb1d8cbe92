#pragma once
// The maze ball's swipe mover. A quick stroke (more than `offset` pixels between two frames)
// picks one of four directions; a ray along it finds the next wall and the ball rolls to the cell
// in front of it at 17 units a second, holding the shared move lock `canSwipe` while it rolls.
// A direction that leads nowhere from the resting cell is remembered and ignored until the ball
// moves again.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/minigames/board/ValidMove.h"

namespace tp {

class PlayerMovement : public Cloneable<PlayerMovement> {
public:
    // Moving
    void detectDirection(glm::vec3 direction, bool& flag);  // flag: the validMove entry of the direction
    void onReachingDestination();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "PlayerMovement"; }

    static constexpr float kRollSpeed = 17.0f;  // units per second

    ValidMove validMove;
    glm::vec2 perivousPosition{0.0f};  // pointer at the previous frame, screen pixels
    float offset = 15.0f;              // swipe threshold, pixels per frame
    uint32_t blockMask = 0;            // layers of the wall blocks
    Ref<GameObject> PS;                // holder of the arrival effects: child 0 of the ball
};

}  // namespace tp
