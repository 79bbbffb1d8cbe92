#pragma once
// The review service on a desktop. A request answers at the next frame with the information for
// one launch (or an error when made to fail); the launch shows a card ("ReviewCard") with five
// stars and "Not now", and answers success however it is closed, as the review service does. A
// launch while a card is open answers success without a second card (the system's quota).

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Review.h"

namespace tp {

class PlatformCard;

class DesktopReview : public Review {
public:
    DesktopReview(MainThreadQueue& queue, bool requestsFail) : queue_(queue), requestsFail_(requestsFail) {}

    void RequestFlow(Answer onAnswer) override;
    void LaunchFlow(const ReviewInfo& info, Answer onAnswer) override;

    int LastStars() const { return lastStars_; }  // 0: closed without a rating

private:
    void Post(const Answer& onAnswer, ReviewAnswer answer);

    MainThreadQueue& queue_;
    bool requestsFail_ = false;
    uint64_t nextToken_ = 1;
    std::vector<uint64_t> issued_;  // tokens not launched yet; each launches once
    Ref<PlatformCard> card_;
    int lastStars_ = 0;
};

}  // namespace tp
