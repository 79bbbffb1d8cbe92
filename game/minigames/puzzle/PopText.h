#pragma once
// The draw that hands a letter or a number to each bubble of the word and count puzzles: an index
// uniform in [0, count - 1), so the list's last entry is handed out only when it is the only one
// left, taken out of the list and returned. A bubble asking after the list ran dry (a content
// fault: more bubbles than entries) gets the fallback.

#include <vector>

#include "engine/core/Random.h"

namespace tp {

template <class T>
T PopText(std::vector<T>& list, Random& random, T fallback) {
    if (list.empty()) return fallback;
    const int index = random.Range(0, static_cast<int>(list.size()) - 1);  // an empty range gives 0
    const T taken = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return taken;
}

}  // namespace tp
