#pragma once
// Object patterns of scripts and tests: names joined by '/' from a root object of the loaded
// scenes; '*' matches any one name; a final ":Type" keeps only objects carrying a component of
// that type name. Matches come in hierarchy order (scene roots, then persistent roots).

#include <string_view>
#include <vector>

namespace tp {

class GameObject;
class World;

std::vector<GameObject*> FindObjects(const World& world, std::string_view pattern, bool includeInactive = false);
bool HasComponentNamed(const GameObject& object, std::string_view typeName);

}  // namespace tp
