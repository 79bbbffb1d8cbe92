/*
 * Builds the rating and social links and opens them through the platform. ReadConfig replaces the
 * built-in addresses with valid ones from config/app, the link getters choose the app or web form
 * by the installed packages, and the Open methods fall back to the web form when the platform
 * refuses. Either Instance or OnCreated sets up the single service, whichever comes first, and
 * `current` tells the other that it is done.
 */
#include "game/services/MostUsedMethod.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "game/core/GlobalValues.h"

namespace tp {
namespace {

std::string_view Identifier() {
    if (const Platform* p = Platform::Find()) return p->Application().Identifier();
    return Application::kIdentifier;
}

// Tries the web form only when it differs from the refused link, so the same address is not opened
// twice. Without a platform nothing opens and the result is false.
bool Open(const std::string& link, const std::string& webFallback) {
    Platform* p = Platform::Find();
    if (!p) return false;
    if (p->Application().OpenURL(link)) return true;
    return link != webFallback && p->Application().OpenURL(webFallback);
}

// The page's own name: the last segment of its web address.
std::string PageIdOf(std::string_view url) {
    while (!url.empty() && url.back() == '/') url.remove_suffix(1);
    // Trailing slashes are gone by now, so "a/name/" gives "name"; text with no slash is returned
    // whole.
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

}  // namespace

MostUsedMethod& MostUsedMethod::Instance() {
    if (MostUsedMethod* m = current.Get()) return *m;
    GameObject& o = Engine::Current().GetWorld().CreateRoot("MostUsedMethod");
    Engine::Current().GetWorld().MakePersistent(o);
    MostUsedMethod& m = o.AddComponent<MostUsedMethod>();
    // Inside a scene build the hooks wait; the caller wants the links now.
    if (!current.Get()) {
        current = Ref<MostUsedMethod>(m);
        m.ReadConfig();
    }
    return m;
}

// A second component destroys its whole owner object, not just itself, and leaves `current` with
// the first.
void MostUsedMethod::OnCreated() {
    if (MostUsedMethod* first = current.Get(); first && first != this) {
        Engine::Current().GetWorld().Destroy(Owner());
        return;
    }
    if (current.Get() == this) return;  // set up by Instance() already
    current = Ref<MostUsedMethod>(this);
    Engine::Current().GetWorld().MakePersistent(Owner());
    ReadConfig();
}

void MostUsedMethod::OnDestroyed() {
    if (current.Get() == this) current.Reset();
}

void MostUsedMethod::ReadConfig() {
    isAmazon = GlobalValues.isAmazon;
    isAdsOn = GlobalValues.isAdsOn;
    const auto config = Assets::Get().Load<nlohmann::json>("config/app");
    if (!config || !config->is_object()) {
        Log::Warn("store links: config/app is missing or not an object; the default store pages are used");
        return;
    }
    // Writes `into` only for a valid web address and returns whether it did, so a bad or absent
    // key leaves the default standing.
    const auto web = [&](const char* key, std::string& into) {
        const auto it = config->find(key);
        if (it == config->end()) return false;
        if (!it->is_string() || !Application::IsWebUrl(it->get<std::string>())) {
            Log::Warn("store links: '", key, "' in config/app is not a web address; the default is used");
            return false;
        }
        into = it->get<std::string>();
        return true;
    };
    web("storeUrl", playRateUsLinkHttp);
    if (web("socialPageUrl", facebook)) {
        // The app link is rebuilt only together with the web link, so that both lead to the same
        // page.
        const std::string id = PageIdOf(facebook);
        fb = "fb://page/" + UrlEncode(id);
    }
}

std::string MostUsedMethod::UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Plain char may be signed, and a byte above 127 would then shift to a negative index into
        // kHex. A space, 0x20, becomes %20; the two UTF-8 bytes of é become %C3%A9.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

bool MostUsedMethod::checkPackageAppIsPresent(std::string_view package) const {
    const Platform* p = Platform::Find();
    return p && p->Packages().IsInstalled(package);
}

std::string MostUsedMethod::getRateUsLink() const {
    const bool storeApp = checkPackageAppIsPresent(kPlayStore) || checkPackageAppIsPresent(kOldPlayStore);
    return (storeApp ? playRateUsLink : playRateUsLinkHttp) + UrlEncode(Identifier());
}

std::string MostUsedMethod::getlikeUsLink() const {
    return checkPackageAppIsPresent(kSocialApp) ? fb : facebook;
}

bool MostUsedMethod::OpenRateUsLink() const {
    return Open(getRateUsLink(), playRateUsLinkHttp + UrlEncode(Identifier()));
}

bool MostUsedMethod::OpenLikeUsLink() const {
    return Open(getlikeUsLink(), facebook);
}

}  // namespace tp
