#pragma once
// The Ludo scene: two sides of one pop-it board race each other. The side on turn rolls the die
// and pops as many of its own bubbles as the die shows; then the turn passes. The first side with
// every bubble popped wins. Against the computer (LudoBot, the scene's start) the computer opens
// the match and pops its bubbles in board order; two people on one phone (LudoLocal) each roll
// with their own control, live on their own turn only. A human win against the computer pays 50.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"
#include "engine/tween/TweenId.h"
#include "game/core/GameTypes.h"
#include "game/minigames/board/BoardColors.h"

namespace tp {

class Board;
class Material;
class UiButton;
class UiImage;
class UiText;

class TurnManager : public Cloneable<TurnManager> {
public:
    // Match
    void Initialize();
    void Mode_Selection(int M_index);          // 4 vs the computer, 5 two players: a fresh match
    void ChangeBoardColor(int colorIndex);
    void ShowSideColors(const BoardColors& palette);  // the panels take the board's side colours

    // Turns
    void RollDice();
    void PopIt(glm::vec3 position);            // one pop booked for the side on turn
    void ChangeTurn();
    void PopComputer();                        // the die was read on the computer's turn
    void Winner(int index);

    // Panels and buttons
    void openPanel(GameObject& panel);
    GameObject* GetParticle();
    void Restart();
    void Back();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    std::string_view TypeName() const override { return "TurnManager"; }

    static inline Ref<TurnManager> instance;

    // Scene references
    Ref<UiText> WinnerText;
    Ref<GameObject> winnerPanel;               // child 0 is the card that grows in
    Ref<GameObject> popParticles;              // its children are the pop-effect pool
    std::array<Ref<UiButton>, 2> playerButtons;  // child 2 of each anchors the turn frame
    Ref<GameObject> winParticles;
    Ref<GameObject> Player1;
    Ref<GameObject> Player2;
    Ref<UiButton> P1diceButton;                // player one's roll control
    Ref<UiButton> P2diceButton;                // player two's, shown with two players only
    std::array<Ref<UiImage>, 2> avatars;
    Sprite cpuAvatar;
    Sprite friendAvatar;                       // player two's picture with two players
    std::array<Ref<UiText>, 2> playerNames;
    Ref<UiImage> WinnerAvatar;
    std::array<Ref<UiText>, 2> counterTexts;
    Ref<GameObject> TurnFrame;
    Ref<UiText> turnHint;                      // on the frame: roll, or how many pops are owed
    std::array<Ref<UiButton>, 2> modeButtons;  // "vs CPU" and "2 Players"; the one playing stands out
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<BoardColors> boardColors;
    std::shared_ptr<const GameObject> LudoBoard;

    // Match state
    Ref<GameObject> board;
    Ref<Board> boardInfo;
    int totalPops = 0;
    std::array<int, 2> totalSpheres{0, 0};
    int leftPops = 0;
    Player playerTurn = Player::Player2;
    bool isGameEnded = false;
    Ref<GameObject> shopPanel;

private:
    Sequence ComputerPops(int max);
    void StartPulse(UiButton& button, TweenId& pulse);
    void PauseRollControl(UiButton* button, TweenId pulse);
    void MoveTurnFrame(Player to);
    void ShowCounter(int side);
    void ShowHint();
    void ShowMode();
    void SetAside();                           // the earlier match goes before a fresh one

    TweenId p1Pulse;
    TweenId p2Pulse;
    int shownHint = -1;                        // what the hint shows now, to write it only on change
};

}  // namespace tp
