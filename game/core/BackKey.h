#pragma once
// The hardware back key (Escape) on every screen, in one order of precedence: the wallet's shop
// panel closes first, then the screen's own open panel, then the screen performs its back action.
// Nothing happens while a scene load is pending, so a second press cannot act on a screen that
// is already leaving. Call from the screen controller's OnUpdate:
//
//     HandleBackKey(CurrentPnl.Get(), [this](GameObject& p) { closepanel(p); }, [this] { Back(); });

#include "engine/object/GameObject.h"
#include "game/core/Panels.h"

namespace tp {

bool BackKeyWentDown();       // this frame, and no scene load is pending
bool CloseShopPanelIfOpen();  // true when the shop panel was open and now closes

template <class ClosePanel, class BackAction>
bool HandleBackKey(GameObject* ownPanel, ClosePanel&& closePanel, BackAction&& back) {
    if (!BackKeyWentDown()) return false;
    if (CloseShopPanelIfOpen()) return true;
    if (IsPanelOpen(ownPanel)) {
        closePanel(*ownPanel);
        return true;
    }
    back();
    return true;
}

}  // namespace tp
