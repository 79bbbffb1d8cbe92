// The home menu's prize wheel: once every six hours a spin of a random whole number of
// eighth-turns pays the coins of the segment it stops on.

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/Buttons.h"
#include "game/core/GameClock.h"
#include "game/core/MusicManager.h"
#include "game/economy/Coin.h"
#include "game/menus/Home.h"

namespace tp {
namespace {

// Counted from the moment the wheel stops, because OnWheelStop stores that time; SpneWheelActive
// adds the same span to the stored time.
constexpr std::chrono::hours kCooldown{6};


}  // namespace

void Home::SetInteractable(const Ref<GameObject>& object, bool interactable) {
    if (GameObject* o = object.Get())
        if (UiButton* button = o->GetComponent<UiButton>()) button->interactable = interactable;
}

// Child 0 shows while the player waits and children 1 and 2 show when a spin is ready, so the
// order of the entry's children matters. Fewer than three children is fine, and further ones keep
// their state.
void Home::ShowEntryLook(bool coolingDown) {
    GameObject* entry = spinWheelPanelBtn.Get();
    if (!entry) return;
    SetInteractable(spinWheelPanelBtn, !coolingDown);
    for (size_t i = 0; i < 3 && i < entry->ChildCount(); ++i) entry->Child(i)->SetActive(i == 0 ? coolingDown : !coolingDown);
}

// Reads only nextSpinTime in memory, so SpneWheelActive or a paid spin must have set it first. At
// exactly nextSpinTime the wheel is ready.
bool Home::CoolingDown() const { return GameClock::Now() < nextSpinTime; }

void Home::SpneWheelActive() {
    const GameClock::TimePoint now = GameClock::Now();
    // With no stored time the fallback is 48 hours ago; plus 6 hours that is 42 hours in the past,
    // so a first spin is ready at once.
    nextSpinTime = GameClock::Read(prefLasSpinDate, now - std::chrono::hours(48)) + kCooldown;
    currentSpinTime = now;
    ShowEntryLook(CoolingDown());
}

void Home::ShowSpinnerPanel() {
    SetInteractable(spinWheelBtn, true);
    SetInteractable(spinWheelBackButton, true);
    // Every spin starts from the rest position, where segment k sits 45·k degrees from the pointer.
    if (GameObject* wheel = spinWheel.Get()) wheel->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (GameObject* hint = TapHere.Get()) {
        hint->SetActive(true);
        // The pulse runs from the current scale, and SpinWheel may have stopped the last one
        // part-way, so the hint goes back to 1 first.
        hint->GetTransform().SetLocalScale(1.0f);
        Tweens::Current().ScaleTo(*hint, 1.05f, TweenOptions{.time = 0.375f, .ease = Ease::Linear, .loop = Loop::PingPong});
    }
    // The win text is hidden by its scale, not by SetActive; OnWheelStop grows it from zero.
    if (GameObject* text = spinPanelText.Get()) text->GetTransform().SetLocalScale(0.0f);
    Click();
    if (GameObject* panel = spinWheelPanel.Get()) openepanel(*panel);
}

void Home::SpinWheel() {
    // A second call during a turn would draw a new wheelAngle, and OnWheelStop would then pay for
    // an angle the wheel did not turn.
    if (spinning_) return;
    if (MusicManager* m = MusicManager::controller.Get()) m->spinWheelSound();
    SetInteractable(spinWheelBackButton, false);
    SetInteractable(spinWheelBtn, false);
    if (GameObject* hint = TapHere.Get()) {
        Tweens::Current().StopAll(*hint);
        hint->SetActive(false);
    }
    // At least 50 eighth-turns: 45 * 50 = 2250 degrees, which is six full turns and a quarter.
    wheelAngle = 45 * Engine::Current().GetRandom().Range(50, 100);
    GameObject* wheel = spinWheel.Get();
    if (!wheel) return;
    spinning_ = true;
    Tweens::Current().RotateAdd(*wheel, "z", static_cast<float>(wheelAngle),
                                TweenOptions{.time = 9.0f,
                                             .ease = Ease::OutCubic,
                                             .onComplete = [this] { OnWheelStop(); },
                                             .callbackOwner = Ref<Object>(this)});
}

void Home::OnWheelStop() {
    spinning_ = false;
    const int n = static_cast<int>(wheelRewardList.size());
    // The lower bound keeps the division below from dividing by zero. The upper bound is the
    // smallest wheelAngle, 45 * 50 = 2250, so q is at least 1 and q - 1 cannot go negative.
    if (n == 0 || prizeAngle < 1 || prizeAngle > 2250) {
        Log::Error("spin wheel: ", n, " prizes at ", prizeAngle, " degrees a segment cannot pay; no prize");
        return;
    }
    // For example, with eight prizes and a prizeAngle of 45, a wheelAngle of 2295 gives q = 51 and
    // index 51 % 8 = 3.
    const int q = wheelAngle / prizeAngle;
    int index = q > n ? q % n : q - 1;
    if (index < 0 || index >= n) index = 0;
    const int prize = wheelRewardList[static_cast<size_t>(index)];
    if (Coin* coin = Coin::Instance.Get()) {
        const GameObject* from = spinWheelBtn.Get();
        coin->AddCoins(prize, from ? from->GetTransform().Position() : glm::vec3(0.0f), false);
    }
    const GameClock::TimePoint now = GameClock::Now();
    // The time is kept twice: stored for the next SpneWheelActive, and as nextSpinTime so that
    // CoolingDown is right without reading it back.
    GameClock::Write(prefLasSpinDate, now);
    nextSpinTime = now + kCooldown;
    if (GameObject* text = spinPanelText.Get()) {
        if (UiText* label = text->FindInChildren<UiText>(true))
            label->text = "You won " + std::to_string(prize) + " coins!";
        Tweens::Current().ScaleTo(*text, 0.7f, TweenOptions{.delay = 0.5f});
    }
    // The wheel jumps as it pays, under the rays of the win
    if (GameObject* wheel = spinWheel.Get(); wheel && wheel->Parent())
        Tweens::Current().Punch(*wheel->Parent(), glm::vec3(0.08f, 0.08f, 0.0f), TweenOptions{.time = 0.6f});
    // Leaves the win on view for 1.5 seconds; CloseSpinWheel then waits another 0.6 before the
    // panel goes.
    CallLater("CloseSpinWheel", 1.5f, [this] { CloseSpinWheel(); });
}

void Home::CloseSpinWheel() {
    if (GameObject* text = spinPanelText.Get()) {
        // The growth has to stop before the scale is set, or a running tween would write over the
        // zero.
        Tweens::Current().StopAll(*text);
        text->GetTransform().SetLocalScale(0.0f);
    }
    ShowEntryLook(true);
    CallLater("closeSpinWheelPanel", 0.6f, [this] { closeSpinWheelPanel(); });
}

void Home::closeSpinWheelPanel() {
    Click();
    if (GameObject* panel = spinWheelPanel.Get()) panel->SetActive(false);
    if (GameObject* o = homePanel.Get()) o->SetActive(true);
}

}  // namespace tp
