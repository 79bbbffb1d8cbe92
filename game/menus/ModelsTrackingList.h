#pragma once
// The gallery's table from a cell's list position to the model number it shows, per category.
// Scene data, set by the gallery's builder.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/menus/ModelsTrack.h"

namespace tp {

class ModelsTrackingList : public Cloneable<ModelsTrackingList> {
public:
    // Lookup: the model at a position, or the position itself when the table has no such entry
    int ModelAt(int category, int position) const;

    // Hooks
    void OnCreated() override;

    static inline Ref<ModelsTrackingList> instance;
    std::vector<ModelsTrack> TotalCategories;  // by category number
};

}  // namespace tp
