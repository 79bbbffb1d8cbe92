#pragma once
// The coin wallet: the balance ("coinsValue", 200 for a new player), the counter that stays on
// screen in every scene, the animations of every gain and spending, and the shop panel. One per
// run, created by the home menu from MakeCoinTemplate() and reached through `Instance`. Every
// payment goes through AddCoins and every charge through DeductCoins.

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Sequence.h"

namespace tp {

class FreeCoins;
class UiGroup;
class UiText;
struct SceneInfo;

class Coin : public Cloneable<Coin> {
public:
    // Balance
    static int Balance();                                   // the saved balance
    void AddCoins(int amount, bool closePanel);
    void AddCoins(int amount, glm::vec3 startPos, bool closePanel);
    void DeductCoins(int amount);                           // the caller checked the balance

    // Visibility
    void ShowCoins();
    void HideCoins();
    void ShowShopPanel();
    void HideShopPanel();
    bool ShopPanelShown() const;
    static GameObject* ShopPanel();                         // null before "Home" made the wallet
    void ShowAlert(const std::string& message);
    void HideAlert();

    // Hooks
    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<Coin> Instance;
    static inline Event<> shopClosed;   // raised as the shop panel starts closing; emptied on scene loads

    // Template references
    Ref<UiText> coinText;
    Ref<GameObject> coin;                     // icon beside the counter; target of flying coins
    Ref<GameObject> coinAnimParent;           // child 0 is the hidden template coin
    Ref<GameObject> defaultCoinAnimStartpos;  // where flying coins start
    Ref<GameObject> defaultCoinStartpos;      // where the start marker returns after each add
    Ref<GameObject> shopPanel;                // child 0 is the body that scales
    Ref<GameObject> alertText;
    Ref<UiGroup> group;                       // covers all of the wallet's visuals
    Ref<FreeCoins> offers;                    // the shop panel's free-coin offers

    // Payments and charges reported since start, for the balance invariant checks
    static inline long long totalPaid = 0;
    static inline long long totalCharged = 0;
    static inline std::optional<int> balanceAtStart;  // after the saved balance was checked

private:
    void ShowBalance();
    void CheckSavedBalance();
    void OnSceneLoaded(const SceneInfo& scene);
    void AfterCoinAnim(GameObject& copy);
    Sequence AddCoinsAnimation(glm::vec3 startPos, bool closePanel);
    Sequence DeductCoinsAnimation(int amount);
    int ShownValue() const;
    int addSerial_ = 0;
};

// The wallet's object template: the counter, the flying-coin layer and the shop panel.
std::unique_ptr<GameObject> MakeCoinTemplate();

}  // namespace tp
