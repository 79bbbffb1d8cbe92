#pragma once
// What the word, count and match bubbles share: finding their puzzle, the label a word or count
// bubble wears on its dome, and the pop of a right tap. What makes a tap right differs from
// puzzle to puzzle, so each bubble keeps its own check.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/MusicManager.h"
#include "game/minigames/puzzle/PuzzleFrame.h"

namespace tp {

// The puzzle's controller sits on the main camera; null outside its scene.
template <class Game>
Game* PuzzleOnCamera() {
    Camera* camera = Camera::Main();
    return camera ? camera->Owner().GetComponent<Game>() : nullptr;
}

// A label from the puzzle's template on the bubble's dome: `text` in the row's pale face and deep
// outline.
template <class Game>
GameObject& HangLabel(GameObject& bubble, const Game& game, const std::string& text) {
    GameObject& label = Spawn(*game.TextMP, &bubble);
    const size_t row = static_cast<size_t>(RowOf(bubble));
    const auto& fonts = game.fontMaterials;
    DressLabel(label, bubble, text, fonts.empty() ? nullptr : fonts[std::min(row, fonts.size() - 1)],
               RowColor(game.materials, row));
    return label;
}

// A right tap: the bubble is down for good, the pop is felt and heard, and the squash hands each
// step to the bubble's PopAnimation. `onDone` may be empty.
template <class Bubble>
void PopDown(Bubble& bubble, std::function<void()> onDone = {}) {
    bubble.isPoped = true;
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->Vibration();
        music->popSound();
    }
    Ref<Bubble> self(&bubble);
    Squash(
        bubble,
        [self](float amount) {
            if (Bubble* p = self.Get()) p->PopAnimation(amount);
        },
        std::move(onDone));
}

// A word or count bubble's right tap: its label goes and the puzzle steps on to what it wants next.
template <class Bubble, class Game>
void PopLabelled(Bubble& bubble, Game& game) {
    if (GameObject* label = bubble.text.Get()) label->SetActive(false);
    game.SetCurrentCount(game.CurrentCount() + 1);
    PopDown(bubble);
}

}  // namespace tp
