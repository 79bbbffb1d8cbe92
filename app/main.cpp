// tinselpop: boots the engine, the game and the desktop backend, then runs the frame loop.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/CommandLine.h"
#include "app/DoorCheck.h"
#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/ShowcaseScene.h"
#include "backend/sdl/StartupReport.h"
#include "backend/sdl/audio/SdlMixer.h"
#include "backend/sdl/platform/DesktopPlatform.h"
#include "backend/sdl/render/GlRenderer.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/script/Monkey.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GameBoot.h"
#include "game/core/GlobalValues.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"

namespace {

using namespace tp;

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("tinselpop", "Tinsel Pop");
    std::string dir = pref ? pref : "";
    SDL_free(pref);
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

// A package ships its assets beside the game, as one archive ("assets.zip") or a folder; a
// development build reads the folder its build made.
std::filesystem::path DefaultAssetLocation() {
    char* base = SDL_GetBasePath();
    const std::filesystem::path beside = base ? base : "";
    SDL_free(base);
    std::error_code ec;
    if (!beside.empty())
        for (const char* name : {"assets.zip", "assets"})
            if (std::filesystem::exists(beside / name, ec)) return beside / name;
    return TP_ASSET_DIR;
}

// Boot goes through "Home" first when it exists, since its start-up duties create the
// persistent objects; until then the duties run directly.
bool LoadStartScene(Engine& engine, const CommandLine& cl) {
    Scenes& scenes = engine.GetScenes();
    if (scenes.Exists(kHomeScene)) {
        scenes.Load(kHomeScene);
        engine.Frame(1.0f / 60.0f);
    } else {
        CreatePersistentObjects();
    }
    if (cl.category) {
        GlobalValues.currentCategory = *cl.category;
        GlobalValues.currentModel = *cl.model;
    }
    if (!cl.scene) {
        if (!scenes.Exists(kHomeScene)) scenes.Load(kPoppingIndex);
        return true;
    }
    int index = -1;
    const std::string& s = *cl.scene;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    const bool numeric = ec == std::errc() && ptr == s.data() + s.size();
    return numeric ? scenes.Load(index) : scenes.Load(s);
}

// After a robustness run: every coin is accounted for and every saved key holds its kind.
bool MonkeyInvariantsHold(Engine& engine, int startBalance) {
    SavedSettings& store = engine.Get<SavedSettings>();
    bool ok = true;
    const long long expected = Coin::balanceAtStart.value_or(startBalance) + Coin::totalPaid - Coin::totalCharged;
    const int saved = store.GetInt(keys::coinsValue.name, keys::coinsValue.fallback);
    if (saved != expected) {
        Log::Error("monkey: saved balance ", saved, " but the wallet paid ", Coin::totalPaid, " and charged ",
                   Coin::totalCharged, " from ", startBalance);
        ok = false;
    }
    for (const std::string& problem : CheckSavedKinds(store)) {
        Log::Error("monkey: ", problem);
        ok = false;
    }
    Log::Info("monkey: balance ", saved, " (paid ", Coin::totalPaid, ", charged ", Coin::totalCharged, "), ",
              store.Keys().size(), " saved keys checked");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and sounds are decoded into buffers of megabytes that live a moment. Left to itself
    // glibc raises its threshold for mapping a block apart to the largest such buffer freed; the
    // next ones then come from the heaps, whose freed space stays with the process (4 MiB at the
    // home menu). Fixed, every large buffer goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        std::fprintf(stderr, "tinselpop: %s\n", error.c_str());
        return 2;
    }
    std::vector<ScriptCommand> commands;
    if (cl.script) {
        std::ifstream in(*cl.script);
        if (!in) {
            std::fprintf(stderr, "tinselpop: cannot read script %s\n", cl.script->c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        ParsedScript parsed = ParseScript(text.str());
        if (parsed.error) {
            std::fprintf(stderr, "%s:%d: %s\n", cl.script->c_str(), parsed.error->line, parsed.error->reason.c_str());
            return 2;
        }
        commands = std::move(parsed.commands);
    }

    const std::filesystem::path assetDir = cl.assets ? std::filesystem::path(*cl.assets) : DefaultAssetLocation();
    if (const std::optional<std::string> refusal = RefusalAtTheDoor(cl, assetDir)) {
        std::fprintf(stderr, "tinselpop: %s\n", refusal->c_str());
        return 2;
    }

    StartupReport startup;
    Engine engine;
    SdlBackend backend;
    const std::string dataDir = cl.dataDir ? *cl.dataDir : DefaultDataDir();
    const bool windowed = !cl.headless && backend.Init({.width = cl.windowWidth, .height = cl.windowHeight});
    if (!cl.headless && !windowed) Log::Warn("no window could be opened; running headless");
    startup.Step("window and GL context");

    BootOptions boot;
    boot.assetDir = assetDir;
    if (!dataDir.empty()) boot.dataDir = dataDir;
    const uint64_t seed = cl.seedGiven ? cl.seed : static_cast<uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    boot.seed = seed;
    if (windowed) {
        boot.mixer = SdlMixer::OpenOrSilent();
        startup.Step("audio device");
        boot.installPlatform = [dataDir](Engine& e) { InstallDesktopPlatform(e, {.dataFolder = dataDir}); };
    }
    BootEngine(engine, std::move(boot));
    RegisterShowcaseScene(engine.GetScenes());
    startup.Step("engine boot: platform, store, asset folder, systems");
    if (!dataDir.empty()) backend.KeepProgramsIn((std::filesystem::path(dataDir) / "programs").string());
    GlRenderer* renderer = windowed ? &backend.InstallRenderer(engine) : nullptr;
    const int startBalance = keys::coinsValue.Get();
    startup.Step("renderer");

    // The boot frame is not presented, so it is not drawn either: the first presented frame draws
    // the whole start scene (pictures and programs it needs included) once.
    if (renderer) renderer->SetDrawing(false);
    if (!LoadStartScene(engine, cl)) return 2;
    if (renderer) renderer->SetDrawing(true);
    startup.Step("start scene built and run for a frame (not drawn)");

    ScriptRunner::Screenshot shot;
    if (renderer) shot = [renderer](const std::string& path) { return renderer->SavePng(path); };
    ScriptRunner script(engine, std::move(commands), shot);
    std::unique_ptr<Monkey> monkey;
    if (cl.monkey > 0) {
        const uint64_t monkeySeed = seed ^ 0x9E3779B97F4A7C15ull;
        Log::Info("monkey: ", cl.monkey, " events, seed ", seed);
        monkey = std::make_unique<Monkey>(engine, cl.monkey, monkeySeed);
        if (cl.scene) {
            // A run given a scene stays on it: random play that leaves it is brought back.
            engine.Frame(1.0f / 60.0f);
            const int index = engine.GetScenes().Active().buildIndex;
            monkey->StayOn(index, [&engine, &cl, index] {
                if (cl.category) {
                    GlobalValues.currentCategory = *cl.category;
                    GlobalValues.currentModel = *cl.model;
                }
                engine.GetScenes().Load(index);
            });
        }
    }

    for (long long frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
        if (windowed && backend.PumpEvents()) break;
        script.BeforeFrame();
        if (monkey) monkey->BeforeFrame();
        engine.Frame(windowed ? backend.FrameDelta() : 1.0f / 60.0f);
        if (windowed) backend.Present();
        if (frame == 0 && cl.startupReport) {
            if (windowed) renderer->Finish();
            startup.Step(windowed ? "first frame drawn and presented" : "first frame");
            std::fputs(startup.Text(renderer, engine.Find<Assets>()).c_str(), stdout);
            std::fflush(stdout);
        }
        if (engine.QuitRequested()) {
            if (!monkey || monkey->Finished() || script.Failure()) break;
            engine.CancelQuit();
        }
        if (monkey && monkey->Finished() && !cl.script) break;
    }
    if (cl.screenshot) {
        if (!renderer) {
            Log::Error("no screenshot ", *cl.screenshot, ": there is no window to take it from",
                       cl.headless ? " (run without --headless)" : "");
            return 1;
        }
        if (!renderer->SavePng(*cl.screenshot)) {
            Log::Error("could not write the screenshot ", *cl.screenshot);
            return 1;
        }
    }
    if (script.Failure()) return 3;
    if (monkey) {
        Log::Info("monkey: done after ", monkey->EventsDone(), " events, seed ", seed);
        std::string visits;
        for (const auto& [scene, events] : monkey->EventsByScene())
            visits += (visits.empty() ? "" : ", ") + scene + " " + std::to_string(events);
        Log::Info("monkey: events by scene: ", visits);
        if (!MonkeyInvariantsHold(engine, startBalance)) {
            Log::Error("monkey: an invariant broke; replay with --monkey ", cl.monkey, " --seed ", seed);
            return 4;
        }
    }
    return 0;
}
