/*
 * Looks for one identifier in the list that the platform's query returns, turning an empty
 * identifier, a missing list or a thrown standard exception into false, so callers handle no
 * errors.
 */
#include "engine/platform/Packages.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace tp {

bool Packages::IsInstalled(std::string_view identifier) const {
    if (identifier.empty()) return false;
    try {
        const auto installed = InstalledPackages();
        return installed && std::find(installed->begin(), installed->end(), identifier) != installed->end();
    } catch (const std::exception& e) {
        Log::Warn("platform: the installed-app query failed (", e.what(), "); counted as not installed");
        return false;
    }
}

}  // namespace tp
