// Pop-it Ludo: the match against the computer and between two players, the gates on every pop,
// the die read through its floor trigger, the winner's line and coins, modes, palettes, keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/SceneTable.h"
#include "game/economy/Coin.h"
#include "game/menus/ListManager.h"
#include "game/minigames/board/Board.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/DiceSide.h"
#include "game/minigames/board/LudoLayout.h"
#include "game/minigames/board/PopIt.h"
#include "game/minigames/board/TurnManager.h"
#include "tests/support/GameHarness.h"

namespace tp {
namespace {

// Plays Ludo matches in the real scene: taps and slides work the controls, frames move time on,
// and the results are read from TurnManager, Dice and the texts on screen. A turn runs in a fixed
// order: a roll sets isRolling, the resting die is read into leftPops, and pops count that down
// until the turn passes or the last bubble wins. The scene opens with the computer on turn, so
// tests against it call ComputerTurn before HumanRoll and Slide. Tests that want no computer
// switch to LudoLocal first.
constexpr int kPerSide = ludo::kColumns * ludo::kRows;

// Opens a fresh Ludo scene for each test and holds the helpers that play a turn. Most of them
// expect a certain moment of the turn: Land needs a die in the air, and Slide pops bubbles only
// after the die was read.
class Ludo : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the accessors below can
    // dereference both instances without a check.
    void SetUp() override {
        game.LoadScene("Ludo");
        game.Frame();
        ASSERT_NE(TurnManager::instance.Get(), nullptr) << game.Log().Text();
        ASSERT_NE(Dice::instance.Get(), nullptr) << game.Log().Text();
    }

    // The instances are looked up anew on each call because several tests load the scene again
    // midway, which replaces the turn manager and the die.
    TurnManager& Turns() { return *TurnManager::instance.Get(); }
    Dice& Die() { return *Dice::instance.Get(); }
    RigidBody& Body() { return *Die().rb.Get(); }

    // The bubbles of one side in board order, whether popped or not.
    std::vector<GameObject*> Side(Player p) {
        GameObject* half = Turns().board.Get()->FindChild(p == Player::Player1 ? "Player1" : "Player2");
        std::vector<GameObject*> out;
        // A popped bubble stays a child of its half, so an index names the same bubble before and
        // after a turn, and a list taken early can be kept.
        for (size_t i = 0; i < half->ChildCount(); ++i) out.push_back(half->Child(i));
        return out;
    }
    // A pop removes the collider at once but the PopIt only when the press has played. Asking for
    // both makes a bubble count as popped from the first moment.
    static bool Raised(const GameObject& bubble) {
        const BoxCollider* box = bubble.GetComponent<BoxCollider>();
        return box && box->Enabled() && bubble.GetComponent<PopIt>();
    }
    int RaisedCount(Player p) {
        int n = 0;
        for (GameObject* b : Side(p)) n += Raised(*b) ? 1 : 0;
        return n;
    }
    // Side 0 is player one and side 1 player two. The text gives the bubbles left and the total,
    // so four pops turn "18 / 18" into "14 / 18".
    std::string Counter(int side) { return Turns().counterTexts[static_cast<size_t>(side)].Get()->text; }
    std::string Text(const char* path) { return game.Find(path)->GetComponent<UiText>()->text; }

    // The die in the air comes down on the face that makes `value`: face 7 - value on the floor,
    // resting in the tray's middle; physics puts it to sleep and the floor trigger reads it.
    void Land(int value, glm::vec3 at = {0.4f, 0.0f, -0.3f}) {
        PutDown(value, at);
        // Stops on the very frame the die is read, so callers can time what follows from the
        // reading. The limit of 180 frames is three seconds.
        for (int f = 0; f < 180 && Die().isRolling; ++f) game.Frame();
        ASSERT_FALSE(Die().isRolling) << "the die resting on a face was read";
    }
    void PutDown(int value, glm::vec3 at = {0.4f, 0.0f, -0.3f}) {
        // To score 4 the marker "Side 3" must face the floor, as 7 - 4 = 3.
        const GameObject* marker = Die().Owner().FindChild("Side " + std::to_string(7 - value));
        ASSERT_NE(marker, nullptr);
        PutDownOn(*marker, at);
    }
    // Takes the marker itself and not a number, so that a test can use one whose name no longer
    // gives a face.
    void PutDownOn(const GameObject& marker, glm::vec3 at = {0.4f, 0.0f, -0.3f}) {
        ASSERT_TRUE(Die().isRolling);
        game.Run(0.1f);  // the throw has left the floor
        // The marker's offset from the die's centre points out through its face. It is normalized
        // because glm::rotation expects unit vectors; the result turns that face straight down.
        const glm::vec3 face = glm::normalize(marker.GetTransform().LocalPosition());
        Die().GetTransform().SetRotation(glm::rotation(face, glm::vec3(0, -1, 0)));
        // The centre sits half a die above the floor, so the face touches it exactly. Only x and z
        // of the given place are used.
        Die().GetTransform().SetPosition({at.x, ludo::kFloorY + ludo::kDieSize / 2, at.z});
        // What is left of the throw's motion would tip the die off the chosen face, so both
        // velocities are cleared.
        Body().SetVelocity(glm::vec3(0.0f));
        Body().SetAngularVelocity(glm::vec3(0.0f));
    }
    // The computer's opening roll (after 1 s), landed on `value`, and its pops played out.
    void ComputerTurn(int value) {
        // Waits up to two seconds for the roll that is due after one, and not at all when the die
        // is already in the air.
        for (int f = 0; f < 120 && !Die().isRolling; ++f) game.Frame();
        Land(value);
        // The first pop comes with the reading and the others 0.2 s apart. For a 4 they fall at 0,
        // 0.2, 0.4 and 0.6 s, and the wait of 0.9 s leaves time for the turn to pass.
        game.Run(0.2f * static_cast<float>(value) + 0.1f);
    }
    // Player one rolls with the roll control and the die lands on `value`.
    void HumanRoll(int value) {
        // Fails here when the turn has not yet come to player one, and not later in a die that
        // never lands.
        ASSERT_TRUE(Turns().P1diceButton.Get()->interactable);
        ASSERT_TRUE(game.TapObject(*game.Find("Canvas/P1DiceBtn")));
        Land(value);
    }
    // Slides a finger across the raised bubbles of a side, nearest the tray first.
    void Slide(Player p, int count = kPerSide) {
        // The targets are gathered before the finger moves, since the slide itself changes which
        // bubbles are raised. By default it crosses the whole side, leaving it to the game to stop
        // at the number owed.
        std::vector<GameObject*> targets;
        for (GameObject* b : Side(p))
            if (Raised(*b) && static_cast<int>(targets.size()) < count) targets.push_back(b);
        ASSERT_TRUE(game.SlideAcross(targets));
        game.Frame();
    }

    GameHarness game;
};

// ---------------------------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, OpensAgainstTheComputerWhichRollsAfterOneSecond) {
    EXPECT_EQ(GlobalValues.gameType, GameType::LudoBot);
    EXPECT_EQ(Turns().playerTurn, Player::Player2);
    EXPECT_EQ(Turns().totalPops, kPerSide);
    EXPECT_EQ(Counter(0), "18 / 18");
    EXPECT_EQ(Counter(1), "18 / 18");
    EXPECT_EQ(Text("Canvas/Player1/Name"), "Guest");
    EXPECT_EQ(Text("Canvas/Player2/Name"), "CPU");
    EXPECT_EQ(Turns().TurnFrame.Get()->Parent(), game.Find("Canvas/Player2/FrameAnchor"));
    EXPECT_EQ(Turns().TurnFrame.Get()->GetComponent<UiRect>()->offset, glm::vec2(-70, 0));
    EXPECT_FALSE(Turns().P1diceButton.Get()->interactable);
    EXPECT_FALSE(game.Find("Canvas/P2DiceBtn")->ActiveSelf()) << "the computer needs no roll control";
    // The two runs bracket the one-second delay: with the set-up frame about 0.92 s have passed
    // here, and about 1.07 s after the second run.
    game.Run(0.9f);
    EXPECT_FALSE(Die().isRolling);
    EXPECT_EQ(game.PlayedCount("Sounds/DiceAudioClip"), 0);
    game.Run(0.15f);
    EXPECT_TRUE(Die().isRolling) << "the computer opens the match";
    EXPECT_EQ(game.PlayedCount("Sounds/DiceAudioClip"), 1);
}

// Follows one computer turn from the roll to the hand-over, reading the board at three moments
// after the die is read: at once, at 0.21 s and at 0.66 s. By then one, two and four bubbles must
// be down.
TEST_F(Ludo, TheComputerPopsItsOwnBubblesInBoardOrderOneEveryFifthOfASecondThenPassesTheTurn) {
    for (int f = 0; f < 120 && !Die().isRolling; ++f) game.Frame();
    Land(4);
    EXPECT_EQ(Turns().leftPops, 3) << "the first pop goes at once";
    const std::vector<GameObject*> two = Side(Player::Player2);
    EXPECT_FALSE(Raised(*two[0]));
    EXPECT_TRUE(Raised(*two[1]));
    game.Run(0.21f);
    EXPECT_FALSE(Raised(*two[1]));
    EXPECT_TRUE(Raised(*two[2]));
    // The third pop falls at 0.4 s and the fourth at 0.6 s, so 0.66 s is just past the last one,
    // and the turn must have passed already.
    game.Run(0.45f);
    EXPECT_EQ(RaisedCount(Player::Player2), kPerSide - 4);
    EXPECT_TRUE(Raised(*two[4])) << "it pops what the die owes and no more";
    EXPECT_EQ(RaisedCount(Player::Player1), kPerSide);
    EXPECT_EQ(Counter(1), "14 / 18");
    EXPECT_EQ(Turns().playerTurn, Player::Player1);
    EXPECT_TRUE(Turns().P1diceButton.Get()->interactable);
    EXPECT_EQ(Turns().TurnFrame.Get()->Parent(), game.Find("Canvas/Player1/FrameAnchor"));
    EXPECT_EQ(Turns().TurnFrame.Get()->GetComponent<UiRect>()->offset, glm::vec2(70, 0));
    EXPECT_EQ(Text("Canvas/Player1/FrameAnchor/TurnFrame/Hint"), "Roll the die!");
    EXPECT_EQ(game.PlayedCount("Sounds/PopitLudoAudioClip"), 4);
}

// ---------------------------------------------------------------------------------------------
// The gates on a pop
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, TouchesThatMayNotPopChangeNothing) {
    struct Case {
        const char* what;
        bool humanTurn;     // after the computer's turn of 2
        bool rolled;        // the roll control was pressed
        bool landed;        // and the die was read (3)
        Player touched;
    };
    // Each row leaves a different condition unmet: a person touching for the computer, no roll
    // yet, a roll not yet read, and pops owed but on the other side.
    const Case cases[] = {
        {"the computer's half on the computer's turn", false, false, false, Player::Player2},
        {"the own half before any roll", true, false, false, Player::Player1},
        {"the own half while the die rolls", true, true, false, Player::Player1},
        {"the computer's half on the own turn", true, true, true, Player::Player2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so that no pops or turns carry over from the one before.
        game.LoadScene("Ludo");
        game.Frame();
        if (c.humanTurn) {
            ComputerTurn(2);
            ASSERT_EQ(Turns().playerTurn, Player::Player1);
            if (c.rolled) {
                ASSERT_TRUE(game.TapObject(*game.Find("Canvas/P1DiceBtn")));
            }
            // Once a 3 is read, pops are owed, so in the last case only the bubble's owner can be
            // what stops the touch.
            if (c.landed) Land(3);
        } else {
            // Half a second ends before the computer's roll, so the tap falls in its turn with the
            // die still at rest.
            game.Run(0.5f);
        }
        const int raisedBefore = RaisedCount(c.touched);
        const int leftBefore = Turns().leftPops;
        const std::string counterBefore = Counter(static_cast<int>(c.touched));
        GameObject* target = nullptr;
        // Picks the last raised bubble in board order. It has to be a raised one, because a tap on
        // a popped bubble would change nothing in any case.
        for (GameObject* b : Side(c.touched))
            if (Raised(*b)) target = b;
        ASSERT_TRUE(game.TapObject(*target));
        game.Frame();
        EXPECT_TRUE(Raised(*target));
        EXPECT_EQ(RaisedCount(c.touched), raisedBefore);
        EXPECT_EQ(Turns().leftPops, leftBefore);
        EXPECT_EQ(Counter(static_cast<int>(c.touched)), counterBefore);
    }
}

TEST_F(Ludo, ASlidePopsOnlyWhatTheDieOwesAndThePoppedStayDown) {
    ComputerTurn(1);
    HumanRoll(3);
    EXPECT_EQ(Text("Canvas/Player1/FrameAnchor/TurnFrame/Hint"), "Pop 3 bubbles!");
    const std::vector<GameObject*> one = Side(Player::Player1);
    // The finger crosses six bubbles while three are owed: 0, 1 and 2 go down, and 3, 4 and 5 stay
    // up although they were touched.
    Slide(Player::Player1, 6);
    EXPECT_EQ(RaisedCount(Player::Player1), kPerSide - 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Raised(*one[static_cast<size_t>(i)]), i >= 3) << i;
    EXPECT_EQ(one[0]->GetComponent<BoxCollider>(), nullptr) << "the collider is gone at once";
    EXPECT_EQ(Counter(0), "15 / 18");
    EXPECT_EQ(Turns().playerTurn, Player::Player2) << "the third pop passed the turn";
    game.Run(0.6f);
    EXPECT_EQ(one[0]->GetComponent<PopIt>(), nullptr) << "its behaviour goes when the press has played";
    // A weight of 100 is the fully pressed shape. Bubble 4 lay under the same slide and must not
    // have begun to move.
    EXPECT_FLOAT_EQ(one[0]->GetComponent<MeshRenderer>()->GetBlendShapeWeight(0), 100.0f);
    EXPECT_FLOAT_EQ(one[4]->GetComponent<MeshRenderer>()->GetBlendShapeWeight(0), 0.0f);
    // Together with the 0.6 s above this makes 1.1 s since the turn passed, just past the
    // computer's delay.
    game.Run(0.5f);
    EXPECT_TRUE(Die().isRolling) << "one second after the turn passed the computer rolls";
}

TEST_F(Ludo, LaterReportsOfTheRestingDieChangeNothingOnceItWasRead) {
    ComputerTurn(1);
    HumanRoll(5);
    Slide(Player::Player1, 2);
    // A 5 less two pops. Were the resting die read again during the next second, this would go
    // back to 5.
    EXPECT_EQ(Turns().leftPops, 3);
    game.Run(1.0f);  // the die still rests with its marker in the trigger
    EXPECT_EQ(Turns().leftPops, 3);
    EXPECT_FALSE(Die().isRolling);
    // One throw by the computer and one by player one.
    EXPECT_EQ(Die().throws, 2) << "a read die is not thrown again";
}

// ---------------------------------------------------------------------------------------------
// The die
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, TheFaceOnTheFloorGivesSevenMinusItsNumber) {
    for (int floorFace = 1; floorFace <= 6; ++floorFace) {
        SCOPED_TRACE(floorFace);
        game.LoadScene("Ludo");
        game.Frame();
        // In the two-player mode nobody pops by itself, so leftPops keeps the value that was read.
        // Against the computer the first pop would lower it at once.
        TurnManager::instance.Get()->Mode_Selection(static_cast<int>(GameType::LudoLocal));
        Die().RollTheDice();
        // Each face lands at another place, x running from -1.0 for face 1 to 1.5 for face 6, so
        // the reading is shown not to depend on where the die lies.
        Land(7 - floorFace, {-1.5f + 0.5f * static_cast<float>(floorFace), 0.0f, 0.5f});
        EXPECT_EQ(Turns().leftPops, 7 - floorFace);
    }
}

TEST_F(Ludo, MarkerNamesGiveTheirFaceOrNone) {
    struct Case {
        const char* name;
        int face;  // 0: none
    };
    // The number has to stand as a word of its own and lie between 1 and 6: "Face 3 top" gives 3,
    // while "Side 3x" and "Side 7" give none.
    const Case cases[] = {{"Side 1", 1}, {"Side 6", 6},  {"Face 3 top", 3}, {"Side", 0},    {"Side x", 0},
                          {"Side 3x", 0}, {"Side 7", 0}, {"Side 0", 0},     {"Side -2", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 0 can stand for an empty result because it is not a face.
        EXPECT_EQ(DiceSide::FaceOf(c.name).value_or(0), c.face);
    }
}

TEST_F(Ludo, ThrownDiceComeToRestInsideTheTrayAndEveryReadingIsOneToSix) {
    TurnManager::instance.Get()->Mode_Selection(static_cast<int>(GameType::LudoLocal));
    // Runs past the computer's one-second delay, so the throws below are the test's own.
    game.Run(1.5f);
    // These throws are left to physics from start to end, without the helpers that set the die
    // down. The number is not foretold, only its range.
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        Die().RollTheDice();
        int frames = 0;
        for (; frames < 8 * 60 && Die().isRolling; ++frames) {
            game.Frame();
            const glm::vec3 p = Die().GetTransform().Position();
            // The die's centre is checked on each frame of the flight and not only at rest, so a
            // die that leaves the tray and comes back fails too.
            ASSERT_LT(std::abs(p.x), ludo::kTrayHalfWidth);
            ASSERT_LT(std::abs(p.z), ludo::kTrayHalfDepth);
            ASSERT_GT(p.y, ludo::kFloorY);
        }
        ASSERT_FALSE(Die().isRolling) << "read within 8 s";
        EXPECT_GE(Turns().leftPops, 1);
        // No bubble is popped between the throws, so this also shows that a reading does not add
        // to the one before.
        EXPECT_LE(Turns().leftPops, 6);
    }
}

TEST_F(Ludo, ADieAtRestWithNoMarkerInTheTriggerIsThrownAgainFromTheOrigin) {
    TurnManager::instance.Get()->Mode_Selection(static_cast<int>(GameType::LudoLocal));
    game.Run(1.5f);
    // With the floor trigger gone, no rest can be read, as on an edge or leaning on a wall.
    game.Find("DiceArena/FloorTrigger")->GetComponent<BoxCollider>()->SetEnabled(false);
    Die().RollTheDice();
    // Stops on the frame of the second throw, so the die has hardly moved when its distance from
    // the origin is measured below.
    for (int f = 0; f < 8 * 60 && Die().throws < 2; ++f) game.Frame();
    EXPECT_EQ(Die().throws, 2);
    EXPECT_TRUE(Die().isRolling);
    EXPECT_LT(glm::length(Die().GetTransform().Position()), 0.2f) << "thrown again from the origin";
}

TEST_F(Ludo, AMarkerNamingNoFaceIsAContentErrorAndTheDieIsThrownAgain) {
    TurnManager::instance.Get()->Mode_Selection(static_cast<int>(GameType::LudoLocal));
    game.Run(1.5f);
    // The pointer is taken before the renaming, since PutDown looks a marker up by its number and
    // would no longer find this one.
    GameObject* marker = Die().Owner().FindChild("Side 1");
    ASSERT_NE(marker, nullptr);
    marker->SetName("Side one");
    Die().RollTheDice();
    PutDownOn(*marker);
    // The first throw is the test's own; the second can only come from the die, as nobody else
    // rolls in this mode.
    for (int f = 0; f < 3 * 60 && Die().throws < 2; ++f) game.Frame();
    EXPECT_EQ(Die().throws, 2) << "the reading was abandoned and the die thrown again";
    EXPECT_TRUE(Die().isRolling);
    EXPECT_EQ(Turns().leftPops, 0);
    // One line for the whole rest, not one for each frame the marker spends in the trigger.
    EXPECT_EQ(game.Log().Count("names no face"), 1);
}

// ---------------------------------------------------------------------------------------------
// The end of a match
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, AFaceLargerThanWhatIsLeftWinsAtOnceAndTheGuestIsPaidFifty) {
    // Coins are compared with the balance at the start, so the test does not depend on what the
    // guest owns.
    const int coins = Coin::Balance();
    // 6 + 6 + 5 pops 17 of the 18 bubbles and leaves one for the last roll. The computer rolls 1
    // each time, so it stays far from winning.
    for (const int value : {6, 6, 5}) {
        ComputerTurn(1);
        HumanRoll(value);
        Slide(Player::Player1);
    }
    ComputerTurn(1);
    HumanRoll(6);
    Slide(Player::Player1);
    EXPECT_EQ(RaisedCount(Player::Player1), 0);
    // The last roll gives 6 and one bubble is left to pop, hence 5.
    EXPECT_EQ(Turns().leftPops, 5) << "the last bubble won; the rest of the face is never owed";
    EXPECT_EQ(Turns().playerTurn, Player::Player1) << "the turn did not pass";
    EXPECT_TRUE(Turns().isGameEnded);
    EXPECT_EQ(Text("Canvas/WinnerPanel/Card/WinnerText"), "Guest Wins!");
    EXPECT_TRUE(game.Find("Canvas/WinnerPanel")->ActiveSelf());
    EXPECT_TRUE(game.Find("WinParticles")->ActiveSelf());
    EXPECT_EQ(Coin::Balance(), coins + 50);
    EXPECT_EQ(game.PlayedCount("Sounds/completionSource"), 1);
    // Three seconds are well past the computer's one-second delay, so a roll that was still
    // planned would show.
    game.Run(3.0f);
    EXPECT_FALSE(Die().isRolling) << "nobody rolls after the win";
    EXPECT_FALSE(Turns().P1diceButton.Get()->interactable);
}

TEST_F(Ludo, TheComputerWinsWithItsOwnLineAndPaysNothing) {
    const int coins = Coin::Balance();
    for (int turn = 0; turn < 3; ++turn) {
        ComputerTurn(6);
        // The third 6 pops the last of the 18 and ends the match, so player one has no roll left
        // to make.
        if (turn == 2) break;
        HumanRoll(1);
        Slide(Player::Player1);
    }
    EXPECT_EQ(RaisedCount(Player::Player2), 0);
    EXPECT_TRUE(Turns().isGameEnded);
    // The text is compared exactly, its two spaces included.
    EXPECT_EQ(Text("Canvas/WinnerPanel/Card/WinnerText"), "CPU  Wins!");
    EXPECT_EQ(Coin::Balance(), coins);
    EXPECT_EQ(RaisedCount(Player::Player1), kPerSide - 2);
}

// ---------------------------------------------------------------------------------------------
// Two players
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, TwoPlayersEachRollWithTheirOwnControlAndPlayToTheEnd) {
    game.Run(1.2f);  // the computer's roll is in the air when the friend takes the phone
    // Kept only to compare addresses; it must not be dereferenced once the mode has changed.
    GameObject* oldBoard = Turns().board.Get();
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/BottomRow/TwoPlayersBtn")));
    game.Frame();
    EXPECT_EQ(GlobalValues.gameType, GameType::LudoLocal);
    EXPECT_EQ(game.FindAll("LudoBoard").size(), 1u) << "the earlier board is gone";
    EXPECT_NE(Turns().board.Get(), oldBoard);
    EXPECT_EQ(Text("Canvas/Player1/Name"), "Player 1");
    EXPECT_EQ(Text("Canvas/Player2/Name"), "Player 2");
    EXPECT_EQ(Counter(0), "18 / 18");
    EXPECT_EQ(Counter(1), "18 / 18");
    UiButton& p1 = *Turns().P1diceButton.Get();
    UiButton& p2 = *Turns().P2diceButton.Get();
    EXPECT_TRUE(p2.Owner().ActiveSelf());
    game.Run(0.3f);
    // The scale moves only on the control whose turn it is, so player one's must still be exactly
    // 1.
    EXPECT_NE(p2.Owner().GetTransform().LocalScale().x, 1.0f) << "player two's control beckons";
    EXPECT_EQ(p1.Owner().GetTransform().LocalScale().x, 1.0f);
    // Long enough for the old match's die to come down and for a computer roll to fall due;
    // neither may touch the new match.
    game.Run(3.0f);
    EXPECT_FALSE(Die().isRolling) << "nobody rolls for a person";
    EXPECT_EQ(RaisedCount(Player::Player2), kPerSide) << "the old match's die and pops are not read";

    // Player two opens; each turn only the player on turn has a live roll control.
    int turns = 0;
    // The limit of 40 turns makes a match that does not end fail the check below and not hang the
    // run.
    while (!Turns().isGameEnded && turns < 40) {
        const bool two = Turns().playerTurn == Player::Player2;
        EXPECT_EQ(p2.interactable, two) << turns;
        EXPECT_EQ(p1.interactable, !two) << turns;
        ASSERT_TRUE(game.TapObject(*game.Find(two ? "Canvas/P2DiceBtn" : "Canvas/P1DiceBtn")));
        // From the roll until the die is read neither player can roll again.
        EXPECT_FALSE(p1.interactable);
        EXPECT_FALSE(p2.interactable);
        Land(two ? 6 : 4);
        // The finger crosses the whole side, but only the 6 or 4 bubbles owed go down, and the
        // last of them passes the turn or wins.
        Slide(two ? Player::Player2 : Player::Player1);
        ++turns;
    }
    ASSERT_TRUE(Turns().isGameEnded);
    EXPECT_EQ(turns, 5) << "player two's 6, 6, 6 against player one's 4, 4";
    EXPECT_EQ(Text("Canvas/WinnerPanel/Card/WinnerText"), "Player2 Wins");
    EXPECT_EQ(RaisedCount(Player::Player1), kPerSide - 8);
}

TEST_F(Ludo, PlayerOneWinsTwoPlayerMatchWithNoCoins) {
    const int coins = Coin::Balance();
    Turns().Mode_Selection(static_cast<int>(GameType::LudoLocal));
    game.Frame();
    // Player two opens with 1s while player one rolls 6s, so the match ends on the sixth turn,
    // with player one's third 6.
    while (!Turns().isGameEnded) {
        const bool two = Turns().playerTurn == Player::Player2;
        ASSERT_TRUE(game.TapObject(*game.Find(two ? "Canvas/P2DiceBtn" : "Canvas/P1DiceBtn")));
        Land(two ? 1 : 6);
        Slide(two ? Player::Player2 : Player::Player1);
    }
    EXPECT_EQ(Text("Canvas/WinnerPanel/Card/WinnerText"), "Player1 Wins");
    // The fifty coins belong to a win over the computer; this mode leaves the balance as it was.
    EXPECT_EQ(Coin::Balance(), coins);
}

// ---------------------------------------------------------------------------------------------
// Palettes, keys and leaving
// ---------------------------------------------------------------------------------------------

TEST_F(Ludo, APaletteRecoloursEveryBoardMaterial) {
    // Palettes 0 to 3 are used by index below, and each is read for one colour per material.
    ASSERT_GE(Turns().boardColors.size(), 4u);
    ASSERT_EQ(Turns().materials.size(), 5u);
    const GameObject* bubble = Side(Player::Player1)[0];
    // Starts with 2 because the scene opens in palette 0, where a first tap on 0 could pass
    // without doing anything. Going back to 0 is covered by the second step.
    for (size_t i : {2u, 0u, 1u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(game.TapObject(*game.Find("Canvas/BottomRow/Palettes/" + Turns().boardColors[i].palleteNames)));
        for (size_t m = 0; m < Turns().materials.size(); ++m)
            EXPECT_EQ(Turns().materials[m]->GetColor("_Color"), Turns().boardColors[i].colors[m]) << m;
        // Read through the renderer, to show that the bubble wears the material that was
        // recoloured and not a copy with the old colour.
        EXPECT_EQ(bubble->GetComponent<MeshRenderer>()->GetMaterial()->GetColor("_Color"),
                  Turns().boardColors[i].colors[1])
            << "player one's bubbles wear player one's colour";
        EXPECT_EQ(Turns().counterTexts[1].Get()->color, Turns().boardColors[i].colors[2]) << "and so does the panel";
    }
    // Leaves another palette applied before the scene is loaded again, so the first one has to be
    // put back and is not merely still there.
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/BottomRow/Palettes/" + Turns().boardColors[3].palleteNames)));
    game.LoadScene("Ludo");
    game.Frame();
    EXPECT_EQ(Turns().materials[1]->GetColor("_Color"), Turns().boardColors[0].colors[1]) << "a new scene starts in the first";
}

TEST_F(Ludo, TheBackKeyClosesAnOpenShopFirstThenLeavesForTheGallery) {
    Coin::Instance.Get()->ShowShopPanel();
    game.Run(0.5f);
    ASSERT_TRUE(Coin::Instance.Get()->ShopPanelShown());
    game.PressKey(Key::Escape);
    game.Run(0.5f);
    EXPECT_FALSE(Coin::Instance.Get()->ShopPanelShown());
    // The first press is used up by the shop, so the scene must not have changed.
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Ludo");
    game.PressKey(Key::Escape);
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Gallery");
}

TEST_F(Ludo, RestartStartsAFreshMatchAgainstTheComputer) {
    Turns().Mode_Selection(static_cast<int>(GameType::LudoLocal));
    game.Frame();
    // The restart button sits on the winner's panel, so a match has to be won first. With 6s on
    // both sides player two, who opens, wins on the fifth turn.
    while (!Turns().isGameEnded) {
        const bool two = Turns().playerTurn == Player::Player2;
        ASSERT_TRUE(game.TapObject(*game.Find(two ? "Canvas/P2DiceBtn" : "Canvas/P1DiceBtn")));
        Land(6);
        Slide(two ? Player::Player2 : Player::Player1);
    }
    ASSERT_TRUE(game.TapObject(*game.Find("Canvas/WinnerPanel/Card/RestartBtn")));
    game.Frame(2);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Ludo");
    EXPECT_FALSE(Turns().isGameEnded);
    // The mode is a global value and was LudoLocal until now, so the restart itself must have set
    // it back.
    EXPECT_EQ(GlobalValues.gameType, GameType::LudoBot);
    EXPECT_EQ(Counter(1), "18 / 18");
    EXPECT_FALSE(game.Find("Canvas/WinnerPanel")->ActiveSelf());
}

TEST(LudoFromTheGallery, TheMiniGameEntryOpensLudo) {
    GameHarness game{ThroughHome()};
    game.LoadScene("Home");
    // Both flags are set before the gallery loads, so that it opens on the mini-games.
    GlobalValues.isMiniGame = true;
    GlobalValues.SetIsCategoryScene(true);
    game.LoadScene("Gallery");
    game.Frame();
    ListManager& list = *ListManager::instance;
    GameObject* cell = list.ScrollerChild->FindChild("5");
    ASSERT_NE(cell, nullptr);
    // The cells stand two to a row and an odd last one takes a row of its own: 7 cells make 4
    // rows.
    const int rows = (list.CellCount() + 1) / 2;
    // A cell must be in view to be tapped. Position 1 is the top row and 0 the last, so the cell
    // at index 4 of 7 is in row 2 and gives 1 - 2/3, about 0.33. A single row needs no scrolling
    // and would divide by zero.
    if (rows > 1)
        list.myScrollRect->SetNormalizedPosition(1.0f - static_cast<float>(cell->SiblingIndex() / 2) /
                                                            static_cast<float>(rows - 1));
    game.Frame(2);
    ASSERT_TRUE(game.TapObject(*cell));
    game.Frame(3);
    EXPECT_EQ(game.GetEngine().GetScenes().Active().name, "Ludo");
    EXPECT_EQ(game.GetEngine().GetScenes().Active().buildIndex, kLudoIndex);
    EXPECT_NE(TurnManager::instance.Get(), nullptr);
}

}  // namespace
}  // namespace tp
