#pragma once
// The home menu: the game's start-up duties (promoted apps, the persistent objects once per run,
// the version check), the main entries, its panels (exit, settings, missions, daily reward,
// spin wheel), the bottom tabs and the back key.

#include <chrono>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class UiButton;
class UiImage;
class UiText;

class Home : public Cloneable<Home> {
public:
    // Buttons
    void Play();
    void PuzzleGame();
    void likeUs();
    void rateUs();
    void shareUs();
    void OpenMissionPanel();
    void closeMissionPanel();
    void openShopPanel(GameObject& tab);
    void setting(GameObject& tab);
    void closeSettingPanel();
    void musicController();
    void soundController();
    void Exityes();
    void Exitno();
    void ShowRewardPanel();
    void closeRewardPanel();

    // Panels
    void openepanel(GameObject& panel);
    void closepanel(GameObject& panel);
    void deactivePanel(GameObject& panel);
    void ChangeCurrentBtn(GameObject& current);
    void OnShopClose();

    // Spin wheel
    void SpneWheelActive();
    void ShowSpinnerPanel();
    void SpinWheel();
    void OnWheelStop();
    void CloseSpinWheel();
    void closeSpinWheelPanel();
    bool CoolingDown() const;

    // Readiness strip: "Ready!" or the time left, for the daily reward and the wheel
    void ShowReadiness();
    static std::string TimeLeft(std::chrono::seconds left);  // "5:59:59", "59:59"

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    static inline Ref<Home> instance;

    // Run-time state
    Ref<GameObject> CurrentSelectedObj;
    Ref<GameObject> activeBtn;

    // Scene references
    Ref<GameObject> homePanel;
    Ref<GameObject> exitPanel;
    Ref<GameObject> settingPanel;
    Ref<GameObject> missionPanel;
    Ref<GameObject> claimRewardPanel;
    Ref<GameObject> spinWheelPanel;
    Ref<GameObject> homeBtn;
    Sprite activeBtnSprite;
    Sprite unActiveBtnSprite;
    Ref<GameObject> lowerBar2;                // its children scale in at the start
    std::vector<Ref<GameObject>> Icon_;       // pulse while the menu shows
    Ref<GameObject> muteMusicSprite;          // shown while music is off
    Ref<GameObject> muteSoundSprite;          // shown while sound effects are on
    Sprite icon;                              // the picture the share entry sends

    // Spin wheel
    std::string prefLasSpinDate = "lastSpinTime";
    int wheelAngle = 0;
    std::chrono::system_clock::time_point nextSpinTime{};
    std::chrono::system_clock::time_point currentSpinTime{};
    Ref<GameObject> spinWheelPanelBtn;        // child 0 the wait look, children 1 and 2 the ready look
    Ref<GameObject> spinWheel;
    Ref<GameObject> spinWheelBtn;
    Ref<GameObject> spinWheelBackButton;
    Ref<GameObject> TapHere;
    Ref<GameObject> spinPanelText;
    std::vector<int> wheelRewardList{10, 50, 20, 100, 30, 200, 40, 75};
    int prizeAngle = 45;

    // Readiness strip
    Ref<UiText> dailyStatus;
    Ref<UiText> spinStatus;

private:
    void StartUpDuties();
    void VersionCheck();
    void SetInteractable(const Ref<GameObject>& object, bool interactable);
    void ShowEntryLook(bool coolingDown);
    bool spinning_ = false;                   // the wheel is turning
    long long shownDailyLeft_ = -2;           // seconds shown last (-1 ready), so the text changes once a second
    long long shownSpinLeft_ = -2;
};

}  // namespace tp
