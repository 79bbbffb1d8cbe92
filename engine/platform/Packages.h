#pragma once
// The apps installed on the device, by package identifier. A query that fails counts as "nothing
// is installed"; an identifier matches only when it is equal in full.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class Packages {
public:
    virtual ~Packages() = default;

    virtual std::optional<std::vector<std::string>> InstalledPackages() const = 0;  // none: the query failed
    bool IsInstalled(std::string_view identifier) const;
};

}  // namespace tp
