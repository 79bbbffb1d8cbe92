/*
 * Answers the scripted list, or nullopt to imitate a failed query.
 */
#include "engine/platform/fake/FakePackages.h"

namespace tp {

std::optional<std::vector<std::string>> FakePackages::InstalledPackages() const {
    if (queryFails) return std::nullopt;
    return installed;
}

}  // namespace tp
