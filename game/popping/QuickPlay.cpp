// Quick play's controller:
//   [Start]   the scene start and the set-up of every random toy
//   [Sides]   a finished side, the turn, the finished toy's bonus and its exit
//   [Clock]   the countdown, the result panel, restart and back
#include "game/popping/QuickPlay.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/QuickPlayScene.h"
#include "game/popping/ToyRun.h"

namespace tp {
namespace {

constexpr int kStartTime = 30;  // "PlayTime" of a new game

void SetText(const Ref<UiText>& text, const char* value) {
    if (UiText* t = text.Get()) t->text = value;
}

}  // namespace

// --- [Start] -------------------------------------------------------------------------------------

void QuickPlay::OnCreated() {
    // OpenGameOverPnl dereferences GameOverPnl without a test, so the panel has to be set before
    // the clock can run out.
    assert(TimeCountText && addSecText && GameOverPnl && "the quick-play scene builder forgot its texts or panel");
    GlobalValues.gameType = GameType::Quickplay;
    // The endless run counts into the same figure; a game's result shows only its own bubbles.
    GlobalValues.TotalBubblePopped = 0;
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    InitializedLevel();
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    canPop = true;
    shopPanel = Ref<GameObject>(Coin::ShopPanel());
}

// The flag is global and outlives this controller, so it is cleared here as well as by Restart and
// Back.
void QuickPlay::OnDestroyed() { GlobalValues.isQuickGameStart = false; }

// Sets up one toy, first from OnCreated and then from completed() after each exit. It leaves side,
// popBubbles and ModelFlip alone, because OnFlipCompletion has already brought them back to their
// starting values for the next toy.
void QuickPlay::InitializedLevel() {
    totalBubble = 0;
    canPop = true;
    Random& random = Engine::Current().GetRandom();
    const ToyPick toy = RandomToy(random);
    Category = toy.category;
    Model_index = toy.model;
    std::shared_ptr<PackedAssetFile> unused;  // the random pick never draws a packed category
    if (const std::shared_ptr<GameObject> tpl = LoadToyTemplate(toy, unused)) {
        const GrownToy grown =
            GrowInToy(*tpl, Owner().GetComponent<Camera>(),
                      {kQuickPlayToyShare, kQuickPlayBottomShare, kQuickPlayTopShare}, decoration, true, random);
        // The scale and axis are kept for later steps: OnFlipCompletion scales the toy back to
        // Modelscale, and both exit moves run along PosAxis.
        currentModel = Ref<GameObject>(grown.model);
        Modelscale = grown.scale;
        totalBubble = grown.bubbles;
        PosAxis = grown.axis;
    } else {
        // totalBubble stays 0 here, so no side can be completed and the round ends when the time
        // is used up.
        Log::Error("quick play: toy ", Category, "/", Model_index, " could not be loaded; the clock runs on");
        currentModel.Reset();
    }
    GlobalValues.isQuickGameStart = true;
    // The time carries over from toy to toy through the saved key, which holds whole seconds. A
    // clock at 34.6 after the bonus was saved as 34, so the next toy starts at 34.0.
    TimeCount = static_cast<float>(keys::PlayTime.Get());
    ShowTime();
}

// --- [Sides] -------------------------------------------------------------------------------------

void QuickPlay::BubblePopped() {
    // A squash that ends after the clock ran out changes nothing: the result stands as shown.
    if (isgameover) return;
    GlobalValues.TotalBubblePopped += 1;
    popBubbles += 1;
    if (popBubbles == totalBubble) FlipModel();
}

// Stops the clock and the popping while the praise plays, so this pause costs the player no time.
// ModelFlip is 0 when the front is finished, which starts the turn, and 1 when the back is
// finished, which celebrates instead.
void QuickPlay::FlipModel() {
    canPop = false;
    GlobalValues.isQuickGameStart = false;
    if (Appreciation* praise = Appreciation::instance.Get()) praise->Appreciate();
    GameObject* model = currentModel.Get();
    if (ModelFlip == 1)
        CelebrateToy(PSa, PSb);
    else
        StartTurn(model);
    CallLater("OnFlipCompletion", 0.75f, [this] { OnFlipCompletion(); });
    ReportUsage(":MiniGames:QuickyPlayGame");
}

// Quick work earns more, in whole seconds from 5 to 10. Starting at 30 with 27.6 left gives 27 -
// 30 + 10 = 7; with 12 left the sum is -8, which is raised to 5.
int QuickPlay::Bonus(float timeLeft, int playTime) {
    return std::clamp(static_cast<int>(timeLeft) - playTime + 10, 5, 10);
}

void QuickPlay::OnFlipCompletion() {
    GameObject* model = currentModel.Get();
    if (model) Tweens::Current().ScaleTo(*model, Modelscale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    canPop = true;
    // Runs after both sides, so two flips bring side back to its starting value for the next toy.
    side = -side;
    popBubbles = 0;
    GlobalValues.isQuickGameStart = true;
    // The test sees the value before the increment: the first call reads 0, leaves 1 and returns,
    // and the second reads 1 and goes on to the bonus.
    if (ModelFlip++ == 0) return;  // the back side is next

    canPop = false;
    GlobalValues.isQuickGameStart = false;
    ModelFlip = 0;
    const int playTime = keys::PlayTime.Get();
    // The same sum as in Bonus but without the limits, so it can be negative after a slow toy.
    completionTime = static_cast<int>(TimeCount) - playTime + 10;
    const int bonus = Bonus(TimeCount, playTime);
    if (UiText* text = addSecText.Get()) {
        char label[8];
        std::snprintf(label, sizeof label, "+%d", bonus);
        text->text = label;
        Tweens::Current().ScaleTo(text->Owner(), 1.0f,
                                  TweenOptions{.time = 0.25f,
                                               .ease = Ease::InOutBounce,
                                               .onComplete = [this] { closeAddsec(); },
                                               .callbackOwner = Ref<Object>(this)});
    }
    // Has to come before the bonus is added to TimeCount, or the saved time would include it
    // twice.
    keys::PlayTime.Set(bonus + static_cast<int>(TimeCount));
    TimeCount += static_cast<float>(bonus);
    ShowTime();
    NextLevel();
}

void QuickPlay::closeAddsec() {
    if (UiText* text = addSecText.Get())
        Tweens::Current().ScaleTo(text->Owner(), 0.0f, TweenOptions{.time = 1.0f, .ease = Ease::InOutBounce});
}

// The exit is a chain: a move with 1, then one the opposite way with -10 from Animcomplete, then
// completed(), which destroys the toy and sets up the next. Without a toy it goes straight to the
// last step.
void QuickPlay::NextLevel() {
    if (GameObject* model = currentModel.Get())
        MoveToyOut(*model, PosAxis, 1.0f, *this, [this] { Animcomplete(); });
    else
        completed();
    totalModelPlayed += 1;
    // Set while the finished toy is still leaving, so the next one gets the treatment: after toys
    // 3 and 6, that is toys 4 and 7.
    if (totalModelPlayed % 3 == 0) decoration.IsSkin = true;
}

void QuickPlay::Animcomplete() {
    if (GameObject* model = currentModel.Get()) MoveToyOut(*model, PosAxis, -10.0f, *this, [this] { completed(); });
}

void QuickPlay::completed() {
    if (GameObject* model = currentModel.Get()) Destroy(*model);
    InitializedLevel();
}

// --- [Clock] -------------------------------------------------------------------------------------

void QuickPlay::OnUpdate() {
    // The back key closes an open shop panel first and leaves the game only when there was none to
    // close.
    if (BackKeyWentDown() && !CloseShopPanelIfOpen()) Back();
    // Comes before the early returns so that the counters stay current while the clock stands
    // still.
    ShowProgress();
    if (!GlobalValues.isQuickGameStart || isgameover) return;
    // Whatever restarted the clock meanwhile, it stands still while the shop is open.
    if (IsPanelOpen(shopPanel.Get())) return;
    const float dt = Time::Delta();
    TimeCount -= dt;
    // Grows only while the clock runs, so pauses for turns, exits and the shop don't lower the
    // speed shown in the result.
    TimeUsed += dt;
    ShowTime();
}

void QuickPlay::ShowTime() {
    // Working in whole tenths keeps the label and the end of the game in step: 12.34 becomes 123
    // and shows "12.3", while anything below 0.05 rounds to 0 and ends the round.
    const int tenths = static_cast<int>(std::lround(TimeCount * 10.0f));
    if (tenths <= 0) {
        SetText(TimeCountText, "0.00");
        shownTenths_ = 0;
        if (!isgameover) {
            // Set before the panel opens, so later calls at zero don't open it again and
            // BubblePopped ignores squashes still running.
            isgameover = true;
            OpenGameOverPnl();
        }
        return;
    }
    // Most frames fall within the same tenth, so the label is rewritten only when its digit
    // changes.
    if (tenths == shownTenths_) return;
    shownTenths_ = tenths;
    char label[16];
    std::snprintf(label, sizeof label, "%d.%d", tenths / 10, tenths % 10);
    SetText(TimeCountText, label);
}

void QuickPlay::ShowProgress() {
    char label[32];
    if (totalModelPlayed != shownToys_) {
        shownToys_ = totalModelPlayed;
        std::snprintf(label, sizeof label, "%d", shownToys_);
        SetText(toysText, label);
    }
    if (GlobalValues.TotalBubblePopped != shownBubbles_) {
        shownBubbles_ = GlobalValues.TotalBubblePopped;
        std::snprintf(label, sizeof label, "%d", shownBubbles_);
        SetText(bubblesText, label);
    }
}

void QuickPlay::OpenGameOverPnl() {
    GlobalValues.isQuickGameStart = false;
    canPop = false;
    char label[32];
    // Counts finished toys only, whereas the bubble figure below also includes those popped on the
    // toy cut short.
    std::snprintf(label, sizeof label, "%d", totalModelPlayed);
    SetText(TotalModelText, label);
    std::snprintf(label, sizeof label, "%d", GlobalValues.TotalBubblePopped);
    SetText(bubblePopped, label);
    // Bubbles per second of running clock: 45 in 30 seconds shows "1.50". The test avoids dividing
    // by zero when no time has been counted.
    const double speed = TimeUsed > 0.0f ? GlobalValues.TotalBubblePopped / static_cast<double>(TimeUsed) : 0.0;
    std::snprintf(label, sizeof label, "%.2f", speed);
    SetText(SpeedToPop, label);
    if (GameObject* model = currentModel.Get()) model->SetActive(false);
    PanelSound();
    OpenPanel(*GameOverPnl);
}

void QuickPlay::closeGameOverPanel() {
    if (isgameover) return;
    GameObject* panel = GameOverPnl.Get();
    if (!IsPanelOpen(panel)) return;
    PanelSound();
    ClosePanel(*panel, *this, [this](GameObject& p) { deactivePanel(p); });
}

// Undoes what OpenGameOverPnl switched off: the clock flag, popping and the hidden toy.
void QuickPlay::deactivePanel(GameObject& panel) {
    GlobalValues.isQuickGameStart = true;
    canPop = true;
    if (GameObject* model = currentModel.Get()) model->SetActive(true);
    panel.SetActive(false);
}

void QuickPlay::Restart() {
    Click();
    totalModelPlayed = 0;
    GlobalValues.TotalBubblePopped = 0;
    GlobalValues.isQuickGameStart = false;
    // The saved time still holds what the last finished toy left, and the reloaded scene reads it
    // for its first toy, so it goes back to 30 before the load.
    keys::PlayTime.Set(kStartTime);
    Engine::Current().GetScenes().Load(kQuickPlayScene);
}

void QuickPlay::Back() {
    Click();
    GlobalValues.TotalBubblePopped = 0;
    GlobalValues.isQuickGameStart = false;
    keys::PlayTime.Set(kStartTime);
    Engine::Current().GetScenes().Load(kGalleryScene);
}

}  // namespace tp
