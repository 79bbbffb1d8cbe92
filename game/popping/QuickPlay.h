#pragma once
// Quick play: random toys grow in one after another and are popped on both sides against a
// countdown. A finished toy pays 5 coins, gives back 5 to 10 seconds (the faster, the more) and
// flies off while the next one grows in; when the clock runs out the result panel shows the toys,
// the bubbles and the popping speed, and only restart or back leave it. The clock stands still
// while a toy turns or finishes, and while the shop panel is open.

#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/popping/ModelSetup.h"

namespace tp {

class FixedTouchField;
class ParticleSystem;
class UiText;

class QuickPlay : public Cloneable<QuickPlay> {
public:
    // Toys
    void InitializedLevel();
    void BubblePopped();          // a QuickPop finished its squash
    void FlipModel();
    void OnFlipCompletion();
    void NextLevel();             // the finished toy's exit, in two springy moves
    void Animcomplete();
    void completed();
    static int Bonus(float timeLeft, int playTime);  // seconds given back for a finished toy

    // Clock and result panel
    void ShowTime();
    void OpenGameOverPnl();
    void closeGameOverPanel();
    void deactivePanel(GameObject& panel);
    void closeAddsec();

    // Buttons and keys
    void Restart();
    void Back();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;  // the clock stops with the scene

    ToyDecoration decoration;           // material (scene), ShadeMaterial, materials, Sticker, IsSkin
    Ref<ParticleSystem> PSa;            // scene: played when a toy is finished
    Ref<ParticleSystem> PSb;
    Ref<GameObject> currentModel;
    glm::vec3 Modelscale{1.0f};         // the template's scale
    int totalBubble = 0;
    int popBubbles = 0;                 // on the current side
    int side = 1;                       // the side facing the player
    bool canPop = false;
    Ref<FixedTouchField> touchField;    // scene: drags turn the toy a little
    Ref<GameObject> shopPanel;          // the wallet's shop panel
    int Category = 0;                   // the random toy
    int Model_index = 0;
    float TimeCount = 0.0f;             // seconds left
    Ref<UiText> TimeCountText;          // scene: the clock
    Ref<UiText> addSecText;             // scene: the "+N" bonus
    Ref<UiText> TotalModelText;         // scene: result figures
    Ref<UiText> bubblePopped;
    Ref<UiText> SpeedToPop;
    Ref<GameObject> GameOverPnl;        // scene: the result panel
    Ref<UiText> toysText;               // scene: toys and bubbles so far, under the toy
    Ref<UiText> bubblesText;
    int completionTime = 0;             // the bonus before clamping
    int totalModelPlayed = 0;
    int ModelFlip = 0;                  // sides finished on the current toy, 0 or 1
    float TimeUsed = 30.0f;             // grows with the running clock from 30, not 0
    std::string PosAxis;                // the toy's own axis of its exit
    bool isgameover = false;

private:
    void ShowProgress();
    int shownTenths_ = -1;              // the clock's text changes only with what it shows
    int shownToys_ = -1;
    int shownBubbles_ = -1;
};

}  // namespace tp
