#include "game/services/ReviewFlow.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/services/MostUsedMethod.h"

namespace tp {

Sequence nativeRating() {
    // The answers land in shared state, so a late answer after the sequence stopped harms nothing.
    auto answer = std::make_shared<std::optional<ReviewAnswer>>();
    // Named, not a temporary inside co_await: GCC 12 mishandles those in coroutine frames.
    const std::function<bool()> answered = [answer] { return answer->has_value(); };
    Platform* platform = Platform::Find();
    if (!platform) co_return;
    platform->Review().RequestFlow([answer](const ReviewAnswer& a) { *answer = a; });
    co_await WaitUntil(answered);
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
    co_await WaitUntil(answered);
    if (!(*answer)->success) {
        Log::Info("rating: the review flow could not be launched (", (*answer)->error, "); opening the store page");
        MostUsedMethod::Instance().OpenRateUsLink();
    }
}

}  // namespace tp
