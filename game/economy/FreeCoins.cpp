// Sections: wallet steps, per frame, watching a video, inviting, the download offer, links,
// the rows of the shop panel.
#include "game/core/SavedKeys.h"
#include "game/core/UsageReport.h"
#include "game/core/Buttons.h"
#include "game/economy/FreeCoins.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/SavedSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameClock.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/core/UiKit.h"
#include "game/economy/Coin.h"
#include "game/economy/OffersConfig.h"
#include "game/services/AdsProvider.h"
#include "game/services/Ads_Script.h"
#include "game/services/MostUsedMethod.h"
#include "game/services/Sharing.h"

namespace tp {
namespace {

using std::chrono::hours;

// One length serves both invites, but their moments are saved under separate keys, so using one
// leaves the other open.
constexpr hours kInviteCooldown{1};
constexpr hours kDownloadCooldown{6};
constexpr glm::vec4 kGreyIcon{0.6886792f, 0.6886792f, 0.6886792f, 0.9f};

// Stands in for a moment that was not saved. It must lie further back than the longest cooldown:
// 48 hours ago plus the 6 of the download still ended 42 hours ago, so a new player finds the
// offers open.
FreeCoins::TimePoint TwoDaysAgo(FreeCoins::TimePoint now) { return now - hours(48); }

FreeCoins::TimePoint SavedMoment(const char* key, FreeCoins::TimePoint now) {
    return GameClock::Read(key, TwoDaysAgo(now));
}

// An empty reference is skipped, so a panel built without one of these parts still works.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetShown(const Ref<UiButton>& button, bool shown) {
    if (UiButton* b = button.Get()) b->Owner().SetActive(shown);
}

void SetInteractable(const Ref<UiButton>& button, bool interactable) {
    if (UiButton* b = button.Get()) b->interactable = interactable;
}

// Tells that no app is left at k. Both bounds count: with linkLimit 5 and four URLs, k = 4 is
// already used up. Callers index appUrls with k only after this returned false; a negative k is
// not caught here, OfferedApp rules it out.
bool Used(int k) {
    return k >= GlobalValues.linkLimit || k >= static_cast<int>(GlobalValues.appUrls.size());
}

}  // namespace

// --- Wallet steps --------------------------------------------------------------------------------

void FreeCoins::Start() {
    OffersConfig::FillGlobalValues();
    const TimePoint now = GameClock::Now();
    // What is saved is the moment of the claim, not the end of the wait: a claim saved at 10:00
    // opens again at 16:00. Changing a cooldown constant therefore also moves waits that are
    // already running.
    DownloadNExtTime = SavedMoment("downloadTime", now) + kDownloadCooldown;
    inviteTime = SavedMoment("InviteTime", now) + kInviteCooldown;
    FBTime = SavedMoment("facebookInviteTime", now) + kInviteCooldown;
}

// Works from the saved moments, not from the three time members, which it neither reads nor
// changes. The comparison is strict, so an offer is open again at the very moment its cooldown
// ends.
void FreeCoins::Refresh() {
    const TimePoint now = GameClock::Now();
    const bool inviteCooling = SavedMoment("InviteTime", now) + kInviteCooldown > now;
    SetInteractable(inviteBtn, !inviteCooling);
    SetShown(InvitedDisable, inviteCooling);
    const bool socialCooling = SavedMoment("facebookInviteTime", now) + kInviteCooldown > now;
    SetInteractable(facebookInviteBtn, !socialCooling);
    SetShown(FaceBookDisable, socialCooling);

    // The download row is in one of three states: used up, cooling down or on offer. Each branch
    // sets both buttons and the overlay, because the row may come from any other state.
    const int k = OfferedApp();
    const bool downloadCooling = SavedMoment("downloadTime", now) + kDownloadCooldown > now;
    if (Used(k)) {
        // Every app claimed: the last one's icon stays, with nothing left to press.
        ShowDownloadIcon(k - 1, true);
        SetShown(downloadBtn, false);
        SetInteractable(claimBtn, false);
        SetShown(claimBtn, false);
        SetShown(DownloadDisable, false);
    } else if (downloadCooling) {
        ShowDownloadIcon(k, true);
        // The install button stays visible but dead under the overlay, so the row keeps its shape
        // during the wait.
        SetShown(downloadBtn, true);
        SetInteractable(downloadBtn, false);
        SetInteractable(claimBtn, false);
        SetShown(claimBtn, false);
        SetShown(DownloadDisable, true);
    } else {
        ShowDownloadIcon(k, false);
        SetInteractable(downloadBtn, true);
        SetInteractable(claimBtn, true);
        // The index is in range because the Used(k) branch above has already taken the other
        // cases.
        const bool installed =
            MostUsedMethod::Instance().isRequiredAppDownloaded(GlobalValues.appUrls[static_cast<size_t>(k)]);
        // Claim and install share one place in the row, so exactly one of them is shown.
        SetShown(claimBtn, installed);
        SetShown(downloadBtn, !installed);
        SetShown(DownloadDisable, false);  // also over the claim button, which it would cover
    }
}

int FreeCoins::OfferedApp() const {
    const int k = keys::downloadOfferIdentifier.Get();
    // A saved number past the end is cut to linkLimit, which Used reports as used up: with a limit
    // of 5, a saved 9 becomes 5. Zero passes as it is.
    if (k >= 0) return std::min(k, GlobalValues.linkLimit);
    // OnUpdate asks for the offered app every frame while the shop panel is shown, so an unguarded
    // warning would flood the log.
    if (Log::FirstTime("FreeCoins.downloadOfferIdentifier"))
        Log::Warn("saved \"downloadOfferIdentifier\" is ", k, ", no app of the list; the offer starts at app 1");
    return 1;
}

void FreeCoins::ShowDownloadIcon(int k, bool grey) {
    UiImage* image = downloadAppIcon.Get();
    if (!image) return;
    // The inner max keeps the upper bound at 0 or more when linkLimit is 0, since std::clamp is
    // undefined with its bounds reversed. The lower bound catches the k - 1 that Refresh passes,
    // which is -1 when k is 0.
    const int shown = std::clamp(k, 0, std::max(GlobalValues.linkLimit - 1, 0));
    image->sprite = ui::PictureSprite("ads/" + std::to_string(shown) + "Ad");
    image->color = grey ? kGreyIcon : glm::vec4(1.0f);
}

// --- Per frame -----------------------------------------------------------------------------------

std::string FreeCoins::Countdown(std::chrono::seconds left) {
    // A moment already past gives 00:00:00 instead of negative fields.
    const long long total = std::max<long long>(left.count(), 0);
    char text[80] = {};
    // 3725 seconds give 01:02:05. Hours are not wrapped into days, and the width of two is a
    // minimum, so 100 hours print as 100:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// The ad button is updated even while the shop panel is hidden; the countdowns wait until it is
// shown. Without an ad service the button is locked and its overlay is up.
void FreeCoins::OnUpdate() {
    const Ads_Script* ads = Ads_Script::current.Get();
    // Either ad pays the same: the offer is open while the show would find one.
    const bool ready = ads && ads->CanShowRewardedAd();
    SetInteractable(WatchAdBtn, ready);
    SetShown(WatchAdDisable, !ready);

    const Coin* wallet = Coin::Instance.Get();
    if (!wallet || !wallet->ShopPanelShown()) return;
    const TimePoint now = GameClock::Now();
    const auto show = [now](const Ref<UiText>& text, TimePoint end) {
        UiText* t = text.Get();
        if (!t || end <= now) return;  // an ended countdown keeps its last text
        std::string left = Countdown(std::chrono::duration_cast<std::chrono::seconds>(end - now));
        // The string is the same for about a second of frames, so the text is touched only when it
        // differs. The cast drops fractions: 59.9 seconds left read 00:00:59.
        if (t->text != left) t->text = std::move(left);
    };
    show(InviteText, inviteTime);
    show(FBText, FBTime);
    // Claiming the last app still sets DownloadNExtTime six hours ahead, but that row no longer
    // has an overlay to count on.
    if (!Used(OfferedApp())) show(DownloadText, DownloadNExtTime);
}

// --- Watching a video ----------------------------------------------------------------------------

void FreeCoins::WatchAd() {
    // Pressing the button pays nothing by itself. A show that starts leaves RewardEarned waiting
    // on VideoDone; one that cannot start ends in an alert, with no handler added.
    Ads_Script* ads = Ads_Script::current.Get();
    if (!ads) return;
    if (!ads->ShowRewardedVideoAd()) {
        if (Coin* wallet = Coin::Instance.Get()) wallet->ShowAlert("Ad Not Available");
        return;
    }
    // Once per show, however often the button was pressed before the answer came.
    AdsProvider::VideoDone.Remove(*this, &FreeCoins::RewardEarned);
    AdsProvider::VideoDone.Add(*this, &FreeCoins::RewardEarned);
}

void FreeCoins::RewardEarned(bool isdone) {
    // Taken off before the result is looked at, so an unfinished video also ends the wait and a
    // later show's answer cannot pay for this one.
    AdsProvider::VideoDone.Remove(*this, &FreeCoins::RewardEarned);
    if (!isdone) return;
    // The marker is moved first, so it already sits on the pressed button when AddCoins runs. The
    // other rewards keep the same order.
    MoveCoinStartOnto(WatchAdBtn.Get());
    if (Coin* wallet = Coin::Instance.Get()) wallet->AddCoins(kVideoCoins, false);
}

void FreeCoins::MoveCoinStartOnto(const UiButton* button) {
    Coin* wallet = Coin::Instance.Get();
    GameObject* marker = wallet ? wallet->defaultCoinAnimStartpos.Get() : nullptr;
    // The marker stays where it was if the wallet, the marker or the button is missing; the coins
    // are still added by the caller.
    if (marker && button) marker->GetTransform().SetPosition(button->Owner().GetTransform().Position());
}

void FreeCoins::Report(const char* event) const {
    ReportUsage(event);
}

// --- Inviting ------------------------------------------------------------------------------------

void FreeCoins::Invite() {
    Click();
    // AppShared belongs to Sharing as a whole, not to this object, and may be called long after
    // the press. A Ref instead of a bare `this` lets the callback do nothing once this component
    // is gone.
    const Ref<FreeCoins> self(this);
    // Both invites write this one slot, so the latest press decides which reward is paid. It is
    // set before sharing starts, so that it is in place whenever the answer comes.
    Sharing::AppShared = [self] {
        if (FreeCoins* offers = self.Get()) offers->InviteReward();
    };
    if (Sharing* sharing = Owner().GetComponent<Sharing>()) sharing->ShareScreenshotWithText(icon, false);
}

void FreeCoins::facebookInvite() {
    Click();
    const Ref<FreeCoins> self(this);
    Sharing::AppShared = [self] {
        if (FreeCoins* offers = self.Get()) offers->facebookInviteReward();
    };
    // The flag is the one difference in the call: true here, false in Invite.
    if (Sharing* sharing = Owner().GetComponent<Sharing>()) sharing->ShareScreenshotWithText(icon, true);
}

void FreeCoins::InviteReward() {
    MoveCoinStartOnto(inviteBtn.Get());
    if (Coin* wallet = Coin::Instance.Get()) wallet->AddCoins(kInviteCoins, false);
    Report(":Promotions:InviteFriend");
    // One `now` goes both into the saved moment and into inviteTime, so the running countdown ends
    // exactly where Start and Refresh would put it after a reload: shared at 10:00, open at 11:00.
    // The button and overlay are set here because Refresh is not called.
    const TimePoint now = GameClock::Now();
    GameClock::Write("InviteTime", now);
    SetInteractable(inviteBtn, false);
    inviteTime = now + kInviteCooldown;
    SetShown(InvitedDisable, true);
}

void FreeCoins::facebookInviteReward() {
    MoveCoinStartOnto(facebookInviteBtn.Get());
    if (Coin* wallet = Coin::Instance.Get()) wallet->AddCoins(kSocialCoins, false);
    Report(":Promotions:facebookInviteFriend");
    // Same steps as InviteReward, on this invite's own key, member, button and overlay. A change
    // to the order or the cooldown rule belongs in both.
    const TimePoint now = GameClock::Now();
    GameClock::Write("facebookInviteTime", now);
    SetInteractable(facebookInviteBtn, false);
    FBTime = now + kInviteCooldown;
    SetShown(FaceBookDisable, true);
}

// --- The download offer --------------------------------------------------------------------------

void FreeCoins::downloadApp() {
    Platform* platform = Platform::Find();
    if (!platform || Used(OfferedApp())) return;
    Permissions& permissions = platform->Permissions();
    // The store page opens at once only with the permission granted. The first press asks for it
    // and goes on from the answer; after a refusal the press leads to the app settings instead of
    // asking again.
    switch (permissions.Status(Permission::StorageWrite)) {
        case PermissionStatus::Granted:
            Click();
            OpenStorePage();
            break;
        case PermissionStatus::NotAsked:
            permissions.Request(Permission::StorageWrite, Permissions::Answer(*this, [this](bool granted) {
                                    if (granted) OpenStorePage();
                                }));
            break;
        case PermissionStatus::Denied: permissions.OpenAppSettings(); break;
    }
}

void FreeCoins::OpenStorePage() {
    // Looked up afresh, because this may run from the permission answer, some time after
    // downloadApp made its checks. No coins are paid here: that waits until Refresh finds the app
    // installed and shows the claim button.
    const int k = OfferedApp();
    Platform* platform = Platform::Find();
    if (!platform || Used(k)) return;
    // The store's web page: the platform opens web links only, and the store app takes them.
    const MostUsedMethod& store = MostUsedMethod::Instance();
    // The app's entry is encoded before it is joined to the link, so characters with a meaning in
    // URLs stay part of the value.
    platform->Application().OpenURL(store.playRateUsLinkHttp +
                                    MostUsedMethod::UrlEncode(GlobalValues.appUrls[static_cast<size_t>(k)]));
}

void FreeCoins::claimReward() {
    const int k = OfferedApp();
    if (Used(k)) return;
    MoveCoinStartOnto(claimBtn.Get());
    if (Coin* wallet = Coin::Instance.Get()) wallet->AddCoins(kDownloadCoins, false);
    Report(":Promotions:AppDownloaded");
    // The new number and the new moment must both be saved before Refresh, which reads them back.
    // With a limit of 5, claiming app 2 saves 3 and shows app 3 greyed for six hours; claiming app
    // 4 saves 5, and the row is used up.
    keys::downloadOfferIdentifier.Set(k + 1);
    const TimePoint now = GameClock::Now();
    GameClock::Write("downloadTime", now);
    DownloadNExtTime = now + kDownloadCooldown;
    // The next app cools down; after the last one the offer is used up, with no overlay left
    // over buttons that are gone.
    Refresh();
}

// --- Links ---------------------------------------------------------------------------------------

void FreeCoins::PrivacyPolicy() {
    const std::string link = OffersConfig::Read().privacyPolicyUrl;
    // Without a configured link the button does nothing.
    if (Platform* p = Platform::Find(); p && !link.empty()) p->Application().OpenURL(link);
}

void FreeCoins::TermsOfuse() {
    const std::string link = OffersConfig::Read().termsUrl;
    if (Platform* p = Platform::Find(); p && !link.empty()) p->Application().OpenURL(link);
}

// --- Hooks ---------------------------------------------------------------------------------------

void FreeCoins::Wire(const Ref<UiButton>& button, FreeCoins& self, void (FreeCoins::*handler)()) {
    if (UiButton* b = button.Get()) b->onClick.Add(self, handler);
}

// The button references must be filled before this runs: Wire passes over an empty one, and no
// later step here would attach its handler.
void FreeCoins::OnCreated() {
    // A picture set beforehand is kept; the default is loaded only when there is none.
    if (!icon) icon = Assets::Get().Load<Texture>("UI/Invite");
    Wire(WatchAdBtn, *this, &FreeCoins::WatchAd);
    Wire(inviteBtn, *this, &FreeCoins::Invite);
    Wire(facebookInviteBtn, *this, &FreeCoins::facebookInvite);
    Wire(downloadBtn, *this, &FreeCoins::downloadApp);
    Wire(claimBtn, *this, &FreeCoins::claimReward);
    Wire(privacyBtn, *this, &FreeCoins::PrivacyPolicy);
    Wire(termsBtn, *this, &FreeCoins::TermsOfuse);
}

// --- The rows of the shop panel ------------------------------------------------------------------

namespace {

// Bare pointers, meant just for the time of building: BuildFreeCoinOffers turns them into Refs at
// once. `countdown` stays null in a row that does not count down.
struct Row {
    GameObject* row = nullptr;
    UiImage* icon = nullptr;
    UiButton* button = nullptr;
    GameObject* overlay = nullptr;
    UiText* countdown = nullptr;
};

constexpr float kRowHeight = 170.0f;
// Leaves a gap of 15 between rows of height 170.
constexpr float kRowPitch = 185.0f;
// A node's pivot sits at its anchor: the icon and the amount are placed by their left edges, the
// button by its right edge, so the three stand side by side across the 860 of the row.
constexpr glm::vec2 kButtonAt{-30, 0};
// Button and overlay share place and size, so the overlay covers its button exactly. Changing one
// without the other would leave an edge of the button open to taps.
constexpr glm::vec2 kButtonSize{320, 140};

GameObject& RowNode(GameObject& offers, const std::string& name, int index) {
    // Rows hang from the top edge of the offers node: index 0 at -95, index 3 at -95 - 3 * 185 =
    // -650.
    GameObject& row = ui::Node(offers, name, {0.5f, 1.0f}, {0, -95 - index * kRowPitch}, {860, kRowHeight});
    ui::Image(row, ui::KitSprite("Slot"), glm::vec4(1.0f, 1.0f, 1.0f, 0.9f));
    return row;
}

UiImage& RowIcon(GameObject& row, const Sprite& sprite) {
    GameObject& icon = ui::Node(row, "Icon", {0.0f, 0.5f}, {95, 0}, {140, 140});
    UiImage& image = ui::Image(icon, sprite);
    image.hitTarget = false;
    return image;
}

void RowCoins(GameObject& row, int coins) {
    GameObject& amount = ui::Node(row, "Coins", {0.0f, 0.5f}, {250, 0}, {150, 120});
    ui::Text(amount, "+" + std::to_string(coins), 64, ui::kGold, 4.0f);
    GameObject& coin = ui::Node(amount, "Coin", {1.0f, 0.5f}, {90, 0}, {80, 80});  // just after the text
    ui::Image(coin, ui::KitSprite("Coin")).hitTarget = false;
}

UiButton& RowButton(GameObject& row, const std::string& name, const std::string& sprite, const std::string& label) {
    GameObject& button = ui::Node(row, name, {1.0f, 0.5f}, kButtonAt, kButtonSize);
    // No handler is given here; FreeCoins::OnCreated attaches them through the references.
    return ui::Button(button, sprite, ui::kWhite, label, 56, nullptr);
}

// Laid over the row's button while the offer cannot be used; it catches the taps meant for it.
GameObject& RowOverlay(GameObject& row, const std::string& label, UiText** countdown) {
    GameObject& overlay = ui::Node(row, "Disable", {1.0f, 0.5f}, kButtonAt, kButtonSize);
    ui::Image(overlay, ui::KitSprite("ButtonGrey"));
    UiText& text = ui::Text(ui::Stretched(overlay, "Text"), label, 52, ui::kWhite, 4.0f);
    if (countdown) *countdown = &text;
    overlay.SetActive(false);
    return overlay;
}

Row OfferRow(GameObject& offers, const std::string& name, int index, const Sprite& icon, int coins,
             const std::string& label, bool countsDown) {
    Row r;
    r.row = &RowNode(offers, name, index);
    r.icon = &RowIcon(*r.row, icon);
    RowCoins(*r.row, coins);
    r.button = &RowButton(*r.row, "Button", "ButtonGreen", label);
    // A counting row starts with an empty text, which OnUpdate fills. The other keeps the fixed
    // word "Loading" and hands back no text to update.
    r.overlay = &RowOverlay(*r.row, countsDown ? "" : "Loading", countsDown ? &r.countdown : nullptr);
    return r;
}

// Placed by their outer edges, one at each end of the row.
UiButton& LinkButton(GameObject& links, const std::string& name, float anchorX, const std::string& label) {
    // The sign of the inset follows the edge: the left link spans 20 to 420 of the 860, the right
    // one 440 to 840, which leaves 20 between them.
    GameObject& link = ui::Node(links, name, {anchorX, 0.5f}, {anchorX < 0.5f ? 20.0f : -20.0f, 0}, {400, 120});
    return ui::Button(link, "ButtonRed", ui::kWhite, label, 44, nullptr);
}

}  // namespace

FreeCoins& BuildFreeCoinOffers(GameObject& wallet, GameObject& offers) {
    FreeCoins& f = wallet.AddComponent<FreeCoins>();
    // Invite and facebookInvite look for Sharing on their own object, so it has to be on the
    // wallet; one already there is reused.
    if (!wallet.GetComponent<Sharing>()) wallet.AddComponent<Sharing>();

    const Row video = OfferRow(offers, "WatchAd", 0, ui::KitSprite("Video"), FreeCoins::kVideoCoins, "Watch", false);
    f.WatchAdBtn = Ref<UiButton>(*video.button);
    f.WatchAdDisable = Ref<GameObject>(*video.overlay);

    const Row invite = OfferRow(offers, "Invite", 1, ui::KitSprite("Invite"), FreeCoins::kInviteCoins, "Invite", true);
    f.inviteBtn = Ref<UiButton>(*invite.button);
    f.InvitedDisable = Ref<GameObject>(*invite.overlay);
    f.InviteText = Ref<UiText>(*invite.countdown);

    const Row social = OfferRow(offers, "SocialInvite", 2, ui::KitSprite("Share"), FreeCoins::kSocialCoins, "Share", true);
    f.facebookInviteBtn = Ref<UiButton>(*social.button);
    f.FaceBookDisable = Ref<GameObject>(*social.overlay);
    f.FBText = Ref<UiText>(*social.countdown);

    // The download row: download and claim share one place; the overlay lies over both.
    GameObject& row = RowNode(offers, "Download", 3);
    f.downloadAppIcon = Ref<UiImage>(RowIcon(row, ui::PictureSprite("ads/1Ad")));
    RowCoins(row, FreeCoins::kDownloadCoins);
    f.downloadBtn = Ref<UiButton>(RowButton(row, "Button", "ButtonGreen", "Install"));
    UiButton& claim = RowButton(row, "Claim", "ButtonGold", "Claim");
    // Hidden from the start, as it lies right on the install button; Refresh decides which of the
    // two shows.
    claim.Owner().SetActive(false);
    f.claimBtn = Ref<UiButton>(claim);
    UiText* downloadText = nullptr;
    // Built after both buttons, so that it comes later among the row's children and lies on top of
    // them.
    f.DownloadDisable = Ref<GameObject>(RowOverlay(row, "", &downloadText));
    // Safe to dereference: RowOverlay fills the pointer whenever it is given a place for it.
    f.DownloadText = Ref<UiText>(*downloadText);

    // Takes the fifth place in the column, at -95 - 4 * 185 = -835.
    GameObject& links = ui::Node(offers, "Links", {0.5f, 1.0f}, {0, -95 - 4 * kRowPitch}, {860, 130});
    f.privacyBtn = Ref<UiButton>(LinkButton(links, "PrivacyPolicy", 0.0f, "Privacy Policy"));
    f.termsBtn = Ref<UiButton>(LinkButton(links, "TermsOfUse", 1.0f, "Terms of Use"));
    return f;
}

}  // namespace tp
