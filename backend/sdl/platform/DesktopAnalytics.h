#pragma once
// Design events on a desktop, when switched on: one JSON object a line appended to "events.jsonl"
// in the data folder, {"time": seconds since 1970, "event": name} with "value" when given. Off,
// the events are accepted and go nowhere.

#include <string>

#include "engine/platform/Analytics.h"

namespace tp {

class DesktopAnalytics : public Analytics {
public:
    DesktopAnalytics(std::string dataFolder, bool enabled)
        : file_(std::move(dataFolder) + "/events.jsonl"), enabled_(enabled) {}

    bool Enabled() const { return enabled_; }
    const std::string& File() const { return file_; }

protected:
    void OnInitialize() override;
    void Send(std::string_view name, std::optional<double> value) override;

private:
    std::string file_;
    bool enabled_ = false;
    bool failed_ = false;  // the file could not be written; said once
};

}  // namespace tp
