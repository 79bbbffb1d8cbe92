#pragma once
// Every platform service in one place, found through the engine: Platform::Get().Ads(). It owns
// the main-thread queue through which the services answer, and drains it at the start of each
// frame (before pointer events), so every answer reaches the game on the main thread.

#include <functional>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Packages.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/Review.h"
#include "engine/platform/ShareSheet.h"

namespace tp {

struct PlatformServices {
    std::unique_ptr<tp::Application> application;
    std::unique_ptr<tp::Haptics> haptics;
    std::unique_ptr<tp::Ads> ads;
    std::unique_ptr<tp::ShareSheet> shareSheet;
    std::unique_ptr<tp::Review> review;
    std::unique_ptr<tp::Packages> packages;
    std::unique_ptr<tp::Permissions> permissions;
    std::unique_ptr<tp::Analytics> analytics;
};

class Platform : public Subsystem {
public:
    // The services are made with the queue they answer through; every one must be given.
    using Maker = std::function<PlatformServices(MainThreadQueue& queue)>;
    explicit Platform(const Maker& make);

    static Platform& Get();    // asserts that the engine has one
    static Platform* Find();   // the current engine's, or null

    // Services
    tp::Application& Application() const { return *services_.application; }
    tp::Haptics& Haptics() const { return *services_.haptics; }
    tp::Ads& Ads() const { return *services_.ads; }
    tp::ShareSheet& ShareSheet() const { return *services_.shareSheet; }
    tp::Review& Review() const { return *services_.review; }
    tp::Packages& Packages() const { return *services_.packages; }
    tp::Permissions& Permissions() const { return *services_.permissions; }
    tp::Analytics& Analytics() const { return *services_.analytics; }
    MainThreadQueue& Queue() const { return *queue_; }

    // Frame loop
    void OnFrameBegin() override;

private:
    std::unique_ptr<MainThreadQueue> queue_ = std::make_unique<MainThreadQueue>();  // outlives the services
    PlatformServices services_;
};

}  // namespace tp
