#pragma once
// The drawing kit of every generated picture: an ARGB cairo canvas that encodes itself as PNG,
// the palette of the art direction, candy fills with a dark ink outline, gloss, bubbles and
// outlined lettering in the game's two fonts.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tp::content::art {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Color Rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
Color Mix(Color from, Color to, double t);
Color Lighter(Color c, double t);
Color Darker(Color c, double t);
Color WithAlpha(Color c, double a);
Color Hsv(double hueDegrees, double saturation, double value);

// The art direction's colours.
namespace palette {
inline constexpr Color kRed = Rgb(229, 57, 53);
inline constexpr Color kPine = Rgb(46, 125, 50);
inline constexpr Color kGold = Rgb(255, 193, 7);
inline constexpr Color kCream = Rgb(255, 248, 225);
inline constexpr Color kWhite = Rgb(255, 255, 255);
inline constexpr Color kInk = Rgb(58, 30, 36);        // the outline of everything drawn
inline constexpr Color kSnow = Rgb(232, 244, 253);
inline constexpr Color kIce = Rgb(129, 212, 250);
inline constexpr Color kBrown = Rgb(141, 85, 50);
inline constexpr Color kGinger = Rgb(205, 127, 62);
inline constexpr Color kSkin = Rgb(255, 214, 180);
inline constexpr Color kPink = Rgb(255, 138, 170);
inline constexpr Color kOrange = Rgb(255, 149, 0);
inline constexpr Color kNavy = Rgb(26, 35, 80);
inline constexpr Color kRainbow[8] = {Rgb(255, 59, 48),  Rgb(255, 149, 0), Rgb(255, 204, 0),  Rgb(52, 199, 89),
                                      Rgb(48, 176, 199), Rgb(0, 122, 255), Rgb(175, 82, 222), Rgb(255, 45, 85)};
}  // namespace palette

// An image surface with its drawing context; transparent when made.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    std::vector<unsigned char> Png() const;
    bool Write(const std::filesystem::path& path) const;  // false (and a log line) when it cannot
    // Drawn at the design size, written at the largest size it ever appears at on the 1080 x 1920
    // reference screen: the shrink keeps every detail a player can see and no texel more.
    bool Write(const std::filesystem::path& path, int shownWidth, int shownHeight) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Paths (each starts a new sub-path; none fills or strokes)
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDegrees = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);
void Polygon(cairo_t* cr, std::initializer_list<double> xy);

// Paint
void SetColor(cairo_t* cr, Color c);
// Strokes the current path in ink at twice `ink` (the inner half hides under the fill), then fills
// it with a top-lit candy gradient of `base`; clears the path. Overlapping sub-paths read as one.
void Candy(cairo_t* cr, Color base, double ink = 6);
void Flat(cairo_t* cr, Color base, double ink = 6);       // the same with a plain fill
void FillOnly(cairo_t* cr, Color c);                      // fill, clear the path
void StrokeOnly(cairo_t* cr, Color c, double width);      // round stroke, clear the path
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double turnDegrees = -30, double alpha = 0.6);
// A silicone bubble with its ring, lit from the top left: press 0 raised, 1 pushed in.
void Bubble(cairo_t* cr, double cx, double cy, double radius, Color base, double press = 0);
// A sticker-style face: two eyes, a smile and rosy cheeks, `size` about the face's width.
void Face(cairo_t* cr, double cx, double cy, double size, bool cheeks = true);

// Lettering
enum class Font { Lobster, ComfortaaBold };
bool FontsReady(std::string* problem);  // both fonts resolve to the real font files
bool RequireFonts(std::string_view generator);  // FontsReady, or one log line naming the packages
struct TextStyle {
    Font font = Font::ComfortaaBold;
    double size = 48;
    Color fill = palette::kWhite;
    Color outline = palette::kInk;
    double outlineWidth = 8;       // 0: none
    Color halo = {0, 0, 0, 0};     // an outer glow or sticker edge, drawn outside the outline
    double haloWidth = 0;
    Color shadow = {0, 0, 0, 0.28};
    double shadowOffset = 4;       // 0: none
    bool gradient = true;          // fill lighter at the top
};
// Draws text centred on (cx, cy), shrunk to fit maxWidth when given; returns the width drawn.
double Text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style, double maxWidth = 0);

// Effects
// Copies `art` onto cr with a soft drop shadow and a solid `edge` border of `edgeWidth` around
// its silhouette, the die-cut look of a sticker.
void DieCut(cairo_t* cr, cairo_surface_t* art, Color edge, double edgeWidth, double shadowAlpha = 0.3);
// Soft glow of the art's silhouette in `glow`, spread over about `radius` pixels.
void Glow(cairo_t* cr, cairo_surface_t* art, Color glow, double radius);

}  // namespace tp::content::art
