/*
 * Fills a real Platform with fakes and returns typed references to them. Install supplies the
 * maker that the Platform constructor calls with its own queue, then passes the new platform to
 * Of, which recovers the concrete types from the service interfaces. Of can also be used alone on
 * a platform that was installed earlier.
 */
#include "engine/platform/fake/FakePlatform.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace tp {

FakePlatform FakePlatform::Install(Engine& engine, std::string dataFolder) {
    // The Platform constructor calls the maker once and does not store it, so dataFolder can be
    // captured by reference and moved from.
    Platform& platform = engine.Emplace<Platform>([&dataFolder](MainThreadQueue& queue) {
        PlatformServices s;
        s.application = std::make_unique<FakeApplication>(std::move(dataFolder));
        s.haptics = std::make_unique<FakeHaptics>();
        s.ads = std::make_unique<FakeAds>(queue);
        s.shareSheet = std::make_unique<FakeShareSheet>(queue);
        s.review = std::make_unique<FakeReview>(queue);
        s.packages = std::make_unique<FakePackages>();
        s.permissions = std::make_unique<FakePermissions>(queue);
        s.analytics = std::make_unique<FakeAnalytics>();
        return s;
    });
    return Of(platform);
}

FakePlatform FakePlatform::Of(Platform& platform) {
    // The pointer form of dynamic_cast gives null for a service of another type, which lets the
    // assert below check them together.
    auto* application = dynamic_cast<FakeApplication*>(&platform.Application());
    auto* haptics = dynamic_cast<FakeHaptics*>(&platform.Haptics());
    auto* ads = dynamic_cast<FakeAds*>(&platform.Ads());
    auto* shareSheet = dynamic_cast<FakeShareSheet*>(&platform.ShareSheet());
    auto* review = dynamic_cast<FakeReview*>(&platform.Review());
    auto* packages = dynamic_cast<FakePackages*>(&platform.Packages());
    auto* permissions = dynamic_cast<FakePermissions*>(&platform.Permissions());
    auto* analytics = dynamic_cast<FakeAnalytics*>(&platform.Analytics());
    assert(application && haptics && ads && shareSheet && review && packages && permissions && analytics &&
           "FakePlatform::Of needs a platform made of fakes");
    // The values must follow the member order of FakePlatform. The platform owns the fakes, so
    // these references are valid only while it lives.
    return {platform, *application, *haptics, *ads, *shareSheet, *review, *packages, *permissions, *analytics};
}

}  // namespace tp
