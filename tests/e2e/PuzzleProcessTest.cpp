// The real game binary, headless: one word, one count and one match level solved by scripts that
// read the board from a tree dump, then what the data folder holds.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SavedSettings.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// Solves puzzle levels by playing each one twice from the same saved state. A first run dumps the
// level's tree, ReadBoard turns the dump into bubbles and a word, a plan function puts the bubbles
// in order, and Taps writes that order as the script of the second run. Plans return pointers into
// the Board's own vector, so the board must outlive the order and stay unchanged. The levels share
// one data folder and run in sequence, so each builds on what the one before it saved.
struct Bubble {
    std::string name;     // the bubble's own name (a match sticker's number)
    std::string label;    // what its 3D label shows
    double x = 0, y = 0;  // reference pixels, origin top left
};

struct Board {
    std::vector<Bubble> bubbles;
    std::string word;     // the slot row, word puzzle only
};

// `exitCode` is written only once the pipe has opened, so the caller sets it to a failing value
// first. A game ended by a signal gives -1.
std::string RunGame(const fs::path& data, const fs::path& scriptFile, const std::string& script, const std::string& scene,
                int& exitCode) {
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game starts.
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(TP_GAME_BINARY) + " --headless --seed 11 --data-dir '" + data.string() +
                            "' --scene " + scene + " --script '" + scriptFile.string() + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// The dump lists each bubble before its children, its label among them.
Board ReadBoard(const fs::path& dump, const std::string& bubbleKind) {
    std::ifstream in(dump);
    // With exceptions off, a missing or broken dump parses to a discarded value, which is no array
    // and so yields an empty board.
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    Board board;
    if (!tree.is_array()) return board;
    std::string lastPath;
    for (const nlohmann::json& e : tree) {
        const std::string path = e.value("path", "");
        const auto& kinds = e["components"];
        const auto has = [&kinds](const char* kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
        if (has(bubbleKind.c_str()) && e["screen"].is_array()) {
            board.bubbles.push_back({path.substr(path.rfind('/') + 1), "", e["screen"][0], e["screen"][1]});
            // A label is matched by this path plus a slash, so a bubble ending in /1 can't claim
            // text under /10.
            lastPath = path;
        } else if (has("Text3D") && !board.bubbles.empty() && path.rfind(lastPath + "/", 0) == 0) {
            board.bubbles.back().label = e.value("text", "");
        } else if (path.rfind("Canvas/WordRow/", 0) == 0 && path.ends_with("/Letter") && e.value("active", false)) {
            // Letters join in dump order, and inactive ones are left out.
            board.word += e.value("text", "");
        }
    }
    return board;
}

// Three taps fall at 1.2, 1.3 and 1.4 s, and the quit at 3.0 s, which leaves the game time to
// finish the level and save.
std::string Taps(const std::vector<const Bubble*>& order) {
    std::string script;
    double t = 1.2;
    for (const Bubble* b : order) {
        script += std::to_string(t) + " tap " + std::to_string(b->x) + " " + std::to_string(b->y) + "\n";
        t += 0.1;
    }
    return script + std::to_string(t + 1.5) + " quit\n";
}

// Each letter takes the first unused bubble that shows it: NOON over the labels O, N, N, O gives
// the indices 1, 0, 3, 2. A letter with no bubble left is skipped.
std::vector<const Bubble*> SpellWord(const Board& board) {
    std::vector<const Bubble*> order;
    std::vector<bool> used(board.bubbles.size(), false);
    for (const char c : board.word)
        for (size_t i = 0; i < board.bubbles.size(); ++i)
            if (!used[i] && board.bubbles[i].label == std::string(1, c)) {
                used[i] = true;
                order.push_back(&board.bubbles[i]);
                break;
            }
    return order;
}

std::vector<const Bubble*> CountUp(const Board& board) {
    std::vector<const Bubble*> order;
    for (const Bubble& b : board.bubbles) order.push_back(&b);
    // Compared as numbers, 9 comes before 10; as strings it would not. Every label must begin with
    // a number, or std::stoi throws.
    std::sort(order.begin(), order.end(), [](const Bubble* a, const Bubble* b) { return std::stoi(a->label) < std::stoi(b->label); });
    return order;
}

// Grouping by name puts twins next to each other: 3, 7, 3, 7 is tapped as 3, 3, 7, 7.
std::vector<const Bubble*> MatchPairs(const Board& board) {
    std::map<std::string, std::vector<const Bubble*>> bySticker;
    for (const Bubble& b : board.bubbles) bySticker[b.name].push_back(&b);
    std::vector<const Bubble*> order;
    for (const auto& [sticker, twins] : bySticker) order.insert(order.end(), twins.begin(), twins.end());
    return order;
}

class PuzzleProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tinselpop-puzzles-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Looks at the level in a copy of the data folder, then solves the same level in the real one:
    // the same seed and the same saved state give the same board.
    void Solve(const std::string& scene, const std::string& bubbleKind,
               std::vector<const Bubble*> (*plan)(const Board&), size_t& tapped) {
        const fs::path peek = dir / "peek";
        // The last level's copy must go first, since a plain recursive fs::copy fails on files
        // that already exist.
        fs::remove_all(peek);
        fs::copy(dir / "data", peek, fs::copy_options::recursive);
        int code = -1;
        const fs::path dump = dir / "board.json";
        std::string out = RunGame(peek, dir / "peek.txt", "1.0 dump " + dump.string() + "\n1.1 quit\n", scene, code);
        ASSERT_EQ(code, 0) << out;
        const Board board = ReadBoard(dump, bubbleKind);
        ASSERT_FALSE(board.bubbles.empty()) << "no " << bubbleKind << " in the dump";
        const std::vector<const Bubble*> order = plan(board);
        ASSERT_FALSE(order.empty());
        // Match bubbles are paired by name, so only they may lack a label.
        for (const Bubble* b : order) ASSERT_FALSE(b->label.empty() && bubbleKind != "PopMatchPuzzle") << b->name;
        tapped = order.size();
        out = RunGame(dir / "data", dir / "solve.txt", Taps(order), scene, code);
        ASSERT_EQ(code, 0) << out;
    }
    int Saved(const std::string& key) {
        Engine engine;
        SavedSettings store(dir / "data");
        return store.GetInt(key, -1);
    }

    fs::path dir;
};

TEST_F(PuzzleProcess, AWordACountAndAMatchLevelSolvedByScriptPayAndAreSaved) {
    size_t taps = 0;
    // A failed ASSERT inside Solve returns from Solve alone; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(Solve("4", "PopWord", SpellWord, taps));
    EXPECT_GE(taps, 1u);
    EXPECT_EQ(Saved("Puzzlelevel"), 2);
    EXPECT_EQ(Saved("coinsValue"), 205);
    ASSERT_NO_FATAL_FAILURE(Solve("5", "PopCount", CountUp, taps));
    EXPECT_GE(taps, 16u);
    ASSERT_NO_FATAL_FAILURE(Solve("MatchPuzzle", "PopMatchPuzzle", MatchPairs, taps));
    EXPECT_EQ(taps % 2, 0u);
    // Two more solved levels at 5 coins each: 205 + 10.
    EXPECT_EQ(Saved("coinsValue"), 215);
    // The word and the count level both advance this number, while match levels keep their own.
    EXPECT_EQ(Saved("Puzzlelevel"), 3);
    EXPECT_EQ(Saved("MatchPuzzlelevel"), 2);
}

}  // namespace
}  // namespace tp
