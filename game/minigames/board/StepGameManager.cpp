/*
 * Runs one level of the step game from start to reload. On start it resets the shared counters,
 * lays the steps along the depth axis and puts the finish line behind the last one. Each completed
 * step comes in through moveCamera, which glides the rig on and calls nextPop on arrival; after
 * the last step the rig goes to the finish instead. The finished line comes in through nextlevel,
 * which pays and, two seconds later, loads the scene again through nextlvls. The counters in
 * GlobalValues outlive the scene, so both OnStarted and Back reset them.
 */
#include "game/minigames/board/StepGameManager.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/Panels.h"
#include "game/core/RatingPanel.h"
#include "game/core/SavedKeys.h"
#include "game/core/SceneTable.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/minigames/board/popIt.h"
#include "game/services/ReviewFlow.h"

namespace tp {
namespace {

constexpr glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

int RandomRange(int lo, int hiExclusive) { return Engine::Current().GetRandom().Range(lo, hiExclusive); }

}  // namespace

// ColourPlain draws an index from 0 to 11, so its range must change together with the length of
// this table.
const glm::vec4 GameManager::popColor[12] = {
    Rgb(103, 58, 183), Rgb(63, 81, 181), Rgb(33, 150, 243), Rgb(3, 169, 244),  Rgb(0, 103, 43),  Rgb(0, 138, 31),
    Rgb(255, 152, 0),  Rgb(13, 115, 117), Rgb(228, 73, 117), Rgb(255, 94, 0), Rgb(24, 104, 167), Rgb(195, 59, 105)};
// ColourRows gives each band of a row step a different entry, so there must be at least as many
// colours as bands, three.
const glm::vec4 GameManager::colors[3] = {Rgb(255, 152, 0), Rgb(63, 81, 181), Rgb(33, 150, 243)};

// The whole name has to be a number: "18" gives 18, while "18b", an empty name or a value too
// large for an int gives -1.
int NameNumber(const GameObject& object) {
    int n = 0;
    const std::string& s = object.Name();
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? n : -1;
}

// Only the last child is tested for the pointer, so a "hand" must stay at the end: five bubbles
// and a trailing hand count as 5.
int UnitCount(const GameObject& holder) {
    const size_t n = holder.ChildCount();
    const bool hand = n > 0 && holder.Child(n - 1)->Name() == "hand";
    return static_cast<int>(hand ? n - 1 : n);
}

// The material is copied before it is coloured, because writing to the shared one would recolour
// every renderer that uses it. An object without a renderer is left alone.
void TintOwn(GameObject& object, glm::vec4 color) {
    MeshRenderer* r = object.GetComponent<MeshRenderer>();
    if (!r) return;
    const std::shared_ptr<Material> shared = r->GetMaterial();
    auto own = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Standard");
    own->SetColor("_Color", color);
    // A glowing material would otherwise keep shining in its template's colour over the new one.
    if (own->keywords.count("_EMISSION")) own->SetColor("_EmissionColor", color);
    r->SetMaterial(own);
}

int GameManager::StepCount() const { return GlobalValues.spwanLimit(); }

// ---------------------------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------------------------

void GameManager::OnCreated() {
    // The first manager keeps the slot. OnDestroyed clears it only for its holder, so a second
    // manager that goes away cannot wipe out the first.
    if (!instance.Get()) instance = Ref<GameManager>(this);
}

void GameManager::OnDestroyed() {
    if (instance.Get() == this) instance = {};
}

void GameManager::OnStarted() {
    assert(CameraPos.Get() && spwanPoint.Get() && obstacleParent.Get() && "the step scene builder left out the track");
    // A level always starts clean, whatever the last one left behind (it may have been left half-way).
    GlobalValues.isStart = true;
    GlobalValues.counter = 1;
    GlobalValues.Childcounter = 0;
    GlobalValues.reachingEnd = 0;
    GlobalValues.islast = false;
    GlobalValues.lastpopCounter = 0;
    round = StepRound{};
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
    ReportUsage(":MiniGames:PopitStepGame");

    finalIndexes = {0, 1, 2, 3};
    levelProgress->fillAmount = 0.0f;
    const int level = keys::StepPuzzlelevel.Get();
    currentLevel->text = std::to_string(level);
    nextLevel->text = std::to_string(level + 1);
    TitleAnimation();

    BuildSteps();
    // Must follow BuildSteps, which leaves the position of the last step in ObstaclePosition; the
    // finish line is placed from there.
    BuildFinishLine();
    RatingCheck();
}

// ---------------------------------------------------------------------------------------------
// Building the track
// ---------------------------------------------------------------------------------------------

void GameManager::BuildSteps() {
    GameObject& parent = *obstacleParent.Get();
    GameObject& marker = *spwanPoint.Get();
    const int limit = StepCount();
    // Without templates the random draw below would index an empty list. ObstaclePosition then
    // keeps its initial zero, and the finish line is placed from the origin.
    if (Obstacle.empty()) {
        Log::Error("step game: no step templates; the track stays empty");
        return;
    }
    for (int i = 0; i < limit; ++i) {
        // Index 0 needs its own exclusion because 0 % 6 is also 0. In a track of 14 steps the
        // special ones are at indexes 6 and 12, the seventh and thirteenth steps.
        const bool special = i != 0 && i % 6 == 0 && !otherObstacle.empty() && !finalIndexes.empty();
        // The remainder keeps the drawn index valid when fewer than four special templates loaded:
        // with two of them, a drawn 3 picks template 1.
        const GameObject& tpl =
            special ? *otherObstacle[static_cast<size_t>(finalIndexes[static_cast<size_t>(
                                                             RandomRange(0, static_cast<int>(finalIndexes.size())))]) %
                                     otherObstacle.size()]
                    : *Obstacle[static_cast<size_t>(RandomRange(0, static_cast<int>(Obstacle.size())))];
        GameObject& step = Spawn(tpl, &parent);
        TempObstacle = Ref<GameObject>(step);
        PrepareStep(step, i);
        // Steps are named from "1", the same base as GlobalValues.counter, so the step at index 0
        // is "1".
        step.SetName(std::to_string(assignedName));
        assignedName += 1;
        // The marker's position is advanced before the step is placed, so a marker starting at
        // depth 0 puts the steps at 70.5, 141 and so on.
        ObstaclePosition = marker.GetTransform().Position() + glm::vec3(0.0f, 0.0f, kStepSpacing);
        step.GetTransform().SetPosition(ObstaclePosition);
        marker.GetTransform().SetPosition(ObstaclePosition);
        // This has to come after PrepareStep, which tells the kind of step by the holder's
        // template name. From here on the name holds the number of units instead.
        if (GameObject* holder = step.Child(0)) holder->SetName(std::to_string(UnitCount(*holder)));
    }
}

// Sets a fresh step up by kind, read from the names of its children. It runs while the step still
// carries its template names and before it is moved to its place on the track.
void GameManager::PrepareStep(GameObject& step, int index) {
    GameObject* holder = step.Child(0);
    if (!holder) {
        Log::Error("step game: step template \"", step.Name(), "\" has no holder");
        return;
    }
    for (popIt* bubble : step.FindAllInChildren<popIt>(true)) bubble->canvas = countdownLabel;
    const std::string kind = holder->Name();
    if (kind == "Sequence") {
        GameObject* guide = step.Child(1);
        if (LineRenderer* line = guide ? guide->GetComponent<LineRenderer>() : nullptr) {
            // The points are local positions, and BuildSteps moves the step only after this, so
            // points read as world positions would stay behind.
            line->useWorldSpace = false;
            line->points.clear();
            for (int u = 0; u < UnitCount(*holder); ++u)
                line->points.push_back(holder->Child(static_cast<size_t>(u))->GetTransform().LocalPosition());
        }
        if (index == 0 && guide) guide->SetActive(true);
    } else if (kind == "rowCount") {
        ColourRows(step, *holder);
    }
    // The back of a two-sided plate wakes only when the front is done.
    if (GameObject* back = step.Child(1); back && back->Name() == "18")
        for (BoxCollider* c : back->FindAllInChildren<BoxCollider>(true)) c->SetEnabled(false);
    const GameObject* first = holder->Child(0);
    // These units bring their own colours or have just been given them by ColourRows, and a plain
    // coat would cover that. The first unit stands for the whole holder.
    const bool ownColours = first && (first->Name() == "row" || first->Name() == "special" ||
                                      (first->Child(0) && first->Child(0)->Name() == "Curve.003"));
    if (!ownColours) ColourPlain(*holder);
}

// Splits the units into up to three consecutive bands of different random colours, and paints both
// side panels in the first band's colour. Nine units give bands of three, changing at units 3 and
// 6.
void GameManager::ColourRows(GameObject& step, GameObject& holder) {
    GameObject* left = step.Child(1);
    GameObject* right = step.Child(2);
    if (!left || !right) {
        Log::Error("step game: row step \"", step.Name(), "\" lacks its side panels");
        return;
    }
    // Only the first step shows its lights from the start; the others light up when they come.
    for (GameObject* panel : {left, right})
        if (GameObject* light = panel->Child(0)) {
            TintOwn(*light, glm::vec4(1.0f));
            // The step is already under its parent here, so its sibling index is its place on the
            // track.
            if (step.SiblingIndex() != 0) light->SetActive(false);
        }
    int c = RandomRange(0, 3);
    TintOwn(*left, colors[c]);
    TintOwn(*right, colors[c]);
    ColorNum.push_back(c);
    const int n = UnitCount(holder);
    const int g = std::max(1, n / 3);
    for (int u = 0; u < n; ++u) {
        // With ten units the band size is still 3, so unit 9 would ask for a fourth colour. The
        // size test leaves it in the third band; without it the loop below would never end, all
        // three colours being taken.
        if (u > 0 && u % g == 0 && ColorNum.size() < 3) {
            do c = RandomRange(0, 3);
            while (std::find(ColorNum.begin(), ColorNum.end(), c) != ColorNum.end());
            ColorNum.push_back(c);
        }
        GameObject& unit = *holder.Child(static_cast<size_t>(u));
        for (size_t part = 0; part < 2; ++part)
            if (GameObject* o = unit.Child(part)) TintOwn(*o, colors[c]);
    }
    // Leftover entries would count against the next row step and keep its bands from changing
    // colour.
    ColorNum.clear();
}

// One random colour covers the holder and the first two children of each unit; further children
// keep their template's look.
void GameManager::ColourPlain(GameObject& holder) {
    const glm::vec4 color = popColor[RandomRange(0, 12)];
    TintOwn(holder, color);
    for (int u = 0; u < UnitCount(holder); ++u) {
        GameObject& unit = *holder.Child(static_cast<size_t>(u));
        for (size_t part = 0; part < 2; ++part)
            if (GameObject* o = unit.Child(part)) TintOwn(*o, color);
    }
}

void GameManager::BuildFinishLine() {
    if (!finishLine) {
        Log::Error("step game: no finish line template; the level cannot be finished");
        return;
    }
    GameObject& line = Spawn(*finishLine, ObstaclePosition + kFinishOffset, finishLine->GetTransform().Rotation());
    finish = Ref<GameObject>(line);
    // The saved model number 1 to 4 selects child 3 to 6 of the line. The clamp keeps an unset or
    // stray value in that range: 0 shows model 1.
    const int model = std::clamp(keys::endmodelCounter.Get(), 1, 4);
    if (GameObject* end = line.Child(static_cast<size_t>(model + 2))) end->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Playing
// ---------------------------------------------------------------------------------------------

void GameManager::moveCamera() {
    // Called once per completed step. In a level of nine steps, calls one to eight glide to the
    // next step and the ninth goes to the finish, without a nextPop. The target is reckoned from
    // where the rig stands now, so a call during a glide would end short.
    GlobalValues.reachingEnd += 1;
    GlobalValues.islast = GlobalValues.reachingEnd == StepCount();
    nextLevelCounter += 1;
    GameObject& rig = *CameraPos.Get();
    const glm::vec3 from = rig.GetTransform().Position();
    if (nextLevelCounter == StepCount()) {
        GlobalValues.counter = 1;
        Tweens::Current().MoveTo(rig, from + kCameraToFinish, TweenOptions{.time = 1.0f, .ease = Ease::Linear});
        return;
    }
    // The glide takes a second, in which the scene may be left, so the callback looks the manager
    // up again.
    Ref<GameManager> self(this);
    Tweens::Current().MoveTo(rig, from + kCameraStep,
                             TweenOptions{.time = 1.0f,
                                          .ease = Ease::Linear,
                                          .onComplete =
                                              [self] {
                                                  if (GameManager* gm = self.Get()) gm->nextPop();
                                              },
                                          .callbackOwner = Ref<Object>(this)});
}

// Runs when the glide ends, not when the step is completed, so whatever depends on the counter
// waits until the rig has arrived.
void GameManager::nextPop() { GlobalValues.counter += 1; }

void GameManager::nextlevel() {
    if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(kLevelCoins, false);
    Ref<GameManager> self(this);
    CallLater("nextlvls", 2.0f, [self] {
        if (GameManager* gm = self.Get()) gm->nextlvls();
    });
    // Saved for the next level's BuildFinishLine, so it must be stored before the scene reloads.
    // After model 4 it starts again at 1.
    int model = keys::endmodelCounter.Get() + 1;
    if (model > 4) model = 1;
    keys::endmodelCounter.Set(model);
}

// The new level number is saved before loading, because the fresh scene's OnStarted reads it for
// the labels.
void GameManager::nextlvls() {
    keys::StepPuzzlelevel.Set(keys::StepPuzzlelevel.Get() + 1);
    Engine::Current().GetScenes().Load("PopitStep");
}

void GameManager::OnUpdate() {
    // Three of twelve steps done fill a quarter of the bar. The lower bound of 1 avoids a division
    // by zero when there are no steps.
    if (UiImage* fill = levelProgress.Get())
        fill->fillAmount = std::clamp(static_cast<float>(GlobalValues.reachingEnd) / static_cast<float>(std::max(1, StepCount())), 0.0f, 1.0f);
    HandleBackKey(RateUsPanel.Get(), [this](GameObject&) { closeRateUsPanel(); }, [this] { Back(); });
}

// Leaves for the gallery without touching the saved level number, so the same level comes up next
// time. The round needs no reset, since it goes with this manager.
void GameManager::Back() {
    Click();
    GlobalValues.lastpopCounter = 0;
    GlobalValues.reachingEnd = 0;
    GlobalValues.Childcounter = 0;
    GlobalValues.counter = 1;
    GlobalValues.isStart = false;
    GlobalValues.islast = false;
    Engine::Current().GetScenes().Load(kGalleryScene);
}

// ---------------------------------------------------------------------------------------------
// Title and rating
// ---------------------------------------------------------------------------------------------

void GameManager::TitleAnimation() {
    // The title grows for half a second, rests for two, shrinks to a quarter in 0.2 and is then
    // switched off. Only at that point, 2.7 seconds in, does the hidden progress bar appear and
    // grow.
    GameObject* title = TitleImage.Get();
    GameObject* bar = progressbar.Get();
    if (bar) bar->SetActive(false);
    if (!title) return;
    title->GetTransform().SetLocalScale(0.0f);
    title->SetActive(true);
    Tweens& tweens = Tweens::Current();
    // The callback fires long after this method has returned, so it holds references it can check
    // instead of plain pointers.
    Ref<GameObject> titleRef(*title), barRef(bar ? Ref<GameObject>(*bar) : Ref<GameObject>{});
    tweens.ScaleTo(*title, 1.0f, TweenOptions{.time = 0.5f, .ease = Ease::Spring});
    tweens.ScaleTo(*title, 0.25f,
                   TweenOptions{.time = 0.2f,
                                .delay = 2.5f,  // 2 s after the 0.5 s grow
                                .ease = Ease::Linear,
                                .onComplete =
                                    [titleRef, barRef] {
                                        if (GameObject* t = titleRef.Get()) t->SetActive(false);
                                        GameObject* b = barRef.Get();
                                        if (!b) return;
                                        b->GetTransform().SetLocalScale(0.0f);
                                        b->SetActive(true);
                                        Tweens::Current().ScaleTo(*b, 1.0f, TweenOptions{.time = 1.0f, .ease = Ease::Spring});
                                    },
                                .callbackOwner = Ref<Object>(this)});
}

// The shared count moves on once per level started; whichever scene takes it from 9 to 10 asks.
void GameManager::RatingCheck() {
    // Once yesRating has set this flag the count stops as well, not just the question.
    if (keys::remindLater.Get() != 0) return;
    const int before = GlobalValues.modelCompleted++;
    if (before != 9) return;
    GameObject* panel = RateUsPanel.Get();
    if (!panel) return;
    OpenPanel(*panel);
    if (GameObject* stars = starPanel.Get()) PopInStars(*stars);
}

// The flag is set at once, whatever the rating sequence comes to. Closing the panel by other means
// leaves it unset, but the count has then already passed the value that asks.
void GameManager::yesRating() {
    Click();
    StartSequence("nativeRating", nativeRating());
    closeRateUsPanel();
    keys::remindLater.Set(1);
}

void GameManager::closeRateUsPanel() {
    GameObject* panel = RateUsPanel.Get();
    if (!panel) return;
    panel->SetActive(false);
    if (GameObject* stars = starPanel.Get()) HideStars(*stars);
}

}  // namespace tp
