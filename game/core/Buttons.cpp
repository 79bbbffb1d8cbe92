/*
 * Looks up MusicManager::controller afresh on each call, so no pointer to the service is kept.
 */
#include "game/core/Buttons.h"

#include "game/core/MusicManager.h"

namespace tp {

void Click() {
    if (MusicManager* m = MusicManager::controller.Get()) m->click();
}

void PanelSound() {
    if (MusicManager* m = MusicManager::controller.Get()) m->panelSound();
}

}  // namespace tp
