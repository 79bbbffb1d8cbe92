/*
 * Builds the widgets of the frame on a canvas and then drives them: the banner's tweens follow one
 * another through completion callbacks until the progress bar takes over. The builder fills the
 * references that the title, level and progress methods assert on, and leaves banner and bar
 * inactive. Callbacks of tweens and of the back button hold a Ref to the frame and test it when
 * they run, so they do nothing once the frame is gone. The back button and the back key both end
 * in onBack, which must be set before either is used.
 */
#include "game/core/MiniGameFrame.h"

#include <cassert>
#include <string>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/UiKit.h"
#include "game/economy/Coin.h"

namespace tp {

void MiniGameFrame::Enter() {
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();  // absent only in a scene built alone
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
}

void MiniGameFrame::titleAnimStart() {
    GameObject* title = TitleImage.Get();
    assert(title && "the mini-game frame was built without its title banner");
    // Scaled to nothing before it is activated, so the banner does not show at its old size before
    // the spring begins.
    title->GetTransform().SetLocalScale(0.0f);
    title->SetActive(true);
    Ref<MiniGameFrame> self(this);
    Tweens::Current().ScaleTo(*title, 1.0f,
                              TweenOptions{.time = 0.5f,
                                           .ease = Ease::Spring,
                                           .onComplete = [self] {
                                               if (MiniGameFrame* f = self.Get()) f->TitleScaleDown();
                                           },
                                           .callbackOwner = Ref<Object>(this)});
}

// Waits titleHold seconds, then shrinks the banner to a quarter in 0.2 s. With the default hold of
// 1 s and the 0.5 s spring before it, the bar appears about 1.7 s after titleAnimStart.
void MiniGameFrame::TitleScaleDown() {
    GameObject* title = TitleImage.Get();
    assert(title && "the mini-game frame was built without its title banner");
    Ref<MiniGameFrame> self(this);
    Tweens::Current().ScaleTo(*title, 0.25f,
                              TweenOptions{.time = 0.2f,
                                           .delay = titleHold,
                                           .ease = Ease::Linear,
                                           .onComplete = [self] {
                                               if (MiniGameFrame* f = self.Get()) f->TitleDeactive();
                                           },
                                           .callbackOwner = Ref<Object>(this)});
}

// Swaps the banner for the bar in the same place. The banner has just shrunk to 0.25 and the
// builder gave the bar that same scale, so one seems to grow out of the other.
void MiniGameFrame::TitleDeactive() {
    GameObject* title = TitleImage.Get();
    GameObject* bar = Progress_Bar.Get();
    assert(title && bar && "the mini-game frame was built without its banner or progress bar");
    title->SetActive(false);
    bar->SetActive(true);
    // The last step of the sequence, hence no completion callback.
    Tweens::Current().ScaleTo(*bar, 1.0f, TweenOptions{.time = 1.0f, .ease = Ease::Spring});
}

void MiniGameFrame::ShowLevel(int level) {
    UiText* current = currentLevel.Get();
    UiText* next = nextLevel.Get();
    assert(current && next && "the mini-game frame was built without its level numbers");
    current->text = std::to_string(level);
    next->text = std::to_string(level + 1);
}

void MiniGameFrame::SetProgress(float fill) {
    UiImage* image = levelProgress.Get();
    assert(image && "the mini-game frame was built without its progress fill");
    // Clamped, so callers may pass a raw ratio: 6 of 5 gives 1.2 and shows a full bar.
    image->fillAmount = fill < 0.0f ? 0.0f : fill > 1.0f ? 1.0f : fill;
}

float MiniGameFrame::Progress() const {
    const UiImage* image = levelProgress.Get();
    // Unlike SetProgress, reading without a fill image is allowed and gives 0.
    return image ? image->fillAmount : 0.0f;
}

void MiniGameFrame::HideProgress() {
    GameObject* bar = Progress_Bar.Get();
    assert(bar && "the mini-game frame was built without its progress bar");
    // The bar may still be in the 1 s spring that TitleDeactive started; its tweens are stopped
    // first so that none keeps scaling a hidden bar.
    Tweens::Current().StopAll(*bar);
    bar->SetActive(false);
}

void MiniGameFrame::Back() {
    assert(onBack && "the mini-game frame has no back action");
    onBack();
}

bool MiniGameFrame::BackKey() {
    // Hands over Back as the closing action, so the key takes the same path as the button.
    return HandleBackKey(nullptr, [](GameObject&) {}, [this] { Back(); });
}

namespace {

// A gold medal at one end of the bar, with its level number.
UiText& LevelBadge(GameObject& bar, const std::string& name, float x) {
    // The badge is a child of the bar, so it scales, shows and hides together with it.
    GameObject& badge = ui::Node(bar, name, {0.5f, 0.5f}, {x, 0}, {150, 150});
    ui::Image(badge, ui::PictureSprite("Puzzle/LevelBadge")).hitTarget = false;
    UiText& number = ui::Text(ui::Node(badge, "Level", {0.5f, 0.5f}, {0, 4}, {130, 100}), "1", 60, ui::kWhite, 5.0f);
    number.wrap = false;
    return number;
}

}  // namespace

MiniGameFrame& BuildMiniGameFrame(GameObject& canvas, const MiniGameFrameLook& look) {
    MiniGameFrame& frame = canvas.AddComponent<MiniGameFrame>();
    // Copied to the frame because TitleScaleDown reads it long after the look is gone.
    frame.titleHold = look.titleHold;

    // Title banner: a ribbon with the game's name, hidden until the title sequence shows it
    GameObject& title = ui::Node(canvas, "TitleImage", {0.5f, 1.0f}, {0, -look.top}, {800, 255});
    ui::Image(title, ui::PictureSprite("Puzzle/Banner")).hitTarget = false;
    UiText& name = ui::Text(ui::Node(title, "Title", {0.5f, 0.5f}, {0, 12}, {620, 120}), look.title, 76, ui::kWhite, 6.0f);
    name.font = "Lobster";
    name.wrap = false;
    // Switched off only after its children are built; titleAnimStart switches it on again.
    title.SetActive(false);
    frame.TitleImage = Ref<GameObject>(title);

    // Progress bar between the two level numbers
    GameObject& bar = ui::Node(canvas, "Progress_Bar", {0.5f, 1.0f}, {0, -look.top}, {800, 160});
    GameObject& track = ui::Node(bar, "Track", {0.5f, 0.5f}, {0, 0}, {580, 76});
    ui::Image(track, ui::KitSprite("ProgressFrame")).hitTarget = false;
    GameObject& fill = ui::Stretched(track, "Fill");
    UiImage& fillImage = ui::Image(fill, ui::KitSprite("ProgressFill"));
    fillImage.hitTarget = false;
    // The picture is cut off rather than stretched: a fillAmount of 0.25 shows its left quarter.
    // SetProgress changes nothing but that amount.
    fillImage.type = UiImageType::Filled;
    fillImage.fillMethod = UiFillMethod::Horizontal;
    fillImage.fillOrigin = UiFillOrigin::Left;
    fillImage.fillAmount = 0.0f;
    frame.levelProgress = Ref<UiImage>(fillImage);
    // The track is 580 wide and ends 290 from the middle. A badge 150 wide centred at 320 reaches
    // from 245 to 395, so it overlaps the track's end and still fits the 800 wide bar.
    frame.currentLevel = Ref<UiText>(LevelBadge(bar, "CurrentLevel", -320));
    frame.nextLevel = Ref<UiText>(LevelBadge(bar, "NextLevel", 320));
    // Must equal the scale at which TitleScaleDown leaves the banner, or the change from one to
    // the other jumps.
    bar.GetTransform().SetLocalScale(0.25f);
    bar.SetActive(false);
    frame.Progress_Bar = Ref<GameObject>(bar);

    // Back button
    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, {110, -110}, {150, 150});
    // The button calls Back, which looks up onBack at the moment of the press, so the caller can
    // set that action after the frame is built.
    ui::Button(back, "CircleRed", ui::kWhite, "", 0, [self = Ref<MiniGameFrame>(frame)] {
        if (MiniGameFrame* f = self.Get()) f->Back();
    });
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget = false;
    return frame;
}

}  // namespace tp
