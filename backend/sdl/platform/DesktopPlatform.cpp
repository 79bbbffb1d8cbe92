/*
 * Builds the desktop's services and hands them to the engine as one Platform. The order matters:
 * the application settles the data folder that the packages and analytics are then given, and the
 * share sheet needs the packages to exist before it.
 */
#include "backend/sdl/platform/DesktopPlatform.h"

#include "backend/sdl/platform/DesktopAnalytics.h"
#include "backend/sdl/platform/DesktopApplication.h"
#include "backend/sdl/platform/DesktopHaptics.h"
#include "backend/sdl/platform/DesktopPackages.h"
#include "backend/sdl/platform/DesktopPermissions.h"
#include "backend/sdl/platform/DesktopReview.h"
#include "backend/sdl/platform/DesktopShareSheet.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace tp {

Platform& InstallDesktopPlatform(Engine& engine, DesktopPlatformOptions options) {
    return engine.Emplace<Platform>([&options](MainThreadQueue& queue) {
        PlatformServices s;
        auto application = std::make_unique<DesktopApplication>(options.dataFolder);
        // Asked of the application and not taken from the options, since an empty option has
        // become the per-user folder there.
        const std::string folder = application->DataFolder();
        auto packages = std::make_unique<DesktopPackages>(folder);
        s.shareSheet = std::make_unique<DesktopShareSheet>(queue, *packages);  // the packages live as long
        s.application = std::move(application);
        // Only the pointer moves; the object keeps its address, so the share sheet's reference to
        // it still holds.
        s.packages = std::move(packages);
        s.haptics = std::make_unique<DesktopHaptics>();
        s.ads = std::make_unique<LocalAds>(queue, options.ads);
        s.review = std::make_unique<DesktopReview>(queue, options.reviewRequestsFail);
        s.permissions = std::make_unique<DesktopPermissions>(queue);
        s.analytics = std::make_unique<DesktopAnalytics>(folder, options.analytics);
        return s;
    });
}

}  // namespace tp
