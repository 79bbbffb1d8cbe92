#pragma once
// Runtime permissions. The game asks for one: writing to shared storage.

#include <string_view>

#include "engine/platform/Callback.h"

namespace tp {

enum class Permission { StorageWrite };
enum class PermissionStatus { Granted, Denied, NotAsked };

class Permissions {
public:
    using Answer = Callback<bool>;  // true: granted

    virtual ~Permissions() = default;

    static std::string_view Name(Permission permission);  // the system's name of it

    // Asking
    virtual PermissionStatus Status(Permission permission) const = 0;
    bool Has(Permission permission) const { return Status(permission) == PermissionStatus::Granted; }
    virtual void Request(Permission permission, Answer onAnswer) = 0;

    // The system's settings page of this app, where a denied permission can be given
    virtual void OpenAppSettings() = 0;
};

}  // namespace tp
