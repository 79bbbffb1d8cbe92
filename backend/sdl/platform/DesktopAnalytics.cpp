/*
 * Turns each event into a JSON line and appends it to a local file, doing nothing when disabled.
 * The file is opened and closed for each event, so no handle is held between calls.
 */
#include "backend/sdl/platform/DesktopAnalytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tp {

void DesktopAnalytics::OnInitialize() {
    if (enabled_) Log::Info("analytics: design events are appended to ", file_);
}

void DesktopAnalytics::Send(std::string_view name, std::optional<double> value) {
    if (!enabled_) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    nlohmann::json line{{"time", std::chrono::duration<double>(now).count()}, {"event", std::string(name)}};
    if (value) line["value"] = *value;
    std::ofstream out(file_, std::ios::app);
    // Names come from the game; invalid UTF-8 is replaced rather than thrown over.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // failed_ silences only repeated warnings; later events still try the file, so writing resumes
    // if it becomes writable.
    if (!out && !failed_) {
        failed_ = true;
        Log::Warn("analytics: cannot write ", file_, "; design events are dropped");
    }
}

}  // namespace tp
