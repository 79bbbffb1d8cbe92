/*
 * Compares the running pop count with the number in the holder's name and does nothing until they
 * are equal. Then it resets the count, moves the camera and, unless this was the last step,
 * prepares the next one.
 */
#include "game/minigames/board/collision.h"

#include <cassert>

#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GlobalValues.h"
#include "game/minigames/board/StepGameManager.h"

namespace tp {

void collision::pop() {
    GameObject& holder = Owner();
    if (NameNumber(holder) != GlobalValues.Childcounter) return;
    // The counter is shared by all steps, so it must be zero before the next step's pops are
    // counted.
    GlobalValues.Childcounter = 0;
    GameManager* gm = GameManager::instance.Get();
    assert(gm && "a step holder completed without the scene's GameManager");
    if (!gm) return;
    gm->moveCamera();
    if (GlobalValues.islast) return;

    // Make the next step ready: its line or pointer, its side lights in its first bubble's colour.
    GameObject* step = holder.Parent();
    GameObject* steps = gm->obstacleParent.Get();
    const int k = step ? NameNumber(*step) : -1;
    // Children count from 0, so the step named 3 looks up Child(3), the fourth child.
    GameObject* next = steps && k >= 0 ? steps->Child(static_cast<size_t>(k)) : nullptr;
    if (!next) return;
    if (next->ChildCount() > 1) next->Child(1)->SetActive(true);
    if (next->ChildCount() > 2) {
        // White stays when the first bubble has no readable material.
        glm::vec4 color(1.0f);
        if (GameObject* first = next->Child(0)->Child(0))
            if (GameObject* bubble = first->Child(1))
                if (MeshRenderer* r = bubble->GetComponent<MeshRenderer>())
                    if (auto m = r->GetMaterial()) color = m->Color();
        for (size_t side = 1; side <= 2; ++side)
            if (GameObject* light = next->Child(side)->Child(0)) {
                light->SetActive(true);
                TintOwn(*light, color);
            }
    }
}

}  // namespace tp
