// The fake platform services: each outcome of each service reaches the caller on the main thread,
// at the start of the next frame (or after the scripted delay), and what was asked is recorded.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/fake/FakePlatform.h"

namespace tp {
namespace {

// Where and when an answer arrived.
struct Arrival {
    // -1 stands for no answer yet. Arrived() takes any frame from 0 upwards as an arrival.
    long long frame = -1;
    bool onMainThread = false;
    // To be called from inside the answer's callback, because it records the frame and the thread
    // it is running on.
    void Mark() {
        frame = Time::FrameCount();
        onMainThread = std::this_thread::get_id() == mainThread;
    }
    bool Arrived() const { return frame >= 0; }
    // Taken when the Arrival is made, so it has to be made on the main thread for the comparison
    // in Mark to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

class FakeServices : public ::testing::Test {
protected:
    // The fake is installed into an engine that is already built, which holds because engine_ is
    // declared before fake_. The tests begin after one full frame.
    FakeServices() : fake_(FakePlatform::Install(engine_, "fake-data")) { Frame(); }

    void Frame() { engine_.Frame(1.0f / 60.0f); }
    long long FrameCount() { return engine_.GetTime().frame; }
    // The answer has not come within the asking frame, and comes with the next one.
    void ExpectNextFrame(const Arrival& a) {
        // Must be called in the same frame as the request, with no frame between. If the question
        // is asked in frame 5, nothing may have arrived by now, and the mark must read 6 after the
        // step. The reference sees the caller's Arrival change while the frame runs.
        const long long asked = FrameCount();
        EXPECT_FALSE(a.Arrived());
        Frame();
        EXPECT_EQ(a.frame, asked + 1);
        EXPECT_TRUE(a.onMainThread);
    }

    Engine engine_;
    FakePlatform fake_;
};

TEST_F(FakeServices, ShareSheetAnswersEachOutcome) {
    struct Case {
        FakeOutcome outcome;
        ShareResult result;
        const char* target;
    };
    const Case cases[] = {{FakeOutcome::Succeed, ShareResult::Shared, "fake.share.target"},
                          {FakeOutcome::Cancel, ShareResult::NotShared, ""},
                          {FakeOutcome::Fail, ShareResult::Unknown, ""}};
    for (const Case& c : cases) {
        // The script is read by the fake and not passed with the request, so it is set before the
        // share is asked for.
        fake_.shareSheet.script.outcome = c.outcome;
        Arrival arrival;
        ShareResult got = ShareResult::Shared;
        std::string target = "unset";
        fake_.platform.ShareSheet().Share({.file = "fake-data/screenshot.png", .subject = "Tinsel Pop", .text = "Hi"},
                                          [&](ShareResult r, const std::string& t) {
                                              arrival.Mark();
                                              got = r;
                                              target = t;
                                          });
        ExpectNextFrame(arrival);
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(target, c.target);
    }
    // Requests are recorded whatever their outcome, so the cancelled and the failed one count as
    // well.
    ASSERT_EQ(fake_.shareSheet.shares.size(), 3u);
    EXPECT_EQ(fake_.shareSheet.shares[0].file, "fake-data/screenshot.png");
    EXPECT_EQ(fake_.shareSheet.shares[0].subject, "Tinsel Pop");
}

TEST_F(FakeServices, ShareSheetTargetsAndDelay) {
    fake_.shareSheet.targets = {"com.facebook.katana"};
    EXPECT_TRUE(fake_.platform.ShareSheet().HasTarget("com.facebook.katana"));
    // A target has to match whole; the beginning of a listed name is not enough.
    EXPECT_FALSE(fake_.platform.ShareSheet().HasTarget("com.facebook"));

    // The script holds the outcome and then the delay in seconds.
    fake_.shareSheet.script = {FakeOutcome::Succeed, 0.5f};
    const double asked = engine_.GetTime().now;
    double answeredAt = -1.0;
    std::string target;
    fake_.platform.ShareSheet().Share({.file = "f.png", .target = "com.facebook.katana"},
                                      [&](ShareResult, const std::string& t) {
                                          answeredAt = Time::Now();
                                          target = t;
                                      });
    // Steps up to the due time and checks before each step that the answer has not come early. The
    // tiny slack keeps rounding in the added frame times from causing one step too many.
    while (engine_.GetTime().now < asked + 0.5 - 1e-9) {
        EXPECT_LT(answeredAt, 0.0);
        Frame();
    }
    // The answer may come in the frame that reaches the due time or in the one after it, so one
    // more step is allowed.
    if (answeredAt < 0.0) Frame();
    EXPECT_GE(answeredAt, asked + 0.5 - 1e-6);
    // The latest accepted time is one and a half frames past the half second, 0.025 s.
    EXPECT_LT(answeredAt, asked + 0.5 + 1.5 / 60.0);
    // A target named in the request comes back as it was given, in place of the fake's default
    // one.
    EXPECT_EQ(target, "com.facebook.katana");
}

TEST_F(FakeServices, ReviewStepsAnswerEachOutcome) {
    struct Case {
        FakeOutcome outcome;
        bool requestSucceeds;
        bool launchSucceeds;
        int cardsShown;
    };
    // The two steps have scripts of their own and read the same outcome differently: a cancelled
    // request fails, while a cancelled launch succeeds without counting a card.
    const Case cases[] = {{FakeOutcome::Succeed, true, true, 1},
                          {FakeOutcome::Cancel, false, true, 0},   // launch: the card dismissed, still a success
                          {FakeOutcome::Fail, false, false, 0}};
    for (const Case& c : cases) {
        // The counter adds up over launches, so it is cleared for each row.
        fake_.review.cardsShown = 0;
        fake_.review.request.outcome = c.outcome;
        Arrival requested;
        ReviewAnswer request;
        fake_.platform.Review().RequestFlow([&](const ReviewAnswer& a) {
            requested.Mark();
            request = a;
        });
        ExpectNextFrame(requested);
        EXPECT_EQ(request.success, c.requestSucceeds);
        // Valid information and an empty error go together with success, so a caller may test any
        // of the three.
        EXPECT_EQ(request.info.Valid(), c.requestSucceeds);
        EXPECT_EQ(request.error.empty(), c.requestSucceeds);

        fake_.review.launch.outcome = c.outcome;
        Arrival launched;
        ReviewAnswer launch;
        // The token is made up here and not taken from the request, so the launch can be tried
        // even in the rows where the request fails.
        fake_.platform.Review().LaunchFlow(ReviewInfo{.token = 7}, [&](const ReviewAnswer& a) {
            launched.Mark();
            launch = a;
        });
        ExpectNextFrame(launched);
        EXPECT_EQ(launch.success, c.launchSucceeds);
        EXPECT_EQ(fake_.review.cardsShown, c.cardsShown);
    }
}

TEST_F(FakeServices, ReviewLaunchWithoutInformationIsAnError) {
    // Starts as a success, so only a real answer can turn it into the expected failure. A default
    // ReviewInfo carries nothing that a launch could use.
    ReviewAnswer answer{.success = true};
    fake_.platform.Review().LaunchFlow(ReviewInfo{}, [&](const ReviewAnswer& a) { answer = a; });
    Frame();
    EXPECT_FALSE(answer.success);
    EXPECT_FALSE(answer.error.empty());
}

TEST_F(FakeServices, PermissionRequestAnswersEachOutcome) {
    struct Case {
        FakeOutcome outcome;
        bool granted;
        PermissionStatus after;
    };
    const Case cases[] = {{FakeOutcome::Succeed, true, PermissionStatus::Granted},
                          {FakeOutcome::Fail, false, PermissionStatus::Denied},
                          {FakeOutcome::Cancel, false, PermissionStatus::NotAsked}};
    Permissions& permissions = fake_.platform.Permissions();
    // The write permission counts as held before anything is asked. The rows below therefore set
    // it back to NotAsked themselves.
    EXPECT_TRUE(permissions.Has(Permission::StorageWrite));
    EXPECT_EQ(Permissions::Name(Permission::StorageWrite), "android.permission.WRITE_EXTERNAL_STORAGE");
    for (const Case& c : cases) {
        fake_.permissions.SetStatus(Permission::StorageWrite, PermissionStatus::NotAsked);
        fake_.permissions.script.outcome = c.outcome;
        Arrival arrival;
        // Starts as the opposite of what the row expects, so a callback that is not called fails
        // the check.
        bool granted = !c.granted;
        permissions.Request(Permission::StorageWrite, [&](bool g) {
            arrival.Mark();
            granted = g;
        });
        ExpectNextFrame(arrival);
        EXPECT_EQ(granted, c.granted);
        // A refusal is remembered as Denied, while a cancelled request leaves the status at
        // NotAsked, as if the question had not been put.
        EXPECT_EQ(permissions.Status(Permission::StorageWrite), c.after);
    }
    permissions.OpenAppSettings();
    // One request for each row. Asking for the status or opening the settings adds none.
    EXPECT_EQ(fake_.permissions.requests, 3);
    EXPECT_EQ(fake_.permissions.settingsOpened, 1);
}

// Every event of one ad kind, in the order raised.
struct AdLog {
    std::vector<std::string> events;
    Arrival first;
    // The handlers keep a pointer to this log, so they have to be taken off before it goes out of
    // scope. The text of a failed load is kept, that of a failed show is not.
    void Attach(AdEvents& e) {
        e.loaded.Add(this, [this] { Note("loaded"); });
        e.failedToLoad.Add(this, [this](const std::string& error) { Note("failedToLoad:" + error); });
        e.opened.Add(this, [this] { Note("opened"); });
        e.failedToShow.Add(this, [this](const std::string&) { Note("failedToShow"); });
        e.earnedReward.Add(this, [this](const AdReward& r) { Note("reward:" + r.type); });
        e.closed.Add(this, [this] { Note("closed"); });
    }
    void Note(std::string e) {
        // Only the first event is timed. Later ones are added to the list and leave the mark
        // alone.
        if (events.empty()) first.Mark();
        events.push_back(std::move(e));
    }
};

TEST_F(FakeServices, AdLoadsAnswerEachOutcome) {
    struct Case {
        FakeOutcome outcome;
        const char* event;
        bool loaded;
    };
    const Case cases[] = {{FakeOutcome::Succeed, "loaded", true},
                          {FakeOutcome::Fail, "failedToLoad:No fill.", false},
                          {FakeOutcome::Cancel, "failedToLoad:Load cancelled.", false}};
    Ads& ads = fake_.platform.Ads();
    for (const AdKind kind : {AdKind::RewardedVideo, AdKind::RewardedInterstitial})
        for (const Case& c : cases) {
            // Drops the ad that a successful row may have left loaded, so that each row starts
            // with none.
            ads.Discard(kind);
            AdLog log;
            log.Attach(ads.Events(kind));
            fake_.ads.LoadScript(kind).outcome = c.outcome;
            ads.Load(kind, {.adUnit = "unit-1", .designedForFamilies = true});
            EXPECT_FALSE(ads.IsLoaded(kind));
            ExpectNextFrame(log.first);
            EXPECT_EQ(log.events, (std::vector<std::string>{c.event}));
            EXPECT_EQ(ads.IsLoaded(kind), c.loaded);
            // The log dies at the end of this turn while the events live on in the fake. Putting
            // an empty set in their place removes the handlers that point to it.
            ads.Events(kind) = AdEvents{};
        }
    // Two kinds with three outcomes make six loads. The kinds are the outer loop, so entry 3 is
    // the first of the second kind.
    ASSERT_EQ(fake_.ads.loads.size(), 6u);
    EXPECT_EQ(fake_.ads.loads[0].request.adUnit, "unit-1");
    EXPECT_TRUE(fake_.ads.loads[0].request.designedForFamilies);
    EXPECT_EQ(fake_.ads.loads[3].kind, AdKind::RewardedInterstitial);
}

TEST_F(FakeServices, AdShowsAnswerEachOutcomeInOrder) {
    struct Case {
        FakeOutcome outcome;
        std::vector<std::string> events;
    };
    const Case cases[] = {{FakeOutcome::Succeed, {"opened", "reward:coins", "closed"}},
                          {FakeOutcome::Cancel, {"opened", "closed"}},
                          {FakeOutcome::Fail, {"failedToShow"}}};
    Ads& ads = fake_.platform.Ads();
    for (const Case& c : cases) {
        // The load script is left at success, so each row has an ad to show and only the show
        // differs.
        ads.Load(AdKind::RewardedVideo, {.adUnit = "video"});
        Frame();
        ASSERT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
        AdLog log;
        log.Attach(ads.Events(AdKind::RewardedVideo));
        fake_.ads.ShowScript(AdKind::RewardedVideo).outcome = c.outcome;
        EXPECT_TRUE(ads.Show(AdKind::RewardedVideo));
        EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));  // used up at once
        // A second Show in the same frame is refused. It is not recorded either: six calls are
        // made in this loop, and the count below is three.
        EXPECT_FALSE(ads.Show(AdKind::RewardedVideo));
        ExpectNextFrame(log.first);
        // With no delay scripted all events of a show arrive within the same frame, so their order
        // in the list is what matters.
        EXPECT_EQ(log.events, c.events);
        ads.Events(AdKind::RewardedVideo) = AdEvents{};
    }
    EXPECT_EQ(fake_.ads.Shows(AdKind::RewardedVideo), 3);
    EXPECT_EQ(fake_.ads.Shows(AdKind::RewardedInterstitial), 0);
}

TEST_F(FakeServices, AWatchedAdClosesAfterTheScriptedDelay) {
    Ads& ads = fake_.platform.Ads();
    ads.Load(AdKind::RewardedInterstitial, {});
    Frame();
    // The delay lies between opening and the rest: "opened" still comes with the next frame, and
    // the reward and the close follow after one second.
    fake_.ads.ShowScript(AdKind::RewardedInterstitial) = {FakeOutcome::Succeed, 1.0f};
    AdLog log;
    log.Attach(ads.Events(AdKind::RewardedInterstitial));
    ads.Show(AdKind::RewardedInterstitial);
    Frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened"}));
    // 62 frames are 1.03 s, just past the delay.
    for (int i = 0; i < 62; ++i) Frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "reward:coins", "closed"}));
}

TEST_F(FakeServices, ADiscardedLoadNeverAnswers) {
    Ads& ads = fake_.platform.Ads();
    AdLog log;
    log.Attach(ads.Events(AdKind::RewardedVideo));
    ads.Load(AdKind::RewardedVideo, {});
    ads.Discard(AdKind::RewardedVideo);
    // An answer without delay would come with the first frame. The second gives a late one the
    // chance to show itself.
    Frame();
    Frame();
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
}

// An empty component whose only part is to be the owner that an answer is tied to.
class Asker : public Cloneable<Asker> {};

TEST_F(FakeServices, AnAnswerToAnOwnerThatIsGoneIsDropped) {
    GameObject& object = engine_.GetWorld().CreateRoot("Sharing");
    Asker& asker = object.AddComponent<Asker>();
    int answers = 0;
    // Answer wraps the callback together with its owner, so that the callback runs only if the
    // owner is still there when the answer comes.
    auto share = [&](const char* file) {
        fake_.platform.ShareSheet().Share(
            {.file = file}, ShareSheet::Answer(asker, [&](ShareResult, const std::string&) { ++answers; }));
    };
    // With the owner alive the answer gets through, which shows that the wrapper itself does not
    // swallow it.
    share("a.png");
    Frame();
    EXPECT_EQ(answers, 1);

    // 0.1 s is six frames, so the object is gone well before the answer is due. The twelve frames
    // run below are twice that time.
    fake_.shareSheet.script.delay = 0.1f;
    share("b.png");
    Destroy(object);  // the scene is left before the slow answer comes
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(answers, 1);
    // The share itself was made and recorded. Only its answer was dropped.
    EXPECT_EQ(fake_.shareSheet.shares.size(), 2u);
}

TEST_F(FakeServices, ApplicationRecordsLinksAndQuits) {
    Log::SetEcho(false);
    LogCapture log;
    Application& app = fake_.platform.Application();
    EXPECT_EQ(app.ProductName(), "Tinsel Pop");
    EXPECT_EQ(app.Version(), "1.0.0");
    EXPECT_EQ(app.Identifier(), "org.tinselpop.game");
    EXPECT_EQ(app.DataFolder(), "fake-data");
    EXPECT_TRUE(app.OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(app.OpenURL("market://details?id=org.tinselpop.game"));
    // The scheme is still accepted, so the link is passed on and recorded, but the opening itself
    // now fails. The market link was refused earlier and is therefore missing from the record.
    fake_.application.openSucceeds = false;
    EXPECT_FALSE(app.OpenURL("http://example.org/terms"));
    EXPECT_EQ(fake_.application.opened,
              (std::vector<std::string>{"https://example.org/privacy", "http://example.org/terms"}));
    EXPECT_TRUE(log.Contains("scheme 'market'")) << log.Text();
    EXPECT_FALSE(log.Contains("org.tinselpop.game")) << "the refused link itself is not logged";

    EXPECT_FALSE(engine_.QuitRequested());
    // Quitting is a request: the fake counts it and the engine's flag is set, while the test
    // carries on.
    app.Quit();
    EXPECT_EQ(fake_.application.quitCount, 1);
    EXPECT_TRUE(engine_.QuitRequested());
    Log::SetEcho(true);
}

TEST_F(FakeServices, HapticsAndAnalyticsRecord) {
    fake_.platform.Haptics().SoftImpact();
    fake_.platform.Haptics().SoftImpact();
    EXPECT_EQ(fake_.haptics.softImpacts, 2);

    Analytics& analytics = fake_.platform.Analytics();
    analytics.Initialize();
    // Repeating the call does no harm and is not counted again.
    analytics.Initialize();
    analytics.DesignEvent("Tinsel Pop:1.0.0:MiniGames:MazePuzzle");
    analytics.DesignEvent("Tinsel Pop:1.0.0:DailyRewardClaimed: ", 50);
    EXPECT_EQ(fake_.analytics.initializeCount, 1);
    ASSERT_EQ(fake_.analytics.events.size(), 2u);
    EXPECT_EQ(fake_.analytics.events[0].name, "Tinsel Pop:1.0.0:MiniGames:MazePuzzle");
    // The value is optional, so an event without a number differs from one with zero.
    EXPECT_FALSE(fake_.analytics.events[0].value.has_value());
    EXPECT_EQ(fake_.analytics.events[1].value, 50.0);
}

}  // namespace
}  // namespace tp
