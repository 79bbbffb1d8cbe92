#pragma once
// The finger on the slime: every frame the primary pointer is held, a ray from the main camera
// through it pushes the slime's deformer at the point it meets, lifted a little off the surface,
// with a light vibration; the squelch starts with the first dent and stops when the finger lifts.
// Sliding off the slime stops the denting, not the squelch.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Camera;

class SlimeDeformInput : public Cloneable<SlimeDeformInput> {
public:
    // Hooks
    void OnUpdate() override;
    void OnDisabled() override;
    std::string_view TypeName() const override { return "SlimeDeformInput"; }

    float force = 10.0f;        // handed to the deformer per frame
    float forceOffset = 0.1f;   // the force point's lift off the surface, along its normal
    bool canSoundPlay = true;   // the squelch is not playing
    Ref<Camera> mainCamera;     // the rays start here

private:
    void HandleInput();
    void StopSound();
};

}  // namespace tp
