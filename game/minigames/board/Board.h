#pragma once
// The Ludo board's two halves: every PopIt of the board's tree, in tree order, sorted by owner.
// The computer takes its bubbles from the front of playerTwoSide and removes them as it pops.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class PopIt;

class Board : public Cloneable<Board> {
public:
    void OnCreated() override;
    std::string_view TypeName() const override { return "Board"; }

    std::vector<Ref<PopIt>> playerOneSide;
    std::vector<Ref<PopIt>> playerTwoSide;
};

}  // namespace tp
