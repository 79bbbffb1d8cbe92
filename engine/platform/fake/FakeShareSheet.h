#pragma once
// Scriptable share sheet: succeed answers Shared (to the asked target, or to "fake.share.target"),
// cancel answers NotShared, fail answers Unknown. Every request is recorded.

#include <string>
#include <vector>

#include "engine/platform/ShareSheet.h"
#include "engine/platform/fake/FakeScript.h"

namespace tp {

class FakeShareSheet : public ShareSheet {
public:
    explicit FakeShareSheet(MainThreadQueue& queue) : queue_(queue) {}

    bool HasTarget(std::string_view package) const override;
    void Share(const ShareRequest& request, Answer onResult) override;

    // Script
    FakeScript script;
    std::vector<std::string> targets;   // apps that HasTarget finds

    // Record
    std::vector<ShareRequest> shares;

private:
    MainThreadQueue& queue_;
};

}  // namespace tp
