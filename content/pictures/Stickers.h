#pragma once
// The 32 Christmas sticker designs, also the pictograms of the gallery icons and the app icons.

#include <cairo.h>

#include <functional>

namespace tp::content::art {

inline constexpr int kStickerCount = 32;  // the game's TotalStickers
inline constexpr int kStickerSize = 256;

// Draws design `index` (0 to 31) as bold vector art in a 256 x 256 box at the current transform.
void DrawStickerArt(cairo_t* cr, int index);

// Draws design `index` as a finished sticker (white die-cut edge, soft shadow) into the square
// (x, y, size) of cr.
void DrawSticker(cairo_t* cr, int index, double x, double y, double size);

// The same finish for any art drawn in a 256 x 256 box.
using Art = std::function<void(cairo_t*)>;
void DrawDieCut(cairo_t* cr, const Art& art, double x, double y, double size, double edgeShare = 0.035);

}  // namespace tp::content::art
