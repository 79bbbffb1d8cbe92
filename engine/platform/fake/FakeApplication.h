#pragma once
// The application of tests and headless runs: a given data folder, links recorded instead of
// opened, and Quit asking the engine to stop.

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace tp {

class FakeApplication : public Application {
public:
    explicit FakeApplication(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    std::string DataFolder() const override { return dataFolder_; }
    void Quit() override;

    // Script and record
    bool openSucceeds = true;            // what the platform answers for a web link
    std::vector<std::string> opened;     // web links that reached the platform, in order
    int quitCount = 0;

protected:
    bool OpenWebUrl(const std::string& url) override;

private:
    std::string dataFolder_;
};

}  // namespace tp
