/*
 * Decides each step's answer from its script at the moment of the call, then posts it, so later
 * script changes affect only later calls.
 */
#include "engine/platform/fake/FakeReview.h"

namespace tp {

void FakeReview::RequestFlow(Answer onAnswer) {
    ++requests;
    ReviewAnswer answer;
    if (request.outcome == FakeOutcome::Fail) {
        answer.error = "The review service is not available.";
    } else if (request.outcome == FakeOutcome::Cancel) {
        answer.error = "The review request was cancelled.";
    } else {
        answer.success = true;
        // Tokens count up from 1, since 0 marks an invalid info; a failed or cancelled request
        // uses none up.
        answer.info.token = nextToken_++;
    }
    PostAnswer(queue_, request, [onAnswer = std::move(onAnswer), answer] { onAnswer(answer); });
}

void FakeReview::LaunchFlow(const ReviewInfo& info, Answer onAnswer) {
    ++launches;
    ReviewAnswer answer;
    // Checked before the script, so an invalid info answers an error even when the launch is set
    // to succeed.
    if (!info.Valid()) {
        answer.error = "No review information to launch with.";
    } else if (launch.outcome == FakeOutcome::Fail) {
        answer.error = "The review flow could not be launched.";
    } else {
        answer.success = true;
    }
    const bool shown = answer.success && launch.outcome == FakeOutcome::Succeed;
    PostAnswer(queue_, launch, [this, onAnswer = std::move(onAnswer), answer, shown] {
        // Counted on delivery: until the queue drains, launches is already up while cardsShown is
        // not.
        if (shown) ++cardsShown;
        onAnswer(answer);
    });
}

}  // namespace tp
