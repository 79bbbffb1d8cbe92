// The home menu's controller.
//   [Start-up]  promoted apps, persistent objects, version check
//   [Start]     intro animations, switches, wallet hook-up
//   [Buttons]   every entry of the menu
//   [Panels]    opening, closing, tabs
//   [Readiness] the time left until the daily reward and the wheel
//   [Keys]      the back key
// The spin wheel's handlers live in HomeSpinWheel.cpp.

#include "game/core/SavedKeys.h"
#include "game/core/Buttons.h"
#include "game/core/BackKey.h"
#include "game/menus/Home.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameBoot.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/economy/DailyReward.h"
#include "game/core/GameClock.h"
#include "engine/ui/UiText.h"
#include "game/services/MostUsedMethod.h"
#include "game/services/Sharing.h"

namespace tp {
namespace {

// May be null, so callers test the result before using it.
MusicManager* Sound() { return MusicManager::controller.Get(); }


}  // namespace

// [Start-up] --------------------------------------------------------------------------------

void Home::OnCreated() {
    instance = Ref<Home>(this);
    StartUpDuties();
}

// The list is emptied before it is filled, so coming back to the menu doesn't append the same apps
// again, and a bad config leaves it empty rather than stale.
void Home::StartUpDuties() {
    GlobalValues.appUrls = std::vector<std::string>{};
    const auto config = Assets::Get().Load<nlohmann::json>("config/app");
    const nlohmann::json* urls = config && config->is_object() && config->contains("appUrls") ? &(*config)["appUrls"] : nullptr;
    if (urls && urls->is_array()) {
        for (const nlohmann::json& url : *urls)
            if (url.is_string()) GlobalValues.appUrls.push_back(url.get<std::string>());
    } else if (Log::FirstTime("Home.appUrls")) {
        Log::Warn("config/app.json has no promoted-app list (\"appUrls\"); the download offer has nothing to show");
    }

    // Guards work that belongs to the run, not to the scene: once the flag is set, a new home menu
    // skips both calls.
    if (!GlobalValues.isScriptPrefabInstantiated) {
        Platform::Get().Analytics().Initialize();
        CreatePersistentObjects();
    }
    VersionCheck();
}

// On a change of version, marks the keys "0" to "8" and then stores the new version. The version
// is stored last, so a run that stops halfway repeats the marking at its next start.
void Home::VersionCheck() {
    const std::string version(Platform::Get().Application().Version());
    if (keys::GameVersion.Get() == version) return;
    for (int n = 0; n < 9; ++n) keys::MiniGame.Mark(std::to_string(n));
    keys::GameVersion.Set(version);
}

// [Start] -----------------------------------------------------------------------------------

void Home::OnStarted() {
    // The exit panel stands in as the current panel until another opens, so the back key handler
    // gets a real object from the first frame on.
    CurrentSelectedObj = exitPanel;
    activeBtn = homeBtn;

    Tweens& tweens = Tweens::Current();
    // The entries were built at scale zero and appear one after another. With six of them the last
    // starts after 0.1 * 5 = 0.5 seconds and is done at 0.8.
    if (GameObject* bar = lowerBar2.Get())
        for (size_t i = 0; i < bar->ChildCount(); ++i)
            tweens.ScaleTo(*bar->Child(i), 1.0f, TweenOptions{.time = 0.3f, .delay = 0.1f * static_cast<float>(i)});
    for (const Ref<GameObject>& pulsing : Icon_)
        if (GameObject* o = pulsing.Get())
            tweens.ScaleTo(*o, 1.08f, TweenOptions{.time = 1.0f, .ease = Ease::InBounce, .loop = Loop::PingPong});

    // The two marks have opposite meanings: the sound mark shows while the setting is on, the
    // music mark while it is off. Hence != 0 here and == 0 below.
    muteSoundSprite->SetActive(keys::IsSoundOn.Get() != 0);
    muteMusicSprite->SetActive(keys::IsMusicOn.Get() == 0);

    // The shop is opened through Coin, not as a panel of this menu, so this event is how the tabs
    // learn that it has closed.
    Coin::shopClosed.Add(*this, &Home::OnShopClose);
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    SpneWheelActive();
}

// [Buttons] ---------------------------------------------------------------------------------

void Home::Play() {
    Click();
    // The shared values are written before the load is requested, so they are in place whenever
    // the gallery starts.
    GlobalValues.CategoryScrollValue = 1.0f;
    GlobalValues.SetIsCategoryScene(true);
    Engine::Current().GetScenes().Load(kGalleryScene);
}

void Home::PuzzleGame() {
    Click();
    GlobalValues.CategoryScrollValue = 1.0f;
    GlobalValues.isMiniGame = true;
    Engine::Current().GetScenes().Load(kGalleryScene);
}

void Home::likeUs() {
    Click();
    MostUsedMethod::Instance().OpenLikeUsLink();
}

void Home::rateUs() {
    Click();
    MostUsedMethod::Instance().OpenRateUsLink();
}

void Home::shareUs() {
    Click();
    if (Sharing* sharing = Sharing::sharing.Get()) sharing->ShareScreenshotWithText(icon.texture, false);
}

void Home::OpenMissionPanel() {
    // No Click here, because openepanel already asks for the opening sound.
    if (GameObject* panel = missionPanel.Get()) openepanel(*panel);
}

void Home::closeMissionPanel() {
    Click();
    if (GameObject* panel = missionPanel.Get()) closepanel(*panel);
}

void Home::openShopPanel(GameObject& tab) {
    ChangeCurrentBtn(tab);
    if (Coin* coin = Coin::Instance.Get()) coin->ShowShopPanel();  // plays the panel sound itself
}

void Home::setting(GameObject& tab) {
    ChangeCurrentBtn(tab);
    if (GameObject* panel = settingPanel.Get()) openepanel(*panel);
}

void Home::closeSettingPanel() {
    // Lights the home tab first; closepanel then finds it active already and doesn't start the tab
    // change a second time.
    if (GameObject* tab = homeBtn.Get()) ChangeCurrentBtn(*tab);
    Click();
    if (GameObject* panel = settingPanel.Get()) closepanel(*panel);
}

void Home::musicController() {
    GameObject* mark = muteMusicSprite.Get();
    if (!mark) return;
    // The mark itself holds the state: it is flipped first and then read back. With music playing
    // the mark is hidden; a press shows it, so off is true, music(true) is called and the key
    // becomes 0.
    mark->SetActive(!mark->ActiveSelf());
    const bool off = mark->ActiveSelf();
    if (MusicManager* m = Sound()) m->music(off);
    keys::IsMusicOn.Set(off ? 0 : 1);
}

void Home::soundController() {
    GameObject* mark = muteSoundSprite.Get();
    if (!mark) return;
    // Same steps as for music but with the mark's sense reversed: a press while sound is on hides
    // the mark, so on is false, sound(true) is called and the key becomes 0.
    mark->SetActive(!mark->ActiveSelf());
    const bool on = mark->ActiveSelf();
    if (MusicManager* m = Sound()) m->sound(!on);
    keys::IsSoundOn.Set(on ? 1 : 0);
}

void Home::ShowRewardPanel() {
    if (GameObject* panel = claimRewardPanel.Get()) openepanel(*panel);
}

void Home::closeRewardPanel() {
    if (GameObject* panel = claimRewardPanel.Get()) closepanel(*panel);
}

void Home::Exitno() {
    Click();
    if (GameObject* panel = exitPanel.Get()) closepanel(*panel);
}

void Home::Exityes() {
    Click();
    Platform::Get().Application().Quit();
}

// [Panels] ----------------------------------------------------------------------------------

void Home::openepanel(GameObject& panel) {
    // Recorded before the opening begins, so that a back key pressed during the animation already
    // applies to this panel.
    CurrentSelectedObj = Ref<GameObject>(panel);
    OpenPanel(panel, PanelOpening{.scale = 1.0f, .sound = true, .resetContainerScale = true});
}

void Home::closepanel(GameObject& panel) {
    // Settings close by their cross or by the back key alike: either way the home tab lights again.
    if (&panel == settingPanel.Get())
        if (GameObject* tab = homeBtn.Get(); tab && tab != activeBtn.Get()) ChangeCurrentBtn(*tab);
    // Hiding the panel is left to the callback, so the tab and the closing are handled here and
    // visibility in deactivePanel.
    ClosePanel(panel, *this, [this](GameObject& p) { deactivePanel(p); }, PanelClosing{.scale = 0.5f});
}

void Home::deactivePanel(GameObject& panel) {
    panel.SetActive(false);
    homePanel->SetActive(true);
}

// Dresses the old tab down and the new one up. This order matters when the current tab is passed
// again: its lit sprite is set last and stays.
void Home::ChangeCurrentBtn(GameObject& current) {
    Tweens& tweens = Tweens::Current();
    const auto look = [&](GameObject& tab, const Sprite& sprite, float height) {
        if (UiImage* image = tab.GetComponent<UiImage>()) image->sprite = sprite;
        if (GameObject* tabIcon = tab.Child(0)) {
            // Only the height changes: x and z are taken from where the icon is now, so a tab
            // change never shifts it sideways.
            glm::vec3 to = tabIcon->GetTransform().LocalPosition();
            to.y = height;
            tweens.LocalMoveTo(*tabIcon, to, TweenOptions{.time = 0.4f, .ease = Ease::Linear});
        }
    };
    if (GameObject* previous = activeBtn.Get()) look(*previous, unActiveBtnSprite, 0.0f);
    activeBtn = Ref<GameObject>(current);
    look(current, activeBtnSprite, 50.0f);
}

void Home::OnShopClose() {
    if (GameObject* tab = homeBtn.Get()) ChangeCurrentBtn(*tab);
}

// [Readiness] --------------------------------------------------------------------------------

std::string Home::TimeLeft(std::chrono::seconds left) {
    // A time already past counts as zero rather than giving negative fields.
    const long long total = std::max<long long>(0, left.count());
    // 3661 seconds give h = 1, m = 61 % 60 = 1 and sec = 1, shown as "1:01:01"; 59 seconds give
    // "0:59".
    const long long h = total / 3600, m = total / 60 % 60, sec = total % 60;
    char text[32];
    if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, sec);
    else std::snprintf(text, sizeof text, "%lld:%02lld", m, sec);
    return text;
}

void Home::ShowReadiness() {
    using std::chrono::seconds;
    const GameClock::TimePoint now = GameClock::Now();
    // Whole seconds left, rounded up: a wait shows 0:00 only once it is over.
    const auto until = [now](GameClock::TimePoint then) {
        // With 0.2 seconds left this gives 1, where plain truncation would show 0:00 too early.
        return std::chrono::ceil<seconds>(then - now).count();
    };
    const auto show = [](UiText* label, long long& shown, long long left) {
        // The text is touched only when the whole second changes. The counters start at -2, which
        // matches neither a wait nor -1 for ready, so the first update always writes.
        if (!label || left == shown) return;
        shown = left;
        label->text = left < 0 ? "Ready!" : TimeLeft(seconds(left));
    };
    const GameClock::TimePoint nextDaily = DailyReward::NextClaimTime();
    show(dailyStatus.Get(), shownDailyLeft_, now >= nextDaily ? -1 : until(nextDaily));
    // Asked once per update, so that the entry's look and its text follow the same answer.
    const bool cooling = CoolingDown();
    // The wheel comes back while the menu shows: its entry turns ready by itself.
    if (!cooling && shownSpinLeft_ >= 0 && !spinning_) ShowEntryLook(false);
    show(spinStatus.Get(), shownSpinLeft_, cooling ? until(nextSpinTime) : -1);
}

// [Keys] ------------------------------------------------------------------------------------

void Home::OnUpdate() {
    ShowReadiness();
    HandleBackKey(
        CurrentSelectedObj.Get(),
        [this](GameObject& panel) {
            // A turning wheel pays when it stops, so its panel stays until then, as its back button does.
            if (&panel == spinWheelPanel.Get() && spinning_) return;
            closepanel(panel);
        },
        [this] {
            // Opens the exit question only if it isn't showing yet.
            if (GameObject* exit = exitPanel.Get(); exit && !exit->ActiveSelf()) openepanel(*exit);
        });
}

}  // namespace tp
