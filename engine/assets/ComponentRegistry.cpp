/*
 * Keeps one process-wide map from type name to factory and builds components through it. A failed
 * creation comes back as null, with the reason in `error`.
 */
#include "engine/assets/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace tp {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    factories_[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName, const nlohmann::json& fields,
                                                     GameObject& object, std::string& error) const {
    auto it = factories_.find(typeName);
    if (it == factories_.end()) {
        error = "unknown component type \"" + typeName + "\"";
        return nullptr;
    }
    try {
        // A factory that returns null has to fill `error` itself; only exceptions get a message
        // here.
        return it->second(fields, object, error);
    } catch (const std::exception& e) {  // a json type error in a factory
        error = "malformed " + typeName + ": " + e.what();
        return nullptr;
    }
}

}  // namespace tp
