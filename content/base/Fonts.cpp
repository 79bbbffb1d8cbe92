// The interface, title and fallback fonts, copied from Debian's font packages into "Fonts/".

#include <fstream>
#include <iterator>

#include "content/Generator.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

struct FontCopy {
    const char* from;  // below the font folder
    const char* to;    // below "Fonts/"
};

constexpr FontCopy kFonts[] = {
    {"truetype/comfortaa/Comfortaa-Bold.ttf", "Comfortaa-Bold.ttf"},
    {"opentype/lobster/lobster.otf", "Lobster.otf"},
    {"truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf"},
};

bool CopyFonts(const Context& ctx) {
    bool ok = true;
    for (const auto& font : kFonts) {
        std::ifstream in(ctx.fontDir / font.from, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) bytes.clear();
        if (bytes.empty()) {
            Log::Error("fonts: cannot read ", (ctx.fontDir / font.from).string());
            ok = false;
            continue;
        }
        if (!WriteIfChanged(ctx.out / "Fonts" / font.to, bytes)) {
            Log::Error("fonts: cannot write Fonts/", font.to);
            ok = false;
        }
    }
    return ok;
}

const Register reg{"fonts", CopyFonts};

}  // namespace
}  // namespace tp::content
