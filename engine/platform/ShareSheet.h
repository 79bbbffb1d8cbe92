#pragma once
// The system's share sheet: a picture file with a subject and a text, to any app the player picks
// or to one target app. The answer says whether the content was really shared; many sheets cannot
// tell, and then answer Unknown.

#include <string>
#include <string_view>

#include "engine/platform/Callback.h"

namespace tp {

enum class ShareResult { Shared, NotShared, Unknown };

struct ShareRequest {
    std::string file{};     // path of the picture
    std::string subject{};  // may be empty
    std::string text{};     // may be empty
    std::string target{};   // package identifier of the only app to share to; empty: any
};

class ShareSheet {
public:
    using Answer = Callback<ShareResult, const std::string&>;  // result, the app shared to (or empty)

    virtual ~ShareSheet() = default;

    virtual bool HasTarget(std::string_view package) const = 0;
    virtual void Share(const ShareRequest& request, Answer onResult) = 0;
};

}  // namespace tp
