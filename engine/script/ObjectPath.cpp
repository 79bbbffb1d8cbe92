/*
 * Finds objects by walking the hierarchy with one pattern part per level. FindObjects cuts off the
 * type, Split cuts the path at its slashes, Match collects the objects whose depth equals the
 * number of parts, and the type filter then thins the list without changing its order.
 */
#include "engine/script/ObjectPath.h"

#include <string>

#include "engine/object/World.h"

namespace tp {
namespace {

// An empty path still gives one empty part, so Match can read parts[0]. The parts are views into
// the caller's pattern, which must outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return parts;
}

void Match(GameObject& o, const std::vector<std::string_view>& parts, size_t depth, bool includeInactive,
           std::vector<GameObject*>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (o.IsDestroying() || (!includeInactive && !o.ActiveInHierarchy())) return;
    if (parts[depth] != "*" && parts[depth] != o.Name()) return;
    if (depth + 1 == parts.size()) {
        out.push_back(&o);
        return;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) Match(*o.Child(i), parts, depth + 1, includeInactive, out);
}

}  // namespace

bool HasComponentNamed(const GameObject& object, std::string_view typeName) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (object.ComponentAt(i)->TypeName() == typeName) return true;
    return false;
}

std::vector<GameObject*> FindObjects(const World& world, std::string_view pattern, bool includeInactive) {
    std::string_view typeName;
    if (const size_t colon = pattern.rfind(':'); colon != std::string_view::npos) {
        typeName = pattern.substr(colon + 1);
        pattern = pattern.substr(0, colon);
    }
    const std::vector<std::string_view> parts = Split(pattern);
    std::vector<GameObject*> found;
    for (const auto* roots : {&world.SceneRoots(), &world.PersistentRoots()})
        for (const auto& r : *roots) Match(*r, parts, 0, includeInactive, found);
    if (!typeName.empty()) std::erase_if(found, [&](GameObject* o) { return !HasComponentNamed(*o, typeName); });
    return found;
}

}  // namespace tp
