#pragma once
// The toy colours: the classic rainbow run, the Christmas colours of the themed toys, and the
// neon colour table of the glow toys (each glow row is named by its index in it).

#include <array>
#include <glm/glm.hpp>

namespace tp::content {

constexpr glm::vec3 Rgb(int r, int g, int b) { return glm::vec3(r / 255.0f, g / 255.0f, b / 255.0f); }

inline constexpr std::array<glm::vec3, 8> kRainbow = {
    Rgb(255, 59, 48), Rgb(255, 149, 0), Rgb(255, 204, 0), Rgb(52, 199, 89),
    Rgb(48, 176, 199), Rgb(0, 122, 255), Rgb(175, 82, 222), Rgb(255, 45, 85),
};

// Themed colours.
inline constexpr glm::vec3 kSantaRed = Rgb(229, 40, 40);
inline constexpr glm::vec3 kDeepRed = Rgb(190, 30, 45);
inline constexpr glm::vec3 kSnow = Rgb(250, 250, 255);
inline constexpr glm::vec3 kSkin = Rgb(255, 205, 170);
inline constexpr glm::vec3 kPine = Rgb(46, 160, 70);
inline constexpr glm::vec3 kDarkPine = Rgb(30, 115, 55);
inline constexpr glm::vec3 kGold = Rgb(255, 193, 7);
inline constexpr glm::vec3 kBrown = Rgb(160, 95, 50);
inline constexpr glm::vec3 kGinger = Rgb(205, 125, 60);
inline constexpr glm::vec3 kBlack = Rgb(60, 60, 72);
inline constexpr glm::vec3 kIce = Rgb(150, 215, 255);
inline constexpr glm::vec3 kSilver = Rgb(200, 205, 215);
inline constexpr glm::vec3 kPink = Rgb(255, 140, 180);
inline constexpr glm::vec3 kCream = Rgb(255, 240, 205);
inline constexpr glm::vec3 kOrange = Rgb(255, 140, 30);
inline constexpr glm::vec3 kPurple = Rgb(150, 80, 210);

// Neon colour table: pixel (x, 0) is the glow of the row named x, pixel (x, 1) its body colour.
struct NeonColor {
    glm::vec3 glow;
    glm::vec3 body;
};

inline constexpr std::array<NeonColor, 16> kNeonTable = {{
    {Rgb(255, 40, 90), Rgb(200, 30, 80)},    // 0 hot pink
    {Rgb(255, 50, 40), Rgb(205, 35, 35)},    // 1 red
    {Rgb(255, 140, 20), Rgb(215, 105, 20)},  // 2 orange
    {Rgb(255, 235, 40), Rgb(215, 190, 30)},  // 3 yellow
    {Rgb(160, 255, 40), Rgb(115, 205, 35)},  // 4 lime
    {Rgb(40, 255, 110), Rgb(30, 200, 90)},   // 5 green
    {Rgb(30, 255, 220), Rgb(25, 200, 180)},  // 6 aqua
    {Rgb(40, 200, 255), Rgb(30, 150, 215)},  // 7 sky
    {Rgb(60, 110, 255), Rgb(45, 80, 215)},   // 8 blue
    {Rgb(140, 70, 255), Rgb(105, 55, 215)},  // 9 violet
    {Rgb(210, 60, 255), Rgb(165, 45, 210)},  // 10 purple
    {Rgb(255, 60, 220), Rgb(210, 45, 180)},  // 11 magenta
    {Rgb(255, 250, 230), Rgb(225, 220, 205)},// 12 warm white
    {Rgb(255, 200, 60), Rgb(215, 165, 45)},  // 13 gold
    {Rgb(120, 255, 200), Rgb(90, 210, 165)}, // 14 mint
    {Rgb(255, 120, 100), Rgb(215, 90, 80)},  // 15 coral
}};

}  // namespace tp::content
