#pragma once
// Timed input scripts: one command a line, '#' starts a comment, times in seconds of game time,
// coordinates in reference pixels (1080 x 1920, origin top left).
//
//   0.5 down 540 1200 | 0.6 move 600 1200 | 0.7 up | 1.0 tap 540 960 | 1.2 key escape
//   1.5 tap-object Canvas/PlayBtn | 2.0 slide-objects */*/*:Pop | 2.5 swipe up
//   3.0 dump tree.json | 4.0 screenshot shot.png | 9.0 quit

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

enum class ScriptOp { Down, Move, Up, Tap, Key, TapObject, SlideObjects, Swipe, Dump, Screenshot, Quit };

struct ScriptCommand {
    double time = 0.0;
    ScriptOp op = ScriptOp::Quit;
    glm::vec2 point{0.0f};   // reference pixels, top-left origin
    std::string argument;    // key name, object pattern, swipe direction or file name
    int line = 0;
};

struct ScriptError {
    int line = 0;
    std::string reason;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;  // in time order (stable for equal times)
    std::optional<ScriptError> error;     // the first malformed line, if any
};

ParsedScript ParseScript(std::string_view text);

// Key names a script may press: escape, space, left, right, up, down, enter, backspace.
bool IsScriptKey(std::string_view name);

}  // namespace tp
