#pragma once
// The catalogue's fixed facts, named once for the game, the asset generators and the tests: the
// categories with their model counts, which categories ship in packed files and which opens the
// glow game, the boards of the three puzzles, and the word puzzle's word rules. Header only, with
// no dependency, so that both the game and the content tools can read it.

#include <array>
#include <cstddef>
#include <string_view>

namespace tp::catalogue {

// Categories, by category number
inline constexpr std::array<std::string_view, 9> kCategoryNames = {
    "Santa", "Characters", "Gifts", "Ornaments", "Stockings", "Others", "Xmas Glow", "Simple Dimple", "Artistic"};
inline constexpr std::array<int, 9> kModelCounts = {8, 19, 9, 12, 14, 12, 10, 16, 5};
inline constexpr std::array<int, 3> kPackedCategories = {6, 7, 8};  // in the packed files "prefabs" + c
inline constexpr int kGlowCategory = 6;                             // its toys open the glow game

inline constexpr int TotalModels() {
    int n = 0;
    for (int c : kModelCounts) n += c;
    return n;
}

// The puzzles' boards, "c/m"
inline constexpr std::array<std::string_view, 34> kWordPuzzleModels = {
    "0/0",  "0/1",  "0/7",  "0/4",  "0/5", "0/6", "1/12", "1/1",  "1/15", "1/2",  "1/4",  "1/9",
    "1/13", "1/10", "1/16", "1/6",  "2/1", "2/3", "2/6",  "2/8",  "2/7",  "2/2",  "2/4",  "3/4",
    "3/7",  "3/2",  "3/1",  "3/11", "3/9", "3/10", "4/12", "4/10", "4/4", "4/13"};
inline constexpr std::array<std::string_view, 15> kCountPuzzleModels = {
    "0/3", "1/2", "1/11", "1/7", "1/3", "2/0", "3/5", "3/0", "3/6", "3/8", "3/3", "4/1", "4/4", "4/7", "4/9"};
inline constexpr std::array<std::string_view, 17> kMatchPuzzleModels = {
    "0/7", "0/4", "1/9", "1/1", "1/15", "1/5", "1/12", "1/13", "1/17", "2/0", "2/3", "2/6", "3/4", "3/6", "4/5", "4/7", "4/12"};

// The word puzzle's words
inline constexpr std::string_view kWordFile = "Text/Words.txt";
inline constexpr size_t kWordSlots = 9;                   // letter slots in the puzzle's row: the longest word
inline constexpr std::string_view kFallbackWord = "gift"; // when the list holds no usable word

}  // namespace tp::catalogue
