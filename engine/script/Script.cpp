/*
 * Turns script text into commands sorted by time, or stops at the first bad line with its number
 * and a reason. ParseScript cuts the text into lines and words, looks the op up in kOps, and
 * checks the word count before reading any argument, then the values.
 */
#include "engine/script/Script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <cctype>
#include <cstdlib>
#endif
#include <sstream>

namespace tp {
namespace {

// Runs of whitespace count as one gap, so a carriage return before the newline vanishes and no
// argument can contain a space.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be a finite number: "1.5" passes, "1.5s" fails because parsing stops before
// the end. out may be changed even on failure.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
#ifdef __EMSCRIPTEN__
    // This emscripten's C++ library has no from_chars for doubles; strtod with from_chars's
    // refusals (leading space or '+', a partial number) reads the same numbers. "nan" and "inf"
    // are neither a moment nor a pixel.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    char* stop = nullptr;
    out = std::strtod(begin, &stop);
    return stop == end && std::isfinite(out);
#else
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // from_chars reads "nan" and "inf" too: neither is a moment nor a pixel.
    return ec == std::errc() && ptr == end && std::isfinite(out);
#endif
}

struct OpName {
    std::string_view name;
    ScriptOp op;
    int args;  // words after the op name
};

// A new op needs a row here as well as its enum value. The argument count decides how ParseScript
// reads the words: two are coordinates, one is kept as text.
constexpr std::array kOps = {
    OpName{"down", ScriptOp::Down, 2},        OpName{"move", ScriptOp::Move, 2},
    OpName{"up", ScriptOp::Up, 0},            OpName{"tap", ScriptOp::Tap, 2},
    OpName{"key", ScriptOp::Key, 1},          OpName{"tap-object", ScriptOp::TapObject, 1},
    OpName{"slide-objects", ScriptOp::SlideObjects, 1}, OpName{"swipe", ScriptOp::Swipe, 1},
    OpName{"dump", ScriptOp::Dump, 1},        OpName{"screenshot", ScriptOp::Screenshot, 1},
    OpName{"quit", ScriptOp::Quit, 0},
};

}  // namespace

bool IsScriptKey(std::string_view name) {
    constexpr std::array kKeys = {"escape", "space", "left", "right", "up", "down", "enter", "backspace"};
    return std::find(kKeys.begin(), kKeys.end(), name) != kKeys.end();
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    size_t at = 0;
    // The <= lets an empty text, or the empty piece after a final newline, pass once; the break on
    // end == text.size() then ends the loop.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = SplitWords(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Returns a copy of result, so commands from earlier lines stay in it, still in text
        // order; callers must look at error before using them.
        auto fail = [&](std::string reason) {
            result.error = ScriptError{lineNumber, std::move(reason)};
            return result;
        };
        ScriptCommand cmd;
        cmd.line = lineNumber;
        if (!ParseNumber(words[0], cmd.time) || cmd.time < 0) return fail("expected a time in seconds, got \"" + words[0] + "\"");
        if (words.size() < 2) return fail("missing command after the time");
        auto op = std::find_if(kOps.begin(), kOps.end(), [&](const OpName& o) { return o.name == words[1]; });
        if (op == kOps.end()) return fail("unknown command \"" + words[1] + "\"");
        cmd.op = op->op;
        // The time and the op name are not arguments: "0.5 down 540 1200" has 4 words, so given is
        // 2.
        const int given = static_cast<int>(words.size()) - 2;
        if (given != op->args)
            return fail("\"" + words[1] + "\" takes " + std::to_string(op->args) + " argument(s), got " +
                        std::to_string(given));
        if (op->args == 2) {
            double x = 0, y = 0;
            if (!ParseNumber(words[2], x) || !ParseNumber(words[3], y)) return fail("expected two pixel coordinates");
            if (x < 0 || y < 0 || x > 1080 || y > 1920) return fail("coordinates outside the 1080 x 1920 screen");
            cmd.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (op->args == 1) {
            cmd.argument = words[2];
        }
        if (cmd.op == ScriptOp::Key && !IsScriptKey(cmd.argument)) return fail("unknown key \"" + cmd.argument + "\"");
        if (cmd.op == ScriptOp::Swipe && cmd.argument != "up" && cmd.argument != "down" && cmd.argument != "left" &&
            cmd.argument != "right")
            return fail("swipe takes up, down, left or right");
        result.commands.push_back(std::move(cmd));
        if (end == text.size()) break;
    }
    // Lines may stand in any order in the text. Equal times keep their text order, so a down and
    // an up at the same moment are not swapped.
    std::stable_sort(result.commands.begin(), result.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return result;
}

}  // namespace tp
