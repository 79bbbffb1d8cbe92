// The interface, title and fallback fonts, made from Debian's font packages into "Fonts/". Each
// is cut down to the characters the game can show, with everything those need kept: the glyphs
// that ligatures and alternates of the kept ones reach, kerning, metrics and hinting, so a text
// lays out and renders exactly as with the whole font. The game's texts are English and typed by
// us alone (the player types nothing), so printable ASCII is what they use; Latin-1 and the
// common typographic marks stay in as a margin for new texts, at a few kilobytes a font.

#include <fstream>
#include <iterator>

#include <hb-subset.h>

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
    // The renderer's last resort for a font it cannot find; it covers the same characters.
    {"truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf"},
};

struct Range {
    hb_codepoint_t first, last;
};

constexpr Range kShownCharacters[] = {
    {0x0020, 0x007E},  // printable ASCII: every text of the game
    {0x00A0, 0x00FF},  // Latin-1 letters and signs
    {0x2013, 0x2014},  // en and em dash
    {0x2018, 0x201D},  // curly quotes
    {0x2022, 0x2022},  // bullet
    {0x2026, 0x2026},  // ellipsis
    // The fi and fl ligatures the texts are set with. Reached by their own code points too, they
    // keep the light hinter's Latin treatment; reached through the ligature table alone they
    // would be hinted as symbols.
    {0xFB01, 0xFB02},
};

// The font cut to kShownCharacters; empty when harfbuzz cannot read or cut it.
std::vector<unsigned char> Subset(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> out;
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (input && hb_face_get_glyph_count(face) > 0) {
        hb_set_t* unicodes = hb_subset_input_unicode_set(input);
        for (const Range& r : kShownCharacters) hb_set_add_range(unicodes, r.first, r.last);
        if (hb_face_t* cut = hb_subset_or_fail(face, input)) {
            hb_blob_t* result = hb_face_reference_blob(cut);
            unsigned length = 0;
            const char* data = hb_blob_get_data(result, &length);
            out.assign(data, data + length);
            hb_blob_destroy(result);
            hb_face_destroy(cut);
        }
    }
    if (input) hb_subset_input_destroy(input);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return out;
}

bool MakeFonts(const Context& ctx) {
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
        const std::vector<unsigned char> cut = Subset(bytes);
        if (cut.empty()) {
            Log::Error("fonts: cannot cut ", (ctx.fontDir / font.from).string(), " to the game's characters");
            ok = false;
            continue;
        }
        if (!WriteIfChanged(ctx.out / "Fonts" / font.to, cut)) {
            Log::Error("fonts: cannot write Fonts/", font.to);
            ok = false;
        }
    }
    return ok;
}

const Register reg{"fonts", MakeFonts};

}  // namespace
}  // namespace tp::content
