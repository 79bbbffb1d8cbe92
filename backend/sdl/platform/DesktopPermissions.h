#pragma once
// Permissions on a desktop: writing to storage is always allowed, so a request is granted at the
// next frame, and there is no settings page to open.

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Permissions.h"

namespace tp {

class DesktopPermissions : public Permissions {
public:
    explicit DesktopPermissions(MainThreadQueue& queue) : queue_(queue) {}

    PermissionStatus Status(Permission) const override { return PermissionStatus::Granted; }
    void Request(Permission permission, Answer onAnswer) override;
    void OpenAppSettings() override;

private:
    MainThreadQueue& queue_;
};

}  // namespace tp
