#pragma once
// A flat picture of a silicone pop-it toy: a slab in rainbow bands with glossy bubbles on a hex
// grid, used by the icons, the app icons and the title.

#include <cairo.h>

#include "content/pictures/Canvas.h"

namespace tp::content::art {

enum class Outline { Circle, Heart, Star, Square, Hexagon, Drop, Cloud, Octagon };
inline constexpr int kOutlineCount = 8;

struct PopItStyle {
    Outline outline = Outline::Circle;
    double bubbleShare = 0.1;   // bubble radius as a share of the toy's size
    int colorShift = 0;         // first rainbow colour of the top band
    double press = 0;           // 0 raised, 1 pushed in
    bool rainbow = true;        // false: one colour, `body`
    Color body = palette::kRed;
    double ink = 6;
};

// Adds the outline as a closed path centred on (cx, cy), `size` across.
void OutlinePath(cairo_t* cr, Outline outline, double cx, double cy, double size);

// Draws the toy centred on (cx, cy), `size` across.
void DrawPopIt(cairo_t* cr, const PopItStyle& style, double cx, double cy, double size);

}  // namespace tp::content::art
