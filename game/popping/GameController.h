#pragma once
// The popping scene: loads the toy the player chose, counts its bubbles, and when every bubble of
// the facing side is down, celebrates, swells the toy and turns it over so that the same bubbles
// pop again from the other side.

#include <memory>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class FixedTouchField;
class PackedAssetFile;
class ParticleSystem;

class GameController : public Cloneable<GameController> {
public:
    // Counting
    int PopBubbles() const { return popBubbles; }
    void SetPopBubbles(int value);
    void FlipModel();
    void OnFlipCompletion();
    static int TotalBubbles(const GameObject& model);

    // Missions: every active mission counts pops or completed sides while the scene lives
    void CheckMissions();

    // Rating panel
    void openRatingPanel();
    void yesRating();
    void noRating();
    void deactivePanel(GameObject& panel);

    // Buttons and keys
    void Back();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;

    Event<> updateCompletionProgress;   // once per completed side
    Event<> updatePopProgress;          // once per finished pop
    Ref<GameObject> currentModel;
    glm::vec3 Modelscale{1.0f};
    int totalBubble = 0;
    int side = 1;                       // the side facing the player
    int popBubbles = 0;
    bool canPop = false;
    std::shared_ptr<PackedAssetFile> Bundle;

    // Scene references
    Ref<FixedTouchField> touchField;
    Ref<ParticleSystem> PSa;
    Ref<ParticleSystem> PSb;
    Ref<GameObject> shopPanel;
    Ref<GameObject> ratingPanel;
    Ref<GameObject> starPanel;          // star images, each at scale 0 while the panel is hidden
    Ref<GameObject> colorPicker;        // the free colour picker panel of the decoration bar

private:
    std::shared_ptr<GameObject> LoadTemplate(int category, int model);
    void CompletionFeedback();
    bool CloseOpenPanel();
    void CloseRatingPanel();
    void RatingRule();
};

}  // namespace tp
