#pragma once
// The installed apps on a desktop: the game itself, plus one package identifier a line of
// "installed_apps.txt" in the data folder (blank lines and lines starting with '#' are skipped),
// read at every query so that a tester may edit it while the game runs.

#include <string>

#include "engine/platform/Packages.h"

namespace tp {

class DesktopPackages : public Packages {
public:
    explicit DesktopPackages(std::string dataFolder) : file_(std::move(dataFolder) + "/installed_apps.txt") {}

    std::optional<std::vector<std::string>> InstalledPackages() const override;

private:
    std::string file_;
};

}  // namespace tp
