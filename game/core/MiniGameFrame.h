#pragma once
// The frame every mini-game scene shares: a title banner that springs in, holds, shrinks and gives
// way to a progress bar with the current and the next level number at its ends; the coin counter
// shown and multi-touch off as the scene enters; the back key with the shared precedence.
//
//     MiniGameFrame& frame = BuildMiniGameFrame(canvas, {.title = "Spell the Word"});
//     frame.onBack = ...;            // the screen's back action: the back button and the back key
//     frame.Enter();                 // when the controller is created
//     frame.titleAnimStart();        // the title sequence
//     frame.BackKey();               // from the controller's OnUpdate

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class UiImage;
class UiText;

class MiniGameFrame : public Cloneable<MiniGameFrame> {
public:
    // Entering the scene: the coin counter shows and only one finger counts.
    void Enter();

    // Title sequence: each step is the completion of the one before.
    void titleAnimStart();
    void TitleScaleDown();
    void TitleDeactive();

    // Level numbers and progress
    void ShowLevel(int level);            // current = level, next = level + 1
    void SetProgress(float fill);         // 0..1
    float Progress() const;
    void HideProgress();                  // at level completion

    // Leaving: the back button runs onBack; the back key closes the shop panel first, then runs
    // onBack. True when the key was used this frame.
    void Back();
    bool BackKey();

    Ref<GameObject> TitleImage;           // the banner shown at scene start
    Ref<GameObject> Progress_Bar;         // shown after the title
    Ref<UiImage> levelProgress;           // the bar's fill
    Ref<UiText> currentLevel;             // left end
    Ref<UiText> nextLevel;                // right end
    float titleHold = 1.0f;               // seconds the title stays at full size
    std::function<void()> onBack;         // the screen's back action
};

struct MiniGameFrameLook {
    std::string title;                    // on the banner
    float titleHold = 1.0f;
    float top = 470.0f;                   // reference pixels from the top to the banner's middle, under the gear
};

// Builds the banner, the progress bar and the round back button at the top left on `canvas`;
// the frame component sits on the canvas.
MiniGameFrame& BuildMiniGameFrame(GameObject& canvas, const MiniGameFrameLook& look);

}  // namespace tp
