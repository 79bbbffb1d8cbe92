#pragma once
// The ball's record of the directions found blocked at the cell it rests on: a swipe that way is
// not tried again until the ball has moved.

namespace tp {

struct ValidMove {
    bool right = true;
    bool left = true;
    bool up = true;
    bool down = true;

    void reset() { right = left = up = down = true; }
};

}  // namespace tp
