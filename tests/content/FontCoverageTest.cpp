// The fonts the game ships are cut to the characters it shows: every text it can put on screen
// (the string literals of the game and of its desktop screens, the text resources, the catalogue,
// numbers) must still find a glyph in every shipped font, and must lay out and render as with
// Debian's whole font, so that no kerning, ligature, metric or hint the renderer reads was lost.

#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace tp::testing {
namespace {

namespace fs = std::filesystem;

// Gathers texts with the place each came from, then holds the shipped fonts against them.
// ShippedTexts reads C++ sources through StringLiterals, takes resource files whole and adds a
// line of digits and signs. The tests then ask for a glyph per code point, and compare widths,
// line metrics and pixels with the uncut font opened at the same size. The fixture brackets each
// test with TTF_Init and TTF_Quit, so fonts are opened and closed inside the test body.
struct Text {
    std::string where;  // file the text comes from
    std::string utf8;
};

// A file that cannot be opened gives an empty string and no error, which is why ShippedTexts
// checks its resources for emptiness.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The string literals of a C++ source, comments and character literals skipped; escapes other
// than a newline stand for the character they escape.
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < src.size()) {
        // Comments are tested before quotes, so the apostrophe in a comment such as "can't" does
        // not start a character literal and swallow the code after it.
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (src[i] == '\'') {
            // Stepping over the escaped character keeps '\'' from ending early. Skipping the whole
            // literal keeps the quote in '"' from opening a string.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (src.compare(i, 2, "R\"") == 0) {
            // The delimiter sits between the quote and the bracket: for R"x(a"b)x" the closing
            // mark becomes )x" and the text a"b, with the inner quote kept.
            const size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            out.push_back(src.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (src[i] == '"') {
            std::string s;
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    ++i;
                    // Escaped newlines and tabs are dropped without a gap, so "a\nb" is collected
                    // as "ab" and still counts as a single line in the layout tests.
                    if (src[i] != 'n' && src[i] != 't') s += src[i];
                } else {
                    s += src[i];
                }
            }
            out.push_back(s);
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<uint32_t> CodePoints(const std::string& utf8) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow, and the mask below strips its length bits.
        // For é, bytes C3 A9: one extra byte, C3 & 1F = 3, then (3 << 6) | 29 = E9.
        const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        uint32_t c = extra == 0 ? b : b & (0x3Fu >> extra);
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3Fu);
        // Control characters are left out, because the line breaks of the resource files need no
        // glyph.
        if (c >= 0x20) out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<Text> ShippedTexts() {
    std::vector<Text> texts;
    for (const char* folder : {"game", "backend/sdl"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(TP_SOURCE_DIR) / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
            // This takes in more than screen text: include paths and log messages are literals
            // too, and their characters must also be in the fonts.
            for (auto& s : StringLiterals(ReadText(e.path())))
                texts.push_back({fs::relative(e.path(), TP_SOURCE_DIR).string(), std::move(s)});
        }
    for (const char* resource : {"Text/Missions.json", "Text/Words.txt", "catalogue.json", "config/app.json"}) {
        const std::string body = ReadText(fs::path(TP_ASSET_DIR) / resource);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_FALSE(body.empty()) << resource << " is missing";
        // The file goes in as one text, so its JSON keys and punctuation need glyphs as well.
        texts.push_back({resource, body});
    }
    texts.push_back({"numbers", "0123456789 +-x:%"});
    return texts;
}

struct Font {
    const char* shipped;  // below the asset folder
    const char* debian;   // what it was cut from
};

// The second paths belong to installed system fonts; the comparing tests stop at a null check when
// one cannot be opened.
constexpr Font kFonts[] = {
    {"Fonts/Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {"Fonts/Lobster.otf", "/usr/share/fonts/opentype/lobster/lobster.otf"},
    {"Fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

class FontCoverage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontCoverage, EveryTextTheGameShipsHasAGlyphInEveryShippedFont) {
    const std::vector<Text> texts = ShippedTexts();
    // A floor on the number of texts, so the loops below cannot pass merely because almost nothing
    // was collected.
    ASSERT_GT(texts.size(), 500u) << "the sources were not found under " << TP_SOURCE_DIR;
    for (const Font& f : kFonts) {
        TTF_Font* font = TTF_OpenFont((fs::path(TP_ASSET_DIR) / f.shipped).c_str(), 48);
        ASSERT_NE(font, nullptr) << f.shipped << ": " << TTF_GetError();
        for (const Text& t : texts)
            for (uint32_t c : CodePoints(t.utf8))
                if (!TTF_GlyphIsProvided32(font, c)) {
                    ADD_FAILURE() << f.shipped << " has no glyph for U+" << std::hex << c << " of \"" << t.utf8
                                  << "\" in " << t.where;
                    // Leaves only the loop over code points: one failure per text and font, then
                    // on to the next text.
                    break;
                }
        TTF_CloseFont(font);
    }
}

TEST_F(FontCoverage, TextsLayOutAsWideAsWithTheWholeFont) {
    const std::vector<Text> texts = ShippedTexts();
    for (const Font& f : kFonts) {
        TTF_Font* cut = TTF_OpenFont((fs::path(TP_ASSET_DIR) / f.shipped).c_str(), 64);
        TTF_Font* whole = TTF_OpenFont(f.debian, 64);
        ASSERT_NE(cut, nullptr) << f.shipped;
        ASSERT_NE(whole, nullptr) << f.debian;
        EXPECT_EQ(TTF_FontLineSkip(cut), TTF_FontLineSkip(whole)) << f.shipped;
        EXPECT_EQ(TTF_FontAscent(cut), TTF_FontAscent(whole)) << f.shipped;
        for (const Text& t : texts) {
            // Only short single lines are measured. The limit of 200 counts bytes, not characters.
            if (t.utf8.empty() || t.utf8.size() > 200 || t.utf8.find('\n') != std::string::npos) continue;
            int cutWidth = 0, wholeWidth = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(cut, t.utf8.c_str(), &cutWidth, &h), 0) << t.utf8;
            ASSERT_EQ(TTF_SizeUTF8(whole, t.utf8.c_str(), &wholeWidth, &h), 0) << t.utf8;
            EXPECT_EQ(cutWidth, wholeWidth) << f.shipped << ": \"" << t.utf8 << "\" of " << t.where;
        }
        TTF_CloseFont(cut);
        TTF_CloseFont(whole);
    }
}

// Pixels of a line rendered as the renderer does it (light hinting, blended), or empty.
std::vector<uint8_t> Rendered(TTF_Font* font, const std::string& text) {
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) return {};
    // A fixed format gives four bytes per pixel in the same order for both fonts, so the byte
    // vectors can be compared directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    std::vector<uint8_t> out;
    // Copied row by row because pitch may be larger than w * 4, and the padding bytes between rows
    // are not part of the picture.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        out.insert(out.end(), row, row + static_cast<ptrdiff_t>(rgba->w) * 4);
    }
    out.push_back(static_cast<uint8_t>(rgba->w));  // a different width never compares equal
    SDL_FreeSurface(rgba);
    return out;
}

TEST_F(FontCoverage, TextsRenderPixelForPixelAsWithTheWholeFont) {
    std::vector<std::string> lines;
    for (const Text& t : ShippedTexts())
        if (!t.utf8.empty() && t.utf8.size() <= 40 && t.utf8.find('\n') == std::string::npos) lines.push_back(t.utf8);
    ASSERT_GT(lines.size(), 200u);
    for (const Font& f : kFonts)
        for (int pixels : {18, 40}) {
            TTF_Font* cut = TTF_OpenFont((fs::path(TP_ASSET_DIR) / f.shipped).c_str(), pixels);
            TTF_Font* whole = TTF_OpenFont(f.debian, pixels);
            ASSERT_TRUE(cut && whole) << f.shipped;
            // Hinting is a setting of the opened font, so both copies need it before the first
            // line is drawn.
            TTF_SetFontHinting(cut, TTF_HINTING_LIGHT);
            TTF_SetFontHinting(whole, TTF_HINTING_LIGHT);
            // The count rises only for lines that differ, and just the first three are named. With
            // five differing lines there are three named failures, then one that reports 5.
            int differing = 0;
            for (const std::string& line : lines)
                if (Rendered(cut, line) != Rendered(whole, line) && ++differing <= 3)
                    ADD_FAILURE() << f.shipped << " at " << pixels << " px draws \"" << line << "\" otherwise";
            EXPECT_EQ(differing, 0) << f.shipped << " at " << pixels << " px";
            TTF_CloseFont(cut);
            TTF_CloseFont(whole);
        }
}

TEST_F(FontCoverage, ShippedFontsLeaveOutScriptsTheGameNeverShows) {
    for (const Font& f : kFonts) {
        TTF_Font* cut = TTF_OpenFont((fs::path(TP_ASSET_DIR) / f.shipped).c_str(), 32);
        ASSERT_NE(cut, nullptr) << f.shipped;
        // Checks the cut from both sides: é must have survived, while a Cyrillic letter, a Greek
        // one and an arrow must be gone. The size check then refuses a font that was copied uncut.
        EXPECT_TRUE(TTF_GlyphIsProvided32(cut, U'é')) << f.shipped << " keeps Latin-1 as a margin";
        for (char32_t c : {U'Ж', U'Ω', U'→'}) EXPECT_FALSE(TTF_GlyphIsProvided32(cut, c)) << f.shipped << " U+" << std::hex << static_cast<uint32_t>(c);
        TTF_CloseFont(cut);
        EXPECT_LT(fs::file_size(fs::path(TP_ASSET_DIR) / f.shipped), fs::file_size(f.debian)) << f.shipped;
    }
}

}  // namespace
}  // namespace tp::testing
