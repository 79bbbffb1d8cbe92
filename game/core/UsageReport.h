#pragma once
// Usage reports: analytics design events named by the product name, ":", the version and the
// event's own path, which starts with ":" (":ModelCompleted:Santa:3", ":MiniGames:MazePuzzle").

#include <string_view>

namespace tp {

void ReportUsage(std::string_view path);

}  // namespace tp
