// tinselpop in a browser: the same engine, game and SDL backend as the desktop app, driven by the
// browser's frame callback instead of a loop. Saved progress lives in SQLite on an IndexedDB
// backed folder, written back to IndexedDB after every frame in which the store committed.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "backend/sdl/SdlBackend.h"
#include "backend/sdl/audio/SdlMixer.h"
#include "backend/sdl/render/GlRenderer.h"
#include "backend/web/WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/script/ObjectPath.h"
#include "engine/script/ScreenPosition.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GameBoot.h"
#include "game/core/SceneTable.h"

namespace {

using namespace tp;

constexpr const char* kDataFolder = "/data";    // mounted on IndexedDB by the page before start
constexpr const char* kAssetFolder = "/assets"; // the preloaded asset package

struct Game {
    Engine engine;
    SdlBackend backend;
    bool windowed = false;
    bool firstFrameShown = false;
    double frameMsTotal = 0.0;    // engine frame plus drawing, for the page's figures
    long long frames = 0;
};

std::unique_ptr<Game> game;

// True once per change of the saved-settings file since the last look: SQLite writes it in place
// on each commit, and the file system stamps the change in milliseconds.
bool StoreChanged() {
    return EM_ASM_INT({
        var stamp = 0;
        try {
            var node = FS.lookupPath(UTF8ToString($0) + "/settings.db").node;
            stamp = node.timestamp + ":" + (node.usedBytes || 0);
        } catch (e) {
            return 0;
        }
        var changed = Module.tpStoreStamp !== stamp;
        Module.tpStoreStamp = stamp;
        return changed ? 1 : 0;
    }, kDataFolder) != 0;
}

void Frame() {
    Game& g = *game;
    const double start = emscripten_get_now();
    g.backend.PumpEvents();  // a browser tab is closed by the browser, not by a quit event
    g.engine.Frame(g.backend.FrameDelta());
    if (g.windowed) g.backend.Present();
    g.frameMsTotal += emscripten_get_now() - start;
    ++g.frames;
    if (StoreChanged()) EM_ASM({ Module.tpSync && Module.tpSync(); });
    if (!g.firstFrameShown) {
        g.firstFrameShown = true;
        EM_ASM({ Module.tpFirstFrame && Module.tpFirstFrame(); });
    }
}

}  // namespace

extern "C" {

// Called by the page (Module.tpDataReady) once the data folder holds what IndexedDB kept.
EMSCRIPTEN_KEEPALIVE void tp_web_start(int width, int height) {
    if (game) return;
    game = std::make_unique<Game>();
    Game& g = *game;
    g.windowed = g.backend.Init({.width = width, .height = height, .preferGles = true});
    if (!g.windowed) Log::Error("web: no WebGL 2 context; the game runs without a picture");

    BootOptions boot;
    boot.assetDir = kAssetFolder;
    boot.dataDir = kDataFolder;
    boot.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    boot.mixer = SdlMixer::OpenOrSilent();
    boot.installPlatform = [](Engine& e) { InstallWebPlatform(e, kDataFolder); };
    BootEngine(g.engine, std::move(boot));
    if (g.windowed) g.backend.InstallRenderer(g.engine);
    g.engine.GetScenes().Load(kHomeScene);
    emscripten_set_main_loop(Frame, 0, false);
}

// The page's figures and the browser test's view of saved progress.
EMSCRIPTEN_KEEPALIVE double tp_web_mean_frame_ms() {
    return game && game->frames > 0 ? game->frameMsTotal / static_cast<double>(game->frames) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void tp_web_reset_frame_ms() {
    if (!game) return;
    game->frameMsTotal = 0.0;
    game->frames = 0;
}

EMSCRIPTEN_KEEPALIVE int tp_web_saved_int(const char* key, int defaultValue) {
    return game ? game->engine.Get<SavedSettings>().GetInt(key, defaultValue) : defaultValue;
}

// Where the objects matching a pattern ("Canvas/HomePanel/PlayBtn", "*/*/*:Pop") show, as a JSON
// list of [x, y] fractions of the canvas from its top left, so that the browser test touches what
// a player would see, wherever the layout puts it.
EMSCRIPTEN_KEEPALIVE const char* tp_web_locate(const char* pattern) {
    static std::string json;
    json = "[";
    if (game && game->windowed) {
        const Letterbox& box = game->backend.Box();
        const glm::vec2 drawable(game->backend.DrawableSize());
        for (GameObject* o : FindObjects(game->engine.GetWorld(), pattern)) {
            const auto p = ScreenPositionOf(*o);
            if (!p) continue;
            const float x = (p->x + static_cast<float>(box.origin.x)) / drawable.x;
            const float y = 1.0f - (p->y + static_cast<float>(box.origin.y)) / drawable.y;
            char point[64];
            std::snprintf(point, sizeof point, "%s[%.5f,%.5f]", json.size() > 1 ? "," : "", x, y);
            json += point;
        }
    }
    json += "]";
    return json.c_str();
}

}  // extern "C"

int main() {
    // The data folder lives in IndexedDB: read it back before the game opens its store, then
    // write it back whenever asked (Frame asks after each commit), one write at a time.
    EM_ASM({
        var folder = UTF8ToString($0);
        FS.mkdir(folder);
        FS.mount(IDBFS, {}, folder);
        var writing = false;
        var again = false;
        Module.tpSyncs = 0;
        Module.tpSync = function() {
            if (writing) {
                again = true;
                return;
            }
            writing = true;
            Module.tpSyncing = true;
            FS.syncfs(false, function(err) {
                writing = false;
                Module.tpSyncing = again;
                if (err) console.error("saved progress: IndexedDB refused the write: " + err);
                else Module.tpSyncs++;
                if (again) {
                    again = false;
                    Module.tpSync();
                }
            });
        };
        FS.syncfs(true, function(err) {
            if (err) console.error("saved progress: IndexedDB could not be read, starting afresh: " + err);
            if (Module.tpDataReady) Module.tpDataReady();
        });
    }, kDataFolder);
    return 0;
}
