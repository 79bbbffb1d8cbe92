#pragma once
// Fonts for the renderer's text through SDL2_ttf: a font named "Comfortaa-Bold" is the file
// "Fonts/Comfortaa-Bold.ttf" (or .otf) of the asset folder, else Debian's copy of it, else
// DejaVu Sans. Opened once per pixel size and outline width.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/assets/Texture.h"

struct _TTF_Font;

namespace tp {

enum class TextAnchor;

struct TextPicture {
    std::shared_ptr<Texture> texture;
    int lineHeight = 0;      // pixels of one line, for sizing the picture in the world
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when no font at all can be opened (logged once). One face serves every size of a font
    // and outline (a face a size took megabytes over a screen's texts): the pointer is good at
    // this size until the next Get of the same font and outline at another.
    _TTF_Font* Get(std::string_view name, int pixelSize, int outline = 0);

    // Lines of text (split at '\n') as one picture: the outline behind, the face on top.
    TextPicture Render(std::string_view text, std::string_view font, int pixelSize, glm::vec4 face, glm::vec4 outline,
                       int outlinePixels, TextAnchor anchor);

    void Release();   // closes every font

    int Opened() const { return opened_; }              // font and outline pairs opened so far
    double OpenSeconds() const { return openSeconds_; }  // reading the files and opening them

private:
    const std::vector<uint8_t>* FontBytes(std::string_view name);

    std::map<std::string, std::unique_ptr<std::vector<uint8_t>>, std::less<>> files_;  // font files, kept for SDL_ttf
    struct Face {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;                   // the size it is set to now
    };
    std::map<std::pair<std::string, int>, Face> fonts_;  // by font and outline
    bool ownsTtf_ = false;
    int opened_ = 0;
    double openSeconds_ = 0.0;
};

}  // namespace tp
