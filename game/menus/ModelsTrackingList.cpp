/*
 * Turns a category and a list position into a model number, falling back to the position itself so
 * that a gap in the table still yields a number.
 */
#include "game/menus/ModelsTrackingList.h"

#include <string>

#include "engine/core/Log.h"

namespace tp {

void ModelsTrackingList::OnCreated() { instance = Ref<ModelsTrackingList>(this); }

int ModelsTrackingList::ModelAt(int category, int position) const {
    if (category >= 0 && static_cast<size_t>(category) < TotalCategories.size()) {
        const std::vector<int>& models = TotalCategories[static_cast<size_t>(category)].TotalModels;
        if (position >= 0 && static_cast<size_t>(position) < models.size()) return models[static_cast<size_t>(position)];
    }
    // The key holds only the category, so one warning stands for all its bad positions.
    if (Log::FirstTime("ModelsTrackingList.missing." + std::to_string(category)))
        Log::Warn("model list of category ", category, " has no entry for position ", position, "; showing model ",
                  position);
    return position;
}

}  // namespace tp
