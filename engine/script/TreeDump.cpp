/*
 * Walks the object trees depth first and writes each object before its children. DumpTree picks
 * the roots and passes over those being destroyed; Add writes one entry, then calls itself for the
 * children with its own path as their prefix. Nesting therefore survives only in the path strings.
 */
#include "engine/script/TreeDump.h"

#include <nlohmann/json.hpp>

#include "engine/object/World.h"
#include "engine/render/Text3D.h"
#include "engine/script/ScreenPosition.h"
#include "engine/ui/ReferencePixels.h"
#include "engine/ui/UiText.h"

namespace tp {
namespace {

void Add(const GameObject& o, const std::string& parentPath, nlohmann::json& out) {
    // A root named A gets the path "A" and its child B gets "A/B".
    const std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
    nlohmann::json entry;
    entry["path"] = path;
    entry["active"] = o.ActiveInHierarchy();
    const glm::vec3 w = o.GetTransform().Position();
    entry["world"] = {w.x, w.y, w.z};
    // An active object can have no screen position either; both cases are written as null.
    const auto screen = o.ActiveInHierarchy() ? ScreenPositionOf(o) : std::nullopt;
    if (screen) {
        const glm::vec2 ref = ScreenToReference(*screen);
        entry["screen"] = {ref.x, ref.y};
    } else {
        entry["screen"] = nullptr;
    }
    nlohmann::json components = nlohmann::json::array();
    for (size_t i = 0; i < o.ComponentCount(); ++i) components.push_back(std::string(o.ComponentAt(i)->TypeName()));
    entry["components"] = std::move(components);
    if (const UiText* label = o.GetComponent<UiText>()) entry["text"] = label->text;  // what the player reads
    // Runs second, so on an object with both kinds of label this text replaces the first.
    if (const Text3D* label = o.GetComponent<Text3D>()) entry["text"] = label->text;
    out.push_back(std::move(entry));
    for (size_t i = 0; i < o.ChildCount(); ++i) Add(*o.Child(i), path, out);
}

}  // namespace

std::string DumpTree(const World& world) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& r : *roots)
            if (!r->IsDestroying()) Add(*r, "", out);
    return out.dump(1);
}

}  // namespace tp
