/*
 * Grants each permission request through the main-thread queue, so the answer comes by callback as
 * it would from a real prompt.
 */
#include "backend/sdl/platform/DesktopPermissions.h"

#include "engine/core/Log.h"

namespace tp {

void DesktopPermissions::Request(Permission, Answer onAnswer) {
    queue_.Post([onAnswer = std::move(onAnswer)] { onAnswer(true); });
}

void DesktopPermissions::OpenAppSettings() {
    Log::Info("platform: a desktop has no app settings page; every permission is granted already");
}

}  // namespace tp
