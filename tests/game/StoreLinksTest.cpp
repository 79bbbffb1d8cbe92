// Store links: the rating and like links by what is installed, the installed-app check, the one
// service of the run, and the review request of RateManager.
#include <gtest/gtest.h>

#include "engine/object/World.h"
#include "game/services/MostUsedMethod.h"
#include "game/services/RateManager.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Sets up a fake platform, with its list of installed packages, a switch that makes the package
// query fail and a record of opened links, and then asks MostUsedMethod for links and installed
// checks. The platform state goes in before the call, and the answer has to follow it even though
// one service object lives through the whole run. The last test leaves the links aside: it shows a
// RateManager object, hides it and shows it again, and counts review requests and launches on the
// same kind of fake platform.
constexpr const char* kWebRate = "https://store.tinselpop.example/apps/details?id=org.tinselpop.game";
constexpr const char* kAppRate = "market://details?id=org.tinselpop.game";

class StoreLinksTest : public ::testing::Test {
protected:
    // Replaces the whole list, so nothing carries over from an earlier call in the same test. The
    // game's own package stays in, which makes Install({}) a device with the game and no store or
    // social app.
    void Install(std::vector<std::string> more) {
        game.Platform().packages.installed = {"org.tinselpop.game"};
        for (std::string& p : more) game.Platform().packages.installed.push_back(std::move(p));
    }
    GameHarness game;
};

TEST_F(StoreLinksTest, TheRatingLinkFollowsTheStoreAppWhenItIsInstalledInFull) {
    struct Case {
        std::vector<std::string> installed;
        bool queryFails;
        const char* link;
    };
    // The fourth row holds one identifier a letter too long and one cut short, so a prefix match
    // in either direction would wrongly give the app link. The last row has the store installed
    // but a failing query, which counts as not installed.
    const Case cases[] = {
        {{}, false, kWebRate},
        {{"com.android.vending"}, false, kAppRate},
        {{"com.google.market"}, false, kAppRate},
        {{"com.android.vendingx", "com.android"}, false, kWebRate},
        {{"com.android.vending"}, true, kWebRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        Install(c.installed);
        game.Platform().packages.queryFails = c.queryFails;
        EXPECT_EQ(MostUsedMethod::Instance().getRateUsLink(), c.link);
    }
}

TEST_F(StoreLinksTest, TheLikeLinkOpensTheSocialAppWhenItIsThere) {
    Install({"com.facebook.katana"});
    EXPECT_EQ(MostUsedMethod::Instance().getlikeUsLink(), "fb://page/tinselpop");
    // A leading part of the social app's identifier is not enough, so the web page comes back.
    Install({"com.facebook"});
    EXPECT_EQ(MostUsedMethod::Instance().getlikeUsLink(), "https://social.tinselpop.example/tinselpop");
}

TEST_F(StoreLinksTest, AnAppIsInstalledOnlyWhenItsIdentifierMatchesInFull) {
    MostUsedMethod& links = MostUsedMethod::Instance();
    Install({"org.tinselpop.promo.snowglobe"});
    EXPECT_TRUE(links.isRequiredAppDownloaded("org.tinselpop.game"));
    EXPECT_TRUE(links.checkPackageAppIsPresent("org.tinselpop.promo.snowglobe"));
    EXPECT_FALSE(links.isRequiredAppDownloaded("org.tinselpop"));
    EXPECT_FALSE(links.isRequiredAppDownloaded("org.tinselpop.promo.snowglobe2"));
    // A substring search would find an empty identifier in any installed name; a full match does
    // not.
    EXPECT_FALSE(links.isRequiredAppDownloaded(""));
    game.Platform().packages.queryFails = true;
    EXPECT_FALSE(links.isRequiredAppDownloaded("org.tinselpop.game"));
}

TEST_F(StoreLinksTest, OneServiceLivesThroughSceneLoads) {
    MostUsedMethod* first = &MostUsedMethod::Instance();
    game.LoadScene("Gallery");
    game.OpenToy(0, 0);
    EXPECT_EQ(&MostUsedMethod::Instance(), first);
    EXPECT_EQ(game.FindAll("MostUsedMethod").size(), 1u);
    // The second service takes its whole object with it: after one frame the root is gone and the
    // first instance still answers.
    game.GetEngine().GetWorld().CreateRoot("Second").AddComponent<MostUsedMethod>();
    game.Frame();
    EXPECT_EQ(&MostUsedMethod::Instance(), first);
    EXPECT_EQ(game.Find("Second"), nullptr);
}

TEST_F(StoreLinksTest, IdentifiersGoIntoLinksEncoded) {
    EXPECT_EQ(MostUsedMethod::UrlEncode("org.tinselpop.game"), "org.tinselpop.game");
    // The last two bytes are one accented letter in UTF-8; each byte is escaped by itself, and a
    // blank becomes %20, not a plus sign.
    EXPECT_EQ(MostUsedMethod::UrlEncode("a b&c=d/#?\xC3\xA9"), "a%20b%26c%3Dd%2F%23%3F%C3%A9");
    EXPECT_EQ(MostUsedMethod::UrlEncode("x~y_z-1"), "x~y_z-1");
}

TEST_F(StoreLinksTest, AnAppLinkThePlatformRefusesFallsBackToTheWebPage) {
    Install({"com.android.vending"});
    EXPECT_TRUE(MostUsedMethod::Instance().OpenRateUsLink());
    // With the store installed the link would be the market one, yet the record holds the web page
    // alone, so the refused link leaves no entry.
    EXPECT_EQ(game.Platform().application.opened, std::vector<std::string>{kWebRate});
    Install({});
    game.Platform().application.opened.clear();
    EXPECT_TRUE(MostUsedMethod::Instance().OpenLikeUsLink());
    EXPECT_EQ(game.Platform().application.opened,
              std::vector<std::string>{"https://social.tinselpop.example/tinselpop"});
}

TEST(RateManagerTest, AsksForAReviewEachTimeItIsShownAndNeverOpensALink) {
    struct Case {
        FakeOutcome request;
        int launches;
    };
    for (const Case c : {Case{FakeOutcome::Succeed, 1}, Case{FakeOutcome::Fail, 0}}) {
        GameHarness local;
        local.Platform().review.request.outcome = c.request;
        GameObject& o = local.GetEngine().GetWorld().CreateRoot("Rate");
        o.AddComponent<RateManager>();
        local.Run(0.2f);
        EXPECT_EQ(local.Platform().review.requests, 1);
        EXPECT_EQ(local.Platform().review.launches, c.launches);
        EXPECT_NE(local.Log().Text().find("Im Active"), std::string::npos);
        // Hiding and showing the same object counts as a second showing, so requests go from 1 to
        // 2.
        o.SetActive(false);
        o.SetActive(true);
        local.Run(0.2f);
        EXPECT_EQ(local.Platform().review.requests, 2);
        EXPECT_TRUE(local.Platform().application.opened.empty());
    }
}

}  // namespace
}  // namespace tp
