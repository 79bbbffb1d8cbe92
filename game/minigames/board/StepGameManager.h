#pragma once
// The step game's track controller: builds a level's steps one behind the other along the depth
// axis ("spwanlimit" of them, 70.5 apart, a special step at every sixth), then the finish line;
// glides the camera rig on to the next step when one is done and up to the finish after the last;
// pays 10 coins per level and reloads the scene for the next, three steps longer.
//
// The bubbles' shared progress through sequence, row and two-sided steps lives here as `round`,
// so every level (a fresh scene) starts it anew; a level left half-way never leaks into the next.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class UiImage;
class UiText;

// What the bubbles of one level share while it is played.
struct StepRound {
    int current = 0;                // next sequence bubble
    int currentRow = 1;             // row being popped, 1 to 3
    int currentRowCount = 0;        // row bubbles popped
    int counterforLightColor = 1;
    glm::vec4 CurrentColor{1.0f};   // of the blinking row lights
    bool BulbOn = false;
    bool seqIsfirst = true;
    int specialCounter = 0;         // pops of the two-sided plate, 10 once it turns over
    bool isAnimComplete = false;    // the two-sided plate has turned over
};

class GameManager : public Cloneable<GameManager> {
public:
    // Track
    void moveCamera();              // a step is complete
    void nextPop();                 // the camera has reached the next step
    void nextlevel();               // the finish line is complete
    void nextlvls();                // 2 s later: the next level
    int StepCount() const;          // "spwanlimit"

    // Controls
    void Back();
    void yesRating();
    void closeRateUsPanel();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    std::string_view TypeName() const override { return "GameManager"; }

    static inline Ref<GameManager> instance;

    // Colour tables: plain steps, and the three rows of a row step
    static const glm::vec4 popColor[12];
    static const glm::vec4 colors[3];
    static constexpr float kStepSpacing = 70.5f;
    static constexpr glm::vec3 kCameraStep{0.0f, 0.0f, 70.0f};
    static constexpr glm::vec3 kCameraToFinish{0.0f, -14.0f, 110.0f};
    static constexpr glm::vec3 kFinishOffset{0.0f, 26.8f, 42.0f};
    static constexpr int kLevelCoins = 10;

    // Scene references
    std::shared_ptr<const GameObject> finishLine;
    Ref<GameObject> CameraPos;                  // the camera rig
    Ref<GameObject> spwanPoint;                 // walks along the track as steps are laid
    std::vector<std::shared_ptr<const GameObject>> Obstacle;       // regular steps
    std::vector<std::shared_ptr<const GameObject>> otherObstacle;  // the four special steps
    std::shared_ptr<const GameObject> countdownLabel;             // given to every tap-count bubble
    Ref<GameObject> obstacleParent;
    Ref<GameObject> RateUsPanel;
    Ref<GameObject> starPanel;
    Ref<GameObject> TitleImage;
    Ref<GameObject> progressbar;
    Ref<UiImage> levelProgress;                 // the progress fill
    Ref<UiText> currentLevel;
    Ref<UiText> nextLevel;

    // State
    StepRound round;
    int nextLevelCounter = 0;                   // steps completed
    glm::vec3 ObstaclePosition{0.0f};
    int assignedName = 1;                       // next step number
    std::vector<int> finalIndexes;
    std::vector<int> ColorNum;                  // row colours used in the row step being built
    Ref<GameObject> TempObstacle;               // the step being built
    Ref<GameObject> finish;                     // the finish line made for this level

private:
    void BuildSteps();
    void BuildFinishLine();
    void RatingCheck();
    void TitleAnimation();
    void PrepareStep(GameObject& step, int index);
    void ColourRows(GameObject& step, GameObject& holder);
    void ColourPlain(GameObject& holder);
};

// The bubble units of a holder: its children, less a trailing "hand" pointer.
int UnitCount(const GameObject& holder);
// Gives a renderer its own material (a copy of its template's) in that colour.
void TintOwn(GameObject& object, glm::vec4 color);
// A step root's or holder's name read as a number; -1 when it is none.
int NameNumber(const GameObject& object);

}  // namespace tp
