#pragma once
// The maze's level controller, on the main camera. It builds a level from its picture (pure red
// pixels become walls, every other pixel a bubble), drops the ball on the first bubble, counts the
// pops and, when every bubble is down, pays 5 coins, celebrates and 2.5 s later builds the next
// level in place. Levels run through pictures 1 to 305 and round again while the shown level
// number keeps counting; a level can be skipped by watching a rewarded video. Around that: sticker
// levels, colourful levels, the material cycle, the rating panel, the title, the tutorial hand.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Camera;
class Material;
class Texture;
class UiImage;
class UiText;

class MazePuzzle : public Cloneable<MazePuzzle> {
public:
    // Levels
    void initilaization();        // builds the level of the saved "SelectedLevel"
    void smashBallManager();      // places the ball
    void createRandomStickers();
    void isLevelCompleted();      // a bubble's press animation ended
    void onComplete();
    void reloadNewLevel();
    void loadNextLevel();

    // Bubbles
    void ChangePSmaterials();     // the ball's effects take `finalMaterial`'s colour
    void assignSticker();         // the sticker on every raised bubble

    // Controls
    void watchAdToSkipLevel();
    void skipLevelReward(bool isdone);
    void AssignShaders();
    void yesRate();
    void noRate();
    void Back();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    std::string_view TypeName() const override { return "MazePuzzle"; }

    static inline Ref<MazePuzzle> instance;
    static constexpr int kCoinsPerLevel = 5;
    static constexpr float kNextLevelDelay = 2.5f;
    static constexpr int kWallLayer = 8;       // the layer the ball's rays look for
    static constexpr int kBubbleLayer = 9;
    static constexpr float kWallDepth = 0.063f;
    static constexpr float kBubbleDepth = 0.251f;

    // Scene references
    std::shared_ptr<const GameObject> spriteController;  // level container: child 0 walls, child 1 bubbles
    std::shared_ptr<const GameObject> popPref;           // one bubble: 0 base, 1 dome, 2 second base
    std::shared_ptr<const GameObject> hurdlePref;        // one wall block
    Ref<Camera> PScamera;                                // camera of the completion effects
    Ref<GameObject> completionEffects;                   // its children are the effects
    Ref<GameObject> rateUsPanel;
    Ref<GameObject> skipLevelAd;
    Ref<GameObject> hand;
    Ref<GameObject> left;                                // where panels slide in to
    Ref<GameObject> right;                               // and out to
    std::shared_ptr<Material> defaulatMat;               // shows a sticker picture
    Ref<GameObject> TitleImage;
    Ref<GameObject> Progress_Bar;
    Ref<UiImage> levelProgress;
    Ref<UiText> currentLevel;
    Ref<UiText> nextLevel;

    // Level state
    int level = 1;                     // picture being played
    int totalModels = 306;             // modulus of the picture index
    std::string curLevelPref = "MazePuzzlelevel";
    std::shared_ptr<Texture> texture2D;
    glm::vec2 offset{0.0f};            // half the picture's size
    Ref<GameObject> current_Texture;
    Ref<GameObject> hurdlesParent;
    Ref<GameObject> popsParent;        // bubbles in creation order
    int totalBubbles = 0;              // popped in this level
    int materialIndex = 0;
    std::shared_ptr<Material> popMaterial;
    std::shared_ptr<Material> baseMaterial;
    std::shared_ptr<Material> finalMaterial;
    Ref<GameObject> smashBall;
    bool hasSticker = false;
    int selectedSticker = 0;
    bool hasColorFulTexture = false;
    bool istitleAnim = true;
    int Shader_ID = 0;
    Ref<GameObject> shopPanel;

private:
    int BubbleCount() const;
    void PlaceBubble(GameObject& bubble, glm::vec4 pixel, int name);
    void ApplyMaterials(GameObject& bubble, const std::shared_ptr<Material>& base,
                        const std::shared_ptr<Material>& pop, bool keepStickerDome);
    void TitleAnimation();
    void SkipControlSlideIn();
    void OpenRatePanel();
    void CloseRatePanel();
    void TutorialHand();
    void handAnimation2nd();

    glm::vec3 skipHome{0.0f};          // the skip control's own place
    bool skipHomeKnown = false;
    bool levelDone = false;            // completion celebrated, next level pending
    bool learned = false;              // "islearning" as last read or written: no more hand
    std::shared_ptr<Material> stickerMaterial;  // `defaulatMat` with this level's sticker
};

}  // namespace tp
