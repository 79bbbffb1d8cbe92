#pragma once
// The cheer of a finished side or level, the same wherever a toy is finished: the fanfare, the
// praise picture, the coins and the two celebration bursts.

#include "engine/object/Ref.h"

namespace tp {

class ParticleSystem;

// Fanfare, praise picture, `coins` coins, then both bursts; the bursts are the scene builder's.
void Cheer(int coins, const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b);
// ":ModelCompleted:<category name>:<model>" for the toy the player chose; a category out of the
// list is reported by its number.
void ReportModelCompleted();

}  // namespace tp
