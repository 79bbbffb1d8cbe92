// The maze's level controller.
//
// [SECTION] Scene start and the per-frame work
// [SECTION] Building a level: walls, bubbles, colours, materials
// [SECTION] The ball and the sticker
// [SECTION] Completion and advancing
// [SECTION] Skipping by a rewarded video
// [SECTION] Material cycle
// [SECTION] Rating panel
// [SECTION] Title, skip control and tutorial hand

#include "game/minigames/board/MazePuzzle.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/minigames/board/PlayerMovement.h"
#include "game/popping/Appreciation.h"
#include "game/popping/Decorations.h"
#include "game/popping/Toast.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"
#include "game/services/ReviewFlow.h"

namespace tp {
namespace {

constexpr const char* kMazeScene = "MazePuzzle";
constexpr glm::vec3 kHandStart{1.0f, -2.0f, -1.0f};

// The comparison is exact, alpha included: a red of 0.99 or a half-transparent red is not a wall
// and becomes a bubble.
bool IsPureRed(glm::vec4 c) { return c.r == 1.0f && c.g == 0.0f && c.b == 0.0f && c.a == 1.0f; }

// Builds the asset path from kind and index, so ("Pop", 3) loads "MazeMaterials/Pop/3".
std::shared_ptr<Material> MazeMaterial(const std::string& kind, int index) {
    return Assets::Get().Load<Material>("MazeMaterials/" + kind + "/" + std::to_string(index));
}

void SetOffsetX(GameObject& object, float x) {
    if (UiRect* rect = object.GetComponent<UiRect>()) rect->offset.x = x;
}

// A null object or one without a UiRect reads as 0, so a missing marker acts like one at offset 0.
float OffsetX(const GameObject* object) {
    const UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
    return rect ? rect->offset.x : 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Scene start
// ---------------------------------------------------------------------------------------------

void MazePuzzle::OnCreated() {
    // A scene left while the ball rolled kept the shared lock; this maze starts with it free.
    GlobalValues.canSwipe = true;
    instance = Ref<MazePuzzle>(this);
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    initilaization();
    if (istitleAnim) {
        istitleAnim = false;
        TitleAnimation();
    }
    shopPanel = Ref<GameObject>(Coin::ShopPanel());
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
}

// The video handler is bound to this object and has to go before the object does. The static
// instance is cleared only if it still points here, so a maze that has already taken it over keeps
// it.
void MazePuzzle::OnDestroyed() {
    AdsProvider::VideoDone.Remove(*this, &MazePuzzle::skipLevelReward);
    if (instance.Get() == this) instance.Reset();
}

void MazePuzzle::OnUpdate() {
    HandleBackKey(rateUsPanel.Get(), [this](GameObject&) { CloseRatePanel(); }, [this] { Back(); });
    TutorialHand();
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Building a level
// ---------------------------------------------------------------------------------------------

int MazePuzzle::BubbleCount() const {
    const GameObject* pops = popsParent.Get();
    return pops ? static_cast<int>(pops->ChildCount()) : 0;
}

// Runs both at scene start and for each next level in the same scene, so per-level state has to be
// reset here. It reads the saved keys, spawns a fresh container, picks materials, turns the
// picture into walls and bubbles, and finally places the ball, which needs the bubbles to exist.
void MazePuzzle::initilaization() {
    assert(spriteController && popPref && hurdlePref && "the maze scene builder sets the three templates");
    levelDone = false;
    learned = keys::islearning.Get() != 0;
    levelProgress->fillAmount = 0.0f;
    // The number shown is separate from the picture index: it keeps counting up while the pictures
    // wrap round.
    const int shown = keys::MazePuzzlelevel.Get();
    currentLevel->text = std::to_string(shown);
    nextLevel->text = std::to_string(shown + 1);
    ReportUsage(":MiniGames:MazePuzzle");

    GameObject& container = Spawn(*spriteController);
    current_Texture = Ref<GameObject>(container);
    hasSticker = false;
    SkipControlSlideIn();
    assert(container.ChildCount() >= 2 && "the level container holds the walls (child 0) and the bubbles (child 1)");
    hurdlesParent = Ref<GameObject>(container.Child(0));
    popsParent = Ref<GameObject>(container.Child(1));
    totalBubbles = 0;

    level = keys::SelectedLevel.Get();
    // Zero stands for picture 1: it is what loadNextLevel saves after the last picture, 305.
    if (level == 0) level = 1;

    Random& random = Engine::Current().GetRandom();
    materialIndex = random.Range(0, 7);
    popMaterial = MazeMaterial("Pop", materialIndex);
    baseMaterial = MazeMaterial("Base", materialIndex);
    // Drawn again until it differs from the index picked above, so the ball's effects do not share
    // the index the level starts with.
    int other = random.Range(0, 7);
    while (other == materialIndex) other = random.Range(0, 7);
    finalMaterial = MazeMaterial("Final", other);

    texture2D = Assets::Get().Load<Texture>("MazeTextures/" + std::to_string(level));
    if (!texture2D && level != 1) {
        // Only a broken store holds a picture the game never made; the series starts again.
        Log::Error("maze: no picture for level ", level, "; playing picture 1");
        // The saved key is not rewritten here, but loadNextLevel counts on from level, so picture
        // 2 follows.
        level = 1;
        texture2D = Assets::Get().Load<Texture>("MazeTextures/1");
    }
    const auto& colourful = GlobalValues.colorFulTexture;
    hasColorFulTexture = std::find(colourful.begin(), colourful.end(), level) != colourful.end();
    if (!texture2D) return;  // the maze content is missing: the scene stays without a level

    const int width = texture2D->Width();
    const int height = texture2D->Height();
    // Half the picture's size, used to centre the grid on the origin. With a width of 9 the offset
    // is 4.5, so columns 0 to 8 land on x -4 to 4 and the middle one on exactly 0. With a width of
    // 8 they run from -3.5 to 3.5 and none lies on 0.
    offset = {width * 0.5f, height * 0.5f};
    GameObject& walls = *hurdlesParent.Get();
    GameObject& pops = *popsParent.Get();
    // Columns are the outer loop, so bubbles become children column by column with j rising.
    // smashBallManager relies on this order for the ball's start, and PlaceBubble for carrying a
    // colour from one bubble to the next.
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const glm::vec4 pixel = texture2D->GetPixel(i, j);
            const float x = static_cast<float>(i) - offset.x + 0.5f;
            const float y = static_cast<float>(j) - offset.y + 0.5f;
            const int name = j + i * width;
            if (IsPureRed(pixel)) {
                GameObject& wall = Spawn(*hurdlePref, {x, y, kWallDepth}, glm::quat(1, 0, 0, 0), &walls);
                wall.SetName(std::to_string(name));
            } else {
                GameObject& bubble = Spawn(*popPref, {x, y, kBubbleDepth}, glm::quat(1, 0, 0, 0), &pops);
                PlaceBubble(bubble, pixel, name);
            }
        }
    // Wider mazes need a wider view, within limits: 7 columns give 46.2, raised to 50; 10 give 66;
    // 19 give 125.4, cut to 120.
    if (Camera* camera = Camera::Main()) camera->fieldOfView = std::clamp(static_cast<float>(width) * 6.6f, 50.0f, 120.0f);
    smashBallManager();
}

// On an ordinary level every bubble shares the level's two materials. On a colourful level the
// pixel may switch materialIndex first, and the bubble's name then records the index plus one.
void MazePuzzle::PlaceBubble(GameObject& bubble, glm::vec4 pixel, int name) {
    if (!hasColorFulTexture) {
        bubble.SetName(std::to_string(name));
        ApplyMaterials(bubble, baseMaterial, popMaterial, false);
        return;
    }
    // The colour code: a pure colour picks the material; any other keeps the last one.
    struct Code {
        glm::vec4 color;
        int index;
    };
    static constexpr Code kCodes[] = {{{0, 1, 0, 1}, 1}, {{0, 0, 1, 1}, 5}, {{0, 1, 1, 1}, 3}, {{1, 0, 1, 1}, 0}};
    // materialIndex is a member, so it outlives the call. A green pixel sets 1 and names its
    // bubble "2"; a yellow pixel after it matches no code and also gets 1. Bubbles before the
    // first code colour use the random index chosen in initilaization.
    for (const Code& code : kCodes)
        if (pixel == code.color) materialIndex = code.index;
    bubble.SetName(std::to_string(materialIndex + 1));
    popMaterial = MazeMaterial("Pop", materialIndex);
    baseMaterial = MazeMaterial("Base", materialIndex);
    ApplyMaterials(bubble, baseMaterial, popMaterial, false);
}

// Children 0 and 2 take the base material and child 1, the dome, takes the pop material. A null
// material or a missing part is skipped, so that part keeps its present look.
void MazePuzzle::ApplyMaterials(GameObject& bubble, const std::shared_ptr<Material>& base,
                                const std::shared_ptr<Material>& pop, bool keepStickerDome) {
    auto set = [](GameObject* part, const std::shared_ptr<Material>& m) {
        if (!part || !m) return;
        if (MeshRenderer* r = part->GetComponent<MeshRenderer>()) r->SetMaterial(m);
    };
    set(bubble.Child(0), base);
    set(bubble.Child(2), base);
    // With keepStickerDome set, a bubble tagged "Sticker" keeps its picture while its other two
    // parts still change.
    if (!(keepStickerDome && bubble.Tag() == "Sticker")) set(bubble.Child(1), pop);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] The ball and the sticker
// ---------------------------------------------------------------------------------------------

void MazePuzzle::smashBallManager() {
    const std::shared_ptr<GameObject> ballTemplate = Assets::Get().Load<GameObject>("MazeSmashBall/0");
    const GameObject* pops = popsParent.Get();
    if (!ballTemplate || !pops || pops->ChildCount() == 0) return;  // no ball content, or nothing to roll over
    GameObject& ball = Spawn(*ballTemplate);
    ball.SetName("Smash Ball");
    smashBall = Ref<GameObject>(ball);
    const glm::vec3 p = pops->Child(0)->GetTransform().Position();
    // The ball begins nearer the camera, at z -1, and the short tween drops it onto the bubble.
    ball.GetTransform().SetPosition({p.x, p.y, -1.0f});
    Tweens::Current().MoveTo(ball, p, TweenOptions{.time = 0.1f, .ease = Ease::Linear});
    ChangePSmaterials();
    createRandomStickers();
    if (!learned)
        hand->SetActive(true);
}

// Recolours the particle systems under the ball's first child. Both start colours get the same
// value, so the particles do not vary between two tints.
void MazePuzzle::ChangePSmaterials() {
    const GameObject* ball = smashBall.Get();
    const GameObject* effects = ball ? ball->Child(0) : nullptr;
    if (!effects || !finalMaterial) return;
    const glm::vec4 c = finalMaterial->Color();
    for (ParticleSystem* ps : effects->FindAllInChildren<ParticleSystem>(true)) ps->startColor = ps->startColor2 = c;
}

void MazePuzzle::createRandomStickers() {
    GameObject* pops = popsParent.Get();
    // Every seventh picture is a sticker level: 7, 14, 21 and so on. At least two bubbles are
    // needed, because the first is left out of the draw below.
    if (level % 7 != 0 || !pops || pops->ChildCount() < 2) return;
    Random& random = Engine::Current().GetRandom();
    // Starts at 1 because child 0 is the bubble the ball is placed on.
    GameObject& bubble = *pops->Child(static_cast<size_t>(random.Range(1, static_cast<int>(pops->ChildCount()))));
    bubble.SetTag("Sticker");
    GameObject* dome = bubble.Child(1);
    assert(dome && "a maze bubble's child 1 is its dome");
    dome->AddComponent<StickerPopAnim>();
    hasSticker = true;
    selectedSticker = random.Range(0, GlobalValues.TotalStickers);
    // A copy is coloured and textured, so the shared defaulatMat does not take on this level's
    // sticker.
    stickerMaterial = defaulatMat ? defaulatMat->Copy() : std::make_shared<Material>("Standard");
    stickerMaterial->SetColor({1, 1, 1, 1});
    stickerMaterial->SetMainTexture(Assets::Get().Load<Texture>("Stickers/" + std::to_string(selectedSticker)));
    if (MeshRenderer* r = dome->GetComponent<MeshRenderer>()) r->SetMaterial(stickerMaterial);
}

void MazePuzzle::assignSticker() {
    GameObject* pops = popsParent.Get();
    if (!pops || !stickerMaterial) return;
    for (size_t i = 0; i < pops->ChildCount(); ++i) {
        GameObject& bubble = *pops->Child(i);
        // The name "Pop" marks a bubble that is already pressed, and those keep their look.
        // AssignShaders skips them by the same test.
        if (bubble.Name() == "Pop") continue;
        if (GameObject* dome = bubble.Child(1))
            if (MeshRenderer* r = dome->GetComponent<MeshRenderer>()) r->SetMaterial(stickerMaterial);
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Completion and advancing
// ---------------------------------------------------------------------------------------------

void MazePuzzle::isLevelCompleted() {
    ++totalBubbles;
    const int count = BubbleCount();
    // With 12 bubbles the third pop gives 3 / 12 = 0.25. A level with no bubbles shows a full bar
    // instead of dividing by zero.
    levelProgress->fillAmount = count > 0 ? totalBubbles / static_cast<float>(count) : 1.0f;
    if (totalBubbles != count || levelDone) return;
    // Set before the rewards so that a further call cannot pay the coins or schedule onComplete a
    // second time; initilaization clears it for the next level.
    levelDone = true;
    if (MusicManager* music = MusicManager::controller.Get()) music->completionSound();
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(kCoinsPerLevel, false);
    if (Appreciation* praise = Appreciation::instance.Get()) praise->Appreciate();
    if (Camera* fx = PScamera.Get()) fx->Owner().SetActive(true);
    if (GameObject* effects = completionEffects.Get())
        for (size_t i = 0; i < effects->ChildCount(); ++i) {
            GameObject& effect = *effects->Child(i);
            effect.SetActive(true);
            if (ParticleSystem* ps = effect.GetComponent<ParticleSystem>()) ps->Play();
        }
    if (GameObject* ball = smashBall.Get())
        if (PlayerMovement* mover = ball->GetComponent<PlayerMovement>()) mover->SetEnabled(false);
    CallLater("onComplete", kNextLevelDelay, [this] { onComplete(); });
}

void MazePuzzle::onComplete() {
    // Saved as well as set in memory, because initilaization reads the key again when it builds
    // the next level.
    keys::islearning.Set(1);
    learned = true;
    // Tested before reloadNewLevel raises level, so it refers to the picture just finished: 5, 10,
    // 15 and so on. The next level is built behind the open panel.
    if (level % 5 == 0 && keys::isRate.Get() == 0 && GlobalValues.shouldShowRatePanel) OpenRatePanel();
    reloadNewLevel();
}

// The order matters: the old ball and container go first, then loadNextLevel saves the new index,
// and only then does initilaization read it back.
void MazePuzzle::reloadNewLevel() {
    Click();
    if (GameObject* ball = smashBall.Get()) Destroy(*ball);
    if (GameObject* container = current_Texture.Get()) Destroy(*container);
    // Cleared by hand because smashBallManager can return before it sets a new ball, and the
    // reference would otherwise still name the old one.
    smashBall.Reset();
    current_Texture.Reset();
    loadNextLevel();
    initilaization();
}

// Advances the shown number and the picture index together. After picture 305, level becomes 306
// and 306 % 306 saves 0, which initilaization turns into picture 1.
void MazePuzzle::loadNextLevel() {
    keys::MazePuzzlelevel.Set(keys::MazePuzzlelevel.Get() + 1);
    level += 1;
    keys::SelectedLevel.Set(level % totalModels);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Skipping by a rewarded video
// ---------------------------------------------------------------------------------------------

void MazePuzzle::watchAdToSkipLevel() {
    Click();
    Ads_Script* ads = Ads_Script::current.Get();
    if (!ads || !ads->ShowRewardedVideoAd()) {
        if (Toast* toast = Toast::current.Get()) toast->Show("Ads not available", 1.5f);
        return;
    }
    // Once however often the control was pressed before the answer: one video skips one level.
    AdsProvider::VideoDone.Remove(*this, &MazePuzzle::skipLevelReward);
    AdsProvider::VideoDone.Add(*this, &MazePuzzle::skipLevelReward);
}

// The handler unsubscribes first, whatever the answer, so a later video cannot trigger this skip
// again. A finished video saves the next level and reloads the scene, whose new maze builds from
// the saved keys.
void MazePuzzle::skipLevelReward(bool isdone) {
    AdsProvider::VideoDone.Remove(*this, &MazePuzzle::skipLevelReward);
    if (!isdone) return;
    loadNextLevel();
    Engine::Current().GetScenes().Load(kMazeScene);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Material cycle
// ---------------------------------------------------------------------------------------------

void MazePuzzle::AssignShaders() {
    Click();
    std::shared_ptr<Material> base = baseMaterial, pop = popMaterial;
    if (Shader_ID != 9) base = pop = MazeMaterial("Colorful", Shader_ID);
    if (GameObject* pops = popsParent.Get())
        for (size_t i = 0; i < pops->ChildCount(); ++i) {
            GameObject& bubble = *pops->Child(i);
            if (bubble.Name() != "Pop") ApplyMaterials(bubble, base, pop, true);
        }
    // Not reset by initilaization, so the cycle carries on from the same place in the next level.
    Shader_ID = (Shader_ID + 1) % 10;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Rating panel
// ---------------------------------------------------------------------------------------------

void MazePuzzle::OpenRatePanel() {
    GameObject* panel = rateUsPanel.Get();
    assert(panel && "the maze scene builder sets the rating panel");
    panel->SetActive(true);
    // Panels slide between two marker objects: from the panel's present offset to the left marker
    // here, and out to the right marker in CloseRatePanel.
    const float to = OffsetX(left.Get());
    // The tween holds a Ref and looks the panel up at each step, so it does nothing if the panel
    // has gone in the meantime.
    Tweens::Current().Value(*panel, OffsetX(panel), to, [p = Ref<GameObject>(panel)](float x) {
        if (GameObject* o = p.Get()) SetOffsetX(*o, x);
    }, TweenOptions{.time = 0.3f, .ease = Ease::Linear});
}

void MazePuzzle::CloseRatePanel() {
    GameObject* panel = rateUsPanel.Get();
    assert(panel && "the maze scene builder sets the rating panel");
    const Ref<GameObject> p(panel);
    Tweens::Current().Value(*panel, OffsetX(panel), OffsetX(right.Get()), [p](float x) {
        if (GameObject* o = p.Get()) SetOffsetX(*o, x);
    }, TweenOptions{.time = 0.3f, .ease = Ease::Linear, .onComplete = [p] {
        // Hidden only when the slide has ended, so the player sees the panel leave.
        if (GameObject* o = p.Get()) o->SetActive(false);
    }});
}

void MazePuzzle::yesRate() {
    Click();
    StartSequence("nativeRating", nativeRating());
    // Set as soon as the button is pressed, without waiting for the rating sequence. onComplete
    // then stops opening the panel.
    keys::isRate.Set(1);
    CloseRatePanel();
}

void MazePuzzle::noRate() {
    Click();
    CloseRatePanel();
    // Unlike the yes answer, this leaves isRate alone and only turns off the flag that onComplete
    // checks.
    GlobalValues.shouldShowRatePanel = false;
}

void MazePuzzle::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Title, skip control and tutorial hand
// ---------------------------------------------------------------------------------------------

void MazePuzzle::TitleAnimation() {
    GameObject* title = TitleImage.Get();
    GameObject* bar = Progress_Bar.Get();
    assert(title && bar && "the maze scene builder sets the title and the progress bar");
    Tweens& tweens = Tweens::Current();
    title->SetActive(true);
    title->GetTransform().SetLocalScale(0.0f);
    bar->SetActive(false);
    tweens.ScaleTo(*title, 1.0f, TweenOptions{.time = 0.5f, .ease = Ease::Spring});
    // The delayed call holds Refs rather than raw pointers, because either object may be gone when
    // it runs.
    const Ref<GameObject> titleRef(title), barRef(bar);
    tweens.ScaleTo(*title, 0.25f, TweenOptions{.time = 0.2f, .delay = 0.75f, .ease = Ease::Linear});
    CallLater("TitleToBar", 1.45f, [titleRef, barRef] {
        if (GameObject* t = titleRef.Get()) t->SetActive(false);
        if (GameObject* b = barRef.Get()) {
            b->SetActive(true);
            b->GetTransform().SetLocalScale(0.0f);
            Tweens::Current().ScaleTo(*b, 1.0f, TweenOptions{.time = 2.0f, .ease = Ease::Spring});
        }
    });
}

void MazePuzzle::SkipControlSlideIn() {
    GameObject* skip = skipLevelAd.Get();
    assert(skip && "the maze scene builder sets the skip control");
    // The home position is read once, on the first level. Later calls may find the control away
    // from home, and reading it then would save a wrong target.
    if (!skipHomeKnown) {
        skipHome = glm::vec3(OffsetX(skip), 0, 0);
        skipHomeKnown = true;
    }
    const float from = OffsetX(right.Get());
    // Moved out at once and brought back after a 3 s delay, so the control is out of reach at the
    // start of each level. With the scene's layout it slides from 1300 to 250.
    SetOffsetX(*skip, from);
    const Ref<GameObject> s(skip);
    Tweens::Current().Value(*skip, from, skipHome.x, [s](float x) {
        if (GameObject* o = s.Get()) SetOffsetX(*o, x);
    }, TweenOptions{.time = 0.6f, .delay = 3.0f, .ease = Ease::Linear});
}

// Runs every frame. Once the tutorial is learned it only keeps the hand hidden; until then it
// starts the hand's stroke when the ball is at x 0 and removes the hand when the ball reaches the
// upper half.
void MazePuzzle::TutorialHand() {
    GameObject* h = hand.Get();
    if (learned) {
        if (h && h->ActiveSelf()) h->SetActive(false);
        return;
    }
    const GameObject* ball = smashBall.Get();
    if (!h || !ball) return;
    const glm::vec3 at = ball->GetTransform().Position();
    // Once per rest at the middle column: a new call each frame would restart the stroke.
    if (at.x == 0.0f && !IsCallPending("handAnimation2nd") && !Tweens::Current().IsTweening(*h)) {
        h->GetTransform().SetPosition(kHandStart);
        CallLater("handAnimation2nd", 0.7f, [this] { handAnimation2nd(); });
    }
    // The ball has reached the middle row or higher, so the hint has done its work. Resetting the
    // Ref also ends the repeating stroke, since handAnimation2nd returns when it finds no hand.
    if (at.y >= 0.0f) {
        Destroy(*h);
        hand.Reset();
    }
}

// Plays one upward stroke, from y -2 to 2 in 1 s, then hides the hand and schedules itself again 1
// s later, so the hint repeats about every 2 s.
void MazePuzzle::handAnimation2nd() {
    GameObject* h = hand.Get();
    if (!h) return;
    h->SetActive(true);
    const Ref<GameObject> handRef(h);
    Ref<MazePuzzle> self(this);
    Tweens::Current().LocalMoveTo(*h, {1.0f, 2.0f, h->GetTransform().LocalPosition().z},
                                  TweenOptions{.time = 1.0f, .ease = Ease::Linear, .onComplete = [handRef, self] {
                                      GameObject* o = handRef.Get();
                                      MazePuzzle* maze = self.Get();
                                      // Either object may be destroyed during the stroke, so both
                                      // are looked up again; if one is gone, no further stroke is
                                      // scheduled.
                                      if (!o || !maze) return;
                                      o->GetTransform().SetPosition(kHandStart);
                                      o->SetActive(false);
                                      maze->CallLater("handAnimation2nd", 1.0f, [self] {
                                          if (MazePuzzle* m = self.Get()) m->handAnimation2nd();
                                      });
                                  }});
}

}  // namespace tp
