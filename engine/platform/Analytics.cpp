/*
 * Filters design events before a platform's Send sees them: both overloads go through Accept,
 * which checks for initialization, then the name, then the value, and stops at the first failure.
 */
#include "engine/platform/Analytics.h"

#include <cmath>

#include "engine/core/Log.h"

namespace tp {

void Analytics::Initialize() {
    if (initialized_) return;
    // Set before the hook runs, so OnInitialize can already send events and a nested Initialize
    // returns at once.
    initialized_ = true;
    OnInitialize();
}

void Analytics::DesignEvent(std::string_view name) { Accept(name, std::nullopt); }

void Analytics::DesignEvent(std::string_view name, double value) { Accept(name, value); }

void Analytics::Accept(std::string_view name, std::optional<double> value) {
    if (!initialized_) {
        if (Log::FirstTime("analytics:not-initialized"))
            Log::Warn("analytics: design events before Initialize are dropped");
        return;
    }
    if (name.empty()) {
        Log::Warn("analytics: a design event without a name was dropped");
        return;
    }
    if (value && !std::isfinite(*value)) {
        Log::Warn("analytics: design event '", name, "' with a value that is not a number was dropped");
        return;
    }
    Send(name, value);
}

}  // namespace tp
