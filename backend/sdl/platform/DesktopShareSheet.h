#pragma once
// The share sheet on a desktop: a card ("ShareCard") showing the picture, the text and the app it
// goes to, with Share and Cancel. Share answers Shared, Cancel answers NotShared. A picture that
// cannot be read, or a target app that is not installed, answers Unknown without a card.

#include "engine/object/Ref.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Packages.h"
#include "engine/platform/ShareSheet.h"

namespace tp {

class PlatformCard;

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* kDesktopTarget = "desktop.share";  // the app shared to without a target

    DesktopShareSheet(MainThreadQueue& queue, const tp::Packages& packages) : queue_(queue), packages_(packages) {}

    bool HasTarget(std::string_view package) const override { return packages_.IsInstalled(package); }
    void Share(const ShareRequest& request, Answer onResult) override;

private:
    void Answer(const ShareSheet::Answer& onResult, ShareResult result, std::string target);

    MainThreadQueue& queue_;
    const tp::Packages& packages_;
    Ref<PlatformCard> card_;
};

}  // namespace tp
