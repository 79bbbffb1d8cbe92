#include "game/minigames/puzzle/WordList.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// Why a piece cannot be a level, or null when it can.
const char* Unusable(std::string_view piece, size_t maxLength) {
    if (piece.empty()) return "is empty";
    if (piece.size() > maxLength) return "is longer than the letter row";
    for (const char c : piece) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u >= 0x7F) return "holds a character no bubble can show";
    }
    return nullptr;
}

// Shows a refused piece in the log without letting control bytes or a huge piece through.
std::string Printable(std::string_view piece) {
    constexpr size_t kShown = 24;
    std::string out;
    for (const char c : piece.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < ' ' || u >= 0x7F) ? '?' : c;
    }
    if (piece.size() > kShown) out += "...";
    return out;
}

}  // namespace

WordList WordList::Parse(std::string_view text, std::string_view source, size_t maxLength) {
    WordList list;
    size_t refused = 0;
    size_t at = 0;
    for (int index = 0;; ++index) {
        const size_t comma = text.find(',', at);
        const std::string_view piece = text.substr(at, comma == std::string_view::npos ? text.npos : comma - at);
        if (const char* why = Unusable(piece, maxLength)) {
            // A random-byte file has thousands of pieces: the first few are enough to see why.
            if (++refused <= 3) Log::Warn("words: ", source, ": piece ", index, " \"", Printable(piece), "\" ", why);
        } else {
            list.words.emplace_back(piece);
        }
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    if (refused > 3) Log::Warn("words: ", source, ": ", refused, " pieces left out in all");
    if (list.words.empty()) {
        Log::Error("words: ", source, " has no usable word; playing \"", kFallbackWord, "\"");
        list.words.emplace_back(kFallbackWord);
    }
    return list;
}

WordList WordList::Read(size_t maxLength) {
    if (const auto text = Assets::Get().ReadText(kFile)) return Parse(*text, kFile, maxLength);
    Log::Error("words: the word list ", kFile, " is missing; playing \"", kFallbackWord, "\"");
    return WordList{{std::string(kFallbackWord)}};
}

const std::string& WordList::Pick(Random& random) const {
    return words[static_cast<size_t>(random.Range(0, static_cast<int>(words.size())))];
}

}  // namespace tp
