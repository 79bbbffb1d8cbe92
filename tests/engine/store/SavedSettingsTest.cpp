// The saved-settings store: defaults, kinds, persistence, crash safety and recovery from files
// that are broken or cannot be written.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SavedSettings.h"
#include "tests/engine/store/TempFolder.h"

namespace tp {
namespace {

using Kind = SavedSettings::ValueKind;
namespace fs = std::filesystem;

// Puts the settings store through ordinary use, a killed writer, damaged files and unwritable
// folders, and checks both the values it returns and what it leaves on disk. The fixture gives
// each test a folder and a log capture of its own. Many tests open a second store on the same
// folder, which can know only what reached the file. The helpers work on raw bytes or run SQL
// directly, so a test can prepare or inspect a file without going through the store.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, since the failed stream has no
    // characters to give.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    // Truncation leaves exactly these bytes in the file, and the stream's destructor flushes them
    // before the caller opens a store on it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a file directly, as another program (or an old build) might have left it.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion here returns from this helper only; the calling test runs on with the
    // failure recorded.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released with its own function, which also
    // accepts the null left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The members are built before SetUp and destroyed after TearDown, so the log capture spans the
// whole test. The folder is built first and goes last.
class SavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ForgetOnce();
    }
    void TearDown() override { Log::SetEcho(true); }

    fs::path File() const { return folder / SavedSettings::kFileName; }

    test::TempFolder folder;
    LogCapture log;
};

// ---------------------------------------------------------------------------------------------
// Defaults, kinds and round trips

TEST_F(SavedSettingsTest, FreshFileReadsDefaultsAndLogsNothing) {
    SavedSettings store(folder.Path());
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.FilePath(), File());
    EXPECT_TRUE(fs::exists(File()));
    EXPECT_EQ(store.GetInt("coinsValue", 200), 200);
    EXPECT_EQ(store.GetInt("IsMusicOn", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("scroll", 0.75f), 0.75f);
    EXPECT_EQ(store.GetString("GameVersion", "1.0"), "1.0");
    EXPECT_FALSE(store.HasKey("coinsValue"));
    EXPECT_EQ(store.Kind("coinsValue"), std::nullopt);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(log.Text(), "");
}

struct Case {
    const char* key;
    // The order of the alternatives is part of the test: ExpectCase casts the variant's index to
    // the store's kind, so int, float and string must stay at 0, 1 and 2.
    std::variant<int, float, std::string> value;
};

// Edge values of each kind: both ends of int, the smallest subnormal float, infinity, an empty
// string, UTF-8 text, and quotes in both key and value that would break SQL built by pasting
// strings together. 0.1f has no exact binary form, so a detour through short decimal text could
// change it.
const Case kCases[] = {
    {"coinsValue", 200},
    {"lowest", INT_MIN},
    {"highest", INT_MAX},
    {"zero", 0},
    {"scroll", 0.1f},
    {"negative", -1234.5f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"huge", std::numeric_limits<float>::infinity()},
    {"GameVersion", std::string("1.0.0")},
    {"empty", std::string()},
    {"unicode", std::string("Fr\xc3\xb6hliche Weihnachten \xe2\x9d\x84")},
    {"it's a 'quoted' key", std::string("'); DROP TABLE prefs; --")},
    {"lastSpinTime", std::string("12/24/2026 6:30:00 PM")},
};

// get_if gives null for the alternatives not held, so exactly one setter runs for a case.
void SetCase(SavedSettings& store, const Case& c) {
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    else if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    else store.SetString(c.key, std::get<std::string>(c.value));
}

void ExpectCase(const SavedSettings& store, const Case& c) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(store.HasKey(c.key));
    EXPECT_EQ(store.Kind(c.key), static_cast<Kind>(c.value.index()));
    // The defaults -7, -7.0f and "default" occur nowhere in kCases, so a read that fell back to
    // its default cannot pass for the stored value.
    if (auto* i = std::get_if<int>(&c.value)) EXPECT_EQ(store.GetInt(c.key, -7), *i);
    else if (auto* f = std::get_if<float>(&c.value)) EXPECT_EQ(store.GetFloat(c.key, -7.0f), *f);  // bit for bit
    else EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
}

// The same cases go into a store in memory and one on file, which must behave alike. All values
// are set before the first is checked, so a set that disturbs another key is noticed.
TEST_F(SavedSettingsTest, EveryKindRoundTripsInMemoryOnFileAndAfterReopen) {
    SavedSettings memory;
    {
        SavedSettings file(folder.Path());
        for (const Case& c : kCases) {
            SetCase(memory, c);
            SetCase(file, c);
        }
        for (const Case& c : kCases) {
            ExpectCase(memory, c);
            ExpectCase(file, c);
        }
    }
    SavedSettings reopened(folder.Path());
    for (const Case& c : kCases) ExpectCase(reopened, c);
    // Each key was found just above, so an equal count shows that no extra key appeared.
    EXPECT_EQ(reopened.Keys().size(), std::size(kCases));
    EXPECT_EQ(log.Text(), "");
}

// Kinds are not converted into each other: the text "5" is not parsed as a number, and the int 5
// is not widened to 5.0. The defaults all differ from the stored values, so a conversion would
// show.
TEST_F(SavedSettingsTest, AValueOfAnotherKindReadsAsTheDefault) {
    SavedSettings store(folder.Path());
    store.SetString("text", "5");
    store.SetInt("int", 5);
    store.SetFloat("float", 5.0f);

    EXPECT_EQ(store.GetInt("text", 7), 7);
    EXPECT_EQ(store.GetFloat("text", 7.5f), 7.5f);
    EXPECT_EQ(store.GetFloat("int", 7.5f), 7.5f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", 7), 7);
    EXPECT_EQ(store.GetString("float", "d"), "d");

    // A set of another kind replaces the value and its kind, on disk too.
    store.SetString("int", "now text");
    EXPECT_EQ(store.Kind("int"), Kind::Text);
    EXPECT_EQ(store.GetInt("int", 9), 9);
    // The first store is still open here, so the replaced value must already be on file and not
    // wait for the close.
    SavedSettings reopened(folder.Path());
    EXPECT_EQ(reopened.Kind("int"), Kind::Text);
    EXPECT_EQ(reopened.GetString("int", ""), "now text");
}

TEST_F(SavedSettingsTest, DeleteRemovesTheKeyForGoodAndHasKeyFollows) {
    {
        SavedSettings store(folder.Path());
        store.SetInt("MiniGame-3", 1);
        store.SetInt("MiniGame-4", 1);
        EXPECT_TRUE(store.HasKey("MiniGame-3"));
        store.DeleteKey("MiniGame-3");
        // Deleting a key that was never set is allowed and must leave the other keys alone.
        store.DeleteKey("never written");
        EXPECT_FALSE(store.HasKey("MiniGame-3"));
        EXPECT_EQ(store.GetInt("MiniGame-3", 0), 0);
    }
    SavedSettings reopened(folder.Path());
    EXPECT_FALSE(reopened.HasKey("MiniGame-3"));
    EXPECT_TRUE(reopened.HasKey("MiniGame-4"));
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"MiniGame-4"});
}

// SQLite turns a bound NaN into NULL, which the NOT NULL value column does not accept, and a NaN
// never equals itself when compared. The refusal therefore has to leave 0.5 both in memory and on
// file.
TEST_F(SavedSettingsTest, NotANumberIsRefusedAndTheOldValueKept) {
    SavedSettings store(folder.Path());
    store.SetFloat("scroll", 0.5f);
    store.SetFloat("scroll", std::nanf(""));
    EXPECT_EQ(store.GetFloat("scroll", 0.0f), 0.5f);
    EXPECT_TRUE(log.Contains("SetFloat(\"scroll\") was given not-a-number"));
    SavedSettings reopened(folder.Path());
    EXPECT_EQ(reopened.GetFloat("scroll", 0.0f), 0.5f);
}

// Pins the file format: the table definition, the kind numbers (0 int, 1 float, 2 text) and the
// storage type of each value. A change to any of them affects how files already written are read.
TEST_F(SavedSettingsTest, TheFileHoldsTheDocumentedTableInWalMode) {
    {
        SavedSettings store(folder.Path());
        store.SetInt("coinsValue", 205);
        store.SetFloat("scroll", 0.25f);
        store.SetString("GameVersion", "1.0.0");

        // Read by a second connection while the store is open: every set is already committed.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        // SQLite compares text by byte value by default, so "GameVersion" with its capital sorts
        // before "coinsValue" and "scroll".
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1,
                                     &rows, nullptr),
                  SQLITE_OK);
        std::vector<std::string> seen;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            std::string line;
            // Each column is followed by a bar, giving for example "coinsValue|0|integer|205|". No
            // column may be NULL here, because a std::string cannot be built from a null pointer.
            for (int c = 0; c < 4; ++c) line += std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, c))) + "|";
            seen.push_back(line);
        }
        // The statement has to be finalized first: sqlite3_close refuses to close a connection
        // that still has one open.
        sqlite3_finalize(rows);
        sqlite3_close(db);
        EXPECT_EQ(seen, (std::vector<std::string>{"GameVersion|2|text|1.0.0|", "coinsValue|0|integer|205|",
                                                  "scroll|1|real|0.25|"}));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // WAL mode is recorded in the database file itself, so a new connection reports it even after
    // the store has closed.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    // sqlite_master keeps the text of the CREATE statement, so a changed constraint or column
    // order shows in the comparison.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// Each row is judged by itself. Text under the int kind, the unknown kind 7 and 9000000000, which
// is beyond the int maximum of 2147483647, make up the 3 ignored rows. The integer 2 under the
// float kind is accepted and reads as 2.0.
TEST_F(SavedSettingsTest, RowsWhoseKindAndValueDisagreeReadAsDefaultsAndAreReplacedBySets) {
    { SavedSettings create(folder.Path()); }
    // The store opened and closed just above has created the prefs table, so only rows need to be
    // added.
    Sql(File(),
        "INSERT INTO prefs VALUES('good', 0, 3), ('textAsInt', 0, 'three'), ('unknownKind', 7, 1), "
        "('tooBig', 0, 9000000000), ('intAsFloat', 1, 2)");
    SavedSettings store(folder.Path());
    EXPECT_EQ(store.GetInt("good", 0), 3);
    EXPECT_EQ(store.GetInt("textAsInt", -1), -1);
    EXPECT_FALSE(store.HasKey("unknownKind"));
    EXPECT_EQ(store.GetInt("tooBig", -1), -1);
    EXPECT_EQ(store.GetFloat("intAsFloat", 0.0f), 2.0f);
    EXPECT_TRUE(log.Contains("ignored 3 row(s)"));
    store.SetInt("textAsInt", 4);
    SavedSettings reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("textAsInt", -1), 4);
}

// The side table's rows as "key|kind|value", in the order they were kept.
std::vector<std::string> AsideRows(const fs::path& file) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return rows;
    sqlite3_stmt* st = nullptr;
    // Without a prefs_aside table the prepare fails and the list stays empty, which is how a test
    // sees that nothing was kept. The statement is then null, which sqlite3_finalize accepts.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs_aside ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "|" +
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "|" +
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Unreadable describes a row the store could not interpret and gives nullopt for readable or
// absent keys. The first set of textAsInt copies the old row to the side table and makes the key
// readable, so the second set has nothing left to keep.
TEST_F(SavedSettingsTest, AnUnreadableRowIsKeptAsideBeforeItsKeyIsSetOrDeleted) {
    { SavedSettings create(folder.Path()); }
    Sql(File(),
        "INSERT INTO prefs VALUES('good', 0, 3), ('textAsInt', 0, 'three'), ('unknownKind', 7, 1), "
        "('tooBig', 0, 9000000000)");
    SavedSettings store(folder.Path());
    EXPECT_EQ(store.Unreadable("good"), std::nullopt);
    EXPECT_EQ(store.Unreadable("absent"), std::nullopt);
    ASSERT_TRUE(store.Unreadable("tooBig").has_value());
    // The description has to contain the raw value, so whoever reads it can still tell what the
    // row held.
    EXPECT_NE(store.Unreadable("tooBig")->find("9000000000"), std::string::npos) << *store.Unreadable("tooBig");
    ASSERT_TRUE(store.Unreadable("textAsInt").has_value());
    EXPECT_NE(store.Unreadable("textAsInt")->find("three"), std::string::npos);
    EXPECT_TRUE(AsideRows(File()).empty()) << "reading alone keeps nothing aside";

    store.SetInt("good", 4);        // a readable row is simply replaced
    store.SetInt("textAsInt", 4);
    store.SetInt("textAsInt", 5);   // kept once, as found
    store.DeleteKey("unknownKind");  // never read, yet a delete keeps it too
    EXPECT_EQ(AsideRows(File()), (std::vector<std::string>{"textAsInt|0|three", "unknownKind|7|1"}));
    EXPECT_EQ(store.Unreadable("textAsInt"), std::nullopt);

    EXPECT_TRUE(store.KeepAside("tooBig"));  // asked for by the game before it writes
    EXPECT_FALSE(store.KeepAside("absent"));
    // The rows come in rowid order, so the one kept most recently is the last.
    EXPECT_EQ(AsideRows(File()).back(), "tooBig|0|9000000000");
    SavedSettings reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("textAsInt", -1), 5);
    EXPECT_EQ(AsideRows(File()).size(), 3u);
}

TEST_F(SavedSettingsTest, InMemoryStoreWritesNothingAndTheEngineReachesItsStore) {
    Engine engine;
    SavedSettings& store = engine.Emplace<SavedSettings>();
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(store.FilePath().empty());
    // Written through Get and read through the local reference: both must reach the one store
    // placed in the engine.
    SavedSettings::Get().SetInt("coinsValue", 300);
    EXPECT_EQ(&SavedSettings::Get(), &store);
    EXPECT_EQ(store.GetInt("coinsValue", 200), 300);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(log.Text(), "");
}

// ---------------------------------------------------------------------------------------------
// Crash safety

TEST_F(SavedSettingsTest, AWriterKilledMidwayLosesNothingItHadCommitted) {
    // The child writes settings and reports each index through this pipe. The parent kills it
    // after 3000 reports, reads what is left in the pipe, then looks up every reported key in a
    // reopened store.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SavedSettings store(folder.Path());
        // The writer stops by itself if the store has no file, the pipe fails or a million sets
        // are done. It then exits normally, which the parent treats as a failed test.
        for (int i = 0; store.Persistent() && i < 1000000; ++i) {
            const std::string key = "key" + std::to_string(i);
            switch (i % 3) {
                case 0: store.SetInt(key, i * 7); break;
                case 1: store.SetFloat(key, static_cast<float>(i) * 0.5f); break;
                default: store.SetString(key, "value " + std::to_string(i)); break;
            }
            // The report must come after the set returns, so that an index in the pipe stands for
            // a finished set. The kill may hit between the two; such a set goes unreported and is
            // not checked.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) break;
        }
        // _exit skips the destructors and the test runner's own shutdown, which the child
        // inherited through fork and must not run a second time.
        _exit(0);
    }
    // The parent has to drop its copy of the write end, or read would never report the end of the
    // pipe once the child is dead.
    close(pipeFds[1]);

    constexpr int kBeforeKill = 3000;
    std::set<int> committed;
    int index = 0;
    size_t got = 0;
    char* into = reinterpret_cast<char*>(&index);
    bool killed = false;
    // A read may deliver only part of an int, so bytes are gathered until one is whole: after 2 of
    // 4 bytes, got is 2 and the next read asks for the other 2 at into + 2. The loop ends once the
    // child is gone and the pipe is drained.
    for (ssize_t n; (n = read(pipeFds[0], into + got, sizeof index - got)) > 0;) {
        got += static_cast<size_t>(n);
        if (got < sizeof index) continue;
        committed.insert(index);
        got = 0;
        if (!killed && committed.size() >= kBeforeKill) {
            kill(child, SIGKILL);  // what was already in the pipe was committed too, and is read on
            killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_GE(committed.size(), static_cast<size_t>(kBeforeKill));

    SavedSettings reopened(folder.Path());
    int missing = 0;
    for (const int i : committed) {
        const std::string key = "key" + std::to_string(i);
        // Recomputes each value with the writer's formulas: index 4 has remainder 1, so key4 must
        // be the float 2.0. The writer never produces -1 or an empty string, so a missing key
        // always counts.
        const bool ok = i % 3 == 0   ? reopened.GetInt(key, -1) == i * 7
                        : i % 3 == 1 ? reopened.GetFloat(key, -1.0f) == static_cast<float>(i) * 0.5f
                                     : reopened.GetString(key, "") == "value " + std::to_string(i);
        if (!ok) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << committed.size() << " committed sets";
    // An interrupted write must not make the store take the file for a broken one and start
    // afresh.
    EXPECT_FALSE(log.Contains("cannot be read"));
}

// ---------------------------------------------------------------------------------------------
// Broken files

// A store of a few pages, closed cleanly so that everything sits in the main file.
std::string ValidStoreBytes(const fs::path& folder) {
    {
        SavedSettings store(folder);
        for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    return ReadAll(folder / SavedSettings::kFileName);
}

// make is a plain function pointer, which the lambdas below convert to because they capture
// nothing. The bytes it returns are compared later with the copy that was moved aside.
struct BrokenCase {
    const char* name;
    std::string (*make)(const fs::path& folder);  // leaves a broken settings.db, returns its bytes
    const char* why;                               // what the log line gives as the reason
};

// The first three files cannot be read as complete databases. The last two are valid for SQLite
// but hold a prefs that is not the expected table, and they must be recovered in the same way.
const BrokenCase kBroken[] = {
    {"garbage",
     [](const fs::path& f) {
         const std::string bytes = "this is not a database, just some bytes of a player's bad day\n";
         WriteAll(f / SavedSettings::kFileName, bytes);
         // A stray write-ahead log lies beside the broken file. The fresh store takes over the
         // same file name and must not be disturbed by it.
         WriteAll(f / "settings.db-wal", "and no log either");
         return bytes;
     },
     "(file is not a database)"},
    {"truncated",
     [](const fs::path& f) {
         const std::string whole = ValidStoreBytes(f);
         // A database file is a whole number of pages, so half of it plus 100 bytes ends inside a
         // page, while the header still counts the pages that were cut off.
         const std::string half = whole.substr(0, whole.size() / 2 + 100);
         WriteAll(f / SavedSettings::kFileName, half);
         return half;
     },
     "cannot be read ("},
    {"header only",
     [](const fs::path& f) {
         // The SQLite file header is 100 bytes long, so 60 bytes begin like a database but leave
         // the header incomplete.
         const std::string head = ValidStoreBytes(f).substr(0, 60);
         WriteAll(f / SavedSettings::kFileName, head);
         return head;
     },
     "cannot be read ("},
    {"table of other columns",
     [](const fs::path& f) {
         // The table has the right name but other columns, so opening the file succeeds and only a
         // look at the schema reveals the problem.
         Sql(f / SavedSettings::kFileName, "CREATE TABLE prefs(name, number)");
         return ReadAll(f / SavedSettings::kFileName);
     },
     "(the prefs table does not have the columns key (primary), kind and value)"},
    {"prefs is a view",
     [](const fs::path& f) {
         // The view offers all three column names and answers a SELECT, yet it cannot take
         // inserts. A check of the column names alone would accept it.
         Sql(f / SavedSettings::kFileName, "CREATE VIEW prefs AS SELECT 1 AS key, 0 AS kind, 1 AS value");
         return ReadAll(f / SavedSettings::kFileName);
     },
     "(prefs is a view, not a table)"},
};

TEST_F(SavedSettingsTest, ABrokenFileIsMovedAsideAndAFreshStoreBegins) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.name);
        // A new folder for each case lets the numbering of the moved files start at 1 again.
        test::TempFolder dir;
        const std::string brokenBytes = c.make(dir.Path());
        // Cleared after the broken file is made, because some cases open a store of their own to
        // make it; the counts below are to cover the recovery only.
        log.Clear();
        {
            SavedSettings store(dir.Path());
            EXPECT_TRUE(store.Persistent());
            EXPECT_TRUE(store.Keys().empty());
            EXPECT_EQ(store.GetInt("coinsValue", 200), 200);
            store.SetInt("coinsValue", 210);
        }
        EXPECT_EQ(log.Count("moved it to settings.db.corrupt-1 and started a fresh store"), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.why)) << log.Text();
        // "not an error" is SQLite's text for a successful result. Finding it would mean the
        // message was fetched after a later call had replaced the real error.
        EXPECT_FALSE(log.Contains("not an error")) << "the reason was lost";
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
        EXPECT_TRUE(ReadAll(dir / "settings.db.corrupt-1") == brokenBytes) << "the broken file was not kept as found";
        SavedSettings reopened(dir.Path());
        EXPECT_EQ(reopened.GetInt("coinsValue", 200), 210);
    }
}

// The number rises past copies already there: with corrupt-1 taken, the second broken file goes to
// corrupt-2 instead of overwriting it.
TEST_F(SavedSettingsTest, EachRecoveryKeepsTheEarlierCopies) {
    WriteAll(File(), "broken once");
    { SavedSettings first(folder.Path()); }
    WriteAll(File(), "broken twice");
    { SavedSettings second(folder.Path()); }
    EXPECT_EQ(ReadAll(folder / "settings.db.corrupt-1"), "broken once");
    EXPECT_EQ(ReadAll(folder / "settings.db.corrupt-2"), "broken twice");
    EXPECT_TRUE(log.Contains("moved it to settings.db.corrupt-2"));
}

// ---------------------------------------------------------------------------------------------
// Folders that cannot be written

// True when a file can be made in the folder: root ignores permission bits.
bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    { std::ofstream out(probe); out << "x"; }
    // The overloads with an error code do not throw when the folder refuses access, so the answer
    // is simply false.
    std::error_code ec;
    const bool made = fs::exists(probe, ec);
    fs::remove(probe, ec);
    return made;
}

// Six sets on a store without a file must produce one log line in total, not one each. The last of
// the five ints is 200 + 4 = 204, which shows that later sets still replace earlier ones.
void ExpectWorksInMemoryAndSaysSoOnce(const fs::path& folder, const LogCapture& log) {
    SavedSettings store(folder);
    EXPECT_FALSE(store.Persistent());
    for (int i = 0; i < 5; ++i) store.SetInt("coinsValue", 200 + i);
    store.SetString("GameVersion", "1.0.0");
    EXPECT_EQ(store.GetInt("coinsValue", 0), 204);
    EXPECT_EQ(store.GetString("GameVersion", ""), "1.0.0");
    EXPECT_EQ(log.Count("settings are kept in memory for this run"), 1) << log.Text();
}

TEST_F(SavedSettingsTest, AFolderUnderARegularFileKeepsTheStoreInMemory) {
    // A regular file in the middle of the path stops the folder from being created for every user,
    // root included, so this case needs no change of permissions.
    WriteAll(folder / "plain-file", "a file, not a folder");
    ExpectWorksInMemoryAndSaysSoOnce(folder / "plain-file" / "data", log);
}

// Root ignores permission bits, so there the check runs in a child that has become "nobody".
TEST_F(SavedSettingsTest, NoFolderAtAllKeepsTheStoreInMemory) {
    // The braces matter: with round brackets, store(fs::path()) would declare a function instead
    // of a store.
    SavedSettings store{fs::path()};
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("coinsValue", 250);
    EXPECT_EQ(store.GetInt("coinsValue", 200), 250);
    // The bare file name is relative to the working directory, which is where an empty folder
    // joined with it would have put the file.
    EXPECT_FALSE(fs::exists(SavedSettings::kFileName));
    EXPECT_EQ(log.Count("settings are kept in memory for this run"), 1);
}

// Saves 450 while the folder is writable and then takes the write permission away. The next store
// must still read 450 from the file and hold 460 in memory.
TEST_F(SavedSettingsTest, AReadOnlyFolderKeepsTheStoreInMemoryWithTheValuesItHeld) {
    { SavedSettings earlier(folder.Path()); earlier.SetInt("coinsValue", 450); }
    constexpr uid_t kNobody = 65534;
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Ownership is handed over while the process is still root, as the later user needs to own
        // what it reads. The iterator lists the contents but not the folder itself, which
        // therefore gets its own chown.
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
            ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(folder.Path().c_str(), kNobody, kNobody), 0);
    }
    // Read and enter without write: existing files can be reached, but no new one can be created
    // beside them, including the extra files WAL mode uses.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);

    // 0 when the store ran in memory with the saved value and said so once.
    const auto check = [&]() -> int {
        // Results are returned as numbers because an expectation that fails in the forked child
        // would not reach the parent's report. This first check confirms that the folder really
        // refuses new files; otherwise the rest would prove nothing.
        if (CanCreateIn(folder.Path())) return 1;
        LogCapture childLog;
        SavedSettings store(folder.Path());
        if (store.Persistent()) return 2;
        if (store.GetInt("coinsValue", 200) != 450) return 3;
        store.SetInt("coinsValue", 460);
        if (store.GetInt("coinsValue", 200) != 460) return 4;
        return childLog.Count("settings are kept in memory for this run") == 1 ? 0 : 5;
    };
    if (!asRoot) {
        EXPECT_EQ(check(), 0);
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The group is changed first, since a process that has given up root may no longer change it.
    // A child does this because the step cannot be undone, and the test process has to stay root
    // for the tests that follow.
    if (child == 0) _exit(setgid(kNobody) == 0 && setuid(kNobody) == 0 ? check() : 6);
    int status = 0;
    waitpid(child, &status, 0);
    // The exit code has a meaning only if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 writable, 2 persistent, 3 value lost, 4 set lost, 5 log, 6 no nobody";
}

}  // namespace
}  // namespace tp
