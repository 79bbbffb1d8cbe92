#pragma once
// Scriptable permissions: a request that succeeds grants, one that fails denies, one that is
// cancelled (the dialog dismissed) leaves the permission not asked; only a grant answers true.

#include <array>

#include "engine/platform/Permissions.h"
#include "engine/platform/fake/FakeScript.h"

namespace tp {

class FakePermissions : public Permissions {
public:
    explicit FakePermissions(MainThreadQueue& queue) : queue_(queue) {}

    PermissionStatus Status(Permission permission) const override { return status_[Index(permission)]; }
    void Request(Permission permission, Answer onAnswer) override;
    void OpenAppSettings() override { ++settingsOpened; }

    // Script
    void SetStatus(Permission permission, PermissionStatus status) { status_[Index(permission)] = status; }
    FakeScript script;

    // Record
    int requests = 0;
    int settingsOpened = 0;

private:
    static size_t Index(Permission permission) { return static_cast<size_t>(permission); }

    MainThreadQueue& queue_;
    std::array<PermissionStatus, 1> status_{PermissionStatus::Granted};
};

}  // namespace tp
