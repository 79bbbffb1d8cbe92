#pragma once
// The popping scene: loads the toy the player chose, counts its bubbles, and when every bubble of
// the facing side is down, celebrates, swells the toy and turns it over so that the same bubbles
// pop again from the other side. Around that loop: the decoration bar (colours, stickers and
// shaders, some at a price), the missions that count pops and sides, the rating panel offered
// once per run, and the back key closing the shop, the rating panel and the picker first.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenId.h"

namespace tp {

class FixedTouchField;
class Material;
class Texture;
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
    static bool HasBubbleThatPops(const GameObject& model);

    // Missions: every active mission counts pops or completed sides while the scene lives
    void CheckMissions();

    // Rating panel
    void openRatingPanel();
    void yesRating();
    void noRating();
    void deactivePanel(GameObject& panel);

    // Decoration (colours, stickers, shaders)
    void SetUpDecoration();                         // the mode set-up by category and GameMode
    void AssignColor();
    void Instantiating_Stickers();
    void Select_Mode(int tab);
    void AssignStickers(int tapped);                // tapped: the button's position; -1 from a tab
    void AssignShaders(int tapped);
    void SetSticker(int index);
    void SetShader(int index);
    static bool IsPaid(const GameObject* itemButton);  // its first child, the paid marker, shows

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
    Ref<GameObject> ratingPanel;
    Ref<GameObject> starPanel;          // star images, each at scale 0 while the panel is hidden
    Ref<GameObject> colorPicker;        // the free colour picker panel of the decoration bar

    // Decoration bar (scene)
    Ref<GameObject> ShaderBtn;          // the shader tab
    Ref<GameObject> StickerBtn;         // the sticker tab
    Ref<GameObject> SelectionBtn;       // the row of mode tabs
    Ref<GameObject> Shader_Color;       // the whole bar
    std::shared_ptr<Material> material; // base of every colour and sticker material
    std::vector<std::shared_ptr<Material>> materials;  // applied now, one per group
    std::shared_ptr<Material> ShadeMaterial;
    Ref<GameObject> Selected_scroller;  // the scrolling view; children: colour, sticker, shader lists
    Ref<GameObject> SelectMode;         // the three tabs, in list order
    int SelectedIndex = 0;
    int CurrentSelectedIndex = 0;
    bool isStickers = false;
    bool isShader = false;
    int SelectedSticker = 0;
    int selected_Shader = 0;
    std::shared_ptr<Texture> Sticker;
    Ref<GameObject> StickersButtons;    // the sticker list
    std::shared_ptr<const GameObject> Stickerbtn;  // sticker button template
    static constexpr int kDecorationPrice = 5;
    // The toy grows in from this fraction of its scale when the scene opens; it can be popped
    // all the while.
    static constexpr float kGrowInFrom = 0.05f;
    static constexpr float kGrowInTime = 0.45f;

private:
    void GrowIn(GameObject& model);
    void CompletionFeedback();
    bool CloseOpenPanel();
    void CloseRatingPanel();
    void RatingRule();
    GameObject* List(int tab) const;
    void Choose(GameObject* list, int previous, int next);
    TweenId growIn;
    template <class Apply> void AssignItem(int listIndex, bool modeOn, int& chosen, int tapped, Apply apply);
};

}  // namespace tp
