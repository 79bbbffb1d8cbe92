#pragma once
// Puts an engine together for the game: every subsystem in frame order, the asset loaders and the
// component types of templates, the scenes, and the shared state at its start values. The app and
// the test harness boot through here, so tests run the game as players do.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tp {

class Engine;
class Mixer;

struct BootOptions {
    std::filesystem::path assetDir;                 // the generated asset folder
    std::optional<std::filesystem::path> dataDir;   // saved settings live here; none: memory only
    uint64_t seed = 1;
    std::unique_ptr<Mixer> mixer;                   // null: the silent clock
    // Installs the platform services into the engine; null: fakes writing into dataDir (or a
    // temp folder)
    std::function<void(Engine&)> installPlatform;
};

// Adds every subsystem but the renderer (the backend adds it last, after the interface pass).
void BootEngine(Engine& engine, BootOptions options);

// The home menu's start-up duty, once per run: the sound service and the coin wallet.
void CreatePersistentObjects();

}  // namespace tp
