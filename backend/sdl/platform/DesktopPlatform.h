#pragma once
// The platform services of a desktop run, installed into an engine in one call:
//
//   InstallDesktopPlatform(engine, {.dataFolder = dataDir, .analytics = true});
//
// Headless runs and tests install FakePlatform instead.

#include <string>

#include "backend/sdl/platform/LocalAds.h"

namespace tp {

class Engine;
class Platform;

struct DesktopPlatformOptions {
    std::string dataFolder{};      // empty: the per-user data folder
    bool analytics = false;        // design events appended to events.jsonl
    LocalAdsOptions ads{};
    bool reviewRequestsFail = false;
};

Platform& InstallDesktopPlatform(Engine& engine, DesktopPlatformOptions options);

}  // namespace tp
