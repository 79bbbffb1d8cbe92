#pragma once
// Scriptable review service, one script per step. A failed step answers an error. A cancelled
// launch is the player dismissing the card: answered as a success, as the review service does,
// but not counted as a card shown.

#include "engine/platform/Review.h"
#include "engine/platform/fake/FakeScript.h"

namespace tp {

class FakeReview : public Review {
public:
    explicit FakeReview(MainThreadQueue& queue) : queue_(queue) {}

    void RequestFlow(Answer onAnswer) override;
    void LaunchFlow(const ReviewInfo& info, Answer onAnswer) override;

    // Script
    FakeScript request;
    FakeScript launch;

    // Record
    int requests = 0;
    int launches = 0;
    int cardsShown = 0;

private:
    MainThreadQueue& queue_;
    uint64_t nextToken_ = 1;
};

}  // namespace tp
