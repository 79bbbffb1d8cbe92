/*
 * Checks a share request, opens a card for it and posts the answer to the queue. The checks run in
 * order: a card already open, a target not installed, a picture that does not decode. A request
 * that passes them gets a card, whose two buttons close it and report the outcome.
 */
#include "backend/sdl/platform/DesktopShareSheet.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "backend/sdl/platform/PlatformCard.h"
#include "engine/assets/Png.h"
#include "engine/core/Log.h"

namespace tp {

void DesktopShareSheet::Answer(const ShareSheet::Answer& onResult, ShareResult result, std::string target) {
    queue_.Post([onResult, result, target = std::move(target)] { onResult(result, target); });
}

void DesktopShareSheet::Share(const ShareRequest& request, ShareSheet::Answer onResult) {
    if (card_) {
        Log::Warn("share: the share card is open already");
        Answer(onResult, ShareResult::NotShared, {});
        return;
    }
    // An empty target means no particular app was asked for, so there is nothing to look up.
    if (!request.target.empty() && !HasTarget(request.target)) {
        Log::Warn("share: the app '", request.target, "' is not installed");
        Answer(onResult, ShareResult::Unknown, {});
        return;
    }
    std::ifstream in(request.file, std::ios::binary);
    // A file that does not open yields no bytes; the decoding below decides whether there is a
    // picture.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    std::optional<Texture> picture = DecodePng(bytes, &error);
    if (!picture) {
        Log::Warn("share: cannot read the picture '", request.file, "': ", error);
        Answer(onResult, ShareResult::Unknown, {});
        return;
    }

    const std::string target = request.target.empty() ? kDesktopTarget : request.target;
    std::string body = request.text;
    // Text "Hi" with target "a.b" shows "Hi", then "To a.b" on the next line; without text, "To
    // a.b" stands alone.
    if (!request.target.empty()) body += (body.empty() ? "" : "\n") + std::string("To ") + request.target;
    PlatformCard& card = PlatformCard::Open("ShareCard", request.subject.empty() ? "Share" : request.subject, body);
    card_ = card;
    card.SetPicture(std::make_shared<Texture>(std::move(*picture)));
    card.AddButton("CancelBtn", "Cancel", kCardRed, [this, onResult] {
        if (card_) card_->Close();
        card_ = nullptr;
        Answer(onResult, ShareResult::NotShared, {});
    });
    // The target is captured by value, because the request is only a reference and the press comes
    // long after this call.
    card.AddButton("ShareBtn", "Share", kCardGreen, [this, onResult, target] {
        if (card_) card_->Close();
        card_ = nullptr;
        Answer(onResult, ShareResult::Shared, target);
    });
}

}  // namespace tp
