#pragma once
// The game's command line:
//   tinselpop [--headless] [--frames N] [--scene NAME|INDEX] [--category C --model M] [--seed S]
//             [--data-dir DIR] [--assets DIR] [--script FILE] [--screenshot FILE] [--monkey EVENTS]
//             [--window WIDTHxHEIGHT]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp {

struct CommandLine {
    bool headless = false;
    long long frames = -1;                 // -1: until quit
    std::optional<std::string> scene;      // a name or a build index
    std::optional<int> category;
    std::optional<int> model;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    long long monkey = 0;
    int windowWidth = 540;                 // screen points of the window, when there is one
    int windowHeight = 960;
};

// Fills `out`, or answers false with the reason.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

}  // namespace tp
