// The Ludo scene's controller.
//
// [SECTION] Scene start and the match
// [SECTION] Turns: rolling, popping, passing, the computer's move, the winner
// [SECTION] Panels, buttons and the back key

#include "game/minigames/board/TurnManager.h"

#include <cassert>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/BackKey.h"
#include "game/core/Buttons.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/SceneTable.h"
#include "game/core/UiKit.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"
#include "game/minigames/board/Board.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/PopIt.h"

namespace tp {
namespace {

constexpr int kHumanWinCoins = 50;
// Offset of the turn frame from its anchor; player two's mirrors it.
constexpr glm::vec3 kFrameAtPlayerOne{70, 0, 0};
constexpr glm::vec3 kFrameAtPlayerTwo{-70, 0, 0};

constexpr glm::vec4 kResting{0.62f, 0.62f, 0.66f, 1.0f};  // the mode not being played

bool AgainstComputer() { return GlobalValues.gameType == GameType::LudoBot; }

void SetInteractable(const Ref<UiButton>& button, bool on) {
    if (UiButton* b = button.Get()) b->interactable = on;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Scene start and the match
// ---------------------------------------------------------------------------------------------

void TurnManager::OnCreated() {
    instance = Ref<TurnManager>(this);
    isGameEnded = false;
    if (Input* input = Input::Current()) input->SetMultiTouch(false);
    shopPanel = Ref<GameObject>(Coin::ShopPanel());
    ReportUsage(":MiniGames:ChallengeGame");
    if (Coin* coin = Coin::Instance.Get()) coin->ShowCoins();
}

// The mode is set before Initialize(), which picks names, avatars and roll controls by it.
void TurnManager::OnStarted() {
    GlobalValues.gameType = GameType::LudoBot;
    Initialize();
}

void TurnManager::OnDestroyed() {
    // The reference is cleared only while it still points here, so a manager that registered later
    // is not wiped out.
    if (instance.Get() == this) instance = Ref<TurnManager>();
}

// Builds a match on a fresh copy of the board template. It does not remove an earlier board, so a
// caller that starts another match in the same scene must run SetAside() first.
void TurnManager::Initialize() {
    if (!LudoBoard) {
        if (Log::FirstTime("ludo-no-board")) Log::Error("Ludo: the board template is missing; no match can start");
        return;
    }
    if (GameObject* p = Player1.Get()) p->SetActive(true);
    if (GameObject* p = Player2.Get()) p->SetActive(true);

    GameObject& made = Spawn(*LudoBoard);
    board = Ref<GameObject>(made);
    Board* info = made.GetComponent<Board>();
    assert(info && "the board template carries a Board on its root");
    boardInfo = Ref<Board>(info);
    // Player one's side gives the total for both sides, so a board must carry the same number of
    // bubbles on each. The totals have to be in place before the counters are written: 24 bubbles
    // show as "24 / 24".
    totalPops = static_cast<int>(info->playerOneSide.size());
    totalSpheres = {totalPops, totalPops};
    ShowCounter(0);
    ShowCounter(1);

    UiText* name1 = playerNames[0].Get();
    UiText* name2 = playerNames[1].Get();
    assert(name1 && name2 && "the scene must give both name labels");
    UiImage* avatar2 = avatars[1].Get();
    if (AgainstComputer()) {
        name1->text = "Guest";
        name2->text = "CPU";
        if (avatar2) avatar2->sprite = cpuAvatar;
    } else {
        name1->text = "Player 1";
        name2->text = "Player 2";
        if (avatar2) avatar2->sprite = friendAvatar;
    }
    // Player two opens every match; two people see it on player two's panel as well.
    MoveTurnFrame(Player::Player2);
    playerTurn = Player::Player2;
    SetInteractable(playerButtons[0], false);
    SetInteractable(playerButtons[1], true);
    SetInteractable(P1diceButton, false);
    // Against the computer this control is hidden and dead, and RollDice() is called by a timer
    // instead.
    if (UiButton* p2 = P2diceButton.Get()) {
        p2->Owner().SetActive(!AgainstComputer());
        p2->interactable = !AgainstComputer();
        if (!AgainstComputer()) StartPulse(*p2, p2Pulse);
    }
    // No hint state is -1, so the next ShowHint() is sure to write its text.
    shownHint = -1;
    ShowMode();
    // The opening roll waits a second under a name, which lets SetAside() cancel it when the mode
    // changes in the meantime.
    if (AgainstComputer()) CallLater("RollDice", 1.0f, [this] { RollDice(); });
}

// Clears whatever the earlier match could still do or show. The pending roll, the computer's
// popping and the die are halted before the board is destroyed, so none of them acts on the next
// match.
void TurnManager::SetAside() {
    CancelCall("RollDice");
    StopSequence("PopComputer");
    if (Dice* dice = Dice::instance.Get()) dice->Hold();
    // Neither roll control may go on beckoning into the fresh match.
    Tweens& tweens = Tweens::Current();
    for (const auto& [button, pulse] : {std::pair{P1diceButton, p1Pulse}, std::pair{P2diceButton, p2Pulse}}) {
        tweens.Stop(pulse);
        // A stopped pulse leaves the button at whatever size it had reached, so the scale is put
        // back to rest.
        if (UiButton* b = button.Get()) b->Owner().GetTransform().SetLocalScale(1.0f);
    }
    if (GameObject* old = board.Get()) Destroy(*old);
    board = Ref<GameObject>();
    boardInfo = Ref<Board>();
    // Pops still owed would otherwise carry over into the new match, and a set end flag would make
    // RollDice() return at once.
    leftPops = 0;
    isGameEnded = false;
    if (GameObject* panel = winnerPanel.Get()) panel->SetActive(false);
    if (GameObject* effect = winParticles.Get()) effect->SetActive(false);
    // Hiding the children hands every pop effect back to GetParticle() as free.
    if (GameObject* pool = popParticles.Get())
        for (size_t i = 0; i < pool->ChildCount(); ++i) pool->Child(i)->SetActive(false);
}

void TurnManager::Mode_Selection(int M_index) {
    // The index is the numeric GameType value. It is checked before anything is torn down, so a
    // wrong one leaves the running match as it is.
    if (M_index != static_cast<int>(GameType::LudoBot) && M_index != static_cast<int>(GameType::LudoLocal)) {
        Log::Error("Ludo: mode ", M_index, " is neither vs CPU (4) nor two players (5); ignored");
        return;
    }
    Click();
    // The order matters: the old match goes first, then the mode changes, then Initialize() reads
    // the new mode and replaces the board reference.
    SetAside();
    GlobalValues.gameType = static_cast<GameType>(M_index);
    Initialize();
}

void TurnManager::ChangeBoardColor(int colorIndex) {
    if (colorIndex < 0 || static_cast<size_t>(colorIndex) >= boardColors.size()) {
        Log::Error("Ludo: there is no board palette ", colorIndex);
        return;
    }
    Click();
    const BoardColors& palette = boardColors[static_cast<size_t>(colorIndex)];
    // Colours pair with materials by index up to the shorter list; materials beyond the palette
    // keep their colour, and empty slots are skipped.
    for (size_t i = 0; i < materials.size() && i < palette.colors.size(); ++i)
        if (materials[i]) materials[i]->SetColor("_Color", palette.colors[i]);
    ShowSideColors(palette);
}

// Each panel wears its side's colour (materials 1 and 2) on its avatar's ring and its counter.
void TurnManager::ShowSideColors(const BoardColors& palette) {
    // Side 0 takes colour 1 and side 1 takes colour 2. The bound on side + 1 means a palette of
    // two colours repaints only the first panel.
    for (size_t side = 0; side < 2 && side + 1 < palette.colors.size(); ++side) {
        const glm::vec4 color = palette.colors[side + 1];
        if (UiButton* button = playerButtons[side].Get())
            if (GameObject* ring = button->Owner().Child(0))
                if (UiImage* image = ring->GetComponent<UiImage>()) image->color = color;
        if (UiText* counter = counterTexts[side].Get()) counter->color = color;
    }
}

// Shows the bubbles left, not the ones popped: after 4 pops on a side of 24 it reads "20 / 24".
void TurnManager::ShowCounter(int side) {
    if (UiText* counter = counterTexts[static_cast<size_t>(side)].Get())
        counter->text = std::to_string(totalSpheres[static_cast<size_t>(side)]) + " / " + std::to_string(totalPops);
}

void TurnManager::ShowMode() {
    for (size_t i = 0; i < modeButtons.size(); ++i)
        if (UiButton* b = modeButtons[i].Get()) {
            // Button 0 stands for the computer mode and button 1 for two players. With two people
            // playing, i = 1 compares false with false, so the second button is the one lit.
            const bool playing = (i == 0) == AgainstComputer();
            b->Owner().GetTransform().SetLocalScale(playing ? 1.0f : 0.86f);
            if (UiImage* face = b->Owner().GetComponent<UiImage>()) face->color = playing ? ui::kWhite : kResting;
        }
}

// The frame's hint says what the side on turn does next: roll, or pop so many more.
void TurnManager::ShowHint() {
    // Folds the match into one number and rewrites the label only when that number changes. The
    // end of the match outranks a rolling die, which outranks owed pops; the numbers from 7 up
    // stay clear of the pop counts.
    UiText* hint = turnHint.Get();
    if (!hint) return;
    const Dice* dice = Dice::instance.Get();
    const bool rolling = dice && dice->isRolling;
    const bool computer = AgainstComputer() && playerTurn == Player::Player2;
    // 0..6 pops owed, 7 rolling, 8 the computer's turn, 9 the match is over
    const int state = isGameEnded ? 9 : rolling ? 7 : leftPops > 0 ? leftPops : computer ? 8 : 0;
    // With 3 pops owed the state is 3, giving "Pop 3 bubbles!" for a person and "CPU pops 3" for
    // the computer.
    if (state == shownHint) return;
    shownHint = state;
    if (state == 9) hint->text = "";
    else if (state == 7) hint->text = "Rolling...";
    else if (state == 8) hint->text = "CPU's turn";
    else if (state == 0) hint->text = "Roll the die!";
    else if (computer) hint->text = "CPU pops " + std::to_string(state);
    else hint->text = state == 1 ? "Pop 1 bubble!" : "Pop " + std::to_string(state) + " bubbles!";
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Turns
// ---------------------------------------------------------------------------------------------

void TurnManager::RollDice() {
    // A roll that was already scheduled may arrive after the match is won; it must not start the
    // die.
    if (isGameEnded) return;
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->DiceRollSound();
        music->Vibration();
    }
    if (Dice* dice = Dice::instance.Get()) dice->RollTheDice();
    // Both controls go dead whoever rolled, so the die cannot be thrown twice in a turn.
    // ChangeTurn() wakes the one that is needed next.
    PauseRollControl(P1diceButton.Get(), p1Pulse);
    PauseRollControl(P2diceButton.Get(), p2Pulse);
}

void TurnManager::PauseRollControl(UiButton* button, TweenId pulse) {
    if (!button) return;
    button->interactable = false;
    // The pulse is only paused here; StartPulse() or SetAside() deals with it later through the
    // same id.
    Tweens::Current().Pause(pulse);
}

// Makes a roll control beckon by swinging between its rest size and 1.1. The new tween's id is
// written back through the reference, so later pauses and stops reach this pulse and not the
// earlier one.
void TurnManager::StartPulse(UiButton& button, TweenId& pulse) {
    Tweens& tweens = Tweens::Current();
    tweens.Resume(pulse);
    // The pause may have caught the button half grown; from rest size the swing has the same range
    // each turn.
    button.Owner().GetTransform().SetLocalScale(1.0f);
    pulse = tweens.ScaleTo(button.Owner(), 1.1f, TweenOptions{.time = 0.5f, .ease = Ease::Spring, .loop = Loop::PingPong});
}

// Hangs the frame under the anchor of the player's button, so it follows that panel's place. The
// offset is then set relative to the anchor, 70 to one side or the other.
void TurnManager::MoveTurnFrame(Player to) {
    GameObject* frame = TurnFrame.Get();
    UiButton* button = playerButtons[static_cast<size_t>(to)].Get();
    assert(frame && button && "the scene must give the turn frame and both player buttons");
    GameObject* anchor = button->Owner().Child(2);
    assert(anchor && "a player button's child 2 anchors the turn frame");
    frame->SetParent(anchor, false);
    const glm::vec3 at = to == Player::Player1 ? kFrameAtPlayerOne : kFrameAtPlayerTwo;
    // An interface frame is placed by its rect, which the layout writes into the transform.
    if (UiRect* rect = frame->GetComponent<UiRect>()) rect->offset = glm::vec2(at);
    else frame->GetTransform().SetLocalPosition(at);
}

// Books one pop for the side on turn: its remaining count and the pops owed both fall by one. With
// 3 owed, the third call brings leftPops to 0 and passes the turn.
void TurnManager::PopIt(glm::vec3 position) {
    // The side is taken once at the top, before ChangeTurn() can switch playerTurn.
    const size_t t = static_cast<size_t>(playerTurn);
    if (MusicManager* music = MusicManager::controller.Get()) music->Popit_LudoSound();
    totalSpheres[t] -= 1;
    ShowCounter(static_cast<int>(t));
    leftPops -= 1;
    if (GameObject* effect = GetParticle()) {
        effect->GetTransform().SetPosition(position + glm::vec3(0.0f, 0.185f, 0.3f));
        effect->SetActive(true);
    }
    // The win is checked before the turn passes. A last bubble that also uses up the roll would
    // otherwise hand over the turn and, against the computer, schedule another roll. A win also
    // counts with pops still owed.
    if (totalSpheres[t] == 0) {
        Winner(static_cast<int>(t));
        return;
    }
    if (leftPops == 0) ChangeTurn();
}

// Swaps which side's bubbles button is live, moves the frame and wakes the next roll control. The
// other control needs no switching off, because RollDice() has already disabled both.
void TurnManager::ChangeTurn() {
    if (playerTurn == Player::Player2) {
        playerTurn = Player::Player1;
        SetInteractable(playerButtons[0], true);
        SetInteractable(playerButtons[1], false);
        if (UiButton* roll = P1diceButton.Get()) {
            roll->interactable = true;
            StartPulse(*roll, p1Pulse);
        }
        MoveTurnFrame(Player::Player1);
    } else {
        playerTurn = Player::Player2;
        SetInteractable(playerButtons[0], false);
        SetInteractable(playerButtons[1], true);
        MoveTurnFrame(Player::Player2);
        // Two people: player two's own roll control comes alive for player two's turn.
        if (UiButton* roll = P2diceButton.Get(); roll && !AgainstComputer()) {
            roll->interactable = true;
            StartPulse(*roll, p2Pulse);
        }
    }
    // The computer has no control to press, so its roll is scheduled here as in Initialize(),
    // under the same name that SetAside() cancels.
    if (AgainstComputer() && playerTurn == Player::Player2) CallLater("RollDice", 1.0f, [this] { RollDice(); });
}

// The owed count is copied when the sequence starts, so the loop's length stays fixed while
// leftPops falls with each booked pop.
void TurnManager::PopComputer() { StartSequence("PopComputer", ComputerPops(leftPops)); }

Sequence TurnManager::ComputerPops(int max) {
    for (int i = 0; i < max; ++i) {
        Board* info = boardInfo.Get();
        // Looked up again on each pass, because the board can be gone or its list used up after a
        // wait.
        if (!info || info->playerTwoSide.empty()) {
            Log::Error("Ludo: the computer has no bubble left to pop");
            co_return;
        }
        const Ref<tp::PopIt> next = info->playerTwoSide.front();
        // The bubble leaves the list before it pops, so the front is always one the computer has
        // not yet taken.
        info->playerTwoSide.erase(info->playerTwoSide.begin());
        if (tp::PopIt* bubble = next.Get()) bubble->Pop();
        // The pause spaces the pops out so they can be followed: a roll of 5 takes about a second.
        co_await Wait(0.2);
    }
}

// Ends the match for side 0 or 1: announces the winner, disables both roll controls, pays a human
// win over the computer and opens the panel.
void TurnManager::Winner(int index) {
    const std::string name = index == 1 ? std::string("CPU ") : playerNames[0].Get()->text;
    if (MusicManager* music = MusicManager::controller.Get()) music->completionSound();
    // The winner's picture is copied from the panel's avatar, so it matches whichever sprite
    // Initialize() chose for the mode.
    if (UiImage* shown = WinnerAvatar.Get())
        if (const UiImage* avatar = avatars[static_cast<size_t>(index)].Get()) shown->sprite = avatar->sprite;
    SetInteractable(P1diceButton, false);
    SetInteractable(P2diceButton, false);
    UiText* line = WinnerText.Get();
    assert(line && "the scene must give the winner text");
    if (AgainstComputer()) {
        line->text = name + " Wins!";
        if (index == 0)
            if (Coin* coin = Coin::Instance.Get()) coin->AddCoins(kHumanWinCoins, false);
    } else {
        line->text = "Player" + std::to_string(index + 1) + " Wins";
    }
    // From here RollDice() refuses to start and the hint goes blank, until SetAside() clears the
    // flag.
    isGameEnded = true;
    if (GameObject* panel = winnerPanel.Get()) openPanel(*panel);
    if (GameObject* effect = winParticles.Get()) {
        // Switching it off first makes an effect that is already active start over.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Panels, buttons and the back key
// ---------------------------------------------------------------------------------------------

void TurnManager::openPanel(GameObject& panel) { OpenPanel(panel); }

// Hands out the first hidden effect of the pool, or null when the pool is missing or empty. The
// effect comes back inactive; the caller places it and then switches it on.
GameObject* TurnManager::GetParticle() {
    GameObject* pool = popParticles.Get();
    if (!pool || pool->ChildCount() == 0) return nullptr;
    for (size_t i = 0; i < pool->ChildCount(); ++i)
        if (!pool->Child(i)->ActiveSelf()) return pool->Child(i);
    // Every effect still shows: the first one starts over.
    GameObject* first = pool->Child(0);
    // Deactivated so that the caller's SetActive(true) is a real change and replays it.
    first->SetActive(false);
    return first;
}

// Reloads the whole scene, unlike Mode_Selection(), which swaps the match in place.
void TurnManager::Restart() {
    Click();
    if (GameObject* old = board.Get()) Destroy(*old);
    Engine::Current().GetScenes().Load("Ludo");
}

void TurnManager::Back() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

void TurnManager::OnUpdate() {
    // Polled each frame, since the die's rolling state lives in Dice and the owed pops change
    // outside this class's own calls.
    ShowHint();
    HandleBackKey(nullptr, [](GameObject&) {}, [this] { Back(); });
}

}  // namespace tp
