// The ad service: one per run, video first and the interstitial when no video is ready, the
// order of VideoDone, and reloads after a close or a failure.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "game/core/GlobalValues.h"
#include "game/services/Ads.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Drives the ad service against a fake ad platform that records loads and shows and answers them
// in later frames, with outcomes scripted by each test. A starter creates the service, which asks
// for both kinds of ad; a request then shows the video or falls back to the interstitial, and
// results come back through VideoDone into the fixture's list. A script has to be set before the
// load or show it is meant for. Checks made without a frame in between see what the call itself
// did, before any answer.
constexpr AdKind kVideo = AdKind::RewardedVideo;
constexpr AdKind kInterstitial = AdKind::RewardedInterstitial;

class AdService : public ::testing::Test {
protected:
    AdService() {
        // VideoDone is static and outlives the fixture, so the destructor removes the listener
        // under the same key; left in place, it would write into a destroyed vector.
        AdsProvider::VideoDone.Add(&done, [this](bool status) { done.push_back(status); });
    }
    ~AdService() override { AdsProvider::VideoDone.Remove(&done); }

    void StartService() {
        AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("Starter"));
        game.Frame(2);  // created, then the loads answered
    }
    // Looks the service up afresh on each call and needs StartService to have run, as there is no
    // current service to follow before that.
    AdsProvider& Provider() { return *Ads_Script::current->ads; }
    // Counts requests, whether they succeeded or not, so the first load and its retries are all
    // included.
    int Loads(AdKind kind) const {
        int n = 0;
        for (const auto& asked : ads.loads) n += asked.kind == kind;
        return n;
    }

    GameHarness game;
    // Bound to the harness's fake platform, so it must be declared after game.
    FakeAds& ads = game.Platform().ads;
    std::vector<bool> done;  // every VideoDone, in order
};

TEST_F(AdService, OneServiceNamedAdsPerRunAskingForFamilyAdsOfTheConfiguredUnits) {
    StartService();
    // The second starter must find the running service and leave it alone: still one object and
    // still two loads, not four.
    AddAdsStarter(game.GetEngine().GetWorld().CreateRoot("SecondStarter"));
    game.Frame();
    EXPECT_EQ(game.FindAll("Ads").size(), 1u);
    EXPECT_TRUE(GlobalValues.adsActive);
    ASSERT_EQ(ads.loads.size(), 2u);
    EXPECT_EQ(ads.loads[0].kind, kVideo);
    EXPECT_EQ(ads.loads[0].request.adUnit, "tinselpop-rewarded-video-01");
    EXPECT_EQ(ads.loads[1].request.adUnit, "tinselpop-rewarded-interstitial-01");
    for (const auto& asked : ads.loads) EXPECT_TRUE(asked.request.designedForFamilies);
    EXPECT_TRUE(Ads_Script::current->IsRewardAdReady());

    game.OpenToy(0, 0);
    ASSERT_NE(Ads_Script::current.Get(), nullptr) << "the service outlives the scene";
    EXPECT_NE(game.Find("Ads"), nullptr);
    // Opening a toy changes the scene. An unchanged count shows that the held ads were kept and
    // not asked for again.
    EXPECT_EQ(ads.loads.size(), 2u);
}

TEST_F(AdService, AVideoWatchedToItsEndReportsEarnedThenClosedAndReloads) {
    StartService();
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    EXPECT_EQ(ads.Shows(kVideo), 1);
    EXPECT_EQ(ads.Shows(kInterstitial), 0);
    EXPECT_TRUE(Provider().rewardedInterstitialAd) << "the interstitial stays held for later";
    game.Frame();  // opened, earned and closed
    // True reports the reward and false the close. False follows true here, so a false by itself
    // does not tell a requester that the reward was missed.
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Ads_Script::current->IsRewardAdReady()) << "not loaded until the new video answers";
    // One load from the start and one asked for as the video closed.
    EXPECT_EQ(Loads(kVideo), 2);
    game.Frame();
    EXPECT_TRUE(Ads_Script::current->IsRewardAdReady());
}

TEST_F(AdService, AVideoClosedEarlyReportsOnlyTheClose) {
    ads.ShowScript(kVideo).outcome = FakeOutcome::Cancel;
    StartService();
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    game.Frame(3);
    // Without a true before it, this false means that no reward was earned.
    EXPECT_EQ(done, std::vector<bool>{false});
}

TEST_F(AdService, WithoutAVideoTheInterstitialIsShown) {
    ads.LoadScript(kVideo).outcome = FakeOutcome::Fail;
    StartService();
    ASSERT_FALSE(Ads_Script::current->IsRewardAdReady());
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    EXPECT_EQ(ads.Shows(kInterstitial), 1);
    // The call that falls back to the interstitial also asks for the video again; no frame has run
    // since, so the count reflects the call alone.
    EXPECT_EQ(Loads(kVideo), 2) << "the failed video is asked for again";
    game.Frame(3);
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
    EXPECT_EQ(Loads(kInterstitial), 2) << "the next interstitial is asked for after this one";
}

TEST_F(AdService, WithNeitherReadyTheAnswerIsFalseAndTheFailedLoadsAreRetried) {
    ads.LoadScript(kVideo).outcome = FakeOutcome::Fail;
    ads.LoadScript(kInterstitial).outcome = FakeOutcome::Fail;
    StartService();
    EXPECT_TRUE(Provider().isRewardVideoFailedToLeadandDisplay);
    EXPECT_TRUE(Provider().isRewardInterstitialFailedToLeadandDisplay);
    // The outcomes are switched before the request, because the request itself issues the retries.
    ads.LoadScript(kVideo).outcome = FakeOutcome::Succeed;
    ads.LoadScript(kInterstitial).outcome = FakeOutcome::Succeed;

    EXPECT_FALSE(Ads_Script::current->ShowRewardedVideoAd());
    EXPECT_TRUE(game.Log().Contains("Reward based Interstitial ad is not ready yet."));
    EXPECT_EQ(Loads(kVideo), 2);
    EXPECT_EQ(Loads(kInterstitial), 2);
    // The failure flags are cleared when the retry is issued, not when it is answered: no frame
    // has passed yet.
    EXPECT_FALSE(Provider().isRewardVideoFailedToLeadandDisplay);
    EXPECT_FALSE(Provider().isRewardInterstitialFailedToLeadandDisplay);
    game.Frame();
    EXPECT_TRUE(Ads_Script::current->IsRewardAdReady()) << "the retried load is there for the next request";
    // Nothing was shown, so no event is raised, and the false returned above is the caller's sole
    // answer.
    EXPECT_TRUE(done.empty());
}

// A load that keeps failing is tried again after 10, 20, 40, 80 s and then every 2 minutes; a
// load that succeeds starts the wait from 10 s again.
TEST_F(AdService, AFailedLoadIsRetriedByItselfAfterAGrowingWait) {
    ads.LoadScript(kVideo).outcome = FakeOutcome::Fail;
    ads.LoadScript(kInterstitial).outcome = FakeOutcome::Fail;
    StartService();
    // Steps the game by half a second and notes the rounded time of each new load, counted from
    // the call. Loads made earlier are left out because seen starts at the current count.
    const auto momentsOfLoads = [&](AdKind kind, float seconds) {
        std::vector<int> moments;
        int seen = Loads(kind);
        for (float t = 0.0f; t < seconds; t += 0.5f) {
            game.Run(0.5f);
            for (; seen < Loads(kind); ++seen) moments.push_back(static_cast<int>(std::lround(t + 0.5f)));
        }
        return moments;
    };
    // These are running sums of the waits: 10, 10 + 20 = 30, 30 + 40 = 70, 70 + 80 = 150, then 120
    // more each time. The next would fall at 510, outside the 400 seconds watched.
    const std::vector<int> expected{10, 30, 70, 150, 270, 390};
    const auto videos = momentsOfLoads(kVideo, 400.0f);
    ASSERT_EQ(videos.size(), expected.size()) << ::testing::PrintToString(videos);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(videos[i], expected[i], 1) << i;
    EXPECT_EQ(Loads(kInterstitial), 1 + static_cast<int>(expected.size())) << "the interstitial is retried as well";

    ads.LoadScript(kVideo).outcome = FakeOutcome::Succeed;
    // Just over the longest wait of 120 seconds, so the pending retry falls inside it whatever
    // moment the loop above ended on.
    game.Run(121.0f);
    ASSERT_TRUE(Ads_Script::current->IsRewardAdReady());
    // Set before the show, since closing the video issues the next load, which has to fail for the
    // wait to begin again.
    ads.LoadScript(kVideo).outcome = FakeOutcome::Fail;
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    game.Frame(2);  // watched and closed; the next video fails to load
    const auto after = momentsOfLoads(kVideo, 15.0f);
    // Starting over gives one retry at 10 seconds, with the next due at 30. Had the wait stayed at
    // 120 seconds, none would come within 15.
    ASSERT_EQ(after.size(), 1u) << ::testing::PrintToString(after);
    EXPECT_NEAR(after[0], 10, 1) << "the wait starts over after a load that worked";
}

TEST_F(AdService, AShowThatFailsEndsTheListeningAndReloadsOnTheNextRequest) {
    ads.ShowScript(kVideo).outcome = FakeOutcome::Fail;
    StartService();
    ASSERT_TRUE(Ads_Script::current->ShowRewardedVideoAd());
    game.Frame();
    EXPECT_EQ(done, std::vector<bool>{false}) << "a requester must hear that nothing will come";
    EXPECT_TRUE(Provider().isRewardVideoFailedToLeadandDisplay);
    ads.ShowScript(kVideo).outcome = FakeOutcome::Succeed;
    EXPECT_TRUE(Ads_Script::current->ShowRewardedVideoAd()) << "the interstitial serves meanwhile";
    // The failed show did not reload by itself: the second load comes with this new request, which
    // shows the interstitial at the same time.
    EXPECT_EQ(Loads(kVideo), 2);
}

}  // namespace
}  // namespace tp
