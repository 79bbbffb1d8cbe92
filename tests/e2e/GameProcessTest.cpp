// The real game binary, headless, driven by scripts: what a player's run leaves in the data folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/assets/ZipWriter.h"
#include "engine/core/Log.h"
#include "engine/store/SavedSettings.h"
#include "game/core/SavedKeys.h"
#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

class GameProcess : public e2e::GameRun {
protected:
    GameProcess() : GameRun("e2e") {}

    // Runs the game to its end; `data` is the data folder, the test's folder unless given.
    ProcessResult Play(const std::string& script, const std::vector<std::string>& extra,
                       const std::optional<fs::path>& data = std::nullopt) {
        std::string arguments = "--headless --seed 7";
        for (const std::string& e : extra) arguments += " " + e;
        ProcessResult run;
        run.exitCode = Run(script, arguments, run.output, data.value_or(dir));
        return run;
    }

    // Starts the game without waiting for it; its output goes to log.txt.
    pid_t Start(const std::string& script, const std::vector<std::string>& extra) {
        const fs::path scriptFile = dir / "script.txt";
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {TP_GAME_BINARY, "--headless", "--seed", "7", "--data-dir", dir.string(),
                                         "--script", scriptFile.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string logFile = (dir / "log.txt").string();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }
};

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The text a label of the dumped tree shows; empty when there is no such label.
std::string LabelText(const fs::path& dump, const std::string& path) {
    const nlohmann::json tree = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    if (!tree.is_array()) return {};
    for (const nlohmann::json& entry : tree)
        if (entry.value("path", "") == path) return entry.value("text", "");
    return {};
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Reads the balance the way another process sees it: only what the game has committed, through a
// read-only connection that never writes or moves the store's files.
class CommittedReader {
public:
    explicit CommittedReader(fs::path file) : file_(std::move(file)) {}
    ~CommittedReader() { Close(); }

    std::optional<int> Balance() {
        if (!statement_ && !Open()) return std::nullopt;
        std::optional<int> value;
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) value = sqlite3_column_int(statement_, 0);
        sqlite3_reset(statement_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Close();  // busy or not made yet: try afresh
        return value;
    }

private:
    bool Open() {
        if (!fs::exists(file_)) return false;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = 'coinsValue' AND kind = 0", -1,
                               &statement_, nullptr) != SQLITE_OK) {
            Close();
            return false;
        }
        return true;
    }
    void Close() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
        statement_ = nullptr;
        db_ = nullptr;
    }

    fs::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

// A script that pops a side every few seconds for far longer than the test lets the game live.
std::string EndlessPopping() {
    std::string script;
    for (int i = 0; i < 600; ++i) script += std::to_string(0.5 + 4.0 * i) + " slide-objects */*/*:Pop\n";
    return script;
}

TEST_F(GameProcess, KilledWhilePayingKeepsEveryCommittedCoinAndStartsAgainCleanly) {
    const std::vector<std::string> toy = {"--scene", "2", "--category", "0", "--model", "0"};
    std::random_device entropy;
    int balance = 200;  // of the data folder, carried from one kill to the next
    {
        // The rating panel would hide the toy after its tenth side, and a run that pays faster
        // than this test reads would then end on its own before the kill.
        Engine engine;
        SavedSettings(dir).SetInt("remindLater", 1);
    }
    for (const int payments : {1, 3, 8}) {
        SCOPED_TRACE("killed after " + std::to_string(payments) + " more payments");
        const pid_t game = Start(EndlessPopping(), toy);
        ASSERT_GT(game, 0);
        int seen = balance;
        {
            // The reader closes before the store is opened again: a connection still open from
            // before the kill would keep the old index of the log, which does not yet show a
            // commit the game made just before it died (the game's own next start sees it).
            CommittedReader reader(dir / SavedSettings::kFileName);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (seen < balance + 5 * payments && std::chrono::steady_clock::now() < deadline) {
                if (const auto committed = reader.Balance()) {
                    ASSERT_GE(*committed, seen) << "a committed balance went back";
                    seen = *committed;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            // Somewhere in the next frames: between payments or in the middle of one.
            std::this_thread::sleep_for(std::chrono::microseconds(entropy() % 20000));
            ::kill(game, SIGKILL);
        }
        int status = 0;
        ::waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
        ASSERT_GE(seen, balance + 5 * payments) << "the game paid too slowly to be killed while paying";

        {
            LogCapture log;
            Engine engine;
            SavedSettings store(dir);
            EXPECT_TRUE(store.Persistent());
            const int saved = store.GetInt("coinsValue", -1);
            EXPECT_GE(saved, seen) << "a committed coin was lost";
            EXPECT_EQ((saved - 200) % 5, 0) << "only whole sides pay in this run";
            EXPECT_EQ(CheckSavedKinds(store), std::vector<std::string>{});
            EXPECT_EQ(log.Text().find("saved settings"), std::string::npos) << log.Text();
            balance = saved;
        }
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }

    // The next start plays on from the saved balance.
    const ProcessResult run = Play("0.5 slide-objects */*/*:Pop\n4.0 quit\n", toy);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("saved settings"), std::string::npos) << run.output;
    EXPECT_EQ(SavedInt("coinsValue", -1), balance + 5);
}

TEST_F(GameProcess, SlidingAcrossEveryBubbleOfOneSidePaysFiveCoins) {
    const fs::path tree = dir / "tree.json";
    const ProcessResult run = Play("0.5 slide-objects */*/*:Pop\n4.0 dump " + tree.string() + "\n5.0 quit\n",
                                   {"--scene", "2", "--category", "0", "--model", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedInt("coinsValue", -1), 205);
    std::ifstream in(tree);
    const std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dump.find("\"path\": \"CoinPanel/Counter/Amount\""), std::string::npos) << "persistent objects are listed";
    EXPECT_NE(dump.find("\"Pop\""), std::string::npos);
}

// A package ships the asset folder as one archive: the same play pays the same from it, and a game
// with an archive beside it reads that archive rather than the folder its build made.
TEST_F(GameProcess, TheGamePlaysFromItsAssetsPackedInOneArchive) {
    ZipWriter archive;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(TP_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        const std::string bytes = ReadFile(e.path());
        ASSERT_TRUE(archive.Add(fs::relative(e.path(), TP_ASSET_DIR).generic_string(), bytes));
    }
    const fs::path packed = dir / "assets.zip";
    ASSERT_TRUE(archive.WriteFile(packed));
    const ProcessResult run = Play("0.5 slide-objects */*/*:Pop\n4.0 quit\n",
                                   {"--assets", "'" + packed.string() + "'", "--scene", "2", "--category", "1",
                                    "--model", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedInt("coinsValue", -1), 205);

    const fs::path game = dir / "game" / "tinselpop";
    fs::create_directories(game.parent_path());
    fs::copy_file(TP_GAME_BINARY, game);
    std::ofstream(game.parent_path() / "assets.zip");  // empty, so the run says which archive it read
    std::string output;
    EXPECT_EQ(RunCommand("'" + game.string() + "' --headless --frames 5 --data-dir '" + (dir / "data").string() + "'",
                         output), 2);
    EXPECT_NE(output.find((game.parent_path() / "assets.zip").string() + " is empty"), std::string::npos) << output;
}

// A run that cannot work is refused with one line and exit 2 before the data folder is touched.
TEST_F(GameProcess, ACommandLineThatCannotWorkIsRefusedAtTheDoor) {
    const fs::path emptyAssets = dir / "no-content";
    fs::create_directories(emptyAssets);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--assets", "'" + (dir / "gone").string() + "'"}, "there is no asset folder at "},
        {{"--assets", "'" + emptyAssets.string() + "'"}, " is empty"},
        {{"--scene", "2", "--category", "0", "--model", "99"}, "there is no toy 0/99 in "},
        {{"--scene", "Popping", "--category", "12", "--model", "0"}, "there is no toy 12/0 in "},
        {{"--scene", "2", "--category", "7", "--model", "40"}, "there is no toy 7/40 in "},  // a packed category
        {{"--window", "1080by1920"}, "--window takes WIDTHxHEIGHT"},
        {{"--window", "20x20"}, "--window takes WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const fs::path data = dir / "data";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "30"});
        const ProcessResult run = Play("", args, data);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(data)) << "the data folder was written before the refusal";
    }
    // The toys that do exist still start.
    const ProcessResult packed = Play("", {"--scene", "2", "--category", "7", "--model", "3", "--frames", "30"});
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
}

TEST_F(GameProcess, AScreenshotWithoutAWindowSaysThereIsNoWindow) {
    const ProcessResult run = Play("", {"--frames", "5", "--screenshot", "'" + (dir / "shot.png").string() + "'"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("there is no window"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("could not write"), std::string::npos) << "the disk is not to blame";
}

TEST_F(GameProcess, MalformedScriptStopsWithItsLineNumber) {
    const ProcessResult run = Play("0.5 tap 10 10\n1.0 jump\n", {"--frames", "10"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(":2: unknown command \"jump\""), std::string::npos) << run.output;
}

TEST_F(GameProcess, ScriptNamingNoObjectFails) {
    const ProcessResult run = Play("0.2 tap-object Nowhere/Button\n", {"--scene", "2", "--frames", "60"});
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("no object matches \"Nowhere/Button\""), std::string::npos) << run.output;
}

TEST_F(GameProcess, BrokenOrUnwritableStorePlaysFromDefaultsAndSaysSoOnce) {
    // A store of the game's own, cut short after its header.
    const fs::path real = dir / "real";
    {
        Engine engine;
        SavedSettings store(real);
        store.SetInt("coinsValue", 450);
    }
    const std::string realStore = ReadFile(real / SavedSettings::kFileName);
    ASSERT_GT(realStore.size(), 4096u);
    std::string garbage;
    for (int i = 0; i < 300; ++i) garbage += "not a store, just bytes " + std::to_string(i * 7919) + "\n";
    std::ofstream(dir / "plain-file") << "a file where the data folder's parent should be";

    struct Case {
        const char* name;
        std::string storeBytes;  // empty: nothing is written before the start
        fs::path data;
        const char* logged;
    };
    const Case cases[] = {
        {"garbage", garbage, dir / "garbage", "moved it to settings.db.corrupt-1 and started a fresh store"},
        {"truncated", realStore.substr(0, 100), dir / "truncated",
         "moved it to settings.db.corrupt-1 and started a fresh store"},
        {"unwritable", "", dir / "plain-file" / "data", "settings are kept in memory for this run"},
    };
    const std::vector<std::string> toy = {"--scene", "2", "--category", "0", "--model", "0"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.storeBytes.empty()) {
            fs::create_directories(c.data);
            std::ofstream(c.data / SavedSettings::kFileName, std::ios::binary) << c.storeBytes;
        }
        const fs::path tree = dir / (std::string(c.name) + ".json");
        const ProcessResult run =
            Play("0.5 slide-objects */*/*:Pop\n4.0 dump " + tree.string() + "\n5.0 quit\n", toy, c.data);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, c.logged), 1u) << run.output;
        EXPECT_EQ(LabelText(tree, "CoinPanel/Counter/Amount"), "205") << "the default balance, and the side paid";
        if (c.storeBytes.empty()) continue;
        EXPECT_TRUE(ReadFile(c.data / "settings.db.corrupt-1") == c.storeBytes) << "the broken file is kept as found";
        Engine engine;
        SavedSettings store(c.data);
        EXPECT_EQ(store.GetInt("coinsValue", -1), 205);
    }
}

TEST_F(GameProcess, StartupReportSaysWhereTheTimeToTheFirstFrameWent) {
    const ProcessResult run = Play("", {"--frames", "3", "--startup-report"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const size_t report = run.output.find("start-up to the first presented frame");
    ASSERT_NE(report, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("start-up to the first presented frame", report + 1), std::string::npos)
        << "printed once, at the first frame";
    for (const char* step : {"engine boot", "start scene built", "first frame", "in all", ".png files read"})
        EXPECT_NE(run.output.find(step, report), std::string::npos) << step << "\n" << run.output;
    EXPECT_EQ(Play("", {"--frames", "3"}).output.find("start-up to"), std::string::npos) << "only when asked";
}

}  // namespace
}  // namespace tp
