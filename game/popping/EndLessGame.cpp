// The endless run's controller:
//   [Start]   the scene start, the set-up of every toy and the look-ahead
//   [Sides]   a finished side, the bar, the last side's coins and the exit
#include "game/popping/EndLessGame.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/popping/Appreciation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/EndlessScene.h"
#include "game/popping/ToyRun.h"

namespace tp {
namespace {

// A toy's gallery picture; a missing picture leaves the frame empty rather than a blank card.
void ShowPicture(const Ref<UiImage>& image, int category, int model) {
    UiImage* ui = image.Get();
    if (!ui) return;
    ui->sprite = ui::PictureSprite("Images/" + std::to_string(category) + "/" + std::to_string(model));
    ui->Owner().SetActive(ui->sprite.texture != nullptr);
}

}  // namespace

// --- [Start] -------------------------------------------------------------------------------------

void EndLessGame::OnCreated() {
    // One colour per possible side, so the bar does not repeat a colour within one toy.
    assert(FilledImage && ImageColors.size() >= kMaxFlips && "the endless scene builder forgot the bar or its colours");
    GlobalValues.gameType = GameType::EndLess;
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    // The first pick has to be in the Cur fields before InitializedLevel, which builds whichever
    // toy they name.
    const ToyPick first = RandomToy(Engine::Current().GetRandom());
    Cur_Category = first.category;
    Cur_Model = first.model;
    InitializedLevel();
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    shopPanel = Ref<GameObject>(Coin::ShopPanel());
    ShowToys();
}

void EndLessGame::InitializedLevel() {
    Random& random = Engine::Current().GetRandom();
    canPop = true;
    totalBubble = 0;
    side = 1;
    TotalFlips = random.Range(kMinFlips, kMaxFlips + 1);
    // Copied out first, because LoadModelIndex below already moves the Cur fields on to the
    // following toy.
    const ToyPick toy{Cur_Category, Cur_Model};
    std::shared_ptr<PackedAssetFile> unused;  // the random pick never draws a packed category
    const std::shared_ptr<GameObject> tpl = LoadToyTemplate(toy, unused);
    LoadModelIndex();

    FilledImage->fillAmount = 0.0f;
    Lastfilledvalue = 0.0f;
    FilledAmount = 0.0f;
    ModelFlip = 0;
    ShowSides();
    // With no toy to pop, the level is skipped: popping is off, and after half a second completed
    // starts a new level with the toy already picked as next. This repeats until one loads.
    if (!tpl) {
        Log::Error("endless run: toy ", toy.category, "/", toy.model, " could not be loaded; the next one comes");
        currentModel.Reset();
        canPop = false;
        CallLater("completed", 0.5f, [this] { completed(); });
        return;
    }
    const GrownToy grown = GrowInToy(*tpl, Owner().GetComponent<Camera>(),
                                     {kEndlessToyShare, kEndlessBottomShare, kEndlessTopShare}, decoration, false, random);
    currentModel = Ref<GameObject>(grown.model);
    // Kept because OnFlipCompletion scales the toy back to this size after each side.
    Modelscale = grown.scale;
    totalBubble = grown.bubbles;
    PosAxis = grown.axis;
}

// Call once per level. While toy A is being set up, it picks B, shows A and B as current and next,
// then stores B in the Cur fields, so the next InitializedLevel builds B.
void EndLessGame::LoadModelIndex() {
    const ToyPick next = RandomToy(Engine::Current().GetRandom());
    Next_Category = next.category;
    Next_Model = next.model;
    ShowPicture(CurrentImage, Cur_Category, Cur_Model);
    ShowPicture(NextImage, Next_Category, Next_Model);
    Cur_Category = Next_Category;
    Cur_Model = Next_Model;
}

// --- [Sides] -------------------------------------------------------------------------------------

void EndLessGame::BubblePopped() {
    GlobalValues.TotalBubblePopped += 1;
    popBubbles += 1;
    // Equality makes the flip start once, on the pop that completes the side; popBubbles goes back
    // to 0 in OnFlipCompletion.
    if (popBubbles == totalBubble) FlipModel();
}

void EndLessGame::FlipModel() {
    // Popping stays off until OnFlipCompletion, so no bubble counts while the side is changing.
    canPop = false;
    GlobalValues.isQuickGameStart = false;
    if (Appreciation* praise = Appreciation::instance.Get()) praise->Appreciate();

    // Read before ModelFlip goes up, so the first side takes colour 0.
    FilledImage->color = ImageColors[static_cast<size_t>(ModelFlip) % ImageColors.size()];
    ModelFlip += 1;
    // With 4 flips, the first finished side moves the bar from 0 to 0.25 and the second from 0.25
    // to 0.5.
    FilledAmount = static_cast<float>(ModelFlip) / static_cast<float>(TotalFlips);
    Tweens::Current().Value(FilledImage->Owner(), Lastfilledvalue, FilledAmount,
                            [this](float amount) { FilledAnimation(amount); },
                            TweenOptions{.time = 0.25f, .ease = Ease::Linear, .callbackOwner = Ref<Object>(this)});
    ShowSides();

    GameObject* model = currentModel.Get();
    // The last side has nothing behind it to turn to, so the toy is celebrated instead.
    if (ModelFlip < TotalFlips)
        StartTurn(model);
    else
        CelebrateToy(PSa, PSb);
    // Longer than the 0.25 seconds of the bar's tween, so the bar has arrived before its new start
    // value is stored.
    CallLater("OnFlipCompletion", 0.75f, [this] { OnFlipCompletion(); });
    ReportUsage(":MiniGames:PopInfinity");
}

void EndLessGame::FilledAnimation(float amount) {
    if (UiImage* fill = FilledImage.Get()) fill->fillAmount = amount;
}

void EndLessGame::OnFlipCompletion() {
    if (GameObject* model = currentModel.Get())
        Tweens::Current().ScaleTo(*model, Modelscale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    Lastfilledvalue = FilledAmount;
    side = -side;
    popBubbles = 0;
    canPop = true;
    // After the last side popping is switched off again, and the toy leaves a quarter of a second
    // later.
    if (ModelFlip == TotalFlips) {
        canPop = false;
        CallLater("NextLevel", 0.25f, [this] { NextLevel(); });
    }
}

void EndLessGame::NextLevel() {
    // The toy leaves in two moves along its axis, first by 1.0 and then, from Animcomplete, by
    // -10.0 the opposite way; completed then destroys it and starts the next level.
    if (GameObject* model = currentModel.Get()) MoveToyOut(*model, PosAxis, 1.0f, *this, [this] { Animcomplete(); });
    totalModelPlayed += 1;
    // Set on toys 3, 6, 9 and so on, in time for the next InitializedLevel, which hands
    // `decoration` to GrowInToy.
    if (totalModelPlayed % 3 == 0) decoration.IsSkin = true;
    ShowToys();
}

void EndLessGame::Animcomplete() {
    if (GameObject* model = currentModel.Get()) MoveToyOut(*model, PosAxis, -10.0f, *this, [this] { completed(); });
}

void EndLessGame::completed() {
    // currentModel is empty when the toy failed to load, so there is nothing to destroy on that
    // path.
    if (GameObject* model = currentModel.Get()) Destroy(*model);
    InitializedLevel();
}

void EndLessGame::ShowSides() {
    char label[16];
    std::snprintf(label, sizeof label, "%d / %d", ModelFlip, TotalFlips);
    if (UiText* t = sidesText.Get()) t->text = label;
}

void EndLessGame::ShowToys() {
    char label[16];
    std::snprintf(label, sizeof label, "%d", totalModelPlayed);
    if (UiText* t = toysText.Get()) t->text = label;
}

// --- Buttons and keys ----------------------------------------------------------------------------

void EndLessGame::OnUpdate() {
    // A press that closes the shop panel is used up by it; only a press with no panel open leaves
    // for the gallery.
    if (BackKeyWentDown() && !CloseShopPanelIfOpen()) Back();
}

void EndLessGame::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

}  // namespace tp
