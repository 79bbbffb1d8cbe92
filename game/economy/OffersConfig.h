#pragma once
// The maker's values that the offers and the ads need, from the build's config/app.json.
// A missing or malformed file, or a value of the wrong kind, logs one line and leaves that value
// empty: the feature that needs it then stays away rather than opening a wrong page.

#include <string>
#include <vector>

namespace tp {

struct OffersConfig {
    std::vector<std::string> appUrls;     // promoted apps, by package identifier
    std::string videoID;                  // rewarded video ad unit
    std::string rewardedInterstitialID;   // rewarded interstitial ad unit
    std::string privacyPolicyUrl;
    std::string termsUrl;

    static OffersConfig Read();           // from the current engine's asset folder
    // Fills the empty ones of GlobalValues' appUrls, videoID and rewardedInterstitialID.
    static void FillGlobalValues();
};

}  // namespace tp
