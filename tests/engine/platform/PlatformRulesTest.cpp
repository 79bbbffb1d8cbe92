// Rules every implementation shares: which links may be opened, how installed apps are matched,
// which design events are sent.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/fake/FakeAnalytics.h"
#include "engine/platform/fake/FakePackages.h"

namespace tp {
namespace {

TEST(Application, OnlyPlainWebLinksMayBeOpened) {
    struct Case {
        std::string url;
        bool web;
    };
    // The scheme is matched in either case, the host may not be empty, and blanks, control
    // characters and bytes beyond ASCII are refused. The last row is 5020 characters long and is
    // refused for its length alone. The row with a zero byte gives its length of 22, since a plain
    // literal would end at the zero and become a valid link.
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=org.tinselpop.game", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Privacy", true},
        {"market://details?id=org.tinselpop.game", false},
        {"fb://page/12345", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"http//example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://exa\xc3\xa9mple.org", false},
        {"", false},
        {"https://example.org/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::IsWebUrl(c.url), c.web) << c.url;
}

class ThrowingPackages : public Packages {
public:
    // Fails by exception, so the inherited IsInstalled has to turn it into an answer.
    std::optional<std::vector<std::string>> InstalledPackages() const override {
        throw std::runtime_error("package manager gone");
    }
};

TEST(Packages, AnIdentifierMatchesOnlyInFullAndFailuresCountAsNotInstalled) {
    FakePackages packages;
    packages.installed = {"org.tinselpop.game", "com.android.vending"};
    struct Case {
        const char* id;
        bool installed;
    };
    // Near misses on both sides: a prefix of an installed id, an id that continues one, one letter
    // short, and other case.
    const Case cases[] = {{"org.tinselpop.game", true},  {"com.android.vending", true},
                          {"org.tinselpop", false},      {"org.tinselpop.game.pro", false},
                          {"com.android.vendin", false}, {"ORG.TINSELPOP.GAME", false},
                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(packages.IsInstalled(c.id), c.installed) << c.id;

    // The id is still in the list, so only the failed query can make the answer false.
    packages.queryFails = true;
    EXPECT_FALSE(packages.IsInstalled("org.tinselpop.game"));

    Log::SetEcho(false);
    LogCapture log;
    EXPECT_FALSE(ThrowingPackages().IsInstalled("org.tinselpop.game"));
    EXPECT_TRUE(log.Contains("package manager gone")) << log.Text();
    Log::SetEcho(true);
}

TEST(Analytics, DropsEventsBeforeStartAndThoseWithoutANameOrANumber) {
    Log::SetEcho(false);
    Log::ForgetOnce();
    LogCapture log;
    FakeAnalytics analytics;
    analytics.DesignEvent("early");
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(log.Contains("before Initialize")) << log.Text();

    analytics.Initialize();
    EXPECT_TRUE(analytics.Initialized());
    analytics.DesignEvent("");
    analytics.DesignEvent("nan", std::nan(""));
    analytics.DesignEvent("inf", INFINITY);
    analytics.DesignEvent("kept", 5.0);
    // One event in all: `early` was lost for good, not held back until Initialize.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "kept");
    // The four are `early`, the empty name, the NaN and the infinity, so the refusal before
    // Initialize says "dropped" as well.
    EXPECT_EQ(log.Count("dropped"), 4) << log.Text();
    Log::SetEcho(true);
}

}  // namespace
}  // namespace tp
