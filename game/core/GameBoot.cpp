/*
 * Resets the shared record, seeds the random source, then adds the subsystems to the engine one at
 * a time and ends with the component types and the scenes. The order of the Emplace calls is the
 * frame order, so moving one moves its turn in the frame. Objects that outlast a scene are spawned
 * by a second function. Its guard flag lives in the record that booting resets, so a new boot lets
 * them be spawned again.
 */
#include "game/core/GameBoot.h"

#include "engine/assets/Assets.h"
#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/audio/AudioDecoders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/fake/FakePlatform.h"
#include "engine/render/MaterialLoader.h"
#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameComponents.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"

namespace tp {

void BootEngine(Engine& engine, BootOptions options) {
    GlobalValues = GlobalState{};
    engine.GetRandom().Seed(options.seed);

    // Frame order: platform answers and input first, then pointers, physics, tweens, interface.
    if (options.installPlatform) {
        options.installPlatform(engine);
    } else {
        const std::filesystem::path folder =
            options.dataDir ? *options.dataDir : std::filesystem::temp_directory_path() / "tinselpop-fake";
        FakePlatform::Install(engine, folder.string());
    }
    engine.Emplace<Input>();
    if (options.dataDir) {
        engine.Emplace<SavedSettings>(*options.dataDir);
    } else {
        engine.Emplace<SavedSettings>();
    }
    Assets& assets = engine.Emplace<Assets>();
    // A failed mount does not stop the boot; the loaders below are registered either way.
    if (!assets.Mount(options.assetDir.string()))
        Log::Error("no asset folder at ", options.assetDir.string(), "; the game runs without its content");
    RegisterTemplateLoader(assets);
    RegisterAudioLoaders(assets);
    RegisterMaterialLoader(assets);
    // The options were taken by value, so the mixer can be moved out; options.mixer is null after
    // this line.
    engine.Emplace<AudioSystem>(std::move(options.mixer));
    engine.Emplace<PhysicsWorld>();
    engine.Emplace<UiSystem>();
    engine.Emplace<PointerEvents>();
    engine.Emplace<Tweens>();

    RegisterEveryComponent();
    RegisterGameScenes(engine.GetScenes());
}

void CreatePersistentObjects() {
    if (GlobalValues.isScriptPrefabInstantiated) return;
    // Raised before the spawns, so a call made while they run returns at once.
    GlobalValues.isScriptPrefabInstantiated = true;
    Spawn(*MakeMusicManagerTemplate());
    Spawn(*MakeCoinTemplate());
}

}  // namespace tp
