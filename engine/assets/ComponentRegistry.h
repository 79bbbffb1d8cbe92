#pragma once
// Component types by name, for templates that declare their components as data (glTF node
// extras). Each module registers the types it owns; a factory reads the component's fields from
// JSON and reports a malformed value through `error` instead of throwing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <nlohmann/json_fwd.hpp>

#include "engine/object/Component.h"

namespace tp {

class ComponentRegistry {
public:
    // Returns null and sets error on a malformed value. The object is the one the component will
    // join (already holding the node's mesh renderer), for factories that read it.
    using Factory = std::function<std::unique_ptr<Component>(const nlohmann::json& fields, GameObject& object,
                                                              std::string& error)>;

    static ComponentRegistry& Instance();

    void Register(std::string typeName, Factory factory);
    bool Has(const std::string& typeName) const;
    std::unique_ptr<Component> Create(const std::string& typeName, const nlohmann::json& fields, GameObject& object,
                                      std::string& error) const;  // unknown name: null and error set

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace tp
