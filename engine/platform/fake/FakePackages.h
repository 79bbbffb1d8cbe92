#pragma once
// The installed apps of a test: the game itself unless changed; the query can be made to fail.

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Packages.h"

namespace tp {

class FakePackages : public Packages {
public:
    std::optional<std::vector<std::string>> InstalledPackages() const override;

    std::vector<std::string> installed{std::string(Application::kIdentifier)};
    bool queryFails = false;
};

}  // namespace tp
