// The home menu's scene, a block per thing the player sees:
//   [Menu]      backdrop, title, Play and Mini Games, the round entries, the tab bar
//   [Panels]    exit, settings, missions, daily reward, spin wheel

#include "game/menus/HomeScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Backdrop.h"
#include "game/core/UiKit.h"
#include "game/economy/DailyReward.h"
#include "game/economy/DailyRewardClaim.h"
#include "game/economy/MissionPanel.h"
#include "game/menus/Home.h"
#include "game/menus/TitlePop.h"
#include "game/services/Ads.h"
#include "game/services/Sharing.h"

namespace tp {
namespace {

// Indexed by day minus one; the loop over the seven days below uses the same figure for the label
// and for the payout.
constexpr int kDailyCoins[7] = {10, 20, 30, 40, 50, 75, 100};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kGoldCard{1.0f, 0.86f, 0.45f, 1.0f};  // day 7's card
constexpr glm::vec4 kStrip{0.2f, 0.04f, 0.06f, 0.72f};  // the dark glass of the readiness pills

using HomeAction = void (Home::*)();

// A button that calls a handler of the home menu.
UiButton& HomeButton(GameObject& object, Home& home, const std::string& sprite, glm::vec4 color,
                     const std::string& label, float labelSize, HomeAction action) {
    // The press holds a Ref rather than the menu itself, so a press after the menu has gone does
    // nothing.
    const Ref<Home> ref(home);
    return ui::Button(object, sprite, color, label, labelSize, [ref, action] {
        if (Home* h = ref.Get()) (h->*action)();
    });
}

// Decoration only: with hitTarget off, a tap on an icon or ribbon reaches the button or panel
// behind it.
UiImage& Picture(GameObject& object, const Sprite& sprite, glm::vec4 color = ui::kWhite) {
    UiImage& image = ui::Image(object, sprite, color);
    image.hitTarget = false;
    return image;
}

GameObject& Icon(GameObject& parent, const std::string& name, const std::string& sprite, float size) {
    // Placed in the middle of its parent; callers that want it elsewhere change the offset of its
    // UiRect afterwards.
    GameObject& icon = ui::Node(parent, name, {0.5f, 0.5f}, {0, 0}, {size, size});
    Picture(icon, ui::KitSprite(sprite));
    return icon;
}

// A switch face: an icon on its own disk, covering the face under it.
GameObject& Disk(GameObject& button, const std::string& name, const std::string& disk, const std::string& icon) {
    // Every disk gets the same place and size, so the one added last hides the other completely. A
    // switch therefore needs only its upper disk turned on and off.
    GameObject& face = ui::Node(button, name, {0.5f, 0.5f}, {-200, 8}, {130, 130});
    Picture(face, ui::KitSprite(disk));
    Icon(face, "Icon", icon, 90);
    return face;
}

// A modal panel: a dimming container whose child 0 is the cream body, with a title ribbon.
GameObject& Panel(GameObject& canvas, const std::string& name, glm::vec2 size, const std::string& title) {
    GameObject& panel = ui::Stretched(canvas, name);
    ui::Image(panel, Sprite{}, kDim);  // dims and blocks the menu behind
    // Must be the first child, because the callers below fetch the body with Child(0) to fill it.
    GameObject& body = ui::Node(panel, "Body", {0.5f, 0.5f}, {0, 0}, size);
    ui::Image(body, ui::KitSprite("Panel"), ui::kCream);
    GameObject& ribbon = ui::Node(body, "Title", {0.5f, 1.0f}, {0, 60}, {680, 170});
    Picture(ribbon, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(ribbon, "Text", {0.5f, 0.5f}, {0, 8}, {520, 110}), title, 68, ui::kWhite, 5.0f);
    // Every panel starts closed, and its contents are added while it is hidden.
    panel.SetActive(false);
    return panel;
}

void CloseCross(GameObject& body, Home& home, HomeAction action) {
    GameObject& close = ui::Node(body, "CloseBtn", {1.0f, 1.0f}, {-60, -60}, {130, 130});
    HomeButton(close, home, "CircleRed", ui::kWhite, "", 0, action);
    Icon(close, "Icon", "Close", 80);
}

// One round entry of the menu with its caption underneath.
GameObject& RoundEntry(GameObject& bar, Home& home, const std::string& name, float x, const std::string& sprite,
                       const std::string& icon, const std::string& caption, HomeAction action) {
    // The returned entry has its icon as the first child and the caption after it.
    GameObject& entry = ui::Node(bar, name, {0.5f, 0.5f}, {x, 40}, {160, 160});
    HomeButton(entry, home, sprite, ui::kWhite, "", 0, action);
    Icon(entry, "Icon", icon, 100);
    ui::Text(ui::Node(entry, "Caption", {0.5f, 0.0f}, {0, -78}, {200, 70}), caption, 40, ui::kWhite, 4.0f);
    entry.GetTransform().SetLocalScale(0.0f);  // scales in at the start
    return entry;
}

// Paints the prizes from home.wheelRewardList, so the wheel follows that list in order. The
// geometry is fixed at eighths, however: the circle closes only with exactly eight prizes.
void BuildWheel(Home& home, GameObject& body) {
    GameObject& rim = ui::Node(body, "Rim", {0.5f, 0.5f}, {0, 60}, {760, 760});
    GameObject& wheel = ui::Node(rim, "Wheel", {0.5f, 0.5f}, {0, 0}, {700, 700});
    // Colours alternate by k % 2. The even number of segments keeps the last wedge from meeting
    // the first in the same colour.
    const glm::vec4 colours[2] = {ui::kRed, ui::kGreen};
    for (size_t k = 0; k < home.wheelRewardList.size(); ++k) {
        // Segment k sits k eighth-turns back from the pointer, so a turn of 45·k brings it up.
        GameObject& segment = ui::Stretched(wheel, "Segment" + std::to_string(k));
        // Segment 3 is set at -135 degrees, so turning the wheel by +135 puts its prize, 100,
        // under the pointer at the top.
        segment.GetTransform().SetLocalEulerAngles({0, 0, -45.0f * static_cast<float>(k)});
        GameObject& wedge = ui::Stretched(segment, "Wedge");
        // The fill starts at the top and runs clockwise for 45 degrees, which would put the wedge
        // to one side of its label. Turning it back by half of that, 22.5, centres the wedge on
        // the segment.
        wedge.GetTransform().SetLocalEulerAngles({0, 0, 22.5f});
        UiImage& fill = Picture(wedge, ui::KitSprite("Disc"), colours[k % 2]);
        fill.type = UiImageType::Filled;
        fill.fillMethod = UiFillMethod::Radial360;
        fill.fillOrigin = UiFillOrigin::Top;
        fill.fillClockwise = true;
        // One eighth of the full circle, 360 * 0.125 = 45 degrees, the same step as between
        // segments.
        fill.fillAmount = 0.125f;
        // The label is a child of the segment, not of the wedge, so the 22.5 degree correction
        // doesn't tilt it. At 250 units from the centre it lies well inside the wheel's radius of
        // 350.
        GameObject& label = ui::Node(segment, "Prize", {0.5f, 0.5f}, {0, 250}, {170, 80});
        ui::Text(label, std::to_string(home.wheelRewardList[k]), 60, ui::kWhite, 4.0f);
    }
    // The rim lies over the wedges' ends, centred on them as the wheel turns under it.
    Picture(ui::Stretched(rim, "Band"), ui::KitSprite("WheelRim"));
    // Hub and pointer hang on the rim, beside the wheel and not inside it, so they stand still
    // while the wheel turns.
    GameObject& hub = ui::Node(rim, "Hub", {0.5f, 0.5f}, {0, 0}, {150, 150});
    Picture(hub, ui::KitSprite("CircleGold"));
    Icon(hub, "Coin", "Coin", 100);
    GameObject& pointer = ui::Node(rim, "Pointer", {0.5f, 1.0f}, {0, 10}, {110, 110});
    Picture(pointer, ui::KitSprite("Star"));
    home.spinWheel = Ref<GameObject>(wheel);
}

}  // namespace

// Home is created first, and each block then stores the objects it builds in Home's references,
// which OnStarted and the button handlers use. The canvas is filled from back to front: backdrop,
// menu, then the panels, so an open panel covers the menu. Several objects are later found by
// child index, so inserting a child in the middle can break a handler elsewhere.
void BuildHomeScene() {
    World& world = Engine::Current().GetWorld();
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.AddComponent<Camera>().clearColor = {0.47f, 0.09f, 0.11f, 1.0f};

    GameObject& canvas = ui::Canvas("Canvas");
    Home& home = canvas.AddComponent<Home>();
    canvas.AddComponent<Sharing>();
    AddAdsStarter(world.CreateRoot("Ads Starter"));  // the ad service, once a run
    // The picture that sharing sends is the title at rest, the same sprite the title image starts
    // with.
    home.icon = ui::PictureSprite("Title/0");
    home.activeBtnSprite = ui::KitSprite("TabActive");
    home.unActiveBtnSprite = ui::KitSprite("TabInactive");

    // [Menu] ------------------------------------------------------------------------------
    AddBackdrop(canvas, BackdropLook::Home);
    // Holds everything of the menu except the backdrop and the panels, so it can be shown or
    // hidden as one; closing a panel makes it active again.
    GameObject& menu = ui::Stretched(canvas, "HomePanel");
    home.homePanel = Ref<GameObject>(menu);

    // Leave button, top left (the wallet's counter sits top right)
    // a snow-white halo keeps the red button clear of the red scenery
    Picture(ui::Node(menu, "ExitHalo", {0.0f, 1.0f}, {24, -2}, {188, 188}), ui::KitSprite("Halo"), {1, 1, 1, 0.8f});
    GameObject& leave = ui::Node(menu, "ExitBtn", {0.0f, 1.0f}, {48, -26}, {140, 140});
    const Ref<Home> homeRef(home);
    // Written out because HomeButton takes only handlers without arguments, while openepanel needs
    // to be told which panel to open.
    ui::Button(leave, "CircleRed", ui::kWhite, "", 0, [homeRef] {
        if (Home* h = homeRef.Get())
            if (GameObject* exit = h->exitPanel.Get()) h->openepanel(*exit);
    });
    Icon(leave, "Icon", "Close", 90);

    // The poppable title
    GameObject& title = ui::Node(menu, "Title", {0.5f, 1.0f}, {0, -230}, {920, 396});
    UiImage& titleImage = ui::Image(title, ui::PictureSprite("Title/0"));
    UiButton& titleButton = title.AddComponent<UiButton>();
    // Switches off the press tint: the title should answer a tap by its pop pictures and not by
    // darkening.
    titleButton.pressedColor = titleButton.normalColor;
    TitlePop& titlePop = title.AddComponent<TitlePop>();
    titlePop.TitlePop_Btn = Ref<GameObject>(title);
    titlePop.btn = Ref<UiButton>(titleButton);
    titlePop.image = Ref<UiImage>(titleImage);
    // Picture 0 is also the one shown at rest, so the sequence starts from what is already on
    // screen.
    for (int i = 0; i < 3; ++i) titlePop.PopAnim_sprites.push_back(ui::PictureSprite("Title/" + std::to_string(i)));

    // Play and Mini Games
    GameObject& play = ui::Node(menu, "PlayBtn", {0.5f, 0.5f}, {0, 150}, {680, 210});
    HomeButton(play, home, "ButtonGreen", ui::kWhite, "Play", 96, &Home::Play);
    GameObject& miniGames = ui::Node(menu, "MiniGamesBtn", {0.5f, 0.5f}, {0, -100}, {680, 190});
    HomeButton(miniGames, home, "ButtonRed", ui::kWhite, "Mini Games", 80, &Home::PuzzleGame);
    // Play pulses as a whole, which is possible because its own scale isn't used by any entrance
    // animation.
    home.Icon_.push_back(Ref<GameObject>(play));

    // Readiness, in the band under Mini Games: when the daily gift and the wheel are ready
    GameObject& readiness = ui::Node(menu, "Readiness", {0.5f, 0.5f}, {0, -295}, {940, 116});
    // Builds one pill and returns its text for Home to keep up to date. The "Ready!" given here is
    // only a starting value, since the first ShowReadiness writes the real state.
    const auto status = [&](const std::string& name, float x, const std::string& icon, const std::string& caption) {
        // At x = -240 and 240 and 450 wide, the pills leave a gap of 30 between them and stay
        // inside the 940 wide band.
        GameObject& pill = ui::Node(readiness, name, {0.5f, 0.5f}, {x, 0}, {450, 116});
        Picture(pill, ui::KitSprite("Pill"), kStrip);
        // Icon centres what it makes, so the offset is set afterwards. The picture then covers
        // -216 to -124, and the caption begins at -115 to its right.
        Icon(pill, "Icon", icon, 92).GetComponent<UiRect>()->offset = {-170, 0};
        ui::Text(ui::Node(pill, "Caption", {0.5f, 0.5f}, {35, 24}, {300, 50}), caption, 34, ui::kCream);
        UiText& left = ui::Text(ui::Node(pill, "Status", {0.5f, 0.5f}, {35, -20}, {300, 60}), "Ready!", 46, ui::kGold, 3.0f);
        return Ref<UiText>(left);
    };
    home.dailyStatus = status("DailyStatus", -240, "Gift", "Daily gift");
    home.spinStatus = status("SpinStatus", 240, "Wheel", "Lucky spin");

    // Round entries: missions, daily reward, spin wheel, like, rate, share
    GameObject& entries = ui::Node(menu, "LowerBar2", {0.5f, 0.0f}, {0, 290}, {1080, 300});
    RoundEntry(entries, home, "MissionsBtn", -425, "CircleGold", "Check", "Missions", &Home::OpenMissionPanel);
    GameObject& reward = RoundEntry(entries, home, "RewardBtn", -255, "CircleGold", "Gift", "Daily", &Home::ShowRewardPanel);
    // Built by hand instead of with RoundEntry, because it needs two looks, and these must come as
    // children 0 to 2 ahead of the caption.
    GameObject& spin = ui::Node(entries, "SpinBtn", {0.5f, 0.5f}, {-85, 40}, {160, 160});
    HomeButton(spin, home, "CircleGold", ui::kWhite, "", 0, &Home::ShowSpinnerPanel);
    Icon(spin, "Wait", "Lock", 96);                  // child 0: the wait look
    Icon(spin, "Ready", "Wheel", 110);               // children 1 and 2: the ready look
    GameObject& glow = ui::Node(spin, "Glow", {1.0f, 1.0f}, {-8, -8}, {50, 50});
    Picture(glow, ui::KitSprite("CircleRed"));
    ui::Text(ui::Node(spin, "Caption", {0.5f, 0.0f}, {0, -78}, {200, 70}), "Spin", 40, ui::kWhite, 4.0f);
    // Needed here as RoundEntry isn't used; without it this entry would stand at full size while
    // its neighbours grow in.
    spin.GetTransform().SetLocalScale(0.0f);
    home.spinWheelPanelBtn = Ref<GameObject>(spin);
    RoundEntry(entries, home, "LikeBtn", 85, "CircleRed", "Like", "Like", &Home::likeUs);
    RoundEntry(entries, home, "RateBtn", 255, "CircleRed", "Star", "Rate", &Home::rateUs);
    RoundEntry(entries, home, "ShareBtn", 425, "CircleGreen", "Share", "Share", &Home::shareUs);
    home.lowerBar2 = Ref<GameObject>(entries);
    // The icon inside the entry pulses, not the entry: the entry's own scale is taken by the
    // entrance animation, and two tweens would pull at the same value.
    home.Icon_.push_back(Ref<GameObject>(*reward.Child(0)));

    // Tab bar: shop, home, settings
    GameObject& tabs = ui::Node(menu, "LowerBar", {0.5f, 0.0f}, {0, 0}, {1080, 230});
    Picture(tabs, Sprite{}, ui::kGreen);
    // Makes a tab without a handler, since the handlers need a reference to the finished tab. The
    // active flag only sets the first look; later changes go through Home::ChangeCurrentBtn.
    const auto tab = [&](const std::string& name, float x, const std::string& icon, bool active) -> GameObject& {
        GameObject& t = ui::Node(tabs, name, {0.5f, 0.5f}, {x, 0}, {300, 190});
        ui::Image(t, ui::KitSprite(active ? "TabActive" : "TabInactive"));
        t.AddComponent<UiButton>();
        // The lit tab's icon stands raised, where a tab change moves it; sized so that raised it
        // still ends at the tab's top edge.
        GameObject& i = ui::Node(t, "Icon", {0.5f, 0.5f}, {0, active ? 50.0f : 0.0f}, {92, 92});
        Picture(i, ui::KitSprite(icon));
        return t;
    };
    GameObject& shopTab = tab("ShopTab", -340, "Coin", false);
    GameObject& homeTab = tab("HomeTab", 0, "Home", true);
    GameObject& settingsTab = tab("SettingsTab", 340, "Gear", false);
    const Ref<GameObject> shopTabRef(shopTab), settingsTabRef(settingsTab);
    // The tab passes itself along so that the menu can light it. The home tab gets no such handler
    // here: it lights again when the shop or the settings close.
    shopTab.GetComponent<UiButton>()->onClick.Add(&shopTab, [homeRef, shopTabRef] {
        Home* h = homeRef.Get();
        if (h && shopTabRef) h->openShopPanel(*shopTabRef.Get());
    });
    settingsTab.GetComponent<UiButton>()->onClick.Add(&settingsTab, [homeRef, settingsTabRef] {
        Home* h = homeRef.Get();
        if (h && settingsTabRef) h->setting(*settingsTabRef.Get());
    });
    home.homeBtn = Ref<GameObject>(homeTab);

    // [Panels] ----------------------------------------------------------------------------

    // Exit
    GameObject& exit = Panel(canvas, "ExitPanel", {900, 700}, "Leaving?");
    // Contents go into the body, child 0, and not onto the dimming sheet around it.
    GameObject& exitBody = *exit.Child(0);
    ui::Text(ui::Node(exitBody, "Message", {0.5f, 0.5f}, {0, 70}, {760, 200}), "Do you really want to leave the game?",
             56, ui::kInk);
    // With centres at -200 and 200 and a width of 340, the two answers are kept 60 units apart.
    HomeButton(ui::Node(exitBody, "YesBtn", {0.5f, 0.0f}, {-200, 150}, {340, 160}), home, "ButtonRed", ui::kWhite,
               "Yes", 64, &Home::Exityes);
    HomeButton(ui::Node(exitBody, "NoBtn", {0.5f, 0.0f}, {200, 150}, {340, 160}), home, "ButtonGreen", ui::kWhite,
               "No", 64, &Home::Exitno);
    home.exitPanel = Ref<GameObject>(exit);

    // Settings: music and sound
    GameObject& settings = Panel(canvas, "SettingPanel", {900, 660}, "Settings");
    GameObject& settingsBody = *settings.Child(0);
    CloseCross(settingsBody, home, &Home::closeSettingPanel);
    GameObject& music = ui::Node(settingsBody, "MusicBtn", {0.5f, 0.5f}, {0, 30}, {600, 170});
    HomeButton(music, home, "ButtonGreen", ui::kWhite, "", 0, &Home::musicController);
    ui::Text(ui::Node(music, "Text", {0.5f, 0.5f}, {60, 8}, {400, 110}), "Music", 64, ui::kWhite, 4.0f);
    // The music switch has its green disk below and the red one on top, so the mark Home toggles
    // is the one for off.
    Disk(music, "On", "CircleGreen", "MusicOn");
    GameObject& musicOff = Disk(music, "Off", "CircleRed", "MusicOff");
    home.muteMusicSprite = Ref<GameObject>(musicOff);
    GameObject& sound = ui::Node(settingsBody, "SoundBtn", {0.5f, 0.5f}, {0, -170}, {600, 170});
    HomeButton(sound, home, "ButtonGreen", ui::kWhite, "", 0, &Home::soundController);
    ui::Text(ui::Node(sound, "Text", {0.5f, 0.5f}, {60, 8}, {400, 110}), "Sound", 64, ui::kWhite, 4.0f);
    // Layered the other way round from music: red lies below and green on top, so here the mark
    // Home toggles means on. Swapping these two lines would require reversing the tests in
    // soundController and OnStarted as well.
    Disk(sound, "Off", "CircleRed", "SoundOff");
    GameObject& soundOn = Disk(sound, "On", "CircleGreen", "SoundOn");
    home.muteSoundSprite = Ref<GameObject>(soundOn);
    home.settingPanel = Ref<GameObject>(settings);

    // Missions
    GameObject& missions = Panel(canvas, "MissionPanel", {980, 900}, "Missions");
    GameObject& missionsBody = *missions.Child(0);
    CloseCross(missionsBody, home, &Home::closeMissionPanel);
    // 920 wide, so the 900 wide mission items fit with 20 units to spare.
    GameObject& missionArea = ui::Node(missionsBody, "List", {0.5f, 0.5f}, {0, -70}, {920, 690});
    BuildMissionList(missionArea);
    home.missionPanel = Ref<GameObject>(missions);

    // Daily reward: seven days, four on the first row and three under them
    GameObject& daily = Panel(canvas, "ClaimRewardPanel", {1000, 1100}, "Daily Reward");
    GameObject& dailyBody = *daily.Child(0);
    CloseCross(dailyBody, home, &Home::closeRewardPanel);
    // Holds one child per day in order, so the child at index d is day d + 1. DailyReward receives
    // this container, and other decorations should stay out of it.
    GameObject& days = ui::Node(dailyBody, "Days", {0.5f, 0.5f}, {0, -50}, {940, 800});
    DailyReward& dailyReward = dailyBody.AddComponent<DailyReward>();
    dailyReward.rewardBtns = Ref<GameObject>(days);
    const Ref<DailyReward> dailyRef(dailyReward);
    for (int d = 0; d < 7; ++d) {
        // Top to bottom: the day, its prize, the amount, then the claim control or its marks.
        // Day 7 is the week's big gift: a wider golden card with a gift for its prize.
        const int row = d / 4, column = d % 4;
        // For example d = 5, day 6, gives row 1 and column 1, the middle of the second row.
        const bool big = d == 6;
        // Cards are 215 wide at steps of 230, so 15 units lie between them. Day 7 is 40 wider, so
        // its centre moves 20 to the right to keep that gap: -250 + 460 + 20 = 230. The lower row
        // then runs from -357.5 to 357.5 and is centred under the upper one.
        const float x = row == 0 ? -345.0f + 230.0f * static_cast<float>(column) : -250.0f + 230.0f * static_cast<float>(column) + (big ? 20.0f : 0.0f);
        GameObject& item = ui::Node(days, "Day" + std::to_string(d + 1), {0.5f, 0.5f}, {x, 195.0f - 390.0f * static_cast<float>(row)},
                                    {big ? 255.0f : 215.0f, 370});
        ui::Image(item, ui::KitSprite("Slot"), big ? kGoldCard : ui::kWhite);
        // The card itself can't be pressed at first; the claim goes through the separate button
        // inside it.
        item.AddComponent<UiButton>().interactable = false;
        // The three controls share the foot of the card and are told apart by index. They have to
        // be added before the day, prize and amount, so that they remain children 0, 1 and 2.
        GameObject& claimed = ui::Node(item, "Claimed", {0.5f, 0.0f}, {0, 28}, {100, 100});  // child 0
        Picture(claimed, ui::KitSprite("Check"));
        GameObject& claim = ui::Node(item, "Claim", {0.5f, 0.0f}, {0, 16}, {196, 112});    // child 1
        claim.AddComponent<DailyRewardClaim>().amount = kDailyCoins[d];
        const Ref<GameObject> claimRef(claim);
        // Copied into a local so that the button's callback carries its own figure.
        const int amount = kDailyCoins[d];
        ui::Button(claim, "ButtonGreen", ui::kWhite, "Claim", 44, [dailyRef, claimRef, amount] {
            if (DailyReward* r = dailyRef.Get()) {
                // OnClaimReward is given only the amount, so the button that was pressed is passed
                // through this field, which must be set before the call.
                r->pressed = claimRef;
                r->OnClaimReward(amount);
            }
        });
        GameObject& locked = ui::Node(item, "Locked", {0.5f, 0.0f}, {0, 30}, {96, 96});     // child 2
        Picture(locked, ui::KitSprite("Lock"));
        ui::Text(ui::Node(item, "Day", {0.5f, 1.0f}, {0, -20}, {200, 64}), "Day " + std::to_string(d + 1), 44, ui::kInk);
        GameObject& prize = Icon(item, "Coin", big ? "Gift" : "Coin", big ? 96.0f : 84.0f);
        prize.GetComponent<UiRect>()->offset = {0, big ? 52.0f : 50.0f};
        ui::Text(ui::Node(item, "Amount", {0.5f, 0.5f}, {0, -26}, {190, 60}), std::to_string(amount), big ? 54.0f : 48.0f,
                 big ? ui::kRed : ui::kInk);
        if (big) {
            // At 300 by 415 it stands 22.5 units out from the 255 by 370 card on every side. As a
            // Picture it lets taps through to the claim button it lies over.
            GameObject& halo = ui::Node(item, "Glow", {0.5f, 0.5f}, {0, 0}, {300, 415});
            Picture(halo, ui::KitSprite("SlotHighlight"));
            Tweens::Current().ScaleTo(halo, 1.04f, TweenOptions{.time = 0.8f, .ease = Ease::Linear, .loop = Loop::PingPong});
        }
    }
    home.claimRewardPanel = Ref<GameObject>(daily);

    // Spin wheel
    GameObject& wheelPanel = Panel(canvas, "SpinWheelPanel", {1000, 1500}, "Spin & Win");
    GameObject& wheelBody = *wheelPanel.Child(0);
    GameObject& wheelBack = ui::Node(wheelBody, "BackBtn", {0.0f, 1.0f}, {60, -120}, {130, 130});
    // Calls closepanel directly because the panel has to be named, and looks it up at the press:
    // the reference is filled only at the end of this function.
    ui::Button(wheelBack, "CircleRed", ui::kWhite, "", 0, [homeRef] {
        if (Home* h = homeRef.Get())
            if (GameObject* p = h->spinWheelPanel.Get()) h->closepanel(*p);
    });
    Icon(wheelBack, "Icon", "ArrowLeft", 80);
    home.spinWheelBackButton = Ref<GameObject>(wheelBack);
    // Comes before the win banner, so that the banner lies over the wheel.
    BuildWheel(home, wheelBody);
    GameObject& spinButton = ui::Node(wheelBody, "SpinBtn", {0.5f, 0.0f}, {0, 140}, {460, 170});
    HomeButton(spinButton, home, "ButtonGreen", ui::kWhite, "Spin", 80, &Home::SpinWheel);
    home.spinWheelBtn = Ref<GameObject>(spinButton);
    GameObject& tapHere = ui::Node(wheelBody, "TapHere", {0.5f, 0.0f}, {0, 320}, {460, 72});
    ui::Text(tapHere, "Tap to spin!", 52, ui::kRed, 0.0f);
    home.TapHere = Ref<GameObject>(tapHere);
    // Has the same centre as the wheel's rim, 60 above the middle of the body, so the rays spread
    // from behind the ribbon around the hub.
    GameObject& won = ui::Node(wheelBody, "SpinPanelText", {0.5f, 0.5f}, {0, 60}, {900, 260});
    // The win: light rays turning behind a gold ribbon, over the wheel
    GameObject& rays = ui::Node(won, "Rays", {0.5f, 0.5f}, {0, 0}, {1100, 1100});
    // At 1100 square the rays reach over the spin and back buttons, so it matters that a Picture
    // takes no taps.
    Picture(rays, ui::KitSprite("Rays"));
    // One full turn in 6 seconds is 60 degrees a second. Each round ends at the angle where it
    // began, so the restart can't be seen.
    Tweens::Current().RotateAdd(rays, "z", -360.0f, TweenOptions{.time = 6.0f, .ease = Ease::Linear, .loop = Loop::Restart});
    Picture(ui::Stretched(won, "Ribbon"), ui::KitSprite("Ribbon"), ui::kGold);
    ui::Text(ui::Node(won, "Text", {0.5f, 0.5f}, {0, 8}, {720, 140}), "You won!", 72, ui::kWhite, 5.0f);
    // Hidden by its scale and not by SetActive, so the banner stays active and is revealed by
    // scaling it up.
    won.GetTransform().SetLocalScale(0.0f);
    home.spinPanelText = Ref<GameObject>(won);
    home.spinWheelPanel = Ref<GameObject>(wheelPanel);
}

}  // namespace tp
