/*
 * Builds the event name in one reserved string and sends it through the platform's analytics; with
 * no platform, the report is silently dropped.
 */
#include "game/core/UsageReport.h"

#include <string>

#include "engine/platform/Platform.h"

namespace tp {

void ReportUsage(std::string_view path) {
    Platform* p = Platform::Find();
    if (!p) return;
    const Application& app = p->Application();
    std::string name;
    name.reserve(app.ProductName().size() + app.Version().size() + path.size() + 1);
    name.append(app.ProductName()).append(":").append(app.Version()).append(path);
    p->Analytics().DesignEvent(name);
}

}  // namespace tp
