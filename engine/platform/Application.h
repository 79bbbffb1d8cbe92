#pragma once
// The application itself: who the game is, where it may keep files, opening links, leaving.
// Only web links (http and https) ever reach the platform; anything else is refused here, so no
// scheme handler of the system is started on the game's behalf.

#include <string>
#include <string_view>

namespace tp {

class Application {
public:
#ifdef TP_VERSION
    static constexpr std::string_view kVersion = TP_VERSION;
#else
    static constexpr std::string_view kVersion = "1.0.0";
#endif
    static constexpr std::string_view kProductName = "Tinsel Pop";
    static constexpr std::string_view kIdentifier = "org.tinselpop.game";

    virtual ~Application() = default;

    // Product
    std::string_view ProductName() const { return kProductName; }
    std::string_view Version() const { return kVersion; }
    std::string_view Identifier() const { return kIdentifier; }

    // Files: the persistent data folder, without a trailing separator
    virtual std::string DataFolder() const = 0;

    // Links: false when refused or when the platform could not open it
    bool OpenURL(std::string_view url);
    static bool IsWebUrl(std::string_view url);

    // Life
    virtual void Quit() = 0;

protected:
    virtual bool OpenWebUrl(const std::string& url) = 0;  // already checked to be http(s)
};

}  // namespace tp
