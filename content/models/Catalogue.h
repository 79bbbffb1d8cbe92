#pragma once
// The catalogue of toys: every model of the nine categories, with the puzzle lists whose content
// limits the toys are laid out to meet. The single source of the models, their gallery pictures
// and the catalogue file the tests read.

#include <array>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "content/models/ToyDef.h"

namespace tp::content {

using catalogue::kCategoryNames;
using catalogue::kCountPuzzleModels;
using catalogue::kMatchPuzzleModels;
using catalogue::kModelCounts;
using catalogue::kWordPuzzleModels;
inline constexpr int kFirstPackedCategory = catalogue::kPackedCategories.front();  // and every one after it

// Content limits the layouts meet.
inline constexpr int kLongestWord = static_cast<int>(catalogue::kWordSlots);  // the word list's longest word
inline constexpr int kCountMin = 16, kCountMax = 40;
inline constexpr int kMatchMax = 64;             // two bubbles for each of the 32 stickers

const std::vector<ToyDef>& Catalogue();          // by category, then model number

}  // namespace tp::content
