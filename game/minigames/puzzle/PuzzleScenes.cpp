#include "game/minigames/puzzle/PuzzleScenes.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/minigames/puzzle/CountPuzzleGame.h"
#include "game/minigames/puzzle/MatchPuzzleGame.h"
#include "game/minigames/puzzle/PopCount.h"
#include "game/minigames/puzzle/PopMatchPuzzle.h"
#include "game/minigames/puzzle/PopWord.h"
#include "game/minigames/puzzle/PuzzleFrame.h"
#include "game/minigames/puzzle/WordPuzzleGame.h"
#include "game/popping/Pop.h"

namespace tp {
namespace {

constexpr float kSlotPitch = 112.0f;  // reference pixels from one letter slot to the next
constexpr float kSlotSize = 104.0f;

// Runs the controller's Back when the on-screen back button is pressed.
template <class Game>
std::function<void()> BackOf(GameObject& camera) {
    return [camera = Ref<GameObject>(camera)] {
        if (GameObject* c = camera.Get())
            if (Game* g = c->GetComponent<Game>()) g->Back();
    };
}

// Puts the puzzle's controller on the camera with what every puzzle takes from its stage.
template <class Game>
Game& AddPuzzleGame(const PuzzleStage& stage) {
    stage.frame.onBack = BackOf<Game>(stage.camera);
    Game& game = stage.camera.AddComponent<Game>();
    game.frame = Ref<MiniGameFrame>(stage.frame);
    game.PSa = Ref<ParticleSystem>(stage.PSa);
    game.PSb = Ref<ParticleSystem>(stage.PSb);
    game.material = MakeBubbleMaterial();
    return game;
}

// The word and count bubbles also carry labels and hint markers.
template <class Game>
Game& AddLabelledPuzzleGame(const PuzzleStage& stage) {
    Game& game = AddPuzzleGame<Game>(stage);
    game.fontMaterial = MakeFontMaterial();
    game.TextMP = MakeLabelTemplate();
    game.hintObj = MakeHintTemplate();
    return game;
}

// Slot i spells letter i: a cream tile, the gold highlight of the wanted letter, the green done
// marker and the letter. The controller shows as many slots as the word has letters.
GameObject& LetterRow(GameObject& canvas) {
    GameObject& row = ui::Node(canvas, "WordRow", {0.5f, 0.0f}, {0, 190}, {kSlotPitch * WordList::kSlots, 140});
    for (size_t i = 0; i < WordList::kSlots; ++i) {
        // Placed by its left edge, each slot sits in the middle of its pitch.
        GameObject& slot = ui::Node(row, std::to_string(i), {0.0f, 0.5f},
                                    {kSlotPitch * static_cast<float>(i) + (kSlotPitch - kSlotSize) / 2, 0},
                                    {kSlotSize, kSlotSize});
        ui::Image(ui::Stretched(slot, "Tile"), ui::KitSprite("Slot")).hitTarget = false;
        GameObject& highlight = ui::Node(slot, "Highlight", {0.5f, 0.5f}, {0, 0}, {112, 112});
        ui::Image(highlight, ui::KitSprite("SlotHighlight")).hitTarget = false;
        highlight.GetTransform().SetLocalScale(0.7f);
        highlight.SetActive(false);
        GameObject& done = ui::Node(slot, "Done", {0.5f, 0.5f}, {0, 0}, {104, 104});
        ui::Image(done, ui::PictureSprite("Puzzle/SlotDone")).hitTarget = false;
        done.GetTransform().SetLocalScale(0.5f);
        done.SetActive(false);
        UiText& text = ui::Text(ui::Node(slot, "Letter", {0.5f, 0.5f}, {0, 4}, {100, 100}), "", 72, ui::kRed, 0.0f);
        text.wrap = false;
        slot.SetActive(false);
    }
    return row;
}

}  // namespace

void BuildWordPuzzleScene() {
    PuzzleStageLook look;
    look.frame.title = "Spell the Word";
    look.frame.titleHold = 1.0f;
    look.wall = {0.07f, 0.3f, 0.17f, 1.0f};
    look.glow = {0.16f, 0.45f, 0.26f, 1.0f};
    PuzzleStage stage = BuildPuzzleStage(look);
    WordPuzzleGame& game = AddLabelledPuzzleGame<WordPuzzleGame>(stage);
    game.wordParent = Ref<GameObject>(LetterRow(stage.canvas));
    game.textAsset = WordList::Read();
}

void BuildCountPuzzleScene() {
    PuzzleStageLook look;
    look.frame.title = "Count in Order";
    look.frame.titleHold = 2.0f;
    look.wall = {0.06f, 0.12f, 0.33f, 1.0f};
    look.glow = {0.14f, 0.25f, 0.52f, 1.0f};
    PuzzleStage stage = BuildPuzzleStage(look);
    AddLabelledPuzzleGame<CountPuzzleGame>(stage);
}

void BuildMatchPuzzleScene() {
    PuzzleStageLook look;
    look.frame.title = "Match the Pairs";
    look.frame.titleHold = 2.0f;
    look.wall = {0.36f, 0.06f, 0.16f, 1.0f};
    look.glow = {0.55f, 0.12f, 0.24f, 1.0f};
    PuzzleStage stage = BuildPuzzleStage(look);
    AddPuzzleGame<MatchPuzzleGame>(stage);
}

void RegisterPuzzleScenes(Scenes& scenes) {
    scenes.Register("WordPuzzle", kWordPuzzleIndex, BuildWordPuzzleScene);
    scenes.Register("CountPuzzle", kCountPuzzleIndex, BuildCountPuzzleScene);
    scenes.Register("MatchPuzzle", kMatchIndex, BuildMatchPuzzleScene);
    Pop::RegisterHandOver(GameType::Word, [](GameObject& bubble) { bubble.AddComponent<PopWord>(); });
    Pop::RegisterHandOver(GameType::Count, [](GameObject& bubble) { bubble.AddComponent<PopCount>(); });
    Pop::RegisterHandOver(GameType::Match, [](GameObject& bubble) { bubble.AddComponent<PopMatchPuzzle>(); });
}

}  // namespace tp
