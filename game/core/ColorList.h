#pragma once
// The colour list every toy template carries on its root: the axis of its completion turn, its
// decoration mode and the default colour of each bubble group. The defaults are the ones a colour
// list gets when code adds it to a model that has none.

#include <string>
#include <string_view>
#include <vector>
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/object/Component.h"
#include "game/core/GameMode.h"

namespace tp {

class ColorList : public Cloneable<ColorList> {
public:
    // Data: reads the fields a template declares; absent fields keep their defaults. Returns
    // false and says why in `error` for a malformed or impossible value.
    bool Read(const nlohmann::json& fields, std::string& error);
    nlohmann::json Write() const;

    // Helpers
    static bool IsAxisName(const std::string& name);  // "x", "y" or "z"
    std::string_view TypeName() const override { return "ColorList"; }

    std::string angle = "z";                 // local axis of the completion turn
    GameMode gameMode = GameMode::All;       // decoration controls offered
    bool isSimpleDimpleSound = false;        // bubbles use the soft pop
    bool IsRingAttached = true;              // each bubble's first child is a ring coloured with it
    std::string PosAngle = "z";              // carried with the model, read by nothing
    std::vector<glm::vec4> colors;           // default colour of each bubble group, RGBA 0..1
};

}  // namespace tp
