// "config/app.json": the maker's values the game reads once at start: the promoted apps, the ad
// units, the store's web address, the social page and the policy pages.

#include <nlohmann/json.hpp>

#include "content/Generator.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

// The studio's other apps, in the order the download offer walks them.
constexpr const char* kPromotedApps[] = {
    "snowglobe",     "gingerbreadhouse", "sleighrace",   "elfworkshop",  "candycanematch", "reindeerrun",
    "ornamentpaint", "snowmanbuilder",   "giftwrap",     "cookiebakery", "icerink",        "northpole",
    "treedecorate",  "jinglepiano",      "starcatcher",  "frostydraw",   "penguinslide",   "wreathmaker",
    "mittenmatch",   "cocoacafe",        "chimneyclimb", "carolsinger",  "toytrain",       "snowballfight",
    "lanternglow",   "hollyjolly",       "advent",       "nutcracker",   "polarpuzzle",    "stockingstuffer",
    "winterwonder",  "sledhill",
};

bool WriteAppConfig(const Context& ctx) {
    nlohmann::ordered_json apps = nlohmann::ordered_json::array();
    for (const char* app : kPromotedApps) apps.push_back(std::string("org.tinselpop.promo.") + app);
    const nlohmann::ordered_json config = {
        {"productName", "Tinsel Pop"},
        {"version", "1.0.0"},
        {"packageIdentifier", "org.tinselpop.game"},
        {"developerName", "Tinsel Pop Studio"},
        {"appUrls", apps},
        {"videoID", "tinselpop-rewarded-video-01"},
        {"rewardedInterstitialID", "tinselpop-rewarded-interstitial-01"},
        {"storeUrl", "https://store.tinselpop.example/apps/details?id="},
        {"developerPageUrl", "https://store.tinselpop.example/apps/developer?id=Tinsel+Pop+Studio"},
        {"socialPageUrl", "https://social.tinselpop.example/tinselpop"},
        {"privacyPolicyUrl", "https://tinselpop.example/privacy"},
        {"termsUrl", "https://tinselpop.example/terms"},
    };
    if (!WriteIfChanged(ctx.out / "config" / "app.json", config.dump(2) + "\n")) {
        Log::Error("config: cannot write config/app.json");
        return false;
    }
    return true;
}

const Register reg{"config", WriteAppConfig};

}  // namespace
}  // namespace tp::content
