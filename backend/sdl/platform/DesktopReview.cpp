/*
 * Plays the two steps of a review: a request issues a numbered token, and a launch spends it and
 * opens a card with stars. Answers go through the queue, so a caller is not called back from
 * inside its own call.
 */
#include "backend/sdl/platform/DesktopReview.h"

#include <algorithm>
#include <string>

#include "backend/sdl/platform/PlatformCard.h"

namespace tp {

void DesktopReview::Post(const Answer& onAnswer, ReviewAnswer answer) {
    // The callback is captured by copy, as the caller's reference may be gone when the queue runs.
    queue_.Post([onAnswer, answer = std::move(answer)] { onAnswer(answer); });
}

void DesktopReview::RequestFlow(Answer onAnswer) {
    if (requestsFail_) {
        Post(onAnswer, {.success = false, .error = "The review service is not available.", .info = {}});
        return;
    }
    const uint64_t token = nextToken_++;
    issued_.push_back(token);
    Post(onAnswer, {.success = true, .error = {}, .info = {.token = token}});
}

void DesktopReview::LaunchFlow(const ReviewInfo& info, Answer onAnswer) {
    const auto it = std::find(issued_.begin(), issued_.end(), info.token);
    if (!info.Valid() || it == issued_.end()) {
        Post(onAnswer, {.success = false, .error = "This review information was not issued or was used.", .info = {}});
        return;
    }
    // Spent before the check for an open card, so a launch that shows nothing uses up its token
    // too. Launching token 1 a second time then answers an error.
    issued_.erase(it);
    if (card_) {
        Post(onAnswer, {.success = true, .error = {}, .info = {}});
        return;
    }
    PlatformCard& card = PlatformCard::Open("ReviewCard", "Enjoying Tinsel Pop?",
                                            "Tap a star to rate the game.\nYour rating helps the elves!");
    card_ = card;
    // All the buttons share this ending. Clearing card_ lets the next launch open a new card
    // without waiting for the old one to go.
    auto finish = [this, onAnswer](int stars) {
        lastStars_ = stars;
        if (card_) card_->Close();
        card_ = nullptr;
        Post(onAnswer, {.success = true, .error = {}, .info = {}});
    };
    for (int stars = 1; stars <= 5; ++stars)
        card.AddButton("Star" + std::to_string(stars), std::to_string(stars), kCardGold, [finish, stars] { finish(stars); },
                       CardRow::Choices);
    card.AddButton("NotNowBtn", "Not now", kCardRed, [finish] { finish(0); });
}

}  // namespace tp
