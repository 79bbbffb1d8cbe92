/*
 * Sorts the bubbles below the board into two lists; a bubble not marked Player2 goes to player
 * one's side.
 */
#include "game/minigames/board/Board.h"

#include "engine/object/GameObject.h"
#include "game/minigames/board/PopIt.h"

namespace tp {

void Board::OnCreated() {
    playerOneSide.clear();
    playerTwoSide.clear();
    for (PopIt* bubble : Owner().FindAllInChildren<PopIt>(true))
        (bubble->player == Player::Player2 ? playerTwoSide : playerOneSide).emplace_back(*bubble);
}

}  // namespace tp
