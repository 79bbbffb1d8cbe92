#pragma once
// The in-app review flow of the rating panels: request a review flow, then launch it; an error
// at either step opens this game's rating link instead. Run it as a sequence of the panel's
// controller: `StartSequence("nativeRating", nativeRating())`.

#include "engine/time/Sequence.h"

namespace tp {

Sequence nativeRating();

}  // namespace tp
