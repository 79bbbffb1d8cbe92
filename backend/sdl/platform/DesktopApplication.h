#pragma once
// The application on a desktop: the per-user data folder SDL names (or the one given with
// --data-dir), links opened in the system's browser, and Quit ending the frame loop.

#include <string>

#include "engine/platform/Application.h"

namespace tp {

class DesktopApplication : public Application {
public:
    explicit DesktopApplication(std::string dataFolder = {});  // empty: the per-user folder

    std::string DataFolder() const override { return dataFolder_; }
    void Quit() override;

protected:
    bool OpenWebUrl(const std::string& url) override;

private:
    std::string dataFolder_;
};

}  // namespace tp
