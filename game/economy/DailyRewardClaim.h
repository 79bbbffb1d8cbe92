#pragma once
// The claim control of one day of the daily reward, carrying that day's coins.

#include "engine/object/Component.h"

namespace tp {

class DailyRewardClaim : public Cloneable<DailyRewardClaim> {
public:
    int amount = 10;  // coins paid for this day
};

}  // namespace tp
