/*
 * Fills the component registry with factories that turn the JSON fields of a template node into a
 * component. Each factory here returns a new component, or null with the reason in `error` when
 * the fields are not acceptable. The engine's physics and audio types are registered ahead of the
 * game's own, which include the maze and ludo sets registered by their own modules.
 */
#include "game/core/GameComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/core/ColorList.h"
#include "game/minigames/board/MazeComponents.h"
#include "game/popping/Pop.h"
#include "game/minigames/board/LudoScene.h"
#include "game/minigames/puzzle/Popglow.h"

namespace tp {

void RegisterGameComponents() {
    auto& registry = ComponentRegistry::Instance();
    registry.Register("ColorList", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                       -> std::unique_ptr<Component> {
        auto list = std::make_unique<ColorList>();
        // Read sets `error` itself when it fails; the partly filled list is destroyed on return.
        if (!list->Read(fields, error)) return nullptr;
        return list;
    });
    // A bubble carries no template values of its own; anything but an empty object is a mistake.
    registry.Register("Pop", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                 -> std::unique_ptr<Component> {
        // Both tests are needed: for this JSON type empty() is also true for null and for [], and
        // neither of those is an empty object.
        if (!fields.is_object() || !fields.empty()) {
            error = "Pop takes no fields";
            return nullptr;
        }
        return std::make_unique<Pop>();
    });
    RegisterMazeComponents();
    RegisterLudoComponents();
    // The glow toys' bubbles, likewise without fields.
    registry.Register("Popglow", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                     -> std::unique_ptr<Component> {
        // The same rule as for Pop: {} is accepted, while null, [] and {"a": 1} are refused.
        if (!fields.is_object() || !fields.empty()) {
            error = "Popglow takes no fields";
            return nullptr;
        }
        return std::make_unique<Popglow>();
    });
}

void RegisterEveryComponent() {
    RegisterPhysicsComponents();
    RegisterAudioComponents(ComponentRegistry::Instance());
    RegisterGameComponents();
}

}  // namespace tp
