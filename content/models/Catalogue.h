#pragma once
// The catalogue of toys: every model of the nine categories, with the puzzle lists whose content
// limits the toys are laid out to meet. The single source of the models, their gallery pictures
// and the catalogue file the tests read.

#include <array>
#include <string>
#include <vector>

#include "content/models/ToyDef.h"

namespace tp::content {

inline constexpr std::array<int, 9> kModelCounts = {8, 19, 9, 12, 14, 12, 10, 16, 5};
inline constexpr std::array<const char*, 9> kCategoryNames = {
    "Santa", "Characters", "Gifts", "Ornaments", "Stockings", "Others", "Xmas Glow", "Simple Dimple", "Artistic"};
inline constexpr int kFirstPackedCategory = 6;   // 6, 7 and 8 ship in packed files "prefabs" + c

// The puzzles' boards, "c/m".
extern const std::vector<std::string> kWordPuzzleModels;
extern const std::vector<std::string> kCountPuzzleModels;
extern const std::vector<std::string> kMatchPuzzleModels;

// Content limits the layouts meet.
inline constexpr int kLongestWord = 9;           // the word list's longest word
inline constexpr int kCountMin = 16, kCountMax = 40;
inline constexpr int kMatchMax = 64;             // two bubbles for each of the 32 stickers

const std::vector<ToyDef>& Catalogue();          // by category, then model number

}  // namespace tp::content
