// GameController's decoration bar: the mode set-up by category and GameMode, the colour list,
// stickers and projection shaders with their price, and the tabs between them.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "game/core/Buttons.h"
#include "game/core/ColorList.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"
#include "game/economy/Coin.h"
#include "game/popping/ChangeColor.h"
#include "game/popping/GameController.h"

namespace tp {
namespace {

constexpr const char* kStickerShader = "Sticker";


void Hide(const Ref<GameObject>& o) {
    if (GameObject* g = o.Get()) g->SetActive(false);
}

MeshRenderer* ModelMesh(const Ref<GameObject>& model) {
    GameObject* m = model.Get();
    return m ? m->GetComponent<MeshRenderer>() : nullptr;
}

// Every bubble of group i takes materials[i]; rings too when asked.
void PaintBubbles(GameObject& model, const std::vector<std::shared_ptr<Material>>& materials, bool rings) {
    // The shorter of the two lists ends the loop, so groups beyond the last material keep what
    // they wear.
    for (size_t g = 0; g < model.ChildCount() && g < materials.size(); ++g) {
        GameObject& group = *model.Child(g);
        for (size_t b = 0; b < group.ChildCount(); ++b) {
            GameObject& bubble = *group.Child(b);
            if (MeshRenderer* r = bubble.GetComponent<MeshRenderer>()) r->SetMaterial(materials[g]);
            if (rings)
                if (GameObject* ring = bubble.Child(0))
                    if (MeshRenderer* rr = ring->GetComponent<MeshRenderer>()) rr->SetMaterial(materials[g]);
        }
    }
}

}  // namespace

// The active flag of the button's first child is the only record of a price. The flag is the
// child's own, so a hidden list does not make its items free. A null button or one without
// children counts as free.
bool GameController::IsPaid(const GameObject* itemButton) {
    const GameObject* marker = itemButton ? itemButton->Child(0) : nullptr;
    return marker && marker->ActiveSelf();
}

void GameController::SetUpDecoration() {
    GameObject* model = currentModel.Get();
    if (!model) return;
    ChangeColor* colors = Owner().GetComponent<ChangeColor>();
    MeshRenderer* mesh = model->GetComponent<MeshRenderer>();
    const int c = GlobalValues.currentCategory;
    // These two categories bypass GameMode. They get a ColorList if they lack one, because the
    // sound flag lives there, and only 7 is given its own coloured materials.
    if (c == 7 || c == 8) {
        ColorList* list = model->GetComponent<ColorList>();
        if (!list) list = &model->AddComponent<ColorList>();
        list->isSimpleDimpleSound = true;
        if (c == 7) AssignColor();
        Hide(Shader_Color);
        return;
    }
    const ColorList* list = model->GetComponent<ColorList>();
    // A model without a ColorList counts as Glow and so ends in the default case, with the bar
    // hidden.
    const GameMode mode = list ? list->gameMode : GameMode::Glow;
    const auto colourButtons = [&] {
        if (colors && mesh) colors->Initalize(*mesh);
    };
    switch (mode) {
        case GameMode::All:
            // AssignColor comes before the colour buttons in each mode that has both, so Initalize
            // receives the mesh with this toy's own material copies already in it.
            AssignColor();
            colourButtons();
            Instantiating_Stickers();
            break;
        case GameMode::ColorOnly:
            AssignColor();
            colourButtons();
            Hide(SelectionBtn);
            break;
        case GameMode::Nothing: Hide(Shader_Color); break;
        case GameMode::ColorsAndStickers:
            AssignColor();
            Instantiating_Stickers();
            colourButtons();
            Hide(ShaderBtn);
            break;
        case GameMode::SimpleDimple:
            AssignColor();
            Hide(Shader_Color);
            break;
        default: Hide(Shader_Color); break;  // glow models have no decoration of their own
    }
}

// Gives the toy one fresh copy of the base material per mesh slot, and slot i also colours bubble
// group i. A slot's colour comes from the colour button, else from the ColorList, else it is
// white: with three slots, two listed colours and no buttons, the third slot is white.
void GameController::AssignColor() {
    GameObject* model = currentModel.Get();
    MeshRenderer* mesh = ModelMesh(currentModel);
    if (!model || !mesh || !material) return;
    const ColorList* list = model->GetComponent<ColorList>();
    // Once the colour buttons exist they hold the player's colours, whichever mode the toy comes
    // back from (a refused paid item leaves both mode flags clear, yet the edits must survive).
    const ChangeColor* buttons = Owner().GetComponent<ChangeColor>();
    materials.assign(mesh->materials.size(), nullptr);
    for (size_t i = 0; i < materials.size(); ++i) {
        // Each slot needs its own copy, since SetColor on a shared material would recolour the
        // other slots too.
        materials[i] = material->Copy();
        glm::vec4 colour{1.0f};
        if (buttons && i < buttons->defaultBaseColor.size()) colour = buttons->ButtonColor(i);
        else if (list && i < list->colors.size()) colour = list->colors[i];
        materials[i]->SetColor(colour);
    }
    PaintBubbles(*model, materials, !list || list->IsRingAttached);
    mesh->materials = materials;
}

// Adds one button per sticker to the list. The list must be empty beforehand, because a tap passes
// the button's sibling index on as the sticker number.
void GameController::Instantiating_Stickers() {
    GameObject* list = StickersButtons.Get();
    if (!list || !Stickerbtn) return;
    Ref<GameController> self(this);
    for (int k = 0; k < GlobalValues.TotalStickers; ++k) {
        GameObject& button = Spawn(*Stickerbtn, list);
        if (GameObject* picture = button.Child(1))
            if (UiImage* image = picture->GetComponent<UiImage>())
                image->sprite = ui::PictureSprite("Stickers/" + std::to_string(k));
        // Stickers 3, 6, 9 and so on carry the price marker that IsPaid reads; 0 is divisible by 3
        // as well but stays free.
        if (GameObject* marker = button.Child(0)) marker->SetActive(k != 0 && k % 3 == 0);
        // The handler holds references and looks both objects up at the tap, so it does nothing if
        // either is gone by then.
        Ref<GameObject> buttonRef(button);
        if (UiButton* b = button.GetComponent<UiButton>())
            b->onClick.Add(b, [self, buttonRef] {
                GameController* gc = self.Get();
                GameObject* pressed = buttonRef.Get();
                if (gc && pressed) gc->AssignStickers(pressed->SiblingIndex());
            });
    }
}

GameObject* GameController::List(int tab) const {
    GameObject* scroller = Selected_scroller.Get();
    // The sign is tested before the cast, as -1 would turn into a huge index.
    return scroller && tab >= 0 ? scroller->Child(static_cast<size_t>(tab)) : nullptr;
}

void GameController::Select_Mode(int tab) {
    SelectedIndex = tab;
    if (SelectedIndex == CurrentSelectedIndex || tab < 0 || tab > 2) return;
    Click();
    if (tab == 1) {
        // Passing -1 re-applies the sticker chosen earlier, which is charged again if it is a paid
        // one. If the balance is short the tab still opens below, and the player can pick another
        // item there.
        AssignStickers(-1);
    } else if (tab == 2) {
        AssignShaders(-1);
    } else {
        AssignColor();
        isStickers = false;
        isShader = false;
    }
    if (GameObject* tabs = SelectMode.Get()) {
        const TweenOptions linear{.time = 0.25f, .ease = Ease::Linear};
        if (GameObject* next = tabs->Child(static_cast<size_t>(SelectedIndex))) Tweens::Current().ScaleTo(*next, 1.25f, linear);
        if (GameObject* previous = tabs->Child(static_cast<size_t>(CurrentSelectedIndex)))
            Tweens::Current().ScaleTo(*previous, 1.0f, linear);
    }
    GameObject* next = List(SelectedIndex);
    if (GameObject* scroller = Selected_scroller.Get(); scroller && next) {
        if (UiScroll* scroll = scroller->GetComponent<UiScroll>()) {
            // One scroller serves all the lists, so its content has to be switched before the
            // position is set, or the old list would be moved instead.
            if (UiRect* rect = next->GetComponent<UiRect>()) scroll->content = Ref<UiRect>(*rect);
            // The sticker and shader lists open at a fixed position, with any leftover scrolling
            // stopped first; the colour list is left where it was.
            if (SelectedIndex != 0) {
                scroll->StopMovement();
                scroll->SetNormalizedPosition(1.0f);
            }
        }
        next->SetActive(true);
    }
    if (GameObject* previous = List(CurrentSelectedIndex)) previous->SetActive(false);
    // Updated last, because the shrinking tab and the list to hide are both found through the old
    // index.
    CurrentSelectedIndex = SelectedIndex;
}

// Stickers and shaders follow one rule: a tap on the chosen item while its mode is on does
// nothing; a paid item costs its price every time it is applied, or opens the shop when the
// balance is short. A tap always means the tapped item, even after a refusal left the mode off;
// only the tab switch (tapped -1) re-applies the chosen one.
template <class Apply>
void GameController::AssignItem(int listIndex, bool modeOn, int& chosen, int tapped, Apply apply) {
    // `chosen` is only read here. The apply step updates it, after using the old value to scale
    // the previous button back. With item 2 chosen and the mode on, a tap on 2 ends early; with
    // the mode off, a tap on 2 or a tab switch applies it again.
    Click();
    const int item = tapped >= 0 ? tapped : chosen;
    if (modeOn && item == chosen) return;
    GameObject* list = List(listIndex);
    // The range check comes before the payment, so an index without a button never costs coins.
    if (item < 0 || !list || static_cast<size_t>(item) >= list->ChildCount()) return;
    if (IsPaid(list->Child(static_cast<size_t>(item)))) {
        Coin* coin = Coin::Instance.Get();
        // A balance equal to the price is enough. When it is short, the return leaves the mode
        // flags, the choice and the materials untouched.
        if (Coin::Balance() < kDecorationPrice) {
            if (coin) coin->ShowShopPanel();
            return;
        }
        if (coin) coin->DeductCoins(kDecorationPrice);
    }
    apply(item);
}

void GameController::AssignStickers(int tapped) {
    AssignItem(1, isStickers, SelectedSticker, tapped, [this](int item) { SetSticker(item); });
}

void GameController::AssignShaders(int tapped) {
    AssignItem(2, isShader, selected_Shader, tapped, [this](int item) { SetShader(item); });
}

// Marks the choice by size: the old button grows back to full scale and the new one shrinks to
// 0.85. Callers must run this before they overwrite the stored index.
void GameController::Choose(GameObject* list, int previous, int next) {
    if (!list) return;
    const TweenOptions linear{.time = 0.2f, .ease = Ease::Linear};
    if (GameObject* p = list->Child(static_cast<size_t>(previous))) Tweens::Current().ScaleTo(*p, 1.0f, linear);
    if (GameObject* n = list->Child(static_cast<size_t>(next))) Tweens::Current().ScaleTo(*n, 0.85f, linear);
}

// Puts the sticker on the bubbles alone. The mesh's own materials are not replaced and rings are
// left out, so both keep the look they had.
void GameController::SetSticker(int index) {
    GameObject* model = currentModel.Get();
    MeshRenderer* mesh = ModelMesh(currentModel);
    if (!model || !mesh || !material) return;
    isStickers = true;
    isShader = false;
    Choose(List(1), SelectedSticker, index);
    SelectedSticker = index;
    Sticker = Assets::Get().Load<Texture>("Stickers/" + std::to_string(index));
    if (!Sticker) Log::Warn("decoration: sticker ", index, " is missing; the bubbles go plain white");
    // The sticker lies on each bubble, whose clear parts keep the group's colour and its shine.
    const ColorList* list = model->GetComponent<ColorList>();
    const ChangeColor* buttons = Owner().GetComponent<ChangeColor>();
    materials.assign(mesh->materials.size(), nullptr);
    for (size_t i = 0; i < materials.size(); ++i) {
        std::shared_ptr<Material>& m = materials[i];
        m = material->Copy();
        m->shader = kStickerShader;
        // Same order of colour sources as in AssignColor, so a group does not change colour when a
        // sticker goes on.
        glm::vec4 colour{1.0f};
        if (buttons && i < buttons->defaultBaseColor.size()) colour = buttons->ButtonColor(i);
        else if (list && i < list->colors.size()) colour = list->colors[i];
        m->SetColor(colour);
        m->SetMainTexture(Sticker);
    }
    PaintBubbles(*model, materials, false);
}

void GameController::SetShader(int index) {
    GameObject* model = currentModel.Get();
    MeshRenderer* mesh = ModelMesh(currentModel);
    if (!model || !mesh) return;
    // Loaded before any state changes, so a missing shader leaves the mode, the choice and the
    // highlighted button as they were.
    const std::shared_ptr<const Material> shade = Assets::Get().Load<Material>("ProjectionShaders/" + std::to_string(index));
    if (!shade) {
        Log::Warn("decoration: projection shader ", index, " is missing; the toy keeps its look");
        return;
    }
    isShader = true;
    isStickers = false;
    Choose(List(2), selected_Shader, index);
    selected_Shader = index;
    ShadeMaterial = shade->Copy();  // the cached shader is every toy's; this toy works on its own copy
    // All slots point to the same copy, so a change to ShadeMaterial shows on the whole toy at
    // once.
    materials.assign(mesh->materials.size(), ShadeMaterial);
    const ColorList* list = model->GetComponent<ColorList>();
    // Uses a list as long as the number of groups, since `materials` follows the mesh slots: with
    // 4 groups and 2 slots, passing `materials` would leave two groups unshaded.
    PaintBubbles(*model, std::vector<std::shared_ptr<Material>>(model->ChildCount(), ShadeMaterial),
                 !list || list->IsRingAttached);
    mesh->materials = materials;
}

}  // namespace tp
