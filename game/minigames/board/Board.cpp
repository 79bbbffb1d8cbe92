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

void Board::RemapRefs(const CloneMap& map) {
    for (Ref<PopIt>& b : playerOneSide) b = map.Remap(b);
    for (Ref<PopIt>& b : playerTwoSide) b = map.Remap(b);
}

}  // namespace tp
