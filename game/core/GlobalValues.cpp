/*
 * Passes the saved properties of the shared record straight to their keys. The record keeps no
 * copy of them, so resetting it does not reset these values.
 */
#include "game/core/SavedKeys.h"
#include "game/core/GlobalValues.h"

#include <algorithm>

#include "engine/store/SavedSettings.h"

namespace tp {

// Only a stored 1 counts as on; any other number reads as off.
bool GlobalState::IsVibrationOn() const { return keys::IsVibrationOn.Get() == 1; }
void GlobalState::SetIsVibrationOn(bool on) { keys::IsVibrationOn.Set(on ? 1 : 0); }
int GlobalState::endmodelCounter() const { return keys::endmodelCounter.Get(); }
void GlobalState::SetEndmodelCounter(int value) { keys::endmodelCounter.Set(value); }
int GlobalState::spwanLimit() const { return keys::spwanlimit.Get(); }
void GlobalState::SetSpwanLimit(int value) { keys::spwanlimit.Set(value); }

bool GlobalState::IsAssetCreated(int category) const {
    return std::find(AssetCreated.begin(), AssetCreated.end(), category) != AssetCreated.end();
}

}  // namespace tp
