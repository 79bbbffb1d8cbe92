#pragma once
// The one sound service of the game: background music, a source for interface sounds, a pool of
// sources for overlapping pops, dedicated sources for a few effects, and the pop's haptic.
// Created once per run by the home menu from its template; reached through `controller`.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class AudioClip;
class AudioSource;

class MusicManager : public Cloneable<MusicManager> {
public:
    // Switches
    void music(bool mute);
    void sound(bool mute);

    // Interface sounds on clickSource
    void click();
    void panelSound();
    void spinWheelSound();
    void coinSound();

    // Pooled pops: the first free pop source plays; none free, the pop is silent
    void popnewSound();
    void simpleDimpleSound();
    void popSound();
    void BurstPop_Sound();
    void Maze_PopSound();
    void Popit_LudoSound();

    // Dedicated sources
    void DiceRollSound();
    void Coin_Deduction();
    void Squeezy_POP();
    void Multi_POP();
    void completionSound();
    void Sticker_SoundEffect();
    void AppreciationSound(int Clip);

    void Vibration();

    // Hooks
    void OnCreated() override;  // sets controller at once: the home menu uses it in the same frame

    static inline Ref<MusicManager> controller;  // the live instance

    // Clips
    std::shared_ptr<AudioClip> PanelSoundAudioClip;
    std::shared_ptr<AudioClip> clickSoundAudioClip;
    std::shared_ptr<AudioClip> spinWheelAudioClip;
    std::shared_ptr<AudioClip> coinAudioClip;
    std::shared_ptr<AudioClip> BurstPopSound;
    std::shared_ptr<AudioClip> MazePopAudioClip;
    std::shared_ptr<AudioClip> PopitLudoAudioClip;
    std::vector<std::shared_ptr<AudioClip>> popClips;           // 0 soft pop, 1..7 ordinary pops
    std::vector<std::shared_ptr<AudioClip>> AppreciationClips;

    // Sources
    Ref<AudioSource> backgroundSource;
    Ref<AudioSource> clickSource;
    Ref<AudioSource> DiceAudioClip;  // a source, despite its name
    Ref<AudioSource> CoinDeduction;
    std::vector<Ref<AudioSource>> popSource;
    Ref<AudioSource> completionSource;
    Ref<AudioSource> AppreciationSource;
    Ref<AudioSource> SlimeSource;
    Ref<AudioSource> StickerSound;
    Ref<AudioSource> SqueezyPop;
    Ref<AudioSource> MultiPop;

private:
    void PlayOnClickSource(const std::shared_ptr<AudioClip>& clip, float volume);
    void Pooled(const std::shared_ptr<AudioClip>& clip, float minVolume, float maxVolume);
    static void PlayDedicated(const Ref<AudioSource>& source);
    std::vector<Ref<AudioSource>*> EffectSources();
};

// The template the home menu creates the service from: the object "Music" with one child per
// source and the clips of the sound folder.
std::unique_ptr<GameObject> MakeMusicManagerTemplate();

}  // namespace tp
