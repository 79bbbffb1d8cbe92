#pragma once
// The in-app review service, in two steps: request the review flow (answering the information that
// the launch needs, or an error), then launch it (answering success or an error). A success says
// only that the flow ran: the system decides whether a card was shown and never reports a rating.

#include <cstdint>
#include <string>

#include "engine/platform/Callback.h"

namespace tp {

struct ReviewInfo {
    uint64_t token = 0;  // 0: none
    bool Valid() const { return token != 0; }
};

struct ReviewAnswer {
    bool success = false;
    std::string error{};   // set when not a success
    ReviewInfo info{};   // set by a successful request
};

class Review {
public:
    using Answer = Callback<const ReviewAnswer&>;

    virtual ~Review() = default;

    virtual void RequestFlow(Answer onAnswer) = 0;
    virtual void LaunchFlow(const ReviewInfo& info, Answer onAnswer) = 0;  // an invalid info answers an error
};

}  // namespace tp
