/*
 * Boots the real engine on a fake platform and drives it frame by frame from a test. The
 * constructor resets process-wide state, boots, attaches to the installed fake and may run one
 * frame to settle the persistent objects. Scene loads and input calls then each change the engine
 * and advance it by at least one fixed step, so their effects can be checked on return. Press,
 * MoveTo and Release share the last pointer position and the held flag, while the lookup methods
 * read the world and the recorded sounds without advancing time.
 */
#include "tests/support/GameHarness.h"

#include <unistd.h>

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/object/World.h"
#include "engine/script/ObjectPath.h"
#include "engine/script/ScreenPosition.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GameBoot.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"

namespace tp {

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

// The process id separates programs running side by side, and the counter separates harnesses
// within one process. Removing the path first clears leftovers from an earlier process that had
// the same id.
GameHarness::OwnFolder::OwnFolder() {
    static int made = 0;
    path = std::filesystem::temp_directory_path() /
           ("tinselpop-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
}

GameHarness::OwnFolder::~OwnFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

GameHarness::GameHarness(HarnessOptions options) {
    Log::SetEcho(std::getenv("TP_TEST_LOG") != nullptr);
    Log::ForgetOnce();
    // These totals are static and would otherwise carry over from an earlier harness in the same
    // process.
    Coin::totalPaid = Coin::totalCharged = 0;
    BootOptions boot;
    boot.assetDir = TP_ASSET_DIR;
    boot.dataDir = options.dataDir;
    const std::string folder = (options.dataDir ? *options.dataDir : platformFolder_.path).string();
    boot.installPlatform = [folder](Engine& engine) { FakePlatform::Install(engine, folder); };
    boot.seed = options.seed;
    BootEngine(engine_, std::move(boot));
    // The fake exists only once BootEngine has run the install callback, hence the optional member
    // filled here.
    platform_.emplace(FakePlatform::Of(engine_.Get<tp::Platform>()));
    Audio().SetRecording(true);
    if (options.createPersistentObjects) {
        CreatePersistentObjects();
        Frame();
    }
}

GameHarness::~GameHarness() {
    Log::SetEcho(true);
    GameClock::UseSystemClock();  // a test's clock never leaks into the next
}

SavedSettings& GameHarness::Store() { return engine_.Get<SavedSettings>(); }
AudioSystem& GameHarness::Audio() { return engine_.Get<AudioSystem>(); }

void GameHarness::Frame(int count) {
    for (int i = 0; i < count; ++i) engine_.Frame(kStep);
}

void GameHarness::Run(float seconds) {
    // The small slack absorbs float rounding: a quotient of 30.00001 for half a second still gives
    // 30 frames, not 31, while 30.6 rounds up to 31.
    const int frames = static_cast<int>(std::ceil(seconds / kStep - 1e-4f));
    Frame(frames);
}

void GameHarness::LoadScene(std::string_view name) {
    engine_.GetScenes().Load(name);
    Frame();
}

void GameHarness::LoadScene(int buildIndex) {
    engine_.GetScenes().Load(buildIndex);
    Frame();
}

void GameHarness::OpenToy(int category, int model) {
    // The choice is stored before the load so that it is already in place when the scene's objects
    // first run.
    GlobalValues.currentCategory = category;
    GlobalValues.currentModel = model;
    LoadScene(kPoppingIndex);
    Frame();  // the scene's first frame: everything started
}

void GameHarness::Press(glm::vec2 screen) {
    engine_.Get<Input>().PointerDown(0, screen);
    pointer_ = screen;
    held_ = true;
    Frame();
}

void GameHarness::MoveTo(glm::vec2 screen) {
    engine_.Get<Input>().PointerMove(0, screen);
    pointer_ = screen;
    Frame();
}

void GameHarness::Release() {
    engine_.Get<Input>().PointerUp(0, pointer_);
    held_ = false;
    Frame();
}

void GameHarness::Tap(glm::vec2 screen) {
    Press(screen);
    Release();
}

bool GameHarness::TapObject(const GameObject& object) {
    const std::optional<glm::vec2> at = ScreenPosition(object);
    if (!at) return false;
    Tap(*at);
    return true;
}

// Three visible objects take four frames: press, move, move, release. A null or off-screen object
// ends the slide with false, after lifting a held pointer so that it can't affect later input. An
// empty list succeeds.
bool GameHarness::SlideAcross(const std::vector<GameObject*>& objects) {
    bool first = true;
    for (GameObject* o : objects) {
        const std::optional<glm::vec2> at = o ? ScreenPosition(*o) : std::nullopt;
        if (!at) {
            if (held_) Release();
            return false;
        }
        if (first) {
            Press(*at);
            first = false;
        } else {
            MoveTo(*at);
        }
    }
    if (held_) Release();
    return true;
}

// Down and up get a frame each, so the game sees the key held for one whole frame.
void GameHarness::PressKey(Key key) {
    Input& input = engine_.Get<Input>();
    input.KeyDown(key);
    Frame();
    input.KeyUp(key);
    Frame();
}

GameObject* GameHarness::Find(std::string_view path) const {
    // Inactive objects count here, unlike in FindAll by default; the first of several matches
    // wins.
    const auto found = FindObjects(const_cast<Engine&>(engine_).GetWorld(), path, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameHarness::FindAll(std::string_view pattern, bool includeInactive) const {
    return FindObjects(const_cast<Engine&>(engine_).GetWorld(), pattern, includeInactive);
}

std::optional<glm::vec2> GameHarness::ScreenPosition(const GameObject& object) const {
    return ScreenPositionOf(object);
}

namespace {
// Clips are named by their file; tests name them by resource path, without the extension.
bool SameClip(std::string_view recorded, std::string_view resource) {
    // "sfx/pop" matches "sfx/pop.wav" but not "sfx/pop2.wav" or "sfx/pop.d/a.wav". Passing this
    // check also guarantees that the next substr starts within the string.
    if (recorded.substr(0, resource.size()) != resource) return false;
    const std::string_view rest = recorded.substr(resource.size());
    return rest.empty() || (rest.front() == '.' && rest.find('/') == std::string_view::npos);
}
}  // namespace

int GameHarness::PlayedCount(std::string_view clipName) const {
    int n = 0;
    for (const PlayRecord& r : const_cast<Engine&>(engine_).Get<AudioSystem>().Played())
        if (SameClip(r.clip, clipName)) ++n;
    return n;
}

std::vector<float> GameHarness::PlayedVolumes(std::string_view clipName) const {
    std::vector<float> v;
    for (const PlayRecord& r : const_cast<Engine&>(engine_).Get<AudioSystem>().Played())
        if (SameClip(r.clip, clipName)) v.push_back(r.volume);
    return v;
}

}  // namespace tp
