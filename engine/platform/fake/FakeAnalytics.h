/*
 * Keeps sent events in arrival order and counts initializations, leaving both public for a test to
 * read.
 */
#pragma once
// Records the design events that were sent.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace tp {

class FakeAnalytics : public Analytics {
public:
    struct Sent {
        std::string name{};
        std::optional<double> value{};
    };

    int initializeCount = 0;
    std::vector<Sent> events;

protected:
    void OnInitialize() override { ++initializeCount; }
    // The name is copied into a string because the view may not outlive the call.
    void Send(std::string_view name, std::optional<double> value) override { events.push_back({std::string(name), value}); }
};

}  // namespace tp
