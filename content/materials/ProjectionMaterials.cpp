// Writes the projection materials "ProjectionShaders/0.json" .. "19.json".

#include "content/Generator.h"
#include "content/materials/ProjectionMaterials.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

// A failed entry only clears the result and the loop goes on, so one run logs every bad entry and
// still writes the good ones; file i always holds entry i, with no renumbering after a failure.
bool WriteProjectionMaterials(const Context& ctx) {
    bool ok = true;
    for (size_t i = 0; i < kProjectionMaterials.size(); ++i) {
        const nlohmann::json j = ProjectionMaterialJson(i);
        const auto path = ctx.out / "ProjectionShaders" / (std::to_string(i) + ".json");
        if (j.is_null()) {
            Log::Error("materials: entry ", i, " names no known look");
            ok = false;
        } else if (!WriteIfChanged(path, j.dump(2) + "\n")) {
            Log::Error("materials: cannot write ", path.string());
            ok = false;
        }
    }
    return ok;
}

// Nothing calls the function by name here: this namespace-scope object hands it over during static
// initialisation, before main collects and sorts the generators.
const Register reg{"materials", WriteProjectionMaterials};

}  // namespace
}  // namespace tp::content
