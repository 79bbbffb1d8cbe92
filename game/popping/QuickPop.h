#pragma once
// Quick play's bubble: it reports to QuickPlay.

#include "game/popping/QuickPlay.h"
#include "game/popping/RunPop.h"

namespace tp {

class QuickPop final : public RunPop<QuickPop, QuickPlay> {};

}  // namespace tp
