#pragma once
// One category's model list: the model number shown at each list position.

#include <vector>

namespace tp {

struct ModelsTrack {
    std::vector<int> TotalModels;  // by list position
};

}  // namespace tp
