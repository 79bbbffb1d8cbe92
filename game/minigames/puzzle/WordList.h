#pragma once
// The word puzzle's words: the text resource "Text/Words", split at every comma with no trimming.
//
// A piece the puzzle could not finish is dropped with a log line: an empty one (a doubled or final
// comma), one longer than the letter-slot row, or one holding a character no bubble label can show
// (a blank, a control character, a byte of a multi-byte letter). A list left with no word falls
// back to kFallbackWord, so the scene always has a level to play.

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "engine/core/Random.h"

namespace tp {

struct WordList {
    static constexpr std::string_view kFile = catalogue::kWordFile;
    static constexpr size_t kSlots = catalogue::kWordSlots;  // letter slots in the puzzle's row
    static constexpr std::string_view kFallbackWord = catalogue::kFallbackWord;

    // `maxLength` is the longest word kept: the slot row, or fewer when the toys have fewer bubbles.
    static WordList Parse(std::string_view text, std::string_view source, size_t maxLength = kSlots);
    static WordList Read(size_t maxLength = kSlots);  // from the current engine's asset folder

    // A word at a uniformly random index of the list.
    const std::string& Pick(Random& random) const;

    std::vector<std::string> words;  // never empty after Parse or Read
};

}  // namespace tp
