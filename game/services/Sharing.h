#pragma once
// Shares a picture through the system's share sheet: written as a PNG into the game's data
// folder, then handed over with the invite text (any app the player picks) or to the social app
// alone. When the sheet reports the content really shared, the one pending action `AppShared`
// runs; the wallet pays its invite rewards that way. A share that is cancelled leaves the action
// waiting for the next share that goes through.

#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"

namespace tp {

class Texture;
enum class ShareResult;

using IsShared = std::function<void()>;

class Sharing : public Cloneable<Sharing> {
public:
    // Sharing; a null texture shares a capture of the screen (the invite picture when headless)
    void ShareScreenshotWithText(std::shared_ptr<const Texture> texture, bool isFB);
    static void ShareCallBack(ShareResult shareResult, const std::string& shareTarget);

    // Button handlers
    void Screenshot();
    static void Clear_SavedScreenShots();

    // Files the game writes into the data folder
    static std::string InvitePicturePath();
    static std::string ScreenshotPath();                  // time-stamped, "dd-MM-yyyy_HH-mm-ss_screenshot.png"
    static bool IsOwnPicture(const std::string& fileName);

    // Hooks
    void OnStarted() override;
    void OnDestroyed() override;

    static inline Ref<Sharing> sharing;                   // the current scene's sharing object
    static inline IsShared AppShared;                     // runs once, at the next reported share
    static constexpr const char* ScreenshotName = "screenshot.png";
    static constexpr const char* kInviteText = "Explore and release your Inner artist as did I\n";
    std::string url;                                      // the game's store page, built at each share

private:
    Sequence PlainShare(std::string path);
    Sequence SocialShare(std::string path);
    Sequence CaptureInto(std::string path);
    Sequence ShareScreenshot();
};

}  // namespace tp
