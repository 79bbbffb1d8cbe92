/*
 * Plays the game's sounds through a fixed set of audio sources, each on its own child object.
 * Interface sounds share the click source, pops take a free source from a pool, and the other
 * effects have a source each. The template function loads the clips named in an index asset and
 * sets up the sources. When the object is created it makes itself persistent, publishes itself
 * through `controller` and applies the saved music and sound switches. Music and effects are muted
 * separately.
 */
#include "game/core/SavedKeys.h"
#include "game/core/MusicManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/SavedSettings.h"
#include "game/core/GlobalValues.h"

namespace tp {
namespace {
constexpr int kPopPoolSize = 6;  // pops heard at once during a fast slide
}

void MusicManager::OnCreated() {
    Engine::Current().GetWorld().MakePersistent(Owner());
    controller = Ref<MusicManager>(this);
    // Only a saved 0 mutes; with any other value the sources stay as the template set them up.
    if (keys::IsMusicOn.Get() == 0)
        backgroundSource->SetMute(true);
    if (keys::IsSoundOn.Get() == 0) sound(true);
}

// Lists what the sound switch covers. The music source is left out because it has its own switch,
// and a new effect source has to be added here or muting will miss it. The pointers lead into this
// object and its popSource vector, so use them at once and do not keep them past a change to that
// vector.
std::vector<Ref<AudioSource>*> MusicManager::EffectSources() {
    std::vector<Ref<AudioSource>*> all = {&clickSource,        &DiceAudioClip, &completionSource,
                                          &CoinDeduction,      &AppreciationSource, &SlimeSource,
                                          &SqueezyPop,         &MultiPop,      &StickerSound};
    for (auto& s : popSource) all.push_back(&s);
    return all;
}

void MusicManager::music(bool mute) {
    backgroundSource->SetMute(mute);
}

void MusicManager::sound(bool mute) {
    // A reference whose source is gone is skipped, so the rest are still muted or unmuted.
    for (Ref<AudioSource>* s : EffectSources())
        if (AudioSource* src = s->Get()) src->SetMute(mute);
}

// The source is shared, so a new interface sound takes the place of the one before it. A negative
// volume means "leave it as it is": a click after coinSound plays at 0.6, a click after panelSound
// at 0.7.
void MusicManager::PlayOnClickSource(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioSource* src = clickSource.Get();
    if (!src) return;
    if (volume >= 0.0f) src->SetVolume(volume);  // carried over to later clicks
    src->SetClip(clip);
    src->Play();
}

void MusicManager::click() { PlayOnClickSource(clickSoundAudioClip, -1.0f); }
void MusicManager::panelSound() { PlayOnClickSource(PanelSoundAudioClip, 0.7f); }
void MusicManager::spinWheelSound() { PlayOnClickSource(spinWheelAudioClip, 0.4f); }
void MusicManager::coinSound() { PlayOnClickSource(coinAudioClip, 0.6f); }

// Gives the clip to the first idle source, at a random volume within the range so that repeated
// pops differ. When all the sources are busy the pop is dropped; no playing one is cut short.
void MusicManager::Pooled(const std::shared_ptr<AudioClip>& clip, float minVolume, float maxVolume) {
    for (const Ref<AudioSource>& ref : popSource) {
        AudioSource* src = ref.Get();
        if (!src || src->IsPlaying()) continue;
        src->SetClip(clip);
        src->SetVolume(Engine::Current().GetRandom().Range(minVolume, maxVolume));
        src->Play();
        return;
    }
}

namespace {
// An index past the end gives a null clip instead of reading outside the list, which matters when
// the index asset lists fewer clips than the callers expect.
std::shared_ptr<AudioClip> ClipAt(const std::vector<std::shared_ptr<AudioClip>>& clips, size_t i) {
    return i < clips.size() ? clips[i] : nullptr;
}
}  // namespace

// The soft pop is entry 0 of popClips; this and simpleDimpleSound differ only in loudness.
void MusicManager::popnewSound() { Pooled(ClipAt(popClips, 0), 0.15f, 0.25f); }
void MusicManager::simpleDimpleSound() { Pooled(ClipAt(popClips, 0), 0.3f, 0.65f); }
void MusicManager::popSound() {
    const int k = Engine::Current().GetRandom().Range(1, 8);  // 1 to 7, never the soft pop
    // The draw reaches entry 7, so popClips needs eight entries for each draw to find a clip.
    Pooled(ClipAt(popClips, static_cast<size_t>(k)), 0.95f, 1.0f);
}
void MusicManager::BurstPop_Sound() { Pooled(BurstPopSound, 0.9f, 0.9f); }
void MusicManager::Maze_PopSound() { Pooled(MazePopAudioClip, 0.8f, 1.0f); }
void MusicManager::Popit_LudoSound() { Pooled(PopitLudoAudioClip, 1.0f, 1.0f); }

void MusicManager::PlayDedicated(const Ref<AudioSource>& source) {
    if (AudioSource* src = source.Get()) src->Play();
}

void MusicManager::DiceRollSound() { PlayDedicated(DiceAudioClip); }
void MusicManager::Coin_Deduction() { PlayDedicated(CoinDeduction); }
void MusicManager::Squeezy_POP() { PlayDedicated(SqueezyPop); }
void MusicManager::Multi_POP() { PlayDedicated(MultiPop); }
void MusicManager::completionSound() { PlayDedicated(completionSource); }
void MusicManager::Sticker_SoundEffect() { PlayDedicated(StickerSound); }

void MusicManager::AppreciationSound(int Clip) {
    AudioSource* src = AppreciationSource.Get();
    // Clip is an index into AppreciationClips. One outside the list returns before the source is
    // touched, so whatever it is playing goes on.
    if (!src || Clip < 0 || static_cast<size_t>(Clip) >= AppreciationClips.size()) return;
    src->SetClip(AppreciationClips[static_cast<size_t>(Clip)]);
    src->Play();
}

void MusicManager::Vibration() {
    // Read from the saved settings on each call, so a change of the switch counts from the next
    // vibration.
    if (!GlobalValues.IsVibrationOn()) return;
    if (Platform* p = Platform::Find()) p->Haptics().SoftImpact();
}

// --- Template ------------------------------------------------------------------------------------

std::unique_ptr<GameObject> MakeMusicManagerTemplate() {
    auto root = GameObject::MakeTemplate("Music");
    MusicManager& m = root->AddComponent<MusicManager>();
    Assets& assets = Assets::Get();
    // A JSON object that maps a field name to one clip path or to a list of paths. If it does not
    // load, every lookup below comes back empty and the object is still built.
    const std::shared_ptr<nlohmann::json> index = assets.Load<nlohmann::json>("Sounds/index");
    auto clip = [&](const char* field) -> std::shared_ptr<AudioClip> {
        // An absent or non-string entry gives a null clip and one warning per field; the remaining
        // sounds are unaffected.
        if (!index || !index->contains(field) || !(*index)[field].is_string()) {
            if (Log::FirstTime(std::string("music-clip-") + field)) Log::Warn("sound service: no clip for ", field);
            return nullptr;
        }
        return assets.Load<AudioClip>((*index)[field].get<std::string>());
    };
    auto clipList = [&](const char* field) {
        // Entries that are not strings are skipped without a warning and later ones move up: ["a",
        // 3, "b"] puts "b" at index 1. Order matters, because popnewSound and popSound choose by
        // index.
        std::vector<std::shared_ptr<AudioClip>> list;
        if (index && index->contains(field) && (*index)[field].is_array())
            for (const auto& path : (*index)[field])
                if (path.is_string()) list.push_back(assets.Load<AudioClip>(path.get<std::string>()));
        return list;
    };
    m.PanelSoundAudioClip = clip("PanelSoundAudioClip");
    m.clickSoundAudioClip = clip("clickSoundAudioClip");
    m.spinWheelAudioClip = clip("spinWheelAudioClip");
    m.coinAudioClip = clip("coinAudioClip");
    m.BurstPopSound = clip("BurstPopSound");
    m.MazePopAudioClip = clip("MazePopAudioClip");
    m.PopitLudoAudioClip = clip("PopitLudoAudioClip");
    m.popClips = clipList("popClips");
    m.AppreciationClips = clipList("AppreciationClips");

    auto source = [&](const char* name, std::shared_ptr<AudioClip> c, float volume = 1.0f) {
        // A child object for each source lets each keep its own clip, volume and mute state.
        AudioSource& s = root->AddChild(name).AddComponent<AudioSource>();
        s.SetClip(std::move(c));
        s.SetVolume(volume);
        return Ref<AudioSource>(s);
    };
    m.backgroundSource = source("backgroundSource", clip("backgroundSource"), 0.45f);
    m.backgroundSource->SetLoop(true);
    // No method here starts the music; it begins through this flag.
    m.backgroundSource->SetPlayOnStart(true);
    m.clickSource = source("clickSource", m.clickSoundAudioClip);
    m.DiceAudioClip = source("DiceAudioClip", clip("DiceAudioClip"));
    m.CoinDeduction = source("CoinDeduction", clip("CoinDeduction"), 0.8f);
    m.completionSource = source("completionSource", clip("completionSource"), 0.8f);
    // Has no clip of its own; AppreciationSound sets one before each play.
    m.AppreciationSource = source("AppreciationSource", nullptr);
    m.SlimeSource = source("SlimeSource", clip("SlimeSource"));
    m.SlimeSource->SetLoop(true);
    m.StickerSound = source("StickerSound", clip("StickerSound"));
    m.SqueezyPop = source("SqueezyPop", clip("SqueezyPop"));
    m.MultiPop = source("MultiPop", clip("MultiPop"));
    // Pool sources also start without a clip, since Pooled assigns clip and volume for each pop.
    // The pool size is the number of pops that can overlap: a seventh during six playing ones is
    // not heard.
    for (int i = 0; i < kPopPoolSize; ++i) m.popSource.push_back(source(("popSource" + std::to_string(i)).c_str(), nullptr));
    return root;
}

}  // namespace tp
