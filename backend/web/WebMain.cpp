// tinselpop in a browser: the same engine, game and SDL backend as the desktop app, driven by the
// browser's frame callback instead of a loop. Saved progress lives in SQLite on an IndexedDB
// folder: each file that changed in a frame is written back to IndexedDB at the end of that frame.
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
    double engineMsTotal = 0.0;   // the engine frame alone
    long long frames = 0;
};

std::unique_ptr<Game> game;

// Writes to IndexedDB the files of the data folder that changed since the last look: SQLite
// commits into settings.db and its write-ahead log beside it, and the file system stamps each
// write in milliseconds. The write's transaction is made and committed here, in the frame of the
// commit, so that a tab closed a moment later has already handed it to the browser.
void SaveChangedData() {
    EM_ASM({
        var folder;
        try {
            folder = FS.lookupPath(UTF8ToString($0)).node;
        } catch (e) {
            return;
        }
        var seen = Module.tpDataStamps || {};
        var now = {};
        var changed = [];
        for (var name in folder.contents) {
            var node = folder.contents[name];
            // SQLite's shared-memory index is rebuilt from the log on open; it is never kept.
            if (FS.isDir(node.mode) || /-shm$/.test(name)) continue;
            now[name] = node.timestamp + ":" + (node.usedBytes || 0);
            if (seen[name] !== now[name]) changed.push(name);
        }
        var gone = Object.keys(seen).filter(function(name) { return !(name in now); });
        Module.tpDataStamps = now;
        if (changed.length || gone.length) Module.tpSave(changed, gone);
    }, kDataFolder);
}

void Frame() {
    Game& g = *game;
    const double start = emscripten_get_now();
    g.backend.PumpEvents();  // a browser tab is closed by the browser, not by a quit event
    g.engine.Frame(g.backend.FrameDelta());
    g.engineMsTotal += emscripten_get_now() - start;
    if (g.windowed) g.backend.Present();
    g.frameMsTotal += emscripten_get_now() - start;
    ++g.frames;
    SaveChangedData();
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

EMSCRIPTEN_KEEPALIVE double tp_web_mean_engine_ms() {
    return game && game->frames > 0 ? game->engineMsTotal / static_cast<double>(game->frames) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void tp_web_reset_frame_ms() {
    if (!game) return;
    game->frameMsTotal = 0.0;
    game->engineMsTotal = 0.0;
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
    // The data folder is kept in IndexedDB, one record a file: read back before the game opens
    // its store, then written file by file as it changes. Without IndexedDB (a private window of
    // some browsers) the game plays on and keeps nothing, and says so once.
    EM_ASM({
        var folder = UTF8ToString($0);
        FS.mkdir(folder);
        Module.tpSaves = 0;
        Module.tpSave = function() {};
        var start = function() {
            if (Module.tpDataReady) Module.tpDataReady();
        };
        var open;
        try {
            open = indexedDB.open("tinselpop", 1);
        } catch (e) {
            console.error("saved progress: no IndexedDB here; progress lasts until the page closes");
            return start();
        }
        open.onupgradeneeded = function() { open.result.createObjectStore("files"); };
        open.onerror = function() {
            console.error("saved progress: IndexedDB cannot open (" + open.error + "); progress lasts until the page closes");
            start();
        };
        open.onsuccess = function() {
            var db = open.result;
            Module.tpSave = function(changed, gone) {
                var tx = db.transaction("files", "readwrite");
                var files = tx.objectStore("files");
                changed.forEach(function(name) { files.put(FS.readFile(folder + "/" + name), name); });
                gone.forEach(function(name) { files.delete(name); });
                tx.oncomplete = function() { Module.tpSaves++; };
                tx.onerror = function() { console.error("saved progress: IndexedDB refused a write: " + tx.error); };
                if (tx.commit) tx.commit();
            };
            var read = db.transaction("files", "readonly").objectStore("files");
            var names = read.getAllKeys();
            var contents = read.getAll();
            contents.onsuccess = function() {
                names.result.forEach(function(name, i) {
                    if (typeof name === "string" && name.indexOf("/") < 0 && name !== "." && name !== "..")
                        FS.writeFile(folder + "/" + name, new Uint8Array(contents.result[i]));
                });
                start();
            };
            contents.onerror = function() {
                console.error("saved progress: IndexedDB cannot be read (" + contents.error + "); starting afresh");
                start();
            };
        };
    }, kDataFolder);
    return 0;
}
