/*
 * Opens game controllers through SDL and rumbles them at each soft impact. The open handles belong
 * to this object: a rescan closes the detached ones and adds new ones, and the destructor closes
 * the rest before it stops the subsystem.
 */
#include "backend/sdl/platform/DesktopHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace tp {

DesktopHaptics::DesktopHaptics() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Log::Info("haptics: no game controller support (", SDL_GetError(), "); pops do not rumble");
}

DesktopHaptics::~DesktopHaptics() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopHaptics::Rescan() {
    if (!ready_) return;
    scanned_ = true;
    lastScan_ = SDL_GetTicks();
    std::erase_if(controllers_, [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) return false;
        SDL_GameControllerClose(c);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // The device index shifts as controllers come and go, while the instance id stays with a
        // connection, so the id tells which ones are open already.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool known = std::any_of(controllers_.begin(), controllers_.end(), [id](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (known) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
    }
}

void DesktopHaptics::SoftImpact() {
    if (!ready_) return;
    // The unsigned subtraction stays right when the tick counter wraps round to zero.
    if (!scanned_ || SDL_GetTicks() - lastScan_ >= 1000) Rescan();
    for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, kLowRumble, kHighRumble, kRumbleMs);
}

}  // namespace tp
