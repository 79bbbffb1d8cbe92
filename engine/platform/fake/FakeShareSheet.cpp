/*
 * Records each share request and posts the scripted result. Share does not consult targets, so
 * sharing to an app that HasTarget denies still follows the script.
 */
#include "engine/platform/fake/FakeShareSheet.h"

#include <algorithm>

namespace tp {

bool FakeShareSheet::HasTarget(std::string_view package) const {
    return !package.empty() && std::find(targets.begin(), targets.end(), package) != targets.end();
}

void FakeShareSheet::Share(const ShareRequest& request, Answer onResult) {
    shares.push_back(request);
    const FakeOutcome outcome = script.outcome;
    // Chosen now and moved into the task, because the caller's request may be gone when the answer
    // runs. Only a success passes it on.
    std::string target = request.target.empty() ? "fake.share.target" : request.target;
    PostAnswer(queue_, script, [onResult = std::move(onResult), outcome, target = std::move(target)] {
        switch (outcome) {
            case FakeOutcome::Succeed: onResult(ShareResult::Shared, target); break;
            case FakeOutcome::Cancel: onResult(ShareResult::NotShared, std::string()); break;
            case FakeOutcome::Fail: onResult(ShareResult::Unknown, std::string()); break;
        }
    });
}

}  // namespace tp
