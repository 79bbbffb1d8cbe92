#include "game/services/ReviewFlow.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/MostUsedMethod.h"

namespace tp {

Sequence nativeRating() {
    // The answers land in shared state, so a late answer after the sequence stopped harms nothing.
    auto answer = std::make_shared<std::optional<ReviewAnswer>>();
    Platform* platform = Platform::Find();
    if (!platform) co_return;
    platform->Review().RequestFlow([answer](const ReviewAnswer& a) { *answer = a; });
    co_await WaitUntil([answer] { return answer->has_value(); });
    if (!(*answer)->success || !(*answer)->info.Valid()) {
        Log::Info("rating: the review flow could not be requested (", (*answer)->error, "); opening the store page");
        MostUsedMethod::Instance().OpenRateUsLink();
        co_return;
    }
    const ReviewInfo info = (*answer)->info;
    answer->reset();
    platform = Platform::Find();
    if (!platform) co_return;
    platform->Review().LaunchFlow(info, [answer](const ReviewAnswer& a) { *answer = a; });
    co_await WaitUntil([answer] { return answer->has_value(); });
    if (!(*answer)->success) {
        Log::Info("rating: the review flow could not be launched (", (*answer)->error, "); opening the store page");
        MostUsedMethod::Instance().OpenRateUsLink();
    }
}

}  // namespace tp
