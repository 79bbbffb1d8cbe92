#include "engine/platform/Application.h"

#include <cctype>

#include "engine/core/Log.h"

namespace tp {
namespace {

constexpr size_t kMaxUrlLength = 4096;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view SchemeOf(std::string_view url) {
    const size_t colon = url.find(':');
    return colon == std::string_view::npos || colon > 16 ? std::string_view("none") : url.substr(0, colon);
}

}  // namespace

bool Application::IsWebUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    size_t hostAt = 0;
    if (StartsWithNoCase(url, "https://")) hostAt = 8;
    else if (StartsWithNoCase(url, "http://")) hostAt = 7;
    else return false;
    if (hostAt >= url.size() || url[hostAt] == '/' || url[hostAt] == '?' || url[hostAt] == '#') return false;
    // Printable ASCII only: spaces, controls and raw bytes have no place in a link we hand out.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebUrl(url)) {
        // The link itself may carry identifiers; its scheme is enough to tell what was refused.
        Log::Warn("platform: refused to open a link that is not a plain http(s) address (scheme '",
                  SchemeOf(url).substr(0, 16), "')");
        return false;
    }
    return OpenWebUrl(std::string(url));
}

}  // namespace tp
