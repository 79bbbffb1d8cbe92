#pragma once
// Usage reporting by design events ("Tinsel Pop:1.0.0:MiniGames:MazePuzzle", optionally with a
// value). Events sent before Initialize, with an empty name or with a value that is not a number
// are dropped with a log line.

#include <optional>
#include <string_view>

namespace tp {

class Analytics {
public:
    virtual ~Analytics() = default;

    // Start
    void Initialize();              // a second call does nothing
    bool Initialized() const { return initialized_; }

    // Events
    void DesignEvent(std::string_view name);
    void DesignEvent(std::string_view name, double value);

protected:
    virtual void OnInitialize() = 0;
    virtual void Send(std::string_view name, std::optional<double> value) = 0;

private:
    void Accept(std::string_view name, std::optional<double> value);

    bool initialized_ = false;
};

}  // namespace tp
