#include "game/core/GlobalValues.h"

#include <algorithm>

#include "engine/store/SavedSettings.h"

namespace tp {

bool GlobalState::IsVibrationOn() const { return SavedSettings::Get().GetInt("IsVibrationOn", 1) == 1; }
void GlobalState::SetIsVibrationOn(bool on) { SavedSettings::Get().SetInt("IsVibrationOn", on ? 1 : 0); }
int GlobalState::endmodelCounter() const { return SavedSettings::Get().GetInt("endmodelCounter", 1); }
void GlobalState::SetEndmodelCounter(int value) { SavedSettings::Get().SetInt("endmodelCounter", value); }
int GlobalState::spwanLimit() const { return SavedSettings::Get().GetInt("spwanlimit", 3); }
void GlobalState::SetSpwanLimit(int value) { SavedSettings::Get().SetInt("spwanlimit", value); }

bool GlobalState::IsAssetCreated(int category) const {
    return std::find(AssetCreated.begin(), AssetCreated.end(), category) != AssetCreated.end();
}

}  // namespace tp
