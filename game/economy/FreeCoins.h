#pragma once
// The shop panel's four ways to free coins, on the wallet object: a rewarded video (20 coins),
// an invite through the share sheet (30, hourly), an invite through the social app (40, hourly)
// and installing a promoted app (50, every six hours, one app after another), with the
// privacy-policy and terms links. The wallet calls Start when it starts and Refresh as the
// panel opens; each frame the watch-ad button follows the ad service and the countdowns run.

#include <chrono>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class Texture;
class UiButton;
class UiImage;
class UiText;

class FreeCoins : public Cloneable<FreeCoins> {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Wallet steps
    void Start();                  // the cooldown ends from the saved moments
    void Refresh();                // buttons and overlays, as the shop panel opens

    // Button handlers
    void WatchAd();
    void Invite();
    void facebookInvite();
    void downloadApp();
    void claimReward();
    void PrivacyPolicy();
    void TermsOfuse();

    // Hooks
    void OnCreated() override;
    void OnUpdate() override;

    static std::string Countdown(std::chrono::seconds left);  // "HH:MM:SS", fractions cut
    static constexpr int kVideoCoins = 20, kInviteCoins = 30, kSocialCoins = 40, kDownloadCoins = 50;

    // Run-time: when each offer is available again
    TimePoint DownloadNExtTime{};
    TimePoint inviteTime{};
    TimePoint FBTime{};

    // Template references
    Ref<UiButton> WatchAdBtn;
    Ref<GameObject> WatchAdDisable;
    Ref<UiButton> inviteBtn;
    Ref<GameObject> InvitedDisable;
    Ref<UiText> InviteText;
    Ref<UiButton> facebookInviteBtn;
    Ref<GameObject> FaceBookDisable;
    Ref<UiText> FBText;
    Ref<UiButton> downloadBtn;
    Ref<UiButton> claimBtn;
    Ref<GameObject> DownloadDisable;
    Ref<UiText> DownloadText;
    Ref<UiImage> downloadAppIcon;
    Ref<UiButton> privacyBtn;
    Ref<UiButton> termsBtn;
    std::shared_ptr<const Texture> icon;     // the picture sent with both invites

private:
    void RewardEarned(bool isdone);
    void InviteReward();
    void facebookInviteReward();
    void OpenStorePage();
    void ShowDownloadIcon(int k, bool grey);
    int OfferedApp() const;                  // saved "downloadOfferIdentifier", checked
    void Report(const char* event) const;
    static void MoveCoinStartOnto(const UiButton* button);
    static void Wire(const Ref<UiButton>& button, FreeCoins& self, void (FreeCoins::*handler)());
};

// The shop panel's offer rows, the alert's neighbours and the policy links, built into `offers`
// (the panel body's "Offers" node), with the FreeCoins that runs them on `wallet`.
FreeCoins& BuildFreeCoinOffers(GameObject& wallet, GameObject& offers);

}  // namespace tp
