#include "game/minigames/board/SlimeDeformInput.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/MeshDeformer.h"

namespace tp {

void SlimeDeformInput::OnUpdate() {
    const Input* input = Input::Current();
    if (!input) return;
    if (input->PointerHeld()) HandleInput();
    // Whichever way the finger came onto the slime, lifting it ends the squelch: a press that
    // began beside the slime and slid onto it would otherwise leave the loop playing for good.
    if (input->PointerWentUp() && !canSoundPlay) StopSound();
}

void SlimeDeformInput::OnDisabled() {
    if (!canSoundPlay) StopSound();
}

void SlimeDeformInput::HandleInput() {
    const Input& input = *Input::Current();
    const PointerEvents* events = PointerEvents::Current();
    if (events && events->Selected()) return;  // an interface control holds the selection
    const glm::vec2 screen = input.PointerPosition();
    // Controls hide what is under them, so a press on a button never dents the slime behind it.
    if (events && events->Raycast(screen).ui) return;
    // Looking the main camera up walks the scene and allocates: it is looked up again only when gone.
    if (!mainCamera.Alive()) mainCamera = Ref<Camera>(Camera::Main());
    const Camera* camera = mainCamera.Get();
    PhysicsWorld* physics = PhysicsWorld::Current();
    if (!camera || !physics) return;
    RaycastHit hit;
    if (!physics->Raycast(camera->ScreenPointToRay(screen), hit) || !hit.collider) return;
    MeshDeformer* deformer = hit.collider->Owner().GetComponent<MeshDeformer>();
    if (!deformer) return;
    deformer->AddDeformingForce(hit.point + hit.normal * forceOffset, force);
    MusicManager* music = MusicManager::controller.Get();
    if (!music) return;
    music->Vibration();
    if (canSoundPlay) {
        if (AudioSource* source = music->SlimeSource.Get()) source->Play();
        canSoundPlay = false;
    }
}

void SlimeDeformInput::StopSound() {
    if (MusicManager* music = MusicManager::controller.Get())
        if (AudioSource* source = music->SlimeSource.Get()) source->Stop();
    canSoundPlay = true;
}

}  // namespace tp
