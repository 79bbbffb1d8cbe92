/*
 * Turns strings into RGBA textures through SDL_ttf. Render asks Get for a plain face and, if
 * wanted, a second one with an outline, rasterises each line with both and lays them over each
 * other on one canvas. Get opens faces on the file data that FontBytes keeps, since an open face
 * goes on reading from that memory. Names that are not found and faces that do not open are
 * remembered too, so they are not tried again. Release closes the faces and keeps the file data,
 * so a font can be opened again without reading its file.
 */
#include "backend/sdl/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Text3D.h"

namespace tp {
namespace {

struct SystemFont {
    std::string_view name;
    std::string_view path;
};

// Debian's copies of the game's fonts (fonts-comfortaa, fonts-lobster, fonts-dejavu-core).
constexpr SystemFont kSystemFonts[] = {
    {"Comfortaa-Bold", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {"Comfortaa-Regular", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
    {"Lobster", "/usr/share/fonts/opentype/lobster/lobster.otf"},
    {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};
// Get falls back to this name when a font has no data, and compares against it so that the
// fallback cannot call itself forever.
constexpr std::string_view kLastResort = "DejaVuSans";

// An empty file counts as not found, so the caller does not hand SDL_ttf zero bytes.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

struct Rgba {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// A rendered line in RGBA bytes; empty for an empty line.
Rgba RenderLine(TTF_Font* font, const std::string& line, glm::vec4 color) {
    Rgba out;
    // The null font is a normal case: Render passes one for the outline half of each line when no
    // outline is wanted.
    if (line.empty() || !font) return out;
    // Channels are clamped and rounded to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1.7
    // becomes 255.
    const SDL_Color c{static_cast<Uint8>(std::clamp(color.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(color.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(color.b, 0.0f, 1.0f) * 255.0f + 0.5f),
                      static_cast<Uint8>(std::clamp(color.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), c);
    if (!s) return out;
    // RGBA32 means the bytes R, G, B, A in memory on any byte order, which is the layout Over and
    // the texture work with.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than width * 4 bytes.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4u, out.pixels.data() + static_cast<size_t>(y * out.width) * 4u);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// Straight-alpha "over": src drawn on dst at (x, y).
void Over(Rgba& dst, const Rgba& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const uint8_t* s = &src.pixels[static_cast<size_t>(sy * src.width + sx) * 4u];
            uint8_t* d = &dst.pixels[static_cast<size_t>(dy * dst.width + dx) * 4u];
            // Colours are stored unmultiplied, so the mix is divided by the resulting alpha.
            // Half-covered on half-covered gives 0.5 + 0.5 * 0.5 = 0.75, and the source has 0.5 /
            // 0.75, two thirds, of the colour.
            const float sa = static_cast<float>(s[3]) / 255.0f, da = static_cast<float>(d[3]) / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Nothing on nothing: this avoids dividing by zero and leaves the face colour that
            // Render put into the clear pixels.
            if (oa <= 0.0f) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>((static_cast<float>(s[k]) * sa + static_cast<float>(d[k]) * da * (1.0f - sa)) / oa + 0.5f);
            d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
        }
    }
}

}  // namespace

FontLibrary::FontLibrary() {
    // Whoever started SDL_ttf also ends it; a library already running is left running by the
    // destructor.
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) ownsTtf_ = true;
        else Log::Error("text: SDL_ttf could not start: ", TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // The faces have to be closed before TTF_Quit takes the library down.
    Release();
    if (ownsTtf_) TTF_Quit();
}

void FontLibrary::Release() {
    // Entries without a font are remembered failures. Pointers handed out by Get are dead after
    // this.
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
}

const std::vector<uint8_t>* FontLibrary::FontBytes(std::string_view name) {
    // A hit may hold null, which means an earlier search found nothing.
    if (auto it = files_.find(name); it != files_.end()) return it->second.get();
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    bool found = false;
    // The game's own assets come first, .ttf before .otf, so they win over a system font of the
    // same name.
    if (Engine* e = Engine::CurrentOrNull())
        if (Assets* assets = e->Find<Assets>())
            for (const char* ext : {".ttf", ".otf"})
                if (auto b = assets->ReadBytes("Fonts/" + std::string(name) + ext)) {
                    *bytes = std::move(*b);
                    found = !bytes->empty();
                    if (found) break;
                }
    for (const SystemFont& f : kSystemFonts)
        if (!found && f.name == name) found = ReadFile(std::string(f.path), *bytes);
    if (!found) {
        // The null is stored below as the answer for this name.
        bytes.reset();
        if (Log::FirstTime("font " + std::string(name)))
            Log::Warn("text: font \"", name, "\" is in neither Fonts/ nor the system fonts");
    }
    // Taken before the move. The vector sits on the heap, so the pointer stays good as the map
    // grows.
    auto* raw = bytes.get();
    files_.emplace(std::string(name), std::move(bytes));
    return raw;
}

TTF_Font* FontLibrary::Get(std::string_view name, int pixelSize, int outline) {
    if (!TTF_WasInit()) return nullptr;
    // A request for 2 pixels with an outline of 10 becomes 4 and 4.
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, pixelSize);
    // The size is left out of the key, so a request at another size resizes the same face.
    const auto key = std::make_pair(std::string(name), outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        Face& f = it->second;
        // SDL_ttf sets a new size as it opens at one; its own glyph cache starts again.
        if (f.font && f.pixelSize != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.pixelSize = pixelSize;
        return f.font;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint8_t>* bytes = FontBytes(name);
    // The fallback face is kept under its own name only. If it has no data either, the code goes
    // on and stores a null face.
    if (!bytes && name != kLastResort) return Get(kLastResort, pixelSize, outline);
    TTF_Font* font = nullptr;
    if (bytes) {
        // This wraps the bytes without copying them, hence files_ must outlive the face. The 1 in
        // the next call lets SDL_ttf close the stream itself.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!font && Log::FirstTime("font open " + std::string(name)))
            Log::Error("text: font \"", name, "\" cannot be opened: ", TTF_GetError());
        if (font && outline > 0) TTF_SetFontOutline(font, outline);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = Face{font, pixelSize};
    ++opened_;
    openSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return font;
}

TextPicture FontLibrary::Render(std::string_view text, std::string_view fontName, int pixelSize, glm::vec4 face,
                                glm::vec4 outlineColor, int outlinePixels, TextAnchor anchor) {
    TextPicture out;
    TTF_Font* font = Get(fontName, pixelSize, 0);
    if (!font) return out;
    // The outline is a setting of the face, so it needs a face of its own; having another key, it
    // does not disturb the size of the first.
    TTF_Font* outlined = outlinePixels > 0 ? Get(fontName, pixelSize, outlinePixels) : nullptr;
    const int skip = TTF_FontLineSkip(font);
    out.lineHeight = skip;

    std::vector<std::pair<Rgba, Rgba>> lines;  // face, outline
    size_t start = 0;
    // The <= gives an empty text one empty line and "a\n" two lines, so blank lines keep their
    // height.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        lines.emplace_back(RenderLine(font, line, face), RenderLine(outlined, line, outlineColor));
        start = end + 1;
    }
    const int pad = outlined ? outlinePixels : 0;
    int width = 1;
    for (const auto& [f, o] : lines) width = std::max({width, f.width + 2 * pad, o.width});
    // Two lines at a skip of 70 with a pad of 4 take 2 * 70 + 8 = 148 pixels. Width and height are
    // at least 1, so the texture has an area.
    const int height = std::max(1, skip * static_cast<int>(lines.size()) + 2 * pad);
    Rgba canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    // Transparent pixels take the face colour so that filtering at the edges does not darken.
    for (size_t i = 0; i < canvas.pixels.size(); i += 4) {
        canvas.pixels[i] = static_cast<uint8_t>(std::clamp(face.r, 0.0f, 1.0f) * 255.0f);
        canvas.pixels[i + 1] = static_cast<uint8_t>(std::clamp(face.g, 0.0f, 1.0f) * 255.0f);
        canvas.pixels[i + 2] = static_cast<uint8_t>(std::clamp(face.b, 0.0f, 1.0f) * 255.0f);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& [f, o] = lines[i];
        const int lineWidth = std::max(f.width + 2 * pad, o.width);
        // On a canvas of 200 a line of 120 starts at 0, 80 or 40 for left, right or centre.
        const int x = anchor == TextAnchor::Left ? 0 : anchor == TextAnchor::Right ? width - lineWidth : (width - lineWidth) / 2;
        const int y = static_cast<int>(i) * skip;
        // The outline goes first and the face over it, moved in by pad because the outlined glyphs
        // reach that far out on each side.
        if (o.width > 0) Over(canvas, o, x, y);
        Over(canvas, f, x + pad, y + pad);
    }
    out.texture = std::make_shared<Texture>(width, height, std::move(canvas.pixels));
    return out;
}

}  // namespace tp
