/*
 * Teaches the component registry to build the step game's components from the JSON fields of its
 * templates. Each factory first checks that it got an object, builds the component with its
 * defaults, then overwrites only the fields that are present. On bad input it puts a message in
 * the error string and returns null, so a half-configured component never leaves here.
 */
#include "game/minigames/board/StepComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "game/minigames/board/LineRenderAnim.h"
#include "game/minigames/board/collision.h"
#include "game/minigames/board/popIt.h"

namespace tp {
namespace {

using Json = nlohmann::json;

// Has to run before the key lookups in the factories, which expect an object. An empty object
// passes and leaves the defaults in place.
bool Fields(const Json& fields, const char* type, std::string& error) {
    if (fields.is_object()) return true;
    error = std::string(type) + " takes an object of fields, not " + fields.dump();
    return false;
}

// A missing key counts as success and leaves the output alone, so the caller's default stands.
// Zero is accepted, -0.5 is refused.
bool Number(const Json& f, const char* key, float& out, std::string& error) {
    if (!f.contains(key)) return true;
    if (!f[key].is_number() || f[key].get<double>() < 0.0) {
        error = std::string(key) + " must be a number of at least 0, not " + f[key].dump();
        return false;
    }
    out = f[key].get<float>();
    return true;
}

// All four entries are checked before the first is written, so a refused colour leaves the output
// as it was. An absent key also leaves it.
bool Colour(const Json& f, const char* key, glm::vec4& out, std::string& error) {
    if (!f.contains(key)) return true;
    const Json& c = f[key];
    if (!c.is_array() || c.size() != 4 || !std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number(); })) {
        error = std::string(key) + " must be four numbers, not " + c.dump();
        return false;
    }
    for (int i = 0; i < 4; ++i) out[i] = c[static_cast<size_t>(i)].get<float>();
    return true;
}

}  // namespace

void RegisterStepComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register("popIt", [](const Json& f, GameObject&, std::string& error) -> std::unique_ptr<Component> {
        if (!Fields(f, "popIt", error)) return nullptr;
        auto bubble = std::make_unique<popIt>();
        if (f.contains("numberOfTapsRequired")) {
            // The integer test is needed beside the comparisons, because a JSON 3.0 compares equal
            // to 3 and would otherwise pass.
            const Json& taps = f["numberOfTapsRequired"];
            // A 4-tap bubble would count down from 4 with nothing defined to sink it; none is made.
            const bool known = taps.is_number_integer() &&
                               (taps == popIt::kTouch || taps == popIt::kTapCount || taps == popIt::kSqueeze);
            if (!known) {
                error = "numberOfTapsRequired must be 1, 3 or 70, not " + taps.dump();
                return nullptr;
            }
            bubble->numberOfTapsRequired = taps.get<int>();
        }
        return bubble;
    });
    registry.Register("collision", [](const Json& f, GameObject&, std::string& error) -> std::unique_ptr<Component> {
        if (!Fields(f, "collision", error)) return nullptr;
        return std::make_unique<collision>();
    });
    registry.Register("LineRenderer", [](const Json& f, GameObject&, std::string& error) -> std::unique_ptr<Component> {
        if (!Fields(f, "LineRenderer", error)) return nullptr;
        auto line = std::make_unique<LineRenderer>();
        if (!Number(f, "width", line->width, error) || !Colour(f, "color", line->color, error)) return nullptr;
        // Copied before "endColor" is read: a template that gives only "color" gets a line of one
        // colour, and an explicit end colour still wins.
        line->endColor = line->color;
        if (!Colour(f, "endColor", line->endColor, error)) return nullptr;
        return line;
    });
    registry.Register("LineRenderAnim", [](const Json& f, GameObject&, std::string& error) -> std::unique_ptr<Component> {
        if (!Fields(f, "LineRenderAnim", error)) return nullptr;
        auto anim = std::make_unique<LineRenderAnim>();
        if (!Number(f, "animationDuration", anim->animationDuration, error)) return nullptr;
        return anim;
    });
}

}  // namespace tp
