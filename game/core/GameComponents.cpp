#include "game/core/GameComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ColorList.h"

namespace tp {

void RegisterGameComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register("ColorList", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                       -> std::unique_ptr<Component> {
        auto list = std::make_unique<ColorList>();
        if (!list->Read(fields, error)) return nullptr;
        return list;
    });
}

}  // namespace tp
