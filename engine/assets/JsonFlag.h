#pragma once
// A yes/no field of a template's JSON (node extras, materials). Blender keeps a custom property's
// booleans as the integers 0 and 1 when it saves a toy again, so those read as false and true;
// any other value is no flag.

#include <optional>

#include <nlohmann/json.hpp>

namespace tp {

template <class Json>
std::optional<bool> JsonFlag(const Json& value) {
    if (value.is_boolean()) return value.template get<bool>();
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const auto n = value.template get<long long>();
        if (n == 0 || n == 1) return n == 1;
    }
    return std::nullopt;
}

}  // namespace tp
