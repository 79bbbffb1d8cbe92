/*
 * Answers permission requests from the script, changing the stored status only when the answer is
 * delivered.
 */
#include "engine/platform/fake/FakePermissions.h"

namespace tp {

void FakePermissions::Request(Permission permission, Answer onAnswer) {
    ++requests;
    // Fixed at the request, so a later script change leaves a queued answer alone.
    const FakeOutcome outcome = script.outcome;
    PostAnswer(queue_, script, [this, permission, outcome, onAnswer = std::move(onAnswer)] {
        if (outcome == FakeOutcome::Succeed) SetStatus(permission, PermissionStatus::Granted);
        if (outcome == FakeOutcome::Fail) SetStatus(permission, PermissionStatus::Denied);
        // A cancel changes no status, so a permission that was already granted still answers true.
        onAnswer(Status(permission) == PermissionStatus::Granted);
    });
}

}  // namespace tp
