#include "game/services/Sharing.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/Png.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/ScreenCapture.h"
#include "game/core/GameClock.h"
#include "game/services/MostUsedMethod.h"

namespace tp {
namespace fs = std::filesystem;
namespace {

constexpr const char* kSocialTarget = "com.facebook.katana";
constexpr const char* kSocialApps[] = {"com.facebook.orca", "com.facebook.katana", "com.example.facebook",
                                       "com.facebook.android"};

std::string DataFolder() {
    Platform* platform = Platform::Find();
    return platform ? platform->Application().DataFolder() : std::string();
}

bool Exists(const std::string& path) {
    // The error_code form returns false instead of throwing when the path cannot be examined, so
    // the polling loops simply try again.
    std::error_code error;
    return fs::exists(path, error);
}

// Headless runs draw nothing, so the invite picture stands in for the screen.
std::shared_ptr<const Texture> StandInPicture() { return Assets::Get().Load<Texture>("UI/Invite"); }

bool WritePng(const Texture& texture, const std::string& path) {
    const Bytes png = EncodePng(texture);
    if (png.empty()) {
        Log::Error("sharing: the picture to share is empty; nothing written to ", fs::path(path).filename().string());
        return false;
    }
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);  // a first run may have no folder yet
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Checked after close, because buffered bytes may be written only then. A folder that could
    // not be made or a file that did not open also ends up here.
    if (!out) {
        Log::Error("sharing: could not write ", fs::path(path).filename().string(), " into the data folder");
        return false;
    }
    return true;
}

// The caller must make sure that from + count lies within the text, as no bound is checked here.
bool IsDigits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

// --- Files ---------------------------------------------------------------------------------------

std::string Sharing::InvitePicturePath() { return DataFolder() + "/" + ScreenshotName; }

std::string Sharing::ScreenshotPath() {
    // Day, month, year, then the time; '-' between the time's fields, as ':' is refused by many
    // file systems.
    const std::time_t t = std::chrono::system_clock::to_time_t(GameClock::Now());
    std::tm f{};
    localtime_r(&t, &f);
    char stamp[80] = {};
    // tm_mon counts from 0 and tm_year from 1900, so 0 prints as 01 and 124 as 2024.
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d_%02d-%02d-%02d", f.tm_mday, f.tm_mon + 1, f.tm_year + 1900,
                  f.tm_hour, f.tm_min, f.tm_sec);
    return DataFolder() + "/" + stamp + "_" + ScreenshotName;
}

bool Sharing::IsOwnPicture(const std::string& name) {
    if (name == ScreenshotName) return true;
    const std::string suffix = std::string("_") + ScreenshotName;
    // The stamp dd-mm-yyyy_hh-mm-ss has 10 + 1 + 8 = 19 characters. Checking the length first
    // keeps the indexes below in range. The pattern must stay in step with ScreenshotPath, or its
    // files are no longer cleared.
    if (name.size() != 19 + suffix.size() || name.compare(19, suffix.size(), suffix) != 0) return false;
    return IsDigits(name, 0, 2) && name[2] == '-' && IsDigits(name, 3, 2) && name[5] == '-' && IsDigits(name, 6, 4) &&
           name[10] == '_' && IsDigits(name, 11, 2) && name[13] == '-' && IsDigits(name, 14, 2) && name[16] == '-' &&
           IsDigits(name, 17, 2);
}

void Sharing::Clear_SavedScreenShots() {
    const std::string folder = DataFolder();
    if (folder.empty()) return;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        Log::Warn("sharing: cannot list the data folder to clear screenshots: ", error.message());
        return;
    }
    // Only the pictures this game wrote go; anything else in the folder is the player's.
    std::vector<fs::path> doomed;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::error_code statusError;
        // symlink_status does not follow links, so a link is kept even when its name matches.
        if (fs::is_regular_file(it->symlink_status(statusError)) && IsOwnPicture(it->path().filename().string()))
            doomed.push_back(it->path());
    }
    // Deleting waits until the listing is over, so that the folder does not change under the
    // iterator. For a file already gone, remove returns false without an error, and nothing is
    // logged.
    for (const fs::path& file : doomed) {
        std::error_code removeError;
        if (!fs::remove(file, removeError) && removeError)
            Log::Warn("sharing: could not delete ", file.filename().string(), ": ", removeError.message());
    }
}

// --- Sharing -------------------------------------------------------------------------------------

void Sharing::OnStarted() { sharing = Ref<Sharing>(this); }

void Sharing::OnDestroyed() {
    if (sharing.Get() == this) sharing.Reset();
}

void Sharing::ShareScreenshotWithText(std::shared_ptr<const Texture> texture, bool isFB) {
    Platform* platform = Platform::Find();
    if (!platform) return;
    url = MostUsedMethod::Instance().playRateUsLinkHttp + MostUsedMethod::UrlEncode(platform->Application().Identifier());
    const std::string path = InvitePicturePath();
    std::error_code error;
    // The sharing sequences wait only for the file to exist, so a picture left from an earlier
    // share would be sent in place of the new one.
    fs::remove(path, error);
    ScreenCapture* capture = ScreenCapture::Current();
    if (!texture && capture) {
        StopSequence("capture");
        StartSequence("capture", CaptureInto(path));
    } else {
        if (!texture) texture = StandInPicture();
        if (!texture) {
            Log::Error("sharing: no picture to share (the invite picture UI/Invite is missing)");
            return;
        }
        if (!WritePng(*texture, path)) return;
    }
    StopSequence("share");
    StartSequence("share", isFB ? SocialShare(path) : PlainShare(path));
}

// The path is taken by value because the sequence outlives the call that starts it; a reference
// would dangle after the wait.
Sequence Sharing::CaptureInto(std::string path) {
    co_await WaitEndOfFrame();
    ScreenCapture* capture = ScreenCapture::Current();
    if (!capture || !capture->SavePng(path)) Log::Error("sharing: the screen could not be captured for sharing");
}

Sequence Sharing::PlainShare(std::string path) {
    while (!Exists(path)) co_await Wait(0.05f);
    // Looked up after the wait, not before, since the platform may have gone in the meantime.
    Platform* platform = Platform::Find();
    if (!platform) co_return;
    ShareRequest request{.file = path,
                         .subject = std::string(platform->Application().ProductName()),
                         .text = std::string(kInviteText) + url + "\n"};
    platform->ShareSheet().Share(request, &Sharing::ShareCallBack);
}

Sequence Sharing::SocialShare(std::string path) {
    while (!Exists(path)) co_await Wait(0.05f);
    Platform* platform = Platform::Find();
    if (!platform) co_return;
    bool found = false;
    for (const char* app : kSocialApps) found = found || platform->ShareSheet().HasTarget(app);
    // With none of the listed apps present the sheet is not opened, and AppShared stays pending.
    if (!found) {
        Log::Info("Facebook Isn't installed at this device !");
        co_return;
    }
    platform->ShareSheet().Share(ShareRequest{.file = path, .target = kSocialTarget}, &Sharing::ShareCallBack);
}

void Sharing::ShareCallBack(ShareResult shareResult, const std::string&) {
    // Any result other than Shared keeps the pending action for a later share.
    if (shareResult != ShareResult::Shared || !AppShared) return;
    // Taken out first: the action may set a new pending one, which must survive.
    IsShared action = std::move(AppShared);
    // A move need not empty its source, so it is cleared explicitly; otherwise a later share could
    // run the action again.
    AppShared = nullptr;
    action();
}

// --- Screenshot ----------------------------------------------------------------------------------

void Sharing::Screenshot() {
    StopSequence("screenshot");
    StartSequence("screenshot", ShareScreenshot());
}

Sequence Sharing::ShareScreenshot() {
    co_await WaitEndOfFrame();
    ScreenCapture* capture = ScreenCapture::Current();
    std::shared_ptr<const Texture> picture = capture ? capture->CaptureLastFrame() : StandInPicture();
    if (!picture) {
        Log::Error("sharing: no picture of the screen to share");
        co_return;
    }
    // The name changes with each second, so earlier pictures stay until they are cleared; two
    // taken within the same second use one file, and the later overwrites the earlier.
    const std::string path = ScreenshotPath();
    if (!WritePng(*picture, path)) co_return;
    while (!Exists(path)) co_await Wait(0.05f);
    // ShareCallBack is not passed here, so this share leaves AppShared untouched.
    if (Platform* platform = Platform::Find())
        platform->ShareSheet().Share(ShareRequest{.file = path, .subject = "Subject goes here", .text = "Hello world!"},
                                     ShareSheet::Answer());
}

}  // namespace tp
