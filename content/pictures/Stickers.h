#pragma once
// The 32 Christmas sticker designs, also the pictograms of the gallery icons and the app icons.

#include <cairo.h>

namespace tp::content::art {

inline constexpr int kStickerCount = 32;  // the game's TotalStickers
inline constexpr int kStickerSize = 256;

// Draws design `index` (0 to 31) as bold vector art in a 256 x 256 box at the current transform.
void DrawStickerArt(cairo_t* cr, int index);

// Draws design `index` as a finished sticker (white die-cut edge, soft shadow) into the square
// (x, y, size) of cr.
void DrawSticker(cairo_t* cr, int index, double x, double y, double size);

}  // namespace tp::content::art
