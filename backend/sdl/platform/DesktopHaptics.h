#pragma once
// A soft impact on a desktop: a short, light rumble on every connected game controller; without
// one, nothing. Controllers are looked for again at most once a second, so a fast slide of pops
// does not rescan the devices for each bubble.

#include <cstdint>
#include <vector>

#include "engine/platform/Haptics.h"

struct _SDL_GameController;

namespace tp {

class DesktopHaptics : public Haptics {
public:
    DesktopHaptics();
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void SoftImpact() override;
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }
    void Rescan();  // at once, not waiting for the next second

    static constexpr uint16_t kLowRumble = 0x2400;   // the slow motor: a soft body
    static constexpr uint16_t kHighRumble = 0x4800;  // the fast motor: a crisp edge
    static constexpr uint32_t kRumbleMs = 28;

private:
    std::vector<_SDL_GameController*> controllers_;
    uint32_t lastScan_ = 0;   // SDL ticks
    bool scanned_ = false;
    bool ready_ = false;      // the controller subsystem started
};

}  // namespace tp
