// Sharing: the invite picture in the data folder, the plain and social forms, the pending action,
// the screenshot and the clearing of the pictures the game wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/Assets.h"
#include "engine/assets/Png.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/ScreenCapture.h"
#include "game/core/GameClock.h"
#include "game/services/Sharing.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

// Sends shares through a fake share sheet, then checks the requests it received and the files left
// in a temporary data folder. A share puts a picture into that folder, hands the file with its
// texts and target to the sheet, and runs the static callback Sharing::AppShared once the sheet
// reports success. That result arrives in a later frame, so the tests step frames before they look
// at it. The callback and the game clock outlive a test and are therefore reset around each one.
const std::string kStorePage = "https://store.tinselpop.example/apps/details?id=org.tinselpop.game";

// The random number in the name keeps runs at the same time out of each other's folders.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("tp-sharing-" + std::to_string(std::random_device{}()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() {
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not end the run from inside a destructor.
        std::error_code error;
        fs::remove_all(path, error);
    }
};

HarnessOptions InFolder(const fs::path& folder) {
    HarnessOptions options;
    options.dataDir = folder;
    return options;
}

class Share : public ::testing::Test {
protected:
    // The callback is static and the tests' lambdas capture the fixture, so it is cleared before
    // and after each test; a leftover one would point at a destroyed object.
    Share() { Sharing::AppShared = nullptr; }
    ~Share() override {
        Sharing::AppShared = nullptr;
        GameClock::UseSystemClock();
    }

    // The component is made on first use and given one frame, and later calls return the same one.
    // A test can therefore prepare files or a screen before it exists.
    Sharing& Sharer() {
        if (!sharer) {
            sharer = &game.GetEngine().GetWorld().CreateRoot("Sharing").AddComponent<Sharing>();
            game.Frame();
        }
        return *sharer;
    }
    // Four bytes for each pixel, all 200: an 8 by 4 picture takes 128 bytes.
    static std::shared_ptr<Texture> Picture(int width, int height) {
        return std::make_shared<Texture>(width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200));
    }
    static void Write(const fs::path& file, const std::string& content) { std::ofstream(file) << content; }

    // Members are built in this order and destroyed in reverse, so the folder must stand before
    // game, which takes its path, and sheet must follow game, which it refers into.
    TempFolder folder;
    GameHarness game{InFolder(folder.path)};
    FakeShareSheet& sheet = game.Platform().shareSheet;
    Sharing* sharer = nullptr;
    int paid = 0;
};

TEST_F(Share, ThePlainFormSharesTheInvitePictureWithTheInviteText) {
    Sharer().ShareScreenshotWithText(Picture(8, 4), false);
    ASSERT_EQ(sheet.shares.size(), 1u);
    const ShareRequest& asked = sheet.shares[0];
    EXPECT_EQ(fs::path(asked.file), folder.path / "screenshot.png");
    EXPECT_EQ(asked.subject, "Tinsel Pop");
    EXPECT_EQ(asked.text, "Explore and release your Inner artist as did I\n" + kStorePage + "\n");
    EXPECT_EQ(asked.target, "");
    EXPECT_EQ(Sharer().url, kStorePage);
}

TEST_F(Share, TheInvitePictureIsReplacedNotAppended) {
    // The old content is far longer than the new picture, so bytes left over from it would show in
    // the comparison below.
    Write(folder.path / "screenshot.png", std::string(100000, 'x'));
    const auto small = Picture(4, 4);
    // Two shares in a row: if the file were appended to, it would hold the picture twice.
    for (int i = 0; i < 2; ++i) Sharer().ShareScreenshotWithText(small, false);
    std::ifstream in(folder.path / "screenshot.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, EncodePng(*small));
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 4);
}

// This harness has no drawn screen to capture, so a null picture falls back to the invite asset.
// The pixels are compared after decoding, which proves the content and not just the size.
TEST_F(Share, WithoutAPictureHeadlessRunsShareTheInvitePicture) {
    Sharer().ShareScreenshotWithText(nullptr, false);
    ASSERT_EQ(sheet.shares.size(), 1u);
    std::ifstream in(sheet.shares[0].file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = DecodePng(bytes);
    const auto invite = Assets::Get().Load<Texture>("UI/Invite");
    ASSERT_TRUE(decoded && invite);
    EXPECT_EQ(decoded->Width(), invite->Width());
    EXPECT_EQ(decoded->Pixels(), invite->Pixels());
}

// A screen of the desktop renderer: its picture is written when the frame has been drawn.
struct DrawnScreen : Subsystem, ScreenCapture {
    // 6 by 2 pixels at four bytes each make the 48 bytes; the width of 6 later identifies this
    // picture.
    std::shared_ptr<Texture> CaptureLastFrame() override {
        return std::make_shared<Texture>(6, 2, std::vector<uint8_t>(48, 90));
    }
    bool SavePng(const std::string& path) override {
        // Counts the requests, so the test can show that one share captures the screen once.
        ++saves;
        const Bytes png = EncodePng(*CaptureLastFrame());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return true;
    }
    int saves = 0;
};

TEST_F(Share, WithoutAPictureTheDrawnScreenIsCapturedAtTheFrameEndThenShared) {
    DrawnScreen& screen = game.GetEngine().Emplace<DrawnScreen>();
    // With an older file in place, waiting for the file to exist would end at once with the wrong
    // picture, which is why the old one has to go first.
    Write(folder.path / "screenshot.png", "an older invite picture");
    Sharer().ShareScreenshotWithText(nullptr, false);
    EXPECT_FALSE(fs::exists(folder.path / "screenshot.png")) << "the old picture goes first";
    EXPECT_TRUE(sheet.shares.empty()) << "nothing to share before the frame is drawn";
    game.Run(0.1f);  // the file is looked for every 0.05 s
    EXPECT_EQ(screen.saves, 1);
    ASSERT_EQ(sheet.shares.size(), 1u);
    std::ifstream in(sheet.shares[0].file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 6);
}

// With no target listed, the social form shares nothing, logs a message and keeps the callback for
// later.
TEST_F(Share, TheSocialFormGoesToTheSocialAppOnlyWhenOneIsThere) {
    Sharing::AppShared = [this] { ++paid; };
    Sharer().ShareScreenshotWithText(Picture(4, 4), true);
    game.Frame(3);
    EXPECT_TRUE(sheet.shares.empty());
    EXPECT_TRUE(game.Log().Contains("Facebook Isn't installed at this device !"));
    EXPECT_TRUE(Sharing::AppShared) << "the pending action waits";

    sheet.targets = {"com.facebook.orca"};
    Sharer().ShareScreenshotWithText(Picture(4, 4), true);
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(sheet.shares[0].target, "com.facebook.katana");
    // The social form hands over the picture alone, without subject or text.
    EXPECT_EQ(sheet.shares[0].subject, "");
    EXPECT_EQ(sheet.shares[0].text, "");
    game.Frame();
    EXPECT_EQ(paid, 1);
}

// Success runs the callback once and clears it, while a cancelled or failed share leaves it in
// place. The outcome is scripted before each share.
TEST_F(Share, OnlyAShareReportedSharedRunsThePendingActionAndOnlyOnce) {
    struct Case {
        FakeOutcome outcome;
        int paid;
        bool stillPending;
    };
    for (const Case c : {Case{FakeOutcome::Succeed, 1, false}, Case{FakeOutcome::Cancel, 0, true},
                         Case{FakeOutcome::Fail, 0, true}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        paid = 0;
        Sharing::AppShared = [this] { ++paid; };
        sheet.script.outcome = c.outcome;
        Sharer().ShareScreenshotWithText(Picture(4, 4), false);
        game.Frame(2);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(static_cast<bool>(Sharing::AppShared), c.stillPending);
    }
    // The callback set in the failed case is still waiting and paid is still 0, so this success
    // raises it to 1; the share after it finds no callback and leaves it at 1.
    sheet.script.outcome = FakeOutcome::Succeed;
    Sharer().ShareScreenshotWithText(Picture(4, 4), false);
    game.Frame(2);
    EXPECT_EQ(paid, 1) << "the action left waiting by the failed share runs at the next shared one";
    Sharer().ShareScreenshotWithText(Picture(4, 4), false);
    game.Frame(2);
    EXPECT_EQ(paid, 1) << "and never again";
}

TEST_F(Share, TheScreenshotIsTimeStampedWithPortableSeparatorsAndShared) {
    // The clock is fixed because the file name is built from it: day first, then month and year,
    // with hyphens in the time where colons would not be allowed on every file system.
    GameClock::Set(*GameClock::Parse("2026-12-17T18:31:02"));
    Sharer().Screenshot();
    game.Frame(2);
    ASSERT_EQ(sheet.shares.size(), 1u);
    EXPECT_EQ(fs::path(sheet.shares[0].file), folder.path / "17-12-2026_18-31-02_screenshot.png");
    EXPECT_TRUE(fs::exists(sheet.shares[0].file));
    EXPECT_EQ(sheet.shares[0].subject, "Subject goes here");
    EXPECT_EQ(sheet.shares[0].text, "Hello world!");
}

TEST_F(Share, ClearingDeletesOnlyThePicturesTheGameWrote) {
    const std::vector<std::string> ours{"screenshot.png", "17-12-2026_18-31-02_screenshot.png"};
    // Near misses that must stay: a stamp without two-digit fields, an ending in capitals and
    // names without the screenshot form.
    const std::vector<std::string> theirs{"holiday.png", "1-2-2026_1-2-3_screenshot.png", "notes.txt", "tree.PNG"};
    for (const auto& name : ours) Write(folder.path / name, "png");
    for (const auto& name : theirs) Write(folder.path / name, "keep");
    fs::create_directory(folder.path / "01-01-2026_00-00-00_screenshot.png");  // a folder is never a picture
    // Called without a Sharing component, since the clearing is static and works on the data
    // folder.
    Sharing::Clear_SavedScreenShots();
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(folder.path / name)) << name;
    for (const auto& name : theirs) EXPECT_TRUE(fs::exists(folder.path / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.path / "01-01-2026_00-00-00_screenshot.png"));
}

}  // namespace
}  // namespace tp
