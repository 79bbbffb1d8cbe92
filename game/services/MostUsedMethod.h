#pragma once
// What the game asks of the app store and of the installed apps: this game's rating link, the
// maker's social page link, and whether an app is installed. One service per run, created on
// first use on an object "MostUsedMethod" that survives scene loads. Links come from the maker's
// values in config/app.json; package identifiers go into links URL-encoded.

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace tp {

class MostUsedMethod : public Cloneable<MostUsedMethod> {
public:
    static MostUsedMethod& Instance();              // the service, created on first use

    // Links
    std::string getRateUsLink() const;              // the store app's page when it is installed, else the web page
    std::string getlikeUsLink() const;              // the social app's page when it is installed, else the web page
    bool OpenRateUsLink() const;                    // opens the rating link; the web page when an app link is refused
    bool OpenLikeUsLink() const;                    // likewise for the social page

    // Installed apps
    bool isRequiredAppDownloaded(std::string_view packageName) const { return checkPackageAppIsPresent(packageName); }
    bool checkPackageAppIsPresent(std::string_view package) const;

    // Helpers
    static std::string UrlEncode(std::string_view text);  // every byte but A-Z a-z 0-9 - . _ ~ as %XX

    // Hooks
    void OnCreated() override;
    void OnDestroyed() override;

    static inline Ref<MostUsedMethod> current;

    bool isAmazon = false;                          // copies of the shared flags, taken at start
    bool isAdsOn = true;
    std::string playRateUsLink = "market://details?id=";
    std::string playRateUsLinkHttp = "https://play.google.com/store/apps/details?id=";
    std::string fb = "fb://page/";
    std::string facebook = "https://www.facebook.com/";

    static constexpr std::string_view kPlayStore = "com.android.vending";
    static constexpr std::string_view kOldPlayStore = "com.google.market";
    static constexpr std::string_view kSocialApp = "com.facebook.katana";

private:
    void ReadConfig();
};

}  // namespace tp
