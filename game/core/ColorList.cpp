/*
 * Turns a JSON object into ColorList fields and back. Read runs one small reader per key on a copy
 * of the component, and the copy's values reach the component only once every reader has
 * succeeded. A missing key keeps the current value, while a malformed one refuses the whole object
 * with a message naming the key. Write produces a form that Read accepts.
 */
#include "game/core/ColorList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFlag.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// Indexed by the GameMode value, so the order must follow the enum: "Glow" at index 5 is mode 5.
constexpr const char* kModeNames[kGameModeCount] = {"All", "ColorOnly", "Nothing", "ColorsAndStickers",
                                                     "SimpleDimple", "Glow"};

bool ReadAxis(const nlohmann::json& fields, const char* key, std::string& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const auto& v = fields[key];
    // The type test comes first because get<std::string>() throws on anything but a string.
    if (!v.is_string() || !ColorList::IsAxisName(v.get<std::string>())) {
        error = std::string("ColorList.") + key + " must be \"x\", \"y\" or \"z\", not " + v.dump();
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadFlag(const nlohmann::json& fields, const char* key, bool& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const auto& v = fields[key];
    const std::optional<bool> flag = JsonFlag(v);
    if (!flag) {
        error = std::string("ColorList.") + key + " must be true or false (or 1 or 0), not " + v.dump();
        return false;
    }
    out = *flag;
    return true;
}

bool ReadMode(const nlohmann::json& fields, GameMode& out, std::string& error) {
    if (!fields.contains("gameMode")) return true;
    const auto& v = fields["gameMode"];
    if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        // The range is checked on the wide integer, before the cast, so a large number cannot
        // shrink into a valid mode. A fraction such as 2.0 is not an integer to the parser and is
        // refused.
        if (n >= 0 && n < kGameModeCount) {
            out = static_cast<GameMode>(n);
            return true;
        }
    } else if (v.is_string()) {
        const auto name = v.get<std::string>();
        for (int i = 0; i < kGameModeCount; ++i)
            if (name == kModeNames[i]) {
                out = static_cast<GameMode>(i);
                return true;
            }
    }
    error = "ColorList.gameMode must be 0 to 5 or a mode name, not " + v.dump();
    return false;
}

bool ReadColors(const nlohmann::json& fields, std::vector<glm::vec4>& out, std::string& error) {
    if (!fields.contains("colors")) return true;
    const auto& list = fields["colors"];
    if (!list.is_array()) {
        error = "ColorList.colors must be a list of [r, g, b] or [r, g, b, a], not " + list.dump();
        return false;
    }
    // Gathered aside, so a bad entry halfway leaves out as it was. An empty list is valid and
    // clears the colours.
    std::vector<glm::vec4> colors;
    bool clamped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        const bool shaped = c.is_array() && (c.size() == 3 || c.size() == 4) &&
                            std::all_of(c.begin(), c.end(), [](const nlohmann::json& x) { return x.is_number(); });
        if (!shaped) {
            error = "ColorList.colors[" + std::to_string(i) + "] must be [r, g, b] or [r, g, b, a], not " + c.dump();
            return false;
        }
        // Starts at 1 so that a three-channel colour is opaque: [1.5, 0.2, 0] becomes (1, 0.2, 0,
        // 1), with one warning for the whole list however many channels were clamped.
        glm::vec4 rgba(1.0f);
        for (size_t k = 0; k < c.size(); ++k) {
            const float x = c[k].get<float>();
            rgba[static_cast<int>(k)] = std::clamp(x, 0.0f, 1.0f);
            clamped = clamped || x < 0.0f || x > 1.0f;
        }
        colors.push_back(rgba);
    }
    // Colours are 0..1; an out-of-range channel is kept at the nearest end rather than refused.
    if (clamped) Log::Warn("ColorList.colors: channels outside 0..1 were clamped");
    out = std::move(colors);
    return true;
}

}  // namespace

bool ColorList::IsAxisName(const std::string& name) { return name == "x" || name == "y" || name == "z"; }

bool ColorList::Read(const nlohmann::json& fields, std::string& error) {
    if (!fields.is_object()) {
        error = "ColorList fields must be an object, not " + fields.dump();
        return false;
    }
    ColorList read = *this;
    // The chain stops at the first failure, so error describes the first bad key in this order,
    // not in the order of the file.
    const bool ok = ReadAxis(fields, "angle", read.angle, error) && ReadAxis(fields, "PosAngle", read.PosAngle, error) &&
                    ReadMode(fields, read.gameMode, error) &&
                    ReadFlag(fields, "isSimpleDimpleSound", read.isSimpleDimpleSound, error) &&
                    ReadFlag(fields, "IsRingAttached", read.IsRingAttached, error) &&
                    ReadColors(fields, read.colors, error);
    if (!ok) return false;
    // Only the fields read from JSON are copied back, not the whole component. A new field needs a
    // line here as well as its reader above and its entry in Write, or its value is dropped
    // without a message.
    angle = read.angle;
    PosAngle = read.PosAngle;
    gameMode = read.gameMode;
    isSimpleDimpleSound = read.isSimpleDimpleSound;
    IsRingAttached = read.IsRingAttached;
    colors = std::move(read.colors);
    return true;
}

nlohmann::json ColorList::Write() const {
    nlohmann::json colorsJson = nlohmann::json::array();
    for (const glm::vec4& c : colors) colorsJson.push_back({c.r, c.g, c.b, c.a});
    // The mode goes out as its number, which ReadMode takes as readily as a name, and colours
    // always carry four channels, even those read with three.
    return {{"angle", angle},
            {"gameMode", static_cast<int>(gameMode)},
            {"isSimpleDimpleSound", isSimpleDimpleSound},
            {"IsRingAttached", IsRingAttached},
            {"PosAngle", PosAngle},
            {"colors", colorsJson}};
}

}  // namespace tp
