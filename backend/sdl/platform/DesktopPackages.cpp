/*
 * Builds the list of installed apps afresh at each query, from the game's own identifier and the
 * trimmed lines of a text file; without the file, the game alone is listed.
 */
#include "backend/sdl/platform/DesktopPackages.h"

#include <fstream>

#include "engine/platform/Application.h"

namespace tp {

std::optional<std::vector<std::string>> DesktopPackages::InstalledPackages() const {
    std::vector<std::string> installed{std::string(Application::kIdentifier)};
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t last = line.find_last_not_of(" \t\r");
        installed.push_back(line.substr(first, last - first + 1));
    }
    return installed;
}

}  // namespace tp
