/*
 * Answers the two questions HandleBackKey asks before it turns to the screen's own panel; without
 * a current Input or a Coin instance, the answer is simply false.
 */
#include "game/core/BackKey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/economy/Coin.h"

namespace tp {

bool BackKeyWentDown() {
    const Input* input = Input::Current();
    if (!input || !input->KeyWentDown(Key::Escape)) return false;
    return !Engine::Current().GetScenes().LoadPending();
}

bool CloseShopPanelIfOpen() {
    Coin* coin = Coin::Instance.Get();
    if (!coin || !coin->ShopPanelShown()) return false;
    coin->HideShopPanel();
    return true;
}

}  // namespace tp
