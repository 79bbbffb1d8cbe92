#pragma once
// Where the time to the first presented frame went, for `tinselpop --startup-report`: the app
// times its own steps, and the renderer and the asset folder say what their part of those steps
// cost (programs built, pictures uploaded, fonts opened, files read and decoded by kind).
//
//   StartupReport report;
//   backend.Init(...);          report.Step("window and GL context");
//   BootEngine(engine, ...);    report.Step("engine boot: store, asset folder, systems");
//   ...
//   std::puts(report.Text(&renderer, &assets).c_str());

#include <chrono>
#include <string>
#include <vector>

namespace tp {

class Assets;
class GlRenderer;

class StartupReport {
public:
    StartupReport() = default;

    // The time since the previous step (or since this report was made) goes to `name`.
    void Step(std::string name);
    double TotalSeconds() const;

    struct Entry {
        std::string name;
        double seconds = 0.0;
    };
    const std::vector<Entry>& Steps() const { return steps_; }

    // The table, one line per step, then the renderer's and the assets' shares; either may be null.
    std::string Text(const GlRenderer* renderer, const Assets* assets) const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
    std::vector<Entry> steps_;
};

}  // namespace tp
