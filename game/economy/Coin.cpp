#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/economy/Coin.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/SavedSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"
#include "game/economy/FreeCoins.h"

namespace tp {
namespace {

// Whether opening the shop panel stopped a running quick-play clock: only then does closing the
// panel start it again, so a close over the result panel, during a turn or in another scene
// leaves the clock as it was.
bool clockStoppedByShop = false;

}  // namespace

int Coin::Balance() { return keys::coinsValue.Get(); }

// A balance the wallet could not have written (below 0, past an int, another kind of value) is
// said once, and its row is kept aside as found before the wallet writes the key again; the
// player goes on from 0 when it was negative, from a new player's balance otherwise.
void Coin::CheckSavedBalance() {
    SavedSettings& store = SavedSettings::Get();
    const std::string_view key = keys::coinsValue.name;
    std::string found;
    int repaired = keys::coinsValue.fallback;
    if (std::optional<std::string> unreadable = store.Unreadable(key)) {
        found = *unreadable;
    } else if (const auto kind = store.Kind(key); kind && *kind != SavedSettings::ValueKind::Int) {
        found = *kind == SavedSettings::ValueKind::Float ? "a number of another kind (" + std::to_string(store.GetFloat(key)) + ")"
                                                          : "the text \"" + store.GetString(key) + "\"";
    } else if (const int stored = Balance(); stored < 0) {
        found = "the negative balance " + std::to_string(stored);
        repaired = 0;
    } else {
        return;
    }
    const bool kept = store.KeepAside(key);
    Log::Error("coins: the saved balance holds ", found, (kept ? "; its row was copied to " : "; "),
               (kept ? SavedSettings::kAsideTable : "there is no file to keep it in"), "; the balance goes on from ",
               repaired);
    keys::coinsValue.Set(repaired);
}

void Coin::OnCreated() {
    Instance = Ref<Coin>(this);
    clockStoppedByShop = false;
    Engine& engine = Engine::Current();
    engine.GetWorld().MakePersistent(Owner());
    GlobalValues.CoinPnlRef = Ref<GameObject>(Owner());
    CheckSavedBalance();
    balanceAtStart = Balance();
    ShowBalance();
    engine.GetScenes().sceneLoaded.Add(*this, &Coin::OnSceneLoaded);
    if (GameObject* panel = shopPanel.Get())
        if (GameObject* close = panel->Find("Body/Close"))
            if (UiButton* button = close->GetComponent<UiButton>()) button->onClick.Add(*this, &Coin::HideShopPanel);
    if (FreeCoins* free = offers.Get()) free->Start();
}

void Coin::OnDestroyed() {
    if (Instance.Get() == this) Instance.Reset();
}

void Coin::ShowBalance() {
    coinText->text = std::to_string(Balance());
}

int Coin::ShownValue() const {
    const UiText* t = coinText.Get();
    if (!t) return Balance();
    int value = 0;
    const auto [ptr, ec] = std::from_chars(t->text.data(), t->text.data() + t->text.size(), value);
    return ec == std::errc() ? value : Balance();
}

// --- Gains ---------------------------------------------------------------------------------------

// The bend of a flying coin's path: at the screen's right margin, a little under the counter.
glm::vec3 Coin::MarginBend(glm::vec3 counter) {
    const glm::vec2 screen = Engine::Current().ScreenSize();
    const float scale = screen.x > 0 ? screen.x / 1080.0f : 1.0f;
    return {screen.x - 70.0f * scale, counter.y - 260.0f * scale, counter.z};
}

void Coin::AddCoins(int amount, bool closePanel) {
    const GameObject* start = defaultCoinAnimStartpos.Get();
    AddCoins(amount, start ? start->GetTransform().Position() : glm::vec3(0.0f), closePanel);
}

void Coin::AddCoins(int amount, glm::vec3 startPos, bool closePanel) {
    assert(amount >= 0 && "a charge goes through DeductCoins");
    // A full wallet stays full rather than wrapping round to a debt.
    const int before = Balance();
    const int after = static_cast<int>(std::min<long long>(static_cast<long long>(before) + amount, INT_MAX));
    keys::coinsValue.Set(after);
    totalPaid += after - before;
    StartSequence("add" + std::to_string(addSerial_++), AddCoinsAnimation(startPos, closePanel));
}

Sequence Coin::AddCoinsAnimation(glm::vec3 startPos, bool closePanel) {
    coinAnimParent->SetActive(true);
    for (int i = 0; i < 5; ++i) {
        GameObject* parent = coinAnimParent.Get();
        GameObject* tpl = parent ? parent->Child(0) : nullptr;
        const GameObject* target = coin.Get();
        if (tpl && target) {
            GameObject& copy = Spawn(*tpl, parent);
            copy.SetActive(true);
            // Laid out once before it is placed, or the interface pass would put it back where
            // its rect says and every coin would start from the centre.
            if (UiSystem* ui = UiSystem::Current()) ui->Layout();
            copy.GetTransform().SetPosition(startPos);
            Tweens& tweens = Tweens::Current();
            tweens.ScaleTo(copy, 1.3f, TweenOptions{.time = 0.2f, .ease = Ease::Linear});
            // Up the right margin first, then in to the counter: a panel's text in the middle of
            // the screen is never crossed.
            const glm::vec3 end = target->GetTransform().Position();
            const glm::vec3 bend = MarginBend(end);
            tweens.MoveTo(copy, bend, TweenOptions{.time = 0.3f, .delay = 0.2f, .ease = Ease::OutQuad});
            tweens.MoveTo(copy, end, TweenOptions{.time = 0.3f, .delay = 0.5f, .ease = Ease::InQuad});
            Ref<GameObject> copyRef(copy);
            Ref<Coin> self(this);
            tweens.ScaleTo(copy, 1.0f,
                           TweenOptions{.time = 0.6f,
                                        .delay = 0.2f,
                                        .ease = Ease::Linear,
                                        .onComplete =
                                            [self, copyRef] {
                                                Coin* c = self.Get();
                                                GameObject* o = copyRef.Get();
                                                if (c && o) c->AfterCoinAnim(*o);
                                            },
                                        .callbackOwner = Ref<Object>(this)});
        }
        co_await Wait(0.2f);
    }
    ShowBalance();
    GameObject* marker = defaultCoinAnimStartpos.Get();
    const GameObject* rest = defaultCoinStartpos.Get();
    if (marker && rest) marker->GetTransform().SetPosition(rest->GetTransform().Position());
    if (closePanel) HideShopPanel();
}

void Coin::AfterCoinAnim(GameObject& copy) {
    if (MusicManager* music = MusicManager::controller.Get()) music->coinSound();
    Destroy(copy);
}

// --- Charges -------------------------------------------------------------------------------------

void Coin::DeductCoins(int amount) {
    assert(amount >= 0 && "a payment goes through AddCoins");
    const int before = Balance();
    const int after = static_cast<int>(std::max<long long>(static_cast<long long>(before) - amount, 0));
    keys::coinsValue.Set(after);
    totalCharged += before - after;
    StopSequence("deduct");
    StartSequence("deduct", DeductCoinsAnimation(amount));
}

Sequence Coin::DeductCoinsAnimation(int amount) {
    const int start = ShownValue();
    if (MusicManager* music = MusicManager::controller.Get()) music->Coin_Deduction();
    if (GameObject* icon = coin.Get())
        Tweens::Current().Punch(*icon, glm::vec3(0.35f), TweenOptions{.time = 1.5f});
    for (int i = 0; i < amount; i += 25) {
        coinText->text = std::to_string(start - i);
        co_await Wait(0.01f);
    }
    ShowBalance();
}

// --- Visibility ----------------------------------------------------------------------------------

void Coin::ShowCoins() {
    group->alpha = 1.0f;
}

void Coin::HideCoins() {
    group->alpha = 0.0f;
}

GameObject* Coin::ShopPanel() {
    Coin* coin = Instance.Get();
    return coin ? coin->shopPanel.Get() : nullptr;
}

bool Coin::ShopPanelShown() const {
    const GameObject* panel = shopPanel.Get();
    return panel && panel->ActiveSelf();
}

void Coin::ShowShopPanel() {
    MusicManager* music = MusicManager::controller.Get();
    if (music) music->panelSound();
    GameObject* panel = shopPanel.Get();
    if (!panel) return;
    if (panel->ActiveSelf()) {
        HideShopPanel();
        return;
    }
    ReportUsage(":Promotions:ShopPanelOpen");
    panel->SetActive(true);
    if (GameObject* body = panel->Child(0)) {
        body->GetTransform().SetLocalScale(0.5f);
        Tweens::Current().ScaleTo(*body, 0.9f, TweenOptions{.time = 0.35f, .ease = Ease::OutBack});
    }
    if (FreeCoins* free = offers.Get()) free->Refresh();
    GlobalValues.canPop = false;
    clockStoppedByShop = GlobalValues.isQuickGameStart;
    GlobalValues.isQuickGameStart = false;
}

void Coin::HideShopPanel() {
    GlobalValues.canPop = true;
    if (clockStoppedByShop) GlobalValues.isQuickGameStart = true;
    clockStoppedByShop = false;
    GameObject* panel = shopPanel.Get();
    if (panel)
        if (GameObject* body = panel->Child(0)) {
            Ref<GameObject> panelRef(panel);
            Tweens::Current().ScaleTo(*body, 0.5f,
                                      TweenOptions{.time = 0.3f,
                                                   .ease = Ease::InBack,
                                                   .onComplete =
                                                       [panelRef] {
                                                           if (GameObject* p = panelRef.Get()) p->SetActive(false);
                                                       },
                                                   .callbackOwner = Ref<Object>(this)});
        }
    shopClosed.Raise();
}

void Coin::ShowAlert(const std::string& message) {
    GameObject* alert = alertText.Get();
    if (!alert) return;
    if (UiText* t = alert->GetComponent<UiText>()) t->text = message;
    alert->GetTransform().SetLocalScale(1.0f);
    CallLater("HideAlert", 1.0f, [this] { HideAlert(); });
}

void Coin::HideAlert() {
    alertText->GetTransform().SetLocalScale(0.0f);
}

void Coin::OnSceneLoaded(const SceneInfo&) {
    shopClosed.Clear();
    clockStoppedByShop = false;  // that clock went with its scene
    GameObject* parent = coinAnimParent.Get();
    if (parent) parent->SetActive(false);
    ShowBalance();
    StopSequence("deduct");
    if (parent)
        for (size_t i = parent->ChildCount(); i-- > 1;) Destroy(*parent->Child(i));
}

// --- Template ------------------------------------------------------------------------------------

std::unique_ptr<GameObject> MakeCoinTemplate() {
    auto root = GameObject::MakeTemplate("CoinPanel");
    root->AddComponent<UiCanvas>().sortOrder = 50;  // above every scene's own interface
    ui::Rect(*root).Stretch();
    UiGroup& group = root->AddComponent<UiGroup>();
    group.blocksPointers = true;
    Coin& wallet = root->AddComponent<Coin>();
    wallet.group = Ref<UiGroup>(group);

    // Panels: the shop panel is child 0 of child 0, where other scenes look for it.
    GameObject& panels = ui::Stretched(*root, "Panels");
    GameObject& shop = ui::Stretched(panels, "ShopPanel");
    ui::Image(shop, Sprite{}, glm::vec4(0, 0, 0, 0.55f));  // dims and blocks what is behind
    // Titled by a ribbon across its top edge, closed from its corner, as the menu's own panels are
    GameObject& body = ui::Node(shop, "Body", {0.5f, 0.5f}, {0, 0}, {960, 1220});
    ui::Image(body, ui::KitSprite("Panel"), ui::kCream);
    GameObject& title = ui::Node(body, "Title", {0.5f, 1.0f}, {0, 60}, {680, 170});
    ui::Picture(title, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(title, "Text", {0.5f, 0.5f}, {0, 8}, {520, 110}), "Free Coins", 68, ui::kWhite, 5.0f);
    GameObject& close = ui::Node(body, "Close", {1.0f, 1.0f}, {-36, -120}, {130, 130});  // under the ribbon's tail
    ui::Button(close, "Close", ui::kWhite, "", 0, nullptr);
    GameObject& offers = ui::Node(body, "Offers", {0.5f, 0.5f}, {0, -20}, {860, 900});
    wallet.offers = Ref<FreeCoins>(BuildFreeCoinOffers(*root, offers));
    GameObject& alert = ui::Node(body, "Alert", {0.5f, 0.0f}, {0, 90}, {860, 90});
    ui::Text(alert, "", 48, ui::kRed);
    alert.GetTransform().SetLocalScale(0.0f);
    shop.SetActive(false);
    wallet.shopPanel = Ref<GameObject>(shop);
    wallet.alertText = Ref<GameObject>(alert);

    // The counter, top right, kept in the top band so that panels (the colour picker's among
    // them) open clear beneath it
    GameObject& counter = ui::Node(*root, "Counter", {1.0f, 1.0f}, {-40, -22}, {360, 112});
    ui::Image(counter, ui::KitSprite("Slot"), glm::vec4(0.35f, 0.12f, 0.1f, 0.85f));
    GameObject& icon = ui::Node(counter, "Coin", {0.0f, 0.5f}, {56, 0}, {104, 104});
    ui::Image(icon, ui::KitSprite("Coin"));
    GameObject& amount = ui::Node(counter, "Amount", {0.5f, 0.5f}, {48, 0}, {230, 96});
    UiText& amountText = ui::Text(amount, "200", 60, ui::kWhite, 4.0f);
    wallet.coin = Ref<GameObject>(icon);
    wallet.coinText = Ref<UiText>(amountText);

    // Flying coins, with the hidden template coin as child 0
    GameObject& anim = ui::Stretched(*root, "CoinAnim");
    GameObject& flying = ui::Node(anim, "FlyingCoin", {0.5f, 0.5f}, {0, 0}, {110, 110});
    ui::Image(flying, ui::KitSprite("Coin")).hitTarget = false;
    flying.SetActive(false);
    anim.SetActive(false);
    wallet.coinAnimParent = Ref<GameObject>(anim);
    // Coins of no button of their own rise from the lower right, clear of centred panels.
    GameObject& startMarker = ui::Node(*root, "CoinStart", {1.0f, 0.0f}, {-110, 520}, {10, 10});
    GameObject& restMarker = ui::Node(*root, "CoinRest", {1.0f, 0.0f}, {-110, 520}, {10, 10});
    wallet.defaultCoinAnimStartpos = Ref<GameObject>(startMarker);
    wallet.defaultCoinStartpos = Ref<GameObject>(restMarker);
    return root;
}

}  // namespace tp
