// Sections: [scene start] [colouring] [counting] [icon blink] [rating panel] [back]
#include "game/minigames/puzzle/GlowGameController.h"

#include <cassert>
#include <charconv>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/PackedAssetFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/Celebration.h"
#include "game/core/ColorList.h"
#include "game/core/GameTypes.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/RatingPanel.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/minigames/puzzle/GlowScene.h"
#include "game/minigames/puzzle/LightingAnimation.h"
#include "game/popping/FixedTouchField.h"
#include "game/popping/cameraFollow.h"
#include "game/services/ReviewFlow.h"

namespace tp {

// [scene start] ----------------------------------------------------------------------------------
void GlowGameController::OnCreated() {
    // Started before the toy is loaded, so the icon blinks even when loading fails.
    LightAnimation();
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    GlobalValues.gameType = GameType::Simple;
    // Without a toy the set-up must end here, because the colouring below uses `currentModel`
    // without a test.
    if (!LoadModel()) return;
    GameObject& model = *currentModel;
    cameraFollow& follow = model.AddComponent<cameraFollow>();
    follow.touchfield = touchField;  // the rotation looks for the popping scene's controller only
    totalBubble = TotalBubbles();
    AssignColor();
    if (Camera* camera = Owner().GetComponent<Camera>()) FrameGlowToy(*camera, model);
}

// The toy comes from a packed file or from the built-in assets. Category 3, model 12 is entry
// "312" of "prefabs3" in the first case and "Prefabs/3/12" in the second.
bool GlowGameController::LoadModel() {
    const int c = GlobalValues.currentCategory;
    const int m = GlobalValues.currentModel;
    std::shared_ptr<GameObject> tpl;
    if (GlobalValues.IsAssetCreated(c)) {
        // Has to come before Open, or it would release the file just opened as well.
        PackedAssetFile::ReleaseAll();
        Bundle = PackedAssetFile::Open("prefabs" + std::to_string(c));
        if (!Bundle) {
            Log::Error("glow game: packed file prefabs", c, " cannot be opened; no toy to pop");
            return false;
        }
        tpl = Bundle->Load<GameObject>(std::to_string(c) + std::to_string(m));
    } else {
        tpl = Assets::Get().Load<GameObject>("Prefabs/" + std::to_string(c) + "/" + std::to_string(m));
    }
    // Catches a failed load from either source, before Spawn dereferences the template.
    if (!tpl) {
        Log::Error("glow game: toy ", c, "/", m, " could not be loaded; no toy to pop");
        return false;
    }
    currentModel = Ref<GameObject>(Spawn(*tpl));
    return true;
}

void GlowGameController::OnStarted() {
    // The resting scale, taken before a flip can enlarge the toy; OnFlipCompletion shrinks back to
    // it.
    if (GameObject* model = currentModel.Get()) Modelscale = model->GetTransform().LocalScale();
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    canPop = true;
}

// [colouring] ------------------------------------------------------------------------------------
glm::vec4 GlowGameController::NeonColor(const Texture* table, int x, int y, glm::vec4 fallback) {
    // A column of -1, which stands for an unreadable row name, is turned away here too. Two pixel
    // rows are required because the caller reads y = 0 and y = 1.
    if (!table || x < 0 || x >= table->Width() || table->Height() < 2) {
        if (Log::FirstTime("glow neon table column " + std::to_string(x)))
            Log::Error("glow game: the neon table has no column ", x, "; that row keeps its base colour");
        return fallback;
    }
    return table->GetPixel(x, y);
}

void GlowGameController::AssignColor() {
    GameObject& model = *currentModel;
    MeshRenderer* base = model.GetComponent<MeshRenderer>();
    const ColorList* list = model.GetComponent<ColorList>();
    assert(material && "the glow scene gives the controller its base material");
    if (base && list) {
        const size_t n = base->materials.size();
        // Each slot gets its own copy of the base material, since colouring the shared one would
        // tint all slots alike. A slot beyond the end of the colour list turns white.
        materials.assign(n, nullptr);
        for (size_t i = 0; i < n; ++i) {
            materials[i] = material->Copy();
            materials[i]->SetColor(i < list->colors.size() ? list->colors[i] : glm::vec4(1.0f));
        }
        base->materials = materials;
    } else {
        Log::Error("glow game: toy ", model.Name(), " has no base mesh or colour list; its rows stay uncoloured");
    }
    // Outside the test above, so the bubbles get their glow even when the base stays uncoloured.
    EmissionColorAssign();
}

// Works in two passes: the first makes one glowing material per row that has bubbles, the second
// gives them out. Both must skip empty rows in the same way, or the rows after an empty one would
// take their neighbour's colour.
void GlowGameController::EmissionColorAssign() {
    GameObject& model = *currentModel;
    const MeshRenderer* base = model.GetComponent<MeshRenderer>();
    const ColorList* list = model.GetComponent<ColorList>();
    assert(emissionmaterial && "the glow scene gives the controller its glowing material");
    const size_t slots = base ? base->materials.size() : 0;
    const size_t rows = std::min(slots, model.ChildCount());
    for (size_t i = 0; i < rows; ++i) {
        const GameObject& row = *model.Child(i);
        if (row.ChildCount() == 0) continue;
        // The row's name is its column in the neon table.
        const std::string& name = row.Name();
        int x = -1;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), x);
        // The whole name must be a number: "3" gives column 3, while "3b" is rejected although it
        // starts with a digit.
        if (error != std::errc{} || end != name.data() + name.size()) x = -1;
        // Indexed by the row's place in the toy, empty rows included, unlike the material list,
        // which leaves them out.
        const glm::vec4 color = list && i < list->colors.size() ? list->colors[i] : glm::vec4(1.0f);
        std::shared_ptr<Material> glow = emissionmaterial->Copy();
        // Pixel row 1 of the table holds the surface colour and pixel row 0 the emission colour.
        glow->SetColor(NeonColor(neonTexture.get(), x, 1, color));
        glow->SetColor("_EmissionColor", NeonColor(neonTexture.get(), x, 0, color));
        colorMaterialList.push_back(std::move(glow));
    }

    const bool rings = list ? list->IsRingAttached : true;
    counter = 0;
    // `counter` follows the materials and `i` the rows. With rows of 4, 0 and 3 bubbles there are
    // two materials: row 0 takes the first, row 1 is passed over and row 2 takes the second. Rows
    // left when the materials run out keep their look.
    for (size_t i = 0; i < model.ChildCount() && static_cast<size_t>(counter) < colorMaterialList.size(); ++i) {
        GameObject& row = *model.Child(i);
        if (row.ChildCount() == 0) continue;
        const std::shared_ptr<Material>& glow = colorMaterialList[static_cast<size_t>(counter)];
        for (size_t b = 0; b < row.ChildCount(); ++b) {
            GameObject& bubble = *row.Child(b);
            if (MeshRenderer* dome = bubble.GetComponent<MeshRenderer>()) dome->SetMaterial(glow);
            if (rings && bubble.ChildCount() > 0)
                if (MeshRenderer* ring = bubble.Child(0)->GetComponent<MeshRenderer>()) ring->SetMaterial(glow);
        }
        ++counter;
    }

    LightingAnimation* lights = Owner().GetComponent<LightingAnimation>();
    assert(lights && "the light player sits beside the glow controller");
    // Comes last, once the list is complete and the bubbles have their materials.
    lights->colorMaterialListInitialization(colorMaterialList);
}

// [counting] -------------------------------------------------------------------------------------
int GlowGameController::TotalBubbles() const {
    // Adds up the grandchildren: rows of 4, 0 and 3 bubbles give 7. Without a toy the total is 0.
    const GameObject* model = currentModel.Get();
    if (!model) return 0;
    int total = 0;
    for (size_t i = 0; i < model->ChildCount(); ++i) total += static_cast<int>(model->Child(i)->ChildCount());
    return total;
}

void GlowGameController::SetPopBubbles(int value) {
    popBubbles = value;
    // Exactly the full count turns the toy, so values are expected to rise one by one up to it.
    if (value == totalBubble) FlipModel();
}

void GlowGameController::FlipModel() {
    ReportModelCompleted();
    // Popping stays closed for the 0.5 s of growth and opens again in OnFlipCompletion.
    canPop = false;
    Cheer(kSideCoins, PSa, PSb);
    GlobalValues.rotation = !GlobalValues.rotation;
    GameObject& model = *currentModel;
    if (cameraFollow* follow = model.GetComponent<cameraFollow>()) follow->RotateMode = true;
    Ref<GlowGameController> self(this);
    // Grows to 1.2 times the present scale. The way back aims at the stored `Modelscale`, so
    // repeated flips do not let the size drift.
    Tweens::Current().ScaleTo(model, model.GetTransform().LocalScale() * 1.2f,
                              TweenOptions{.time = 0.5f,
                                           .ease = Ease::Linear,
                                           .onComplete =
                                               [self] {
                                                   if (GlowGameController* gc = self.Get()) gc->OnFlipCompletion();
                                               },
                                           .callbackOwner = Ref<Object>(this)});
}

void GlowGameController::OnFlipCompletion() {
    if (GameObject* model = currentModel.Get())
        Tweens::Current().ScaleTo(*model, Modelscale, TweenOptions{.time = 0.5f, .ease = Ease::Linear});
    // Popping opens as the shrinking begins, not when it ends. The count is cleared directly,
    // because SetPopBubbles would also run the completion test.
    canPop = true;
    side = -side;
    popBubbles = 0;
    // Once the player has agreed to rate, the function leaves before the shared count rises, so
    // this scene stops adding to it.
    if (keys::remindLater.Get() == 1) return;
    // The count is shared with the popping and step games; it only rises, so this asks once a run.
    if (++GlobalValues.modelCompleted == kRatingAtSide) openRatingPanel();
}

// [icon blink] -----------------------------------------------------------------------------------
void GlowGameController::LightAnimation() { StartSequence("LightAnimationCoroutine", LightAnimationCoroutine()); }

// One sequence that loops: the same as starting itself again after each wait, without a new one.
Sequence GlowGameController::LightAnimationCoroutine() {
    for (;;) {
        UiImage* icon = Pattern.Get();
        assert(icon && "the glow scene gives the controller its pattern icon");
        // `turn` alternates between 0 and 1, so the two sprites each show for 0.2 s and the array
        // must hold both.
        icon->sprite = PatternSprites[static_cast<size_t>(turn)];
        co_await Wait(0.2f);
        turn = (turn + 1) % 2;
    }
}

// [rating panel] ---------------------------------------------------------------------------------
void GlowGameController::openRatingPanel() {
    GameObject* panel = ratingPanel.Get();
    GameObject* stars = starPanel.Get();
    assert(panel && stars && "the glow scene gives the controller its rating panel and stars");
    // The toy is hidden while the panel is open; deactivePanel is what brings it back.
    if (GameObject* model = currentModel.Get()) model->SetActive(false);
    openPanel(*panel);
    PopInStars(*stars);
}

void GlowGameController::openPanel(GameObject& panel) { OpenPanel(panel); }

// The toy's return and the hiding of the stars are left to deactivePanel, passed as a callback. It
// resolves the controller first, as the scene may have gone by then.
void GlowGameController::closepanel(GameObject& panel) {
    Ref<GlowGameController> self(this);
    ClosePanel(panel, *this, [self](GameObject& p) {
        if (GlowGameController* gc = self.Get()) gc->deactivePanel(p);
    });
}

void GlowGameController::deactivePanel(GameObject& panel) {
    if (GameObject* model = currentModel.Get()) model->SetActive(true);
    panel.SetActive(false);
    if (GameObject* stars = starPanel.Get()) HideStars(*stars);
}

// Saves nothing, unlike yesRating, so the question can come up again in a later run.
void GlowGameController::noRating() {
    GameObject* panel = ratingPanel.Get();
    assert(panel && "the glow scene gives the controller its rating panel");
    Click();
    closepanel(*panel);
}

void GlowGameController::yesRating() {
    GameObject* panel = ratingPanel.Get();
    assert(panel && "the glow scene gives the controller its rating panel");
    Click();
    StartSequence("nativeRating", nativeRating());
    closepanel(*panel);
    // Set whatever becomes of the review sequence, which was merely started above.
    keys::remindLater.Set(1);
}

// [back] -----------------------------------------------------------------------------------------
void GlowGameController::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

void GlowGameController::OnUpdate() {
    // The panel is closed through closepanel, not just deactivated, because the toy would
    // otherwise stay hidden.
    HandleBackKey(ratingPanel.Get(), [this](GameObject& panel) { closepanel(panel); }, [this] { Back(); });
}

}  // namespace tp
