#pragma once
// The endless run's bubble: it behaves as quick play's bubble does and reports to EndLessGame.

#include "game/popping/EndLessGame.h"
#include "game/popping/RunPop.h"

namespace tp {

class EndLessPop final : public RunPop<EndLessPop, EndLessGame> {};

}  // namespace tp
