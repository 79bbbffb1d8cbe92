#pragma once
// Installs a platform of fakes into an engine and hands back each fake, for tests and headless
// runs to script and inspect.

#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/fake/FakeAds.h"
#include "engine/platform/fake/FakeAnalytics.h"
#include "engine/platform/fake/FakeApplication.h"
#include "engine/platform/fake/FakeHaptics.h"
#include "engine/platform/fake/FakePackages.h"
#include "engine/platform/fake/FakePermissions.h"
#include "engine/platform/fake/FakeReview.h"
#include "engine/platform/fake/FakeShareSheet.h"

namespace tp {

class Engine;

struct FakePlatform {
    Platform& platform;
    FakeApplication& application;
    FakeHaptics& haptics;
    FakeAds& ads;
    FakeShareSheet& shareSheet;
    FakeReview& review;
    FakePackages& packages;
    FakePermissions& permissions;
    FakeAnalytics& analytics;

    static FakePlatform Install(Engine& engine, std::string dataFolder);
    static FakePlatform Of(Platform& platform);  // asserts that it is made of fakes
};

}  // namespace tp
