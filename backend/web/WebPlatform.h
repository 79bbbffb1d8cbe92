#pragma once
// The platform services of the browser build: the desktop ones, but for the touch of a pop,
// which goes to the browser's vibration API where the browser has one (phones' Chrome and
// Firefox; Safari has none, and a pop is then silent to the hand).

#include <string>

#include "engine/platform/Haptics.h"

namespace tp {

class Engine;
class Platform;

class WebHaptics : public Haptics {
public:
    void SoftImpact() override;
    static constexpr int kPulseMs = 12;  // the shortest pulse phones render as a tap, not a buzz
};

Platform& InstallWebPlatform(Engine& engine, const std::string& dataFolder);

}  // namespace tp
