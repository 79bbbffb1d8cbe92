#pragma once
// The endless run: random toys follow one another without clock and without end. Each toy must
// be popped on 2 to 6 sides, turning over between them, while a bar fills one step per side in a
// colour of its own; at its last side the toy pays 5 coins and flies off. Two pictures show the
// toy being popped and the one that really comes next.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/popping/ModelSetup.h"

namespace tp {

class FixedTouchField;
class ParticleSystem;
class UiImage;
class UiText;

class EndLessGame : public Cloneable<EndLessGame> {
public:
    // Toys
    void InitializedLevel();
    void LoadModelIndex();        // picks the toy after this one and shows both pictures
    void BubblePopped();          // an EndLessPop finished its squash
    void FlipModel();
    void FilledAnimation(float amount);
    void OnFlipCompletion();
    void NextLevel();             // the finished toy's exit, in two springy moves
    void Animcomplete();
    void completed();

    // Buttons and keys
    void Back();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;

    ToyDecoration decoration;           // material (scene), ShadeMaterial, materials, Sticker, IsSkin
    Ref<ParticleSystem> PSa;            // scene: played when a toy is finished
    Ref<ParticleSystem> PSb;
    Ref<GameObject> currentModel;
    glm::vec3 Modelscale{1.0f};         // the template's scale
    int totalModelPlayed = 0;
    Ref<FixedTouchField> touchField;    // scene: drags turn the toy a little
    Ref<GameObject> shopPanel;          // the wallet's shop panel
    int totalBubble = 0;
    int popBubbles = 0;                 // on the current side
    int side = 1;                       // the side facing the player; +1 for every new toy
    bool canPop = false;
    int Cur_Category = 0;               // the toy to load next
    int Cur_Model = 0;
    int Next_Category = 0;              // the toy after it
    int Next_Model = 0;
    int TotalFlips = 2;                 // sides to pop on this toy, 2 to 6
    int ModelFlip = 0;                  // sides finished on this toy
    Ref<UiImage> FilledImage;           // scene: the bar's filling
    std::vector<glm::vec4> ImageColors; // scene: the filling's colour after each side, at least 6
    Ref<UiImage> CurrentImage;          // scene: the toy being popped
    Ref<UiImage> NextImage;             // scene: the toy that comes next
    float FilledAmount = 0.0f;          // the bar's target
    float Lastfilledvalue = 0.0f;       // the bar at the previous side
    std::string PosAxis;                // the toy's own axis of its exit
    Ref<UiText> sidesText;              // scene: sides done of the toy's sides, on the bar
    Ref<UiText> toysText;               // scene: toys finished, under the toy

    static constexpr int kMinFlips = 2;
    static constexpr int kMaxFlips = 6;

private:
    void ShowSides();
    void ShowToys();
};

}  // namespace tp
