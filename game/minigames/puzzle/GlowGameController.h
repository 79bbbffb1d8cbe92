#pragma once
// The glow game: the popping scene of the "Xmas Glow" toys. Every row of bubbles shares one
// glowing material coloured from the neon table, and the light player beside this controller
// (LightingAnimation) switches the rows on and off in patterns stepped by the pattern button. The
// toy never changes: a fully popped side pays 5 coins, swells and turns over, and the player pops
// the other side, for ever. The 13th side counted in a run offers the scene's own rating panel.

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Texture.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"

namespace tp {

class FixedTouchField;
class Material;
class PackedAssetFile;
class ParticleSystem;
class UiImage;

class GlowGameController : public Cloneable<GlowGameController> {
public:
    // Colouring
    void AssignColor();               // base colours, then the glowing rows
    void EmissionColorAssign();       // one glowing material per row with bubbles, handed to the light player
    static glm::vec4 NeonColor(const Texture* table, int x, int y, glm::vec4 fallback);

    // Counting
    int TotalBubbles() const;
    int PopBubbles() const { return popBubbles; }
    void SetPopBubbles(int value);    // the side completes when every bubble is down
    void FlipModel();
    void OnFlipCompletion();

    // Icon blink: the pattern button's two frames, 0.2 s each, for the life of the scene
    void LightAnimation();
    Sequence LightAnimationCoroutine();

    // Rating panel
    void openRatingPanel();
    void openPanel(GameObject& panel);
    void closepanel(GameObject& panel);
    void deactivePanel(GameObject& panel);
    void noRating();
    void yesRating();

    // Buttons
    void Back();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "GlowGameController"; }

    // Scene references
    std::shared_ptr<Material> material;          // template of the base colours
    std::shared_ptr<Material> emissionmaterial;  // template of the glowing rows
    std::shared_ptr<Texture> neonTexture;        // pixel (x, 0) glow, (x, 1) body of the row named x
    Ref<ParticleSystem> PSa;
    Ref<ParticleSystem> PSb;
    Ref<GameObject> ratingPanel;                 // child 0 is the card that scales
    Ref<GameObject> starPanel;                   // the stars on the card, at scale 0 while hidden
    Ref<UiImage> Pattern;                        // the pattern button's icon
    std::array<Sprite, 2> PatternSprites;
    Ref<FixedTouchField> touchField;

    // State
    Ref<GameObject> currentModel;
    std::shared_ptr<PackedAssetFile> Bundle;     // the packed file the toy came from
    glm::vec3 Modelscale{1.0f};
    std::vector<std::shared_ptr<Material>> materials;          // base colours, one per slot
    int totalBubble = 0;
    int side = 1;                                // the side whose bubbles can be popped
    int popBubbles = 0;                          // bubbles of that side whose squash finished
    bool canPop = false;                         // false from a side's end until the swell turns back
    int turn = 0;                                // the icon frame shown next
    int counter = 0;                             // running row while materials are handed out
    std::vector<std::shared_ptr<Material>> colorMaterialList;  // one glowing material per row with bubbles

    static constexpr int kSideCoins = 5;
    static constexpr int kRatingAtSide = 13;     // the run's completion count that asks for a rating

private:
    bool LoadModel();
};

}  // namespace tp
