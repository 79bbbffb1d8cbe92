#pragma once
// How much room a text takes when the renderer lays it out: the game's own fonts, lines broken at
// spaces within the box's width, a line skip per line.

#include <SDL_ttf.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace tp::testing {

struct Measured {
    float widest = 0.0f;  // the widest line, after breaking at spaces within the width
    float height = 0.0f;  // all lines
};

inline float Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

inline Measured Measure(TTF_Font* font, const std::string& text, float boxWidth, bool wrap) {
    Measured m;
    int lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (wrap && !line.empty() && Width(font, longer) > boxWidth) {
                m.widest = std::max(m.widest, Width(font, line));
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        m.widest = std::max(m.widest, Width(font, line));
        ++lines;
    }
    m.height = static_cast<float>(TTF_FontLineSkip(font) * lines);
    return m;
}

}  // namespace tp::testing
