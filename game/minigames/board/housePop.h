#pragma once
// One bubble of the maze. When the rolling ball's body enters its trigger it pops once: sound,
// vibration, a 0.45 s press animation at whose end the maze counts it, the popped material and,
// on the sticker bubble, the sticker revealed across the maze. A popped bubble is named "Pop".

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/ContactHandler.h"

namespace tp {

class Material;
class MazePuzzle;
class MeshRenderer;

class housePop : public Cloneable<housePop>, public ContactHandler {
public:
    // Popping
    void OnTriggerEnter(Collider& other) override;
    void PopAnimation(float amount);
    void OnAnimationComplete();
    void ChangePopMaterials(const std::shared_ptr<Material>& mat);

    // Hooks
    void OnCreated() override;
    std::string_view TypeName() const override { return "housePop"; }

    static constexpr float kPressTime = 0.45f;
    static constexpr float kPressDepth = 80.0f;  // blend weight at the end of the press

    Ref<MeshRenderer> SMR;                  // the bubble mesh of child 1
    Ref<MazePuzzle> mazeManager;            // found on the main camera
    std::shared_ptr<Material> finalMaterial;  // popped look, the controller's when created
};

}  // namespace tp
