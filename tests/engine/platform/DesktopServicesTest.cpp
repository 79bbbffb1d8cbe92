// The desktop services: files in the data folder, controller rumble, and the in-game cards of the
// ads, the share sheet and the review flow, driven by taps as a player would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/sdl/platform/DesktopAnalytics.h"
#include "backend/sdl/platform/DesktopApplication.h"
#include "backend/sdl/platform/DesktopHaptics.h"
#include "backend/sdl/platform/DesktopPackages.h"
#include "backend/sdl/platform/DesktopPlatform.h"
#include "backend/sdl/platform/DesktopReview.h"
#include "backend/sdl/platform/PlatformCard.h"
#include "engine/assets/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// A data folder of its own for each test.
struct TempFolder {
    // The process id keeps test programs that run at the same time apart, and the test's name
    // keeps tests within one program apart. current_test_info() is null outside a running test, so
    // a TempFolder may only be made while one runs.
    fs::path path = fs::temp_directory_path() /
                    ("tp_desktop_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() { fs::create_directories(path); }
    // Removes the folder with everything in it, so whatever still writes there has to be gone
    // first.
    ~TempFolder() { fs::remove_all(path); }
    std::string Str() const { return path.string(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // when Write returns. A file of the same name is replaced.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

TEST(DesktopPackages, TheGameAndTheListedAppsAreInstalled) {
    TempFolder folder;
    DesktopPackages packages(folder.Str());
    // With no list file in the folder only the game itself counts as installed.
    EXPECT_EQ(packages.InstalledPackages(), (std::vector<std::string>{"org.tinselpop.game"}));
    // Written after the object was made and asked once, so the answers below cannot come from a
    // list kept since then. The text has an indented note, an empty line, spaces around an id and
    // a Windows line end, none of which may become part of an id.
    folder.Write("installed_apps.txt", "com.android.vending\n  # a note\n\n com.facebook.katana \r\n");
    struct Case {
        const char* id;
        bool installed;
    };
    // "com.facebook" is only the beginning of a listed id and must not match: ids are compared
    // whole. The note is no id either, although its text stands in the file.
    const Case cases[] = {{"org.tinselpop.game", true},
                          {"com.android.vending", true},
                          {"com.facebook.katana", true},
                          {"com.facebook", false},
                          {"# a note", false}};
    for (const Case& c : cases) EXPECT_EQ(packages.IsInstalled(c.id), c.installed) << c.id;
}

TEST(DesktopAnalytics, WritesJsonLinesOnlyWhenSwitchedOn) {
    TempFolder folder;
    // Both objects use the same folder. The one switched off goes first, so that the missing file
    // can be checked before the other one makes it.
    DesktopAnalytics off(folder.Str(), false);
    off.Initialize();
    off.DesignEvent("Tinsel Pop:1.0.0:MiniGames:SlimeGame");
    EXPECT_FALSE(fs::exists(folder.path / "events.jsonl"));

    DesktopAnalytics on(folder.Str(), true);
    on.Initialize();
    on.DesignEvent("Tinsel Pop:1.0.0:MiniGames:SlimeGame");
    on.DesignEvent("Tinsel Pop:1.0.0:DailyRewardClaimed: ", 25.0);
    on.DesignEvent("quote \" and \\ slash");
    // Read while the writer is still alive, so each event must already have reached the file and
    // cannot wait for the destructor.
    std::ifstream in(folder.path / "events.jsonl");
    std::vector<nlohmann::json> lines;
    // Each line has to be a complete JSON value of its own. parse throws on anything else, which
    // fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Tinsel Pop:1.0.0:MiniGames:SlimeGame");
    // An event sent without a number leaves the key out altogether, so a reader can tell it from
    // an event whose value is zero.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_GT(lines[0]["time"].get<double>(), 1.6e9);
    EXPECT_EQ(lines[1]["value"], 25.0);
    // Quotes and backslashes have to be escaped on writing, or the line would not parse back to
    // the same text.
    EXPECT_EQ(lines[2]["event"], "quote \" and \\ slash");
}

TEST(DesktopApplication, UsesAndMakesTheGivenFolderAndRefusesOtherLinks) {
    TempFolder folder;
    // Neither of the two levels exists yet, so the constructor has to make the parents too. The
    // slash added at the end of the argument must not show up in DataFolder().
    const fs::path inner = folder.path / "nested" / "data";
    DesktopApplication app(inner.string() + "/");
    EXPECT_EQ(app.DataFolder(), inner.string());
    EXPECT_TRUE(fs::is_directory(inner));
    // The echo setting is shared by the whole program, so it is switched back on at the end for
    // the tests that follow.
    Log::SetEcho(false);
    EXPECT_FALSE(app.OpenURL("market://details?id=org.tinselpop.game"));
    EXPECT_FALSE(app.OpenURL("fb://page/1"));
    Log::SetEcho(true);
}

// A virtual game pad that counts the rumbles it is asked for.
struct RumbleLog {
    // Counts every call, including the one with both strengths at zero that stops the motors. A
    // rumble that runs its full time therefore adds two.
    int count = 0;
    // low and high keep the strengths of the latest call only.
    Uint16 low = 0;
    Uint16 high = 0;
};

// SDL hands back the userdata pointer from the description, which is how the callback finds its
// log. The return value 0 tells SDL that the rumble worked.
int SDLCALL Rumble(void* user, Uint16 low, Uint16 high) {
    auto* log = static_cast<RumbleLog*>(user);
    ++log->count;
    log->low = low;
    log->high = high;
    return 0;
}

TEST(DesktopHaptics, ASoftImpactRumblesEveryControllerAndNothingWithout) {
    DesktopHaptics haptics;
    haptics.Rescan();
    // The machine may have real controllers attached, so the later counts are measured against
    // this one and not against zero.
    const int before = haptics.ControllerCount();
    haptics.SoftImpact();  // with no pad attached this is simply nothing

    RumbleLog log;
    SDL_VirtualJoystickDesc desc{};
    // SDL checks this field and refuses a description whose version it does not know.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The controller type and the full set of axes and buttons let SDL open the pad as a game
    // controller and not just as a plain joystick.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // SDL keeps this pointer for as long as the pad is attached, so log has to outlive it. The pad
    // is detached before the test ends.
    desc.userdata = &log;
    desc.Rumble = &Rumble;
    // Gives a device index, negative on failure. An index counts the devices attached at the
    // moment, so it fits the later detach only while that set stays the same.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The haptics are told to look again after the pad comes and after it goes, and the count is
    // read after that.
    haptics.Rescan();
    EXPECT_EQ(haptics.ControllerCount(), before + 1);
    haptics.SoftImpact();
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(log.low, DesktopHaptics::kLowRumble);
    EXPECT_EQ(log.high, DesktopHaptics::kHighRumble);

    // Short: once its time is over, the pad's motors are stopped by the next update.
    SDL_Delay(DesktopHaptics::kRumbleMs + 20);
    SDL_GameControllerUpdate();
    // SDL ends a rumble by calling the same callback with zeros. That is the second call, and the
    // next impact is the third.
    EXPECT_EQ(log.count, 2);
    EXPECT_EQ(log.low, 0);
    EXPECT_EQ(log.high, 0);
    haptics.SoftImpact();
    EXPECT_EQ(log.count, 3);
    EXPECT_EQ(log.high, DesktopHaptics::kHighRumble);

    SDL_JoystickDetachVirtual(index);
    haptics.Rescan();
    EXPECT_EQ(haptics.ControllerCount(), before);
    haptics.SoftImpact();
    // Still three: the impact after the detach must not reach the pad that was taken away.
    EXPECT_EQ(log.count, 3);
}

// An engine with input, pointer events and the interface, and the desktop platform.
class DesktopCards : public ::testing::Test {
protected:
    DesktopCards() {
        Log::SetEcho(false);
        Log::ForgetOnce();
        engine_.Emplace<Input>();
        engine_.Emplace<PointerEvents>();
        engine_.Emplace<UiSystem>();
        // The list is in place before the platform is made. The share test later names this app as
        // its target.
        folder_.Write("installed_apps.txt", "com.facebook.katana\n");
        // The tests count frames by these times: at 60 frames a second the load delay of 0.5 s is
        // 30 frames and the countdown of 1 s is 60. Changing either means changing the frame
        // counts below. The fixture keeps a plain pointer to the platform and does not own it.
        platform_ = &InstallDesktopPlatform(engine_, {.dataFolder = folder_.Str(),
                                                      .analytics = false,
                                                      .ads = {.loadDelay = 0.5f, .countdown = 1.0f},
                                                      .reviewRequestsFail = false});
        Frame();
    }
    // The constructor turned the echo off for the whole program, so it has to come back on for
    // tests outside this fixture.
    ~DesktopCards() override { Log::SetEcho(true); }

    // Steps are a fixed sixtieth of a second and not measured time, so the same number of frames
    // gives the same result on a slow machine.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine_.Frame(1.0f / 60.0f);
    }
    GameObject* Find(const char* path) { return engine_.GetWorld().Find(path); }
    // Press and release fall in different frames, so the interface sees the pointer down once
    // before it sees it up. One pointer, number 0, does all the tapping.
    void Tap(glm::vec2 screen) {
        Input& input = *Input::Current();
        input.PointerDown(0, screen);
        Frame();
        input.PointerUp(0, screen);
        Frame();
    }
    // Finds the object by path and taps its middle. A missing object ends only this helper,
    // because a fatal check returns from the function it stands in; the calling test goes on to
    // its own checks.
    void Tap(const char* path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        // Rectangles are laid out first, so the centre is right even if the object was made or
        // changed since the last frame.
        UiSystem::Current()->Layout();
        Tap(o->GetComponent<UiRect>()->ScreenCenter());
    }
    std::string Status(const char* card) {
        GameObject* o = Find((std::string(card) + "/Panel/Status").c_str());
        // A missing card gives a text that no card shows, so a comparison fails with a readable
        // message and no null pointer is followed.
        return o ? o->GetComponent<UiText>()->text : "<no card>";
    }
    std::string WritePicture(const char* name) {
        // Four by two pixels with four bytes each, 32 bytes in all, every one 200. It is real
        // image data, so the share card can decode the file.
        Texture picture(4, 2, std::vector<uint8_t>(4 * 2 * 4, 200));
        const Bytes png = EncodePng(picture);
        const fs::path path = folder_.path / name;
        // Binary mode keeps bytes that look like line ends unchanged. The temporary stream closes
        // at the end of the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                     static_cast<std::streamsize>(png.size()));
        return path.string();
    }

    // Declared before the engine and so destroyed after it: the folder is removed once the engine
    // has gone.
    TempFolder folder_;
    Engine engine_;
    Platform* platform_ = nullptr;
};

struct AdLog {
    std::vector<std::string> events;
    // Each handler captures this log and is registered under its address. The log must therefore
    // stay where it is for as long as the events can be raised. Error texts are dropped, and the
    // reward's type is kept.
    void Attach(AdEvents& e) {
        e.loaded.Add(this, [this] { events.push_back("loaded"); });
        e.failedToLoad.Add(this, [this](const std::string&) { events.push_back("failedToLoad"); });
        e.opened.Add(this, [this] { events.push_back("opened"); });
        e.failedToShow.Add(this, [this](const std::string&) { events.push_back("failedToShow"); });
        e.earnedReward.Add(this, [this](const AdReward& r) { events.push_back("reward:" + r.type); });
        e.closed.Add(this, [this] { events.push_back("closed"); });
    }
};

TEST_F(DesktopCards, AnAdLoadsAfterItsDelayAndPaysOnlyWhenWatchedToTheEnd) {
    Ads& ads = platform_->Ads();
    AdLog log;
    log.Attach(ads.Events(AdKind::RewardedVideo));
    ads.Load(AdKind::RewardedVideo, {.adUnit = "video", .designedForFamilies = true});
    // 20 frames are 0.33 s, short of the delay of 0.5 s. The 12 that follow make 32 frames or 0.53
    // s, two more than needed, so rounding in the added steps cannot matter.
    Frame(20);
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
    Frame(12);
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded"}));

    // Closed early: nothing earned.
    ASSERT_TRUE(ads.Show(AdKind::RewardedVideo));
    Frame();
    EXPECT_EQ(Status("AdCard"), "Reward in 1 s");
    // Closed with the countdown still at its full second, so the events must go from opened to
    // closed with no reward between them.
    Tap("AdCard/Panel/Buttons/CloseBtn");
    Frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "closed"}));
    EXPECT_EQ(Find("AdCard"), nullptr);

    // Watched to the end: the reward, then the close.
    log.events.clear();
    // The first ad was used up by showing it, so another has to be loaded before the next Show.
    ads.Load(AdKind::RewardedVideo, {.adUnit = "video"});
    Frame(32);
    ASSERT_TRUE(ads.Show(AdKind::RewardedVideo));
    // 62 frames are 1.03 s, just past the countdown.
    Frame(62);
    EXPECT_EQ(Status("AdCard"), "Reward earned!");
    Tap("AdCard/Panel/Buttons/CloseBtn");
    Frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"loaded", "opened", "reward:coins", "closed"}));
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
}

TEST_F(DesktopCards, TheCardTakesEveryPointerFromTheGameUnderIt) {
    GameObject& canvas = engine_.GetWorld().CreateRoot("GameCanvas");
    canvas.AddComponent<UiCanvas>();
    canvas.AddComponent<UiRect>().Stretch();
    GameObject& whole = canvas.AddChild("Whole");
    whole.AddComponent<UiRect>().Stretch();
    whole.AddComponent<UiImage>();
    UiButton& button = whole.AddComponent<UiButton>();
    int clicks = 0;
    // The address of the counter serves as the owner key of the handler.
    button.onClick.Add(&clicks, [&clicks] { ++clicks; });
    Frame();
    // Without a card the tap has to reach the button. Otherwise the unchanged count further down
    // would prove nothing.
    Tap(glm::vec2(540.0f, 400.0f));
    EXPECT_EQ(clicks, 1);

    platform_->Ads().Load(AdKind::RewardedInterstitial, {});
    Frame(32);
    ASSERT_TRUE(platform_->Ads().Show(AdKind::RewardedInterstitial));
    Frame();
    // The first tap repeats the spot that clicked before, the second is far away from it near the
    // left edge. Neither may reach the button, which fills its canvas, and neither may close the
    // card.
    Tap(glm::vec2(540.0f, 400.0f));
    Tap(glm::vec2(30.0f, 1890.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(Find("AdCard"), nullptr);
}

TEST_F(DesktopCards, AdFailuresCanBeAskedFor) {
    // The switches for failing belong to LocalAds and not to the general interface. The cast is
    // unchecked and relies on the desktop platform using that class.
    auto& ads = static_cast<LocalAds&>(platform_->Ads());
    AdLog log;
    log.Attach(ads.Events(AdKind::RewardedVideo));
    ads.Options().failLoads = true;
    ads.Load(AdKind::RewardedVideo, {});
    Frame(32);
    EXPECT_EQ(log.events, (std::vector<std::string>{"failedToLoad"}));
    // With no ad loaded Show refuses at once and raises no event, as the next comparison of the
    // whole log confirms.
    EXPECT_FALSE(ads.Show(AdKind::RewardedVideo));

    ads.Options().failLoads = false;
    ads.Options().failShows = true;
    ads.Load(AdKind::RewardedVideo, {});
    Frame(32);
    // Show accepts because an ad is loaded. The failure arrives as an event, with neither "opened"
    // nor "closed" around it.
    EXPECT_TRUE(ads.Show(AdKind::RewardedVideo));
    Frame();
    EXPECT_EQ(log.events, (std::vector<std::string>{"failedToLoad", "loaded", "failedToShow"}));
    EXPECT_EQ(Find("AdCard"), nullptr);
}

TEST_F(DesktopCards, TheShareCardAnswersSharedOrNotShared) {
    const std::string file = WritePicture("screenshot.png");
    struct Case {
        const char* button;
        const char* target;
        ShareResult result;
        const char* sharedTo;
    };
    // Without a target the answer names "desktop.share", with one it names that target, and a
    // cancelled share names nothing.
    const Case cases[] = {{"ShareCard/Panel/Buttons/ShareBtn", "", ShareResult::Shared, "desktop.share"},
                          {"ShareCard/Panel/Buttons/CancelBtn", "", ShareResult::NotShared, ""},
                          {"ShareCard/Panel/Buttons/ShareBtn", "com.facebook.katana", ShareResult::Shared,
                           "com.facebook.katana"}};
    for (const Case& c : cases) {
        // Both start with values that no row expects, so an answer that does not come cannot pass
        // for a right one.
        ShareResult result = ShareResult::Unknown;
        std::string to = "unset";
        int answers = 0;
        // The callback refers to variables of this turn of the loop, so its answer has to arrive
        // before the turn ends.
        platform_->ShareSheet().Share({.file = file, .subject = "Tinsel Pop", .text = "Pop with me", .target = c.target},
                                      [&](ShareResult r, const std::string& t) {
                                          ++answers;
                                          result = r;
                                          to = t;
                                      });
        Frame();
        ASSERT_NE(Find("ShareCard/Panel/Picture"), nullptr);
        EXPECT_EQ(Find("ShareCard/Panel/Title")->GetComponent<UiText>()->text, "Tinsel Pop");
        // Showing the card is not an answer. The callback waits until a button is tapped.
        EXPECT_EQ(answers, 0);
        Tap(c.button);
        Frame();
        EXPECT_EQ(answers, 1) << c.button;
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(to, c.sharedTo);
        // The card has to be gone before the next turn, which looks up its own card under the same
        // path.
        EXPECT_EQ(Find("ShareCard"), nullptr);
    }
}

// Title, picture, body, status and the button rows each keep their own band, with a picture
// (tall or wide) or without one.
TEST_F(DesktopCards, TheCardsPartsNeverCoverEachOther) {
    struct Case {
        int width, height;  // 0: no picture
    };
    // No picture, a tall one, a wide one and a square one, since the shape of the picture decides
    // how much room is left for the other parts.
    for (const Case c : {Case{0, 0}, Case{1080, 1920}, Case{1920, 1080}, Case{512, 512}}) {
        PlatformCard& card = PlatformCard::Open("LayoutCard", "Tinsel Pop", "Pop with me, a body long enough to take two lines");
        // Four bytes for each pixel: 1080 x 1920 comes to 8,294,400 bytes.
        if (c.width > 0) card.SetPicture(std::make_shared<Texture>(c.width, c.height, std::vector<uint8_t>(
                                                                      static_cast<size_t>(c.width * c.height) * 4u, 200)));
        card.SetStatus("Sharing...");
        // The buttons get empty callbacks because only their place matters here. OK goes into the
        // default row, found below as "Buttons", and A into the separate row "Choices".
        card.AddButton("OkBtn", "OK", {0.2f, 0.6f, 0.3f, 1.0f}, {});
        card.AddButton("ABtn", "A", {0.2f, 0.6f, 0.3f, 1.0f}, {}, CardRow::Choices);
        Frame();
        UiSystem::Current()->Layout();
        // Gives the upright rectangle around a part's four corners on the screen. The limits start
        // inside out, at 1e9 and -1e9, so the first corner replaces both. A missing part is
        // reported here and keeps those starting limits.
        const auto box = [&](const char* part) {
            GameObject* o = Find((std::string("LayoutCard/Panel/") + part).c_str());
            EXPECT_NE(o, nullptr) << part;
            glm::vec2 lo(1e9f), hi(-1e9f);
            if (o)
                for (const glm::vec2 corner : o->GetComponent<UiRect>()->ScreenCorners()) {
                    lo = glm::min(lo, corner);
                    hi = glm::max(hi, corner);
                }
            return std::pair{lo, hi};
        };
        std::vector<const char*> parts = {"Title", "Body", "Status", "Choices", "Buttons"};
        if (c.width > 0) parts.push_back("Picture");
        const auto panel = box("");
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto [alo, ahi] = box(parts[i]);
            EXPECT_TRUE(alo.x >= panel.first.x && alo.y >= panel.first.y && ahi.x <= panel.second.x &&
                        ahi.y <= panel.second.y)
                << parts[i] << " leaves the panel, picture " << c.width << "x" << c.height;
            // Starting at i + 1 compares each pair once: ten pairs for five parts, fifteen with
            // the picture.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const auto [blo, bhi] = box(parts[j]);
                // Two boxes overlap only when they do so along both axes. The comparisons are
                // strict, so parts that merely share an edge pass.
                const bool overlap = alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
                EXPECT_FALSE(overlap) << parts[i] << " covers " << parts[j] << ", picture " << c.width << "x" << c.height;
            }
        }
        EXPECT_LE(panel.second.y - panel.first.y, static_cast<float>(engine_.ScreenSize().y)) << "the card fits the screen";
        // The next turn opens a card of the same name, so this one is closed and a frame is run
        // first.
        card.Close();
        Frame();
    }
}

TEST_F(DesktopCards, AShareThatCannotBeShownAnswersUnknownWithoutACard) {
    LogCapture log;
    const std::string file = WritePicture("invite.png");
    std::ofstream(folder_.path / "broken.png") << "not a picture";
    struct Case {
        std::string file;
        const char* target;
        const char* logged;
    };
    // The first two rows fail on the picture, one missing and one that cannot be decoded. The
    // third has a good picture but names an app that the fixture's list does not hold.
    const Case cases[] = {{(folder_.path / "missing.png").string(), "", "cannot read the picture"},
                          {(folder_.path / "broken.png").string(), "", "cannot read the picture"},
                          {file, "com.example.absent", "is not installed"}};
    for (const Case& c : cases) {
        // Starts as Shared, which no row expects, so the check fails if the callback is not
        // called.
        ShareResult result = ShareResult::Shared;
        platform_->ShareSheet().Share({.file = c.file, .target = c.target},
                                      [&](ShareResult r, const std::string&) { result = r; });
        // One frame is enough for the answer, since there is no card waiting for a tap.
        Frame();
        EXPECT_EQ(result, ShareResult::Unknown) << c.file;
        EXPECT_EQ(Find("ShareCard"), nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(DesktopCards, TheReviewCardRunsOnceForEachRequestAndAnswersSuccess) {
    Review& review = platform_->Review();
    // The flow has two steps: the request yields the information, and the launch needs it to show
    // the card. Both answers come through callbacks, so frames are run before they are read.
    ReviewAnswer requested;
    review.RequestFlow([&](const ReviewAnswer& a) { requested = a; });
    Frame();
    ASSERT_TRUE(requested.success);
    ASSERT_TRUE(requested.info.Valid());

    ReviewAnswer launched;
    review.LaunchFlow(requested.info, [&](const ReviewAnswer& a) { launched = a; });
    Frame();
    ASSERT_NE(Find("ReviewCard/Panel/Choices/Star5"), nullptr);
    // Nothing has been answered yet: the launch ends when a star is tapped, not when the card
    // appears.
    EXPECT_FALSE(launched.success);
    Tap("ReviewCard/Panel/Choices/Star4");
    Frame();
    EXPECT_TRUE(launched.success);
    // The number of stars is known to the desktop class only. The general answer says no more than
    // that the flow ended well, hence the cast.
    EXPECT_EQ(static_cast<DesktopReview&>(review).LastStars(), 4);
    EXPECT_EQ(Find("ReviewCard"), nullptr);

    // Starts as a success, so the failure checked below must come from a real answer. One request
    // pays for one launch.
    ReviewAnswer again{.success = true};
    review.LaunchFlow(requested.info, [&](const ReviewAnswer& a) { again = a; });  // used already
    Frame();
    EXPECT_FALSE(again.success);
    EXPECT_FALSE(again.error.empty());
    EXPECT_EQ(Find("ReviewCard"), nullptr);
}

TEST(DesktopReview, RequestsCanBeMadeToFail) {
    Engine engine;
    MainThreadQueue queue;
    DesktopReview review(queue, true);
    // Set to success beforehand, so the answer can be seen to arrive: it stays true until the
    // queue is drained and only then turns false.
    ReviewAnswer answer{.success = true};
    review.RequestFlow([&](const ReviewAnswer& a) { answer = a; });
    EXPECT_TRUE(answer.success);  // nothing before the queue is drained
    // There is no frame loop in this test, so the queue is drained by hand.
    queue.Drain(0.0);
    EXPECT_FALSE(answer.success);
    EXPECT_FALSE(answer.error.empty());
}

}  // namespace
}  // namespace tp
