/*
 * Pops a maze bubble when something enters its trigger. The touch disables the collider, starts
 * the press tween and swaps the materials at once, while the maze's completion check waits for the
 * tween to end. The MazePuzzle on the main camera is shared by the bubbles: it supplies the
 * default popped material and receives the new one in colourful mazes.
 */
#include "game/minigames/board/housePop.h"

#include <charconv>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/MusicManager.h"
#include "game/minigames/board/MazePuzzle.h"
#include "game/popping/Decorations.h"

namespace tp {

void housePop::OnCreated() {
    if (Camera* camera = Camera::Main()) mazeManager = Ref<MazePuzzle>(camera->Owner().GetComponent<MazePuzzle>());
    // Kept from creation as the popped look for mazes without the colourful texture.
    if (const MazePuzzle* maze = mazeManager.Get()) finalMaterial = maze->finalMaterial;
    if (GameObject* dome = Owner().Child(1)) SMR = Ref<MeshRenderer>(dome->GetComponent<MeshRenderer>());
}

void housePop::OnTriggerEnter(Collider&) {
    MazePuzzle* maze = mazeManager.Get();
    assert(maze && "a maze bubble lives in the maze scene, whose main camera carries MazePuzzle");
    if (MusicManager* music = MusicManager::controller.Get()) {
        music->Maze_PopSound();
        music->Vibration();
    }
    // With the box off, the same bubble cannot be triggered and counted again.
    if (BoxCollider* box = Owner().GetComponent<BoxCollider>()) box->SetEnabled(false);

    // The tween's callbacks go through a Ref, so they do nothing once the bubble is gone.
    Ref<housePop> self(this);
    Tweens::Current().Value(Owner(), 0.0f, kPressDepth,
                            [self](float v) {
                                if (housePop* h = self.Get()) h->PopAnimation(v);
                            },
                            TweenOptions{.time = kPressTime,
                                         .ease = Ease::InBounce,
                                         .onComplete =
                                             [self] {
                                                 if (housePop* h = self.Get()) h->OnAnimationComplete();
                                             },
                                         .callbackOwner = Ref<Object>(this)});

    std::shared_ptr<Material> popped = finalMaterial;
    if (maze->hasColorFulTexture) {
        // The name is the colour's popped material: one above its material index.
        int final = 0;
        const std::string& name = Owner().Name();
        // A name with no leading number leaves the index at 0; "12" loads Final/12.
        if (std::from_chars(name.data(), name.data() + name.size(), final).ec != std::errc{})
            Log::Warn("maze: bubble \"", name, "\" names no popped material; Final/0 it is");
        const auto mat = Assets::Get().Load<Material>("MazeMaterials/Final/" + std::to_string(final));
        popped = mat;
        // Handed to the maze before ChangePSmaterials(), so that call finds this bubble's colour
        // in place.
        maze->finalMaterial = mat;
        maze->ChangePSmaterials();
    }
    ChangePopMaterials(popped);

    if (maze->hasSticker && Owner().Tag() == "Sticker") {
        if (MusicManager* music = MusicManager::controller.Get()) music->Sticker_SoundEffect();
        maze->assignSticker();
        ChangePopMaterials(popped);  // this one shows its popped look, not the sticker
        for (StickerPopAnim* spin : Owner().FindAllInChildren<StickerPopAnim>(true)) spin->SetEnabled(false);
    }
    // Renamed last, because the colour index above is read from the old name.
    Owner().SetName("Pop");
}

void housePop::PopAnimation(float amount) {
    if (MeshRenderer* r = SMR.Get()) r->SetBlendShapeWeight(0, amount);
}

void housePop::OnAnimationComplete() {
    // Runs when the press has finished, by which time the bubble already bears the name "Pop".
    if (MazePuzzle* maze = mazeManager.Get()) maze->isLevelCompleted();
}

void housePop::ChangePopMaterials(const std::shared_ptr<Material>& mat) {
    if (!mat) return;  // a missing material leaves the bubble as it was
    // The look spans the first three children; absent ones or those without a renderer are passed
    // over.
    for (size_t i = 0; i < 3; ++i)
        if (GameObject* part = Owner().Child(i))
            if (MeshRenderer* r = part->GetComponent<MeshRenderer>()) r->SetMaterial(mat);
}

}  // namespace tp
