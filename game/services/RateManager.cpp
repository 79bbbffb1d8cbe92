/*
 * Runs the platform's review flow as a sequence: request it, wait for the answer, launch it with
 * the info received, and wait again. Both callbacks share ownership of one answer slot, so it
 * outlives a stopped sequence.
 */
#include "game/services/RateManager.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace tp {

void RateManager::OnEnabled() {
    Log::Info("Im Active");
    StartSequence("RequestReview", RequestReview());
}

Sequence RateManager::RequestReview() {
    auto answer = std::make_shared<std::optional<ReviewAnswer>>();
    // Named, not a temporary inside co_await: GCC 12 mishandles those in coroutine frames.
    const std::function<bool()> answered = [answer] { return answer->has_value(); };
    Platform* platform = Platform::Find();
    if (!platform) co_return;
    platform->Review().RequestFlow([answer](const ReviewAnswer& a) { *answer = a; });
    co_await WaitUntil(answered);
    if (!(*answer)->success || !(*answer)->info.Valid()) co_return;
    const ReviewInfo info = (*answer)->info;
    // `answered` tests this same slot; left full, it would end the second wait at once. The info
    // must be copied out first.
    answer->reset();
    if ((platform = Platform::Find()) == nullptr) co_return;
    platform->Review().LaunchFlow(info, [answer](const ReviewAnswer& a) { *answer = a; });
    co_await WaitUntil(answered);
}

}  // namespace tp
