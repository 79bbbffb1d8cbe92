/*
 * Waits until the thrown die is asleep with a face marker in the trigger, then turns that marker's
 * number into the pops the turn owes. The die's isRolling flag is shared with Dice: clearing it
 * marks the throw as read, and while it stays set Dice::OnUpdate throws a sleeping die again. A
 * return before that point therefore leaves the throw open.
 */
#include "game/minigames/board/DiceSide.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GlobalValues.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/TurnManager.h"

namespace tp {

std::optional<int> DiceSide::FaceOf(std::string_view name) {
    const size_t first = name.find(' ');
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view rest = name.substr(first);
    const size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    rest = rest.substr(start);
    const std::string_view word = rest.substr(0, rest.find(' '));
    int n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    // The number must fill the whole word: "Side 4" gives 4, while "Side 4a" gives none.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // A die has faces 1 to 6; any other number would read as a value no turn can owe.
    if (n < 1 || n > 6) return std::nullopt;
    return n;
}

void DiceSide::OnTriggerStay(Collider& other) {
    Dice* dice = Dice::instance.Get();
    // The flag is cleared by the first reading, so later reports of the same throw end here.
    if (!dice || !dice->isRolling) return;
    const RigidBody* body = dice->rb.Get();
    if (!body || !body->IsSleeping()) return;
    // Only the die's face markers take part; the die's own body never reaches the volume.
    if (other.AttachedBody() != body || &other.Owner() == &dice->Owner()) return;
    const std::optional<int> face = FaceOf(other.Owner().Name());
    if (!face) {
        if (Log::FirstTime("dice-marker:" + other.Owner().Name()))
            Log::Error("die: the face marker \"", other.Owner().Name(),
                       "\" names no face 1 to 6 as its second word; the die is thrown again");
        return;
    }
    TurnManager* turns = Turns.Get();
    assert(turns && "the floor trigger's Turns was not set by the scene");
    // Opposite faces add up to 7: marker 2 on the floor means 5 on top, so five pops.
    turns->leftPops = 7 - *face;
    dice->isRolling = false;
    if (GameObject* effect = dice->particles.Get()) {
        // Switched off first, so that an effect still active from the last throw starts afresh.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    // Comes last, so the computer starts with leftPops set and the die no longer rolling.
    if (turns->playerTurn == Player::Player2 && GlobalValues.gameType == GameType::LudoBot) turns->PopComputer();
}

}  // namespace tp
