/*
 * Builds the browser's platform services in one builder passed to the engine, mostly from desktop
 * classes sharing one main-thread queue and one data folder; only the vibration pulse is
 * implemented here.
 */
#include "backend/web/WebPlatform.h"

#include <emscripten.h>

#include "backend/sdl/platform/DesktopAnalytics.h"
#include "backend/sdl/platform/DesktopApplication.h"
#include "backend/sdl/platform/DesktopPackages.h"
#include "backend/sdl/platform/DesktopPermissions.h"
#include "backend/sdl/platform/DesktopReview.h"
#include "backend/sdl/platform/DesktopShareSheet.h"
#include "backend/sdl/platform/LocalAds.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace tp {

void WebHaptics::SoftImpact() {
    // The script text cannot see C++ constants, so the pulse length goes in as $0.
    EM_ASM({
        if (navigator.vibrate) navigator.vibrate($0);
    }, kPulseMs);
}

Platform& InstallWebPlatform(Engine& engine, const std::string& dataFolder) {
    // The folder is captured by reference, so the builder must run while the caller's string,
    // possibly a temporary, still exists.
    return engine.Emplace<Platform>([&dataFolder](MainThreadQueue& queue) {
        PlatformServices s;
        auto application = std::make_unique<DesktopApplication>(dataFolder);
        auto packages = std::make_unique<DesktopPackages>(dataFolder);
        // Must precede the move of packages below, which leaves that pointer null; the object
        // itself stays put.
        s.shareSheet = std::make_unique<DesktopShareSheet>(queue, *packages);  // the packages live as long
        s.application = std::move(application);
        s.packages = std::move(packages);
        s.haptics = std::make_unique<WebHaptics>();
        s.ads = std::make_unique<LocalAds>(queue, LocalAdsOptions{});
        s.review = std::make_unique<DesktopReview>(queue, false);
        s.permissions = std::make_unique<DesktopPermissions>(queue);
        s.analytics = std::make_unique<DesktopAnalytics>(dataFolder, false);
        return s;
    });
}

}  // namespace tp
