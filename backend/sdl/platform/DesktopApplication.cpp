/*
 * Settles at construction which folder holds the game's data, and passes quit and link requests on
 * to the engine and to SDL. A folder or browser failure is logged and the game carries on.
 */
#include "backend/sdl/platform/DesktopApplication.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

std::string PerUserFolder() {
    char* path = SDL_GetPrefPath("org.tinselpop", "game");
    if (!path) {
        Log::Warn("platform: no per-user data folder (", SDL_GetError(), "); using the working folder");
        return ".";
    }
    std::string folder(path);
    // SDL allocated the path, so it is copied into the string first and then given back to SDL.
    SDL_free(path);
    return folder;
}

}  // namespace

// Trailing separators are dropped because users of the folder append "/name" themselves. A lone
// "/" is kept, since stripping it would leave an empty path.
DesktopApplication::DesktopApplication(std::string dataFolder)
    : dataFolder_(dataFolder.empty() ? PerUserFolder() : std::move(dataFolder)) {
    while (dataFolder_.size() > 1 && (dataFolder_.back() == '/' || dataFolder_.back() == '\\')) dataFolder_.pop_back();
    std::error_code error;
    std::filesystem::create_directories(dataFolder_, error);
    if (error) Log::Warn("platform: cannot create the data folder '", dataFolder_, "': ", error.message());
}

void DesktopApplication::Quit() {
    if (Engine* e = Engine::CurrentOrNull()) e->Quit();
}

bool DesktopApplication::OpenWebUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("platform: the browser did not open (", SDL_GetError(), ")");
        return false;
    }
    return true;
}

}  // namespace tp
