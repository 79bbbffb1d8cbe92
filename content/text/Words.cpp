// The word list "Text/Words" of the word puzzle: lower-case Christmas words joined by commas, with
// no spaces and no final newline, since the puzzle splits at every comma without trimming. No word
// is longer than the puzzle's letter-slot row (catalogue::kWordSlots) or than the smallest word-puzzle toy.

#include <string>
#include <string_view>

#include "content/Generator.h"
#include "engine/core/Log.h"
#include "catalogue/Catalogue.h"

namespace tp::content {
namespace {

constexpr std::string_view kWords[] = {
    "santa",    "snow",     "snowman",  "sleigh",   "reindeer", "elf",      "gift",     "present",
    "tree",     "star",     "bell",     "candy",    "cane",     "cookie",   "cocoa",    "holly",
    "wreath",   "stocking", "mitten",   "scarf",    "angel",    "carol",    "noel",     "jolly",
    "merry",    "joy",      "peace",    "tinsel",   "bauble",   "ribbon",   "bow",      "candle",
    "lantern",  "frost",    "icicle",   "winter",   "chimney",  "sack",     "toys",     "north",
    "pole",     "igloo",    "penguin",  "polar",    "pine",     "glitter",  "sparkle",  "twinkle",
    "jingle",   "sled",     "skate",    "mistletoe", "ginger",  "fudge",    "pudding",  "feast",
    "cheer",    "wish",     "magic",    "snowflake", "blizzard", "cozy",    "fireside", "slippers",
    "december", "festive",  "family",   "hug",      "rudolph",  "comet",    "cupid",    "dasher",
    "dancer",   "prancer",  "vixen",    "yule",     "advent",   "garland",  "ornament", "cinnamon",
    "cider",    "cranberry", "marzipan", "toffee",  "caramel",  "treat",    "wonder",   "velvet",
    "gold",     "silver",   "lights",   "frosty",   "evergreen", "nutmeg",  "chestnut", "flurry",
};

bool ValidWord(std::string_view word) {
    if (word.empty() || word.size() > catalogue::kWordSlots) return false;
    for (const char c : word) {
        if (c < 'a' || c > 'z') return false;
    }
    return true;
}

bool WriteWords(const Context& ctx) {
    std::string text;
    for (const std::string_view word : kWords) {
        if (!ValidWord(word)) {
            Log::Error("words: \"", word, "\" does not fit the letter row");
            return false;
        }
        if (!text.empty()) text += ',';
        text += word;
    }
    if (!WriteIfChanged(ctx.out / "Text" / "Words.txt", text)) {
        Log::Error("words: cannot write Text/Words.txt");
        return false;
    }
    return true;
}

const Register reg{"words", WriteWords};

}  // namespace
}  // namespace tp::content
