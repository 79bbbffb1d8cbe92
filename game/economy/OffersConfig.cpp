/*
 * Fills the offer, ad and policy-link values from one JSON document. Read pulls each value by key
 * through TextOf, and a failure costs only the value concerned. FillGlobalValues then moves three
 * of those values into the shared GlobalValues, touching only the ones still empty, so repeated
 * calls are harmless.
 */
#include "game/economy/OffersConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/core/GlobalValues.h"

namespace tp {
namespace {

// A missing key and a value that isn't a string end alike in an empty string. The warning is keyed
// by name, so each bad key is reported once however often it is read.
std::string TextOf(const nlohmann::json& config, const char* key) {
    const auto it = config.find(key);
    if (it != config.end() && it->is_string()) return it->get<std::string>();
    if (Log::FirstTime(std::string("OffersConfig.") + key))
        Log::Warn("config/app.json has no text \"", key, "\"; that feature stays off");
    return {};
}

}  // namespace

OffersConfig OffersConfig::Read() {
    OffersConfig out;
    const std::shared_ptr<nlohmann::json> config = Assets::Get().Load<nlohmann::json>("config/app");
    if (!config || !config->is_object()) {
        if (Log::FirstTime("OffersConfig.file"))
            Log::Error("config/app.json is missing or not a JSON object; no ads, promoted apps or policy links");
        return out;
    }
    out.videoID = TextOf(*config, "videoID");
    out.rewardedInterstitialID = TextOf(*config, "rewardedInterstitialID");
    out.privacyPolicyUrl = TextOf(*config, "privacyPolicyUrl");
    out.termsUrl = TextOf(*config, "termsUrl");
    // Entries that aren't strings are skipped silently, while an empty array is accepted without a
    // warning.
    const auto apps = config->find("appUrls");
    if (apps != config->end() && apps->is_array()) {
        for (const auto& app : *apps)
            if (app.is_string()) out.appUrls.push_back(app.get<std::string>());
    } else if (Log::FirstTime("OffersConfig.appUrls")) {
        Log::Warn("config/app.json has no list \"appUrls\"; the download offer stays used up");
    }
    return out;
}

void OffersConfig::FillGlobalValues() {
    if (!GlobalValues.appUrls.empty() && !GlobalValues.videoID.empty() && !GlobalValues.rewardedInterstitialID.empty())
        return;
    // Reached while at least one of the three is empty.
    OffersConfig config = Read();
    if (GlobalValues.appUrls.empty()) GlobalValues.appUrls = std::move(config.appUrls);
    if (GlobalValues.videoID.empty()) GlobalValues.videoID = std::move(config.videoID);
    if (GlobalValues.rewardedInterstitialID.empty())
        GlobalValues.rewardedInterstitialID = std::move(config.rewardedInterstitialID);
}

}  // namespace tp
