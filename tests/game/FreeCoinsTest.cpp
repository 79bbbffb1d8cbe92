// The shop panel's free-coin offers: the watched video, the two invites with their cooldowns,
// the download offer with its permission steps and claim, and the policy links.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GameBoot.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalValues.h"
#include "game/economy/Coin.h"
#include "game/economy/FreeCoins.h"
#include "game/services/Ads.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"
#include "game/services/Sharing.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The expected store address is this text followed by the app's entry in GlobalValues.appUrls.
const std::string kStore = "https://store.tinselpop.example/apps/details?id=";
// Keeps the harness from making the wallet by itself, so a test can first fill the store, set the
// clock and script the fakes.
HarnessOptions NoWallet() {
    HarnessOptions options;
    options.createPersistentObjects = false;
    return options;
}

// A fixed moment makes the countdown texts exact. The clock stays there until a test moves it:
// running frames does not advance it, which is why a fresh cooldown still reads its full length
// after a Run().
const GameClock::TimePoint kNow = *GameClock::Parse("2026-12-24T18:00:00");

// The wallet is made after the saved moments are in place, as at a start of the game.
class Offers : public ::testing::Test {
protected:
    // AppShared and the clock are shared by the whole process, so both are put into a known state
    // here and again in the destructor. The harness is a member and therefore already built when
    // this body runs.
    Offers() {
        Sharing::AppShared = nullptr;
        GameClock::Set(kNow);
        game.Platform().analytics.Initialize();
    }
    // Without this, a waiting reward or the fixed time would leak into the next test.
    ~Offers() override {
        Sharing::AppShared = nullptr;
        GameClock::UseSystemClock();
    }

    // The order matters: the ad starter has to exist before the wallet when a test wants ads, and
    // whatever the offers read from the store must be saved before this call. The reference
    // returned belongs to the wallet and lives as long as it does.
    FreeCoins& Start(bool withAds = false) {
        if (withAds) AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("Starter"));
        CreatePersistentObjects();
        game.Frame(2);
        return *Coin::Instance->offers;
    }
    // Call it before Start(), so that the offers find the moment when they are made.
    void Saved(const std::string& key, GameClock::TimePoint moment) { GameClock::Write(key, moment); }
    // The half second lets the panel finish opening, so that taps afterwards meet the buttons in
    // their final place.
    void OpenShop() {
        Coin::Instance->ShowShopPanel();
        game.Run(0.5f);
    }
    static bool Shown(const Ref<GameObject>& o) { return o->ActiveSelf(); }
    static bool Shown(const Ref<UiButton>& b) { return b->Owner().ActiveSelf(); }
    // The whole event name has to match, prefix and version included. Each match adds one, so an
    // event sent twice shows up as 2.
    int Events(const std::string& tail) {
        int n = 0;
        for (const auto& e : game.Platform().analytics.events) n += e.name == "Tinsel Pop:1.0.0" + tail;
        return n;
    }
    // at() throws on a number outside the list instead of reading past its end.
    std::string App(int k) const { return GlobalValues.appUrls.at(static_cast<size_t>(k)); }

    GameHarness game{NoWallet()};
};

// --- The watched video ---------------------------------------------------------------------------

TEST_F(Offers, TheWatchButtonFollowsTheVideo) {
    // The scripts are set before Start(), because the loads begin with the service. With 1 second
    // for the video and 5 for the interstitial, only the video can be ready at 1.1 seconds, so it
    // alone must open the button.
    game.Platform().ads.LoadScript(AdKind::RewardedVideo).delay = 1.0f;
    game.Platform().ads.LoadScript(AdKind::RewardedInterstitial).delay = 5.0f;
    FreeCoins& f = Start(true);
    EXPECT_FALSE(f.WatchAdBtn->interactable);
    EXPECT_TRUE(Shown(f.WatchAdDisable));
    game.Run(1.1f);
    EXPECT_TRUE(f.WatchAdBtn->interactable);
    EXPECT_FALSE(Shown(f.WatchAdDisable));
}

// One failed load must not close the offer for the run: the load is tried again by itself.
TEST_F(Offers, AfterAFailedLoadTheWatchButtonComesBackWithoutAnyTap) {
    // Both kinds have to fail, since either one in hand is enough to open the offer.
    FakeAds& ads = game.Platform().ads;
    ads.LoadScript(AdKind::RewardedVideo).outcome = FakeOutcome::Fail;
    ads.LoadScript(AdKind::RewardedInterstitial).outcome = FakeOutcome::Fail;
    FreeCoins& f = Start(true);
    OpenShop();
    ASSERT_FALSE(f.WatchAdBtn->interactable);
    ads.LoadScript(AdKind::RewardedVideo).outcome = FakeOutcome::Succeed;  // the network is back
    // The half second of OpenShop() and these 9 seconds make about 9.5 since the failure, just
    // short of the retry. The 1.5 seconds below carry it past 10.
    game.Run(9.0f);
    EXPECT_FALSE(f.WatchAdBtn->interactable) << "the first retry waits 10 s";
    game.Run(1.5f);
    EXPECT_TRUE(f.WatchAdBtn->interactable);
    EXPECT_FALSE(Shown(f.WatchAdDisable));
    ASSERT_TRUE(game.TapObject(f.WatchAdBtn->Owner()));
    game.Run(1.5f);
    // The wallet starts with 200 and a watched ad pays 20.
    EXPECT_EQ(Coin::Balance(), 220);
}

TEST_F(Offers, WithNoVideoAHeldInterstitialOpensTheOfferAndPays) {
    FakeAds& ads = game.Platform().ads;
    // Only the video fails; the interstitial keeps its normal outcome and is ready by the time the
    // panel is open.
    ads.LoadScript(AdKind::RewardedVideo).outcome = FakeOutcome::Fail;
    FreeCoins& f = Start(true);
    OpenShop();
    EXPECT_TRUE(f.WatchAdBtn->interactable);
    EXPECT_FALSE(Shown(f.WatchAdDisable));
    ASSERT_TRUE(game.TapObject(f.WatchAdBtn->Owner()));
    game.Run(1.5f);
    // Shows that the coins came from the interstitial, and that it was shown only once.
    EXPECT_EQ(ads.Shows(AdKind::RewardedInterstitial), 1);
    EXPECT_EQ(Coin::Balance(), 220);
}

TEST_F(Offers, AVideoWatchedToItsEndPaysTwentyOnce) {
    FreeCoins& f = Start(true);
    OpenShop();
    ASSERT_TRUE(game.TapObject(f.WatchAdBtn->Owner()));
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 220);
    // The offer listens to VideoDone only for its own show. A listener left behind would be paid
    // for ads that others ask for.
    EXPECT_EQ(AdsProvider::VideoDone.Count(), 0u) << "the wallet stopped listening";

    // Another requester's ad (the maze's skip) pays the wallet nothing.
    game.Frame(2);
    // Asks the service directly and not through the offer, so nothing of the wallet is listening
    // when the reward arrives.
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    game.Run(1.0f);
    EXPECT_EQ(Coin::Balance(), 220);
}

TEST_F(Offers, AVideoClosedEarlyPaysNothingNowOrAtALaterShow) {
    FakeAds& ads = game.Platform().ads;
    // Here the ad loads and opens, but is closed before the reward is earned.
    ads.ShowScript(AdKind::RewardedVideo).outcome = FakeOutcome::Cancel;
    FreeCoins& f = Start(true);
    OpenShop();
    f.WatchAd();
    game.Run(0.5f);
    EXPECT_EQ(Coin::Balance(), 200);
    // The listener has to go after an unpaid show as well, or the next reward, whoever asked for
    // it, would pay this offer late.
    EXPECT_EQ(AdsProvider::VideoDone.Count(), 0u);
    ads.ShowScript(AdKind::RewardedVideo).outcome = FakeOutcome::Succeed;
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    game.Run(0.5f);
    EXPECT_EQ(Coin::Balance(), 200) << "a later reward of another show does not pay this offer";
}

TEST_F(Offers, NoAdToShowTellsThePlayerAndPaysNothing) {
    game.Platform().ads.LoadScript(AdKind::RewardedVideo).outcome = FakeOutcome::Fail;
    game.Platform().ads.LoadScript(AdKind::RewardedInterstitial).outcome = FakeOutcome::Fail;
    FreeCoins& f = Start(true);
    OpenShop();
    // Called directly, because the button is not usable while there is no ad and a tap would not
    // get here.
    f.WatchAd();
    const GameObject& alert = *Coin::Instance->alertText;
    EXPECT_EQ(alert.GetComponent<UiText>()->text, "Ad Not Available");
    // The alert is shown and hidden by its scale, 1 or 0, not by its active flag. It stands at
    // full size right after the call, before a frame has passed.
    EXPECT_EQ(alert.GetTransform().LocalScale().x, 1.0f);
    game.Run(1.1f);
    EXPECT_EQ(alert.GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(Coin::Balance(), 200);
    EXPECT_EQ(AdsProvider::VideoDone.Count(), 0u);
}

TEST_F(Offers, WithoutTheAdServiceWatchingDoesNothing) {
    FreeCoins& f = Start(false);
    OpenShop();
    f.WatchAd();
    // Unlike the case of a service with no ad, the player is not even told: without the service
    // WatchAd() ends without an alert.
    EXPECT_EQ(Coin::Instance->alertText->GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(f.WatchAdBtn->interactable);
    EXPECT_TRUE(Shown(f.WatchAdDisable));
}

// --- The invites ---------------------------------------------------------------------------------

TEST(OfferCooldowns, AnInviteCoolsDownForAnHourAndCountsDown) {
    // Each row is one saved invite moment, given as its age, and the state that the button, the
    // grey overlay and the countdown must then show.
    struct Case {
        const char* key;
        minutes ago;
        bool usable;
        const char* text;  // the countdown once the panel is open
    };
    // The cooldown is an hour. An invite 59 minutes old leaves one minute, "00:01:00"; at 61
    // minutes the button is usable and there is no text.
    for (const Case c : {Case{"InviteTime", minutes(59), false, "00:01:00"}, Case{"InviteTime", minutes(61), true, ""},
                         Case{"facebookInviteTime", minutes(59), false, "00:01:00"},
                         Case{"facebookInviteTime", minutes(61), true, ""}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.ago.count()));
        // A new harness for each row, so that the moment saved by one row is not there for the
        // next.
        GameHarness run{NoWallet()};
        GameClock::Set(kNow);
        // Written before the wallet is made, as after a restart of the game with an invite already
        // used.
        GameClock::Write(c.key, kNow - c.ago);
        CreatePersistentObjects();
        run.Frame();
        FreeCoins& f = *Coin::Instance->offers;
        Coin::Instance->ShowShopPanel();
        run.Frame();
        // The key picks which of the two sets of button, overlay and text is checked.
        const bool invite = std::string(c.key) == "InviteTime";
        UiButton& button = invite ? *f.inviteBtn : *f.facebookInviteBtn;
        GameObject& overlay = invite ? *f.InvitedDisable : *f.FaceBookDisable;
        UiText& text = invite ? *f.InviteText : *f.FBText;
        EXPECT_EQ(button.interactable, c.usable);
        EXPECT_EQ(overlay.ActiveSelf(), !c.usable);
        EXPECT_EQ(text.text, c.text);
        if (!c.usable) {
            GameClock::Advance(seconds(30));
            run.Frame();
            EXPECT_EQ(text.text, "00:00:30");
            // 75 seconds have now passed of the 60 that were left. The jump goes straight over the
            // end, so "00:00:00" is never written and the text of the last frame before it stays.
            GameClock::Advance(seconds(45));
            run.Frame();
            EXPECT_EQ(text.text, "00:00:30") << "an ended countdown keeps its last text";
            EXPECT_FALSE(button.interactable) << "the button changes only when the panel opens again";
        }
    }
    // This test does not use the fixture, so it has to give the system clock back itself.
    GameClock::UseSystemClock();
}

TEST_F(Offers, AnUnreadableSavedMomentCountsAsAbsent) {
    // Not the form that GameClock writes and reads, such as "2026-12-24T18:00:00", so it cannot be
    // parsed.
    game.Store().SetString("InviteTime", "24/12/2026 18:00");
    FreeCoins& f = Start();
    OpenShop();
    EXPECT_TRUE(f.inviteBtn->interactable);
    // The log has to name the key, so that the damaged entry can be found.
    EXPECT_TRUE(game.Log().Contains("InviteTime"));
    EXPECT_EQ(game.Store().GetString("InviteTime", ""), "24/12/2026 18:00") << "nothing saved is lost by looking";
}

TEST_F(Offers, OfTwoInvitesTheCancelledOneIsForgottenAndTheLastRegisteredPaysOnce) {
    FakeShareSheet& sheet = game.Platform().shareSheet;
    // Makes the social app present as a share target; with an empty list its invite would share
    // nothing.
    sheet.targets = {"com.facebook.katana"};
    FreeCoins& f = Start();
    OpenShop();
    // Opening the shop may have made sounds too. From here on only the two taps count.
    game.Audio().ClearPlayed();
    sheet.script.outcome = FakeOutcome::Cancel;
    ASSERT_TRUE(game.TapObject(f.inviteBtn->Owner()));
    game.Frame(2);
    EXPECT_EQ(Coin::Balance(), 200);
    EXPECT_FALSE(game.Store().HasKey("InviteTime")) << "a cancelled share starts no cooldown";

    sheet.script.outcome = FakeOutcome::Succeed;
    // Registering the second invite replaces the first, since AppShared holds a single reward. The
    // cancelled one must not be paid along with it.
    ASSERT_TRUE(game.TapObject(f.facebookInviteBtn->Owner()));
    game.Run(1.5f);
    // The cancelled share did reach the sheet and is in the list as well, so the social one is
    // entry 1.
    ASSERT_EQ(sheet.shares.size(), 2u);
    EXPECT_EQ(sheet.shares[1].target, "com.facebook.katana");
    // 200 and 40 for the social invite. Had the cancelled invite been paid as well, its 30 would
    // make 270.
    EXPECT_EQ(Coin::Balance(), 240);
    EXPECT_EQ(Coin::totalPaid, 40);
    EXPECT_EQ(game.PlayedCount("Sounds/clickSoundAudioClip"), 2);
    // The moment is saved when the reward is paid, not when the button is tapped.
    EXPECT_EQ(game.Store().GetString("facebookInviteTime", ""), GameClock::Format(kNow));
    EXPECT_FALSE(game.Store().HasKey("InviteTime"));
    EXPECT_EQ(Events(":Promotions:facebookInviteFriend"), 1);
    EXPECT_EQ(Events(":Promotions:InviteFriend"), 0);
    EXPECT_FALSE(f.facebookInviteBtn->interactable);
    EXPECT_TRUE(Shown(f.FaceBookDisable));
    // The countdown starts at once, with the panel still open, and shows the full hour because the
    // clock stands still.
    EXPECT_EQ(f.FBText->text, "01:00:00");
    EXPECT_TRUE(f.inviteBtn->interactable);
}

TEST_F(Offers, WithoutTheSocialAppNothingIsPaidAndTheRewardWaitsForTheNextShare) {
    FreeCoins& f = Start();
    OpenShop();
    // No share target is set up in this test, so the invite is registered but nothing reaches the
    // share sheet.
    f.facebookInvite();
    game.Run(0.5f);
    EXPECT_TRUE(game.Platform().shareSheet.shares.empty());
    EXPECT_EQ(Coin::Balance(), 200);
    // The reward stays registered although no share took place; the next successful share will pay
    // it, wherever it comes from.
    ASSERT_TRUE(Sharing::AppShared);

    // The home menu's share entry registers nothing of its own; its share pays what waits.
    Coin::Instance->Owner().GetComponent<Sharing>()->ShareScreenshotWithText(nullptr, false);
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 240);
    EXPECT_TRUE(game.Store().HasKey("facebookInviteTime"));
    // Emptied by the payment, so a further share finds nothing to pay.
    EXPECT_FALSE(Sharing::AppShared);
}

TEST_F(Offers, TheHomeShareEntryAfterACancelledInvitePaysThatInviteOnce) {
    FakeShareSheet& sheet = game.Platform().shareSheet;
    // Start() is not used here: loading the home scene brings both the wallet and the ad service.
    game.LoadScene("Home");
    game.Frame();
    ASSERT_NE(Ads_Script::current.Get(), nullptr) << "the home menu starts the ad service";
    FreeCoins& f = *Coin::Instance->offers;
    OpenShop();
    sheet.script.outcome = FakeOutcome::Cancel;
    ASSERT_TRUE(game.TapObject(f.inviteBtn->Owner()));
    game.Frame(2);
    // The panel has to be closed and gone before the share entry of the home menu can be tapped.
    Coin::Instance->HideShopPanel();
    game.Run(0.5f);
    ASSERT_EQ(Coin::Balance(), 200);

    sheet.script.outcome = FakeOutcome::Succeed;
    GameObject* share = game.Find("Canvas/HomePanel/LowerBar2/ShareBtn");
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(game.TapObject(*share));
    game.Run(1.5f);
    ASSERT_EQ(sheet.shares.size(), 2u);
    // 200 and 30 for the invite that had waited since the cancelled share.
    EXPECT_EQ(Coin::Balance(), 230);
    EXPECT_EQ(game.Store().GetString("InviteTime", ""), GameClock::Format(kNow));
    // The same tap again, now with nothing registered: the share goes through and the balance
    // stays.
    ASSERT_TRUE(game.TapObject(*share));
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 230) << "the home entry registers no reward of its own";
}

// --- The download offer --------------------------------------------------------------------------

TEST(OfferPermission, DownloadAsksForThePermissionBeforeTheStorePage) {
    // One row per state of the storage permission, with the answer the player would give if asked,
    // and what must follow from the tap.
    struct Case {
        PermissionStatus status;
        FakeOutcome answer;
        bool storeOpened;
        int clicks;
        int settingsOpened;
    };
    // Already granted: the store opens with a click. Not asked yet: the answer decides, and no
    // click sounds either way. Denied before: the scripted answer plays no part, and the tap opens
    // the settings instead of the store.
    for (const Case c : {Case{PermissionStatus::Granted, FakeOutcome::Succeed, true, 1, 0},
                         Case{PermissionStatus::NotAsked, FakeOutcome::Succeed, true, 0, 0},
                         Case{PermissionStatus::NotAsked, FakeOutcome::Fail, false, 0, 0},
                         Case{PermissionStatus::Denied, FakeOutcome::Succeed, false, 0, 1}}) {
        // Puts both enum values into one number for the trace, status in the tens and answer in
        // the ones.
        SCOPED_TRACE(static_cast<int>(c.status) * 10 + static_cast<int>(c.answer));
        GameHarness run{NoWallet()};
        CreatePersistentObjects();
        run.Frame();
        FakePermissions& permissions = run.Platform().permissions;
        permissions.SetStatus(Permission::StorageWrite, c.status);
        permissions.script.outcome = c.answer;
        Coin::Instance->ShowShopPanel();
        run.Run(0.5f);
        // Drops the sounds made by opening the panel, so the count below belongs to the tap alone.
        run.Audio().ClearPlayed();
        ASSERT_TRUE(run.TapObject(Coin::Instance->offers->downloadBtn->Owner()));
        run.Frame(2);
        // A new player's first offer is app number 1, not 0.
        const std::vector<std::string> store{kStore + GlobalValues.appUrls.at(1)};
        // The whole list is compared, so a second page opened by the same tap would fail as well.
        EXPECT_EQ(run.Platform().application.opened, c.storeOpened ? store : std::vector<std::string>{});
        EXPECT_EQ(run.PlayedCount("Sounds/clickSoundAudioClip"), c.clicks);
        EXPECT_EQ(permissions.settingsOpened, c.settingsOpened);
    }
}

TEST_F(Offers, AnInstalledAppIsClaimedForFiftyAndTheNextAppCoolsDownSixHours) {
    FreeCoins& f = Start();
    // The app appears after the wallet was made but before the panel opens: the offer looks for it
    // on opening, so no restart is needed.
    game.Platform().packages.installed.push_back(App(1));
    OpenShop();
    EXPECT_TRUE(Shown(f.claimBtn));
    EXPECT_FALSE(Shown(f.downloadBtn));
    EXPECT_FALSE(Shown(f.DownloadDisable));
    // The icon follows the number of the offer: app 1 shows "ads/1Ad", and after the claim app 2
    // shows "ads/2Ad".
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/1Ad");
    EXPECT_EQ(f.downloadAppIcon->color, glm::vec4(1.0f));

    ASSERT_TRUE(game.TapObject(f.claimBtn->Owner()));
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 250);
    // The claim moves on to the next app and saves that, so app 1 cannot be claimed again on a
    // later visit.
    EXPECT_EQ(game.Store().GetInt("downloadOfferIdentifier", -1), 2);
    EXPECT_EQ(game.Store().GetString("downloadTime", ""), GameClock::Format(kNow));
    EXPECT_EQ(Events(":Promotions:AppDownloaded"), 1);
    // The button is hidden and made inert as well, so a second tap cannot pay again.
    EXPECT_FALSE(Shown(f.claimBtn));
    EXPECT_FALSE(f.claimBtn->interactable);
    EXPECT_FALSE(f.downloadBtn->interactable);
    EXPECT_TRUE(Shown(f.DownloadDisable));
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/2Ad");
    EXPECT_EQ(f.downloadAppIcon->color, glm::vec4(0.6886792f, 0.6886792f, 0.6886792f, 0.9f));
    // The next app has to wait the full six hours, counted from the claim.
    EXPECT_EQ(f.DownloadText->text, "06:00:00");
}

TEST_F(Offers, ACoolingOfferShowsItsAppGreyWithAnInertDownloadButton) {
    game.Store().SetInt("downloadOfferIdentifier", 3);
    // Five of the six hours are over, so one must be left on the countdown.
    Saved("downloadTime", kNow - hours(5));
    FreeCoins& f = Start();
    // Installed on purpose: without the cooldown this app could be claimed at once.
    game.Platform().packages.installed.push_back(App(3));
    OpenShop();
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/3Ad");
    EXPECT_EQ(f.downloadAppIcon->color.a, 0.9f);
    EXPECT_TRUE(Shown(f.downloadBtn));
    EXPECT_FALSE(f.downloadBtn->interactable);
    EXPECT_FALSE(Shown(f.claimBtn)) << "installed or not, nothing is claimed while cooling";
    EXPECT_TRUE(Shown(f.DownloadDisable));
    EXPECT_EQ(f.DownloadText->text, "01:00:00");
}

TEST_F(Offers, AfterTheLastAppTheOfferShowsIconTwentyEightAndIsUsedUp) {
    // One past the last app, the number that stands for an offer that is used up. The icon stays
    // at 28.
    game.Store().SetInt("downloadOfferIdentifier", 29);
    FreeCoins& f = Start();
    // With all the apps installed, a claim cannot fail merely because its app is absent.
    game.Platform().packages.installed = GlobalValues.appUrls;
    OpenShop();
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/28Ad");
    EXPECT_FALSE(Shown(f.downloadBtn));
    EXPECT_FALSE(f.claimBtn->interactable);
    // Both are called directly, past the hidden and inert buttons, because the methods must refuse
    // by themselves.
    f.claimReward();
    f.downloadApp();
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 200);
    EXPECT_EQ(game.Store().GetInt("downloadOfferIdentifier", -1), 29);
    EXPECT_TRUE(game.Platform().application.opened.empty());
}

TEST_F(Offers, AnImpossibleSavedAppNumberFallsBackToTheFirstOffer) {
    // A number no app can have. The offer must neither look it up in the list nor ask for an icon
    // with that number.
    game.Store().SetInt("downloadOfferIdentifier", -4);
    FreeCoins& f = Start();
    OpenShop();
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/1Ad");
    EXPECT_TRUE(Shown(f.downloadBtn));
    EXPECT_TRUE(game.Log().Contains("downloadOfferIdentifier"));
}

// --- Links and layout ----------------------------------------------------------------------------

TEST_F(Offers, ThePolicyLinksOpenTheConfiguredPages) {
    FreeCoins& f = Start();
    OpenShop();
    ASSERT_TRUE(game.TapObject(f.privacyBtn->Owner()));
    ASSERT_TRUE(game.TapObject(f.termsBtn->Owner()));
    // The list holds the pages in the order of the taps, so links that were swapped would fail
    // too.
    EXPECT_EQ(game.Platform().application.opened,
              (std::vector<std::string>{"https://tinselpop.example/privacy", "https://tinselpop.example/terms"}));
}

TEST_F(Offers, EveryOfferButtonIsABigFriendlyTarget) {
    FreeCoins& f = Start();
    for (const UiButton* b : {f.WatchAdBtn.Get(), f.inviteBtn.Get(), f.facebookInviteBtn.Get(), f.downloadBtn.Get(),
                              f.claimBtn.Get(), f.privacyBtn.Get(), f.termsBtn.Get()}) {
        ASSERT_NE(b, nullptr);
        SCOPED_TRACE(b->Owner().Path());
        // The height comes from the layout itself, so the panel need not be open for this check.
        EXPECT_GE(b->Owner().GetComponent<UiRect>()->size.y, 120.0f);
        EXPECT_TRUE(b->Owner().IsChildOf(*Coin::Instance->Owner().Find("Panels/ShopPanel/Body/Offers")));
    }
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

// An upright box around an element, in screen coordinates, for the layout checks below.
struct ScreenBox {
    glm::vec2 min{0.0f}, max{0.0f};
};
ScreenBox BoxOf(const GameObject& o) {
    const auto corners = o.GetComponent<UiRect>()->ScreenCorners();
    // Starts from a real corner. The default of zero would stretch each box to the origin of the
    // screen.
    ScreenBox b{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}
// Boxes that touch, or run into each other by up to half a pixel, do not count as overlapping. If
// one ends at 100, a neighbour starting at 99.6 passes and one starting at 99 is reported.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}
// The same half pixel, here as the distance an inner box may stick out on each side.
bool Inside(const ScreenBox& inner, const ScreenBox& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.max.x <= outer.max.x + 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.y <= outer.max.y + 0.5f;
}

// What the player reads in each row (icon, "+N" with its coin, the button) stands side by side
// within the row, and the two links each have their own place.
TEST_F(Offers, NothingInTheShopPanelLiesOverSomethingElse) {
    Start();
    // The boxes are measured on the open panel, after its opening has finished.
    OpenShop();
    GameObject& offers = *Coin::Instance->Owner().Find("Panels/ShopPanel/Body/Offers");
    for (const char* name : {"WatchAd", "Invite", "SocialInvite", "Download"}) {
        SCOPED_TRACE(name);
        GameObject& row = *offers.Find(name);
        const ScreenBox rowBox = BoxOf(row);
        // The order matters to the checks below: 0 is the icon, 1 the amount, 2 its coin, 3 the
        // button. The coin is a child of the amount in the tree, yet must stand beside it on the
        // screen.
        const ScreenBox parts[] = {BoxOf(*row.Find("Icon")), BoxOf(*row.Find("Coins")), BoxOf(*row.Find("Coins/Coin")),
                                   BoxOf(*row.Find("Button"))};
        for (const ScreenBox& p : parts) EXPECT_TRUE(Inside(p, rowBox));
        EXPECT_FALSE(Overlap(parts[0], parts[1])) << "icon and amount";
        EXPECT_FALSE(Overlap(parts[1], parts[2])) << "the coin lies over the amount";
        EXPECT_FALSE(Overlap(parts[1], parts[3])) << "the amount lies under the button";
        EXPECT_FALSE(Overlap(parts[2], parts[3])) << "the amount's coin lies under the button";
    }
    const ScreenBox privacy = BoxOf(*offers.Find("Links/PrivacyPolicy"));
    const ScreenBox terms = BoxOf(*offers.Find("Links/TermsOfUse"));
    EXPECT_FALSE(Overlap(privacy, terms)) << "the two links overlap";
    const ScreenBox body = BoxOf(*Coin::Instance->Owner().Find("Panels/ShopPanel/Body"));
    EXPECT_TRUE(Inside(privacy, body));
    // The links belong to no row, so they are held against the whole body of the panel.
    EXPECT_TRUE(Inside(terms, body));
}

TEST_F(Offers, ClaimingTheLastAppLeavesNoEmptyGreyBar) {
    // The last number that still has an app behind it, so claiming it leaves no next offer.
    game.Store().SetInt("downloadOfferIdentifier", GlobalValues.linkLimit - 1);
    FreeCoins& f = Start();
    game.Platform().packages.installed = GlobalValues.appUrls;
    OpenShop();
    ASSERT_TRUE(Shown(f.claimBtn));
    ASSERT_TRUE(game.TapObject(f.claimBtn->Owner()));
    game.Run(1.5f);
    EXPECT_EQ(Coin::Balance(), 250);
    // After a claim the bar normally counts down to the next app. Here there is none, so it has to
    // stay hidden.
    EXPECT_FALSE(Shown(f.DownloadDisable)) << "a grey bar with nothing to count down";
    EXPECT_FALSE(Shown(f.claimBtn));
    EXPECT_FALSE(Shown(f.downloadBtn));
    // The icon stays at the app just claimed instead of moving to a number that has no picture.
    EXPECT_EQ(f.downloadAppIcon->sprite.name, "ads/" + std::to_string(GlobalValues.linkLimit - 1) + "Ad");
    // Opening works out the state of the offers again from what was saved, so the hidden bar has
    // to be checked on that path too.
    Coin::Instance->HideShopPanel();
    game.Run(0.5f);
    OpenShop();
    EXPECT_FALSE(Shown(f.DownloadDisable)) << "the same on the next visit";
}

}  // namespace
}  // namespace tp
