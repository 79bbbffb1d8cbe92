/*
 * Mirrors one SQLite table in memory: values_ holds the rows that could be read, unreadable_ a
 * description of rows that could not. The constructor opens, checks and loads the file, moves a
 * corrupt one aside and tries once more, and falls back to a read-only load when it cannot write.
 * Getters look only at the map. Setters change the map first and hand the stored entry to Write,
 * which sees to an unreadable row before the upsert replaces it. A null db_ means memory only, and
 * the writing methods test it before they use a prepared statement.
 */
#include "engine/store/SavedSettings.h"

#include <cmath>
#include <sqlite3.h>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

constexpr int kBusyTimeoutMs = 1000;  // another copy of the game on the same folder
// Also keeps lengths within the int that sqlite3_bind_text takes: 1u << 24 is 16,777,216 bytes.
constexpr size_t kMaxBytes = 1u << 24; // a key or text past this is a bug, not a setting
// The value column has no declared type, so SQLite keeps integers, floats and text as they were
// bound. LoadRows depends on this when it compares the kind with the stored type.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";
// A key that exists takes the new kind along with the new value, so an int can be replaced by a
// text.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
// The key is not unique here, unlike in prefs, so one key can be kept several times. The kind and
// value columns accept anything, NULL included, so that odd rows fit.
constexpr const char* kCreateAside =
    "CREATE TABLE IF NOT EXISTS prefs_aside(key TEXT NOT NULL, kind, value, kept TEXT NOT NULL)";
constexpr const char* kCopyAside =
    "INSERT INTO prefs_aside(key, kind, value, kept) "
    "SELECT key, kind, value, datetime('now') FROM prefs WHERE key = ?1";

// What an unreadable row holds, for the log and for the game's own report.
std::string Describe(sqlite3_stmt* row) {
    // Expects the column order of the SELECT in LoadRows: key, kind, value.
    const int kind = sqlite3_column_int(row, 1);
    std::string what = "kind " + std::to_string(kind) + " with ";
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER: return what + "the integer " + std::to_string(sqlite3_column_int64(row, 2));
        case SQLITE_FLOAT: return what + "the number " + std::to_string(sqlite3_column_double(row, 2));
        case SQLITE_TEXT: {
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                             static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            if (text.size() > 40) text = text.substr(0, 40) + "...";
            return what + "the text \"" + text + "\"";
        }
        case SQLITE_BLOB: return what + "a blob of " + std::to_string(sqlite3_column_bytes(row, 2)) + " bytes";
        default: return what + "no value";
    }
}

bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite keeps only the latest error of a connection, so call this before running another
// statement on it.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// One statement, stepped to its end; `firstText` receives the first column of the first row.
int Run(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    bool first = true;
    // A failed prepare skips the loop and keeps its error code. Each row sets rc back to SQLITE_OK
    // so that stepping goes on until SQLITE_DONE or an error.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    // SQLITE_DONE is the normal end, so callers need to test for SQLITE_OK alone.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Appends to the whole name and leaves the extension in place: settings.db with "-wal" gives
// settings.db-wal, the name SQLite itself uses.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::string ImmutableUri(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    std::string uri = "file:";
    for (const char c : (ec ? file : absolute).string()) {
        // These characters have a meaning of their own in a URI and would cut or change the path.
        // '#' is 0x23, so it becomes %23.
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SavedSettings::SavedSettings() = default;

SavedSettings::SavedSettings(const std::filesystem::path& folder) {
    if (folder.empty()) {
        // Not the working folder: a file there would be lost the moment the game starts elsewhere.
        Log::Warn("saved settings: no data folder was given; settings are kept in memory for this run");
        return;
    }
    // Set before anything can fail, so that FilePath and the log name the requested file even when
    // the store ends up in memory.
    file_ = folder / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string reason = ec ? ec.message() : std::string();
    // When the folder could not be made the open is skipped, and reason already holds the system's
    // message.
    OpenResult result = ec ? OpenResult::Unwritable : OpenFile(reason);

    if (result == OpenResult::Corrupt) {
        CloseFile();
        // Corruption can also show up after LoadRows has filled the map; those values must not
        // appear in the fresh store.
        values_.clear();
        if (!MoveAside(reason)) return;  // said why; the store runs in memory
        result = OpenFile(reason);
        // One retry only. A new file that also reads as corrupt is treated as unwritable, which
        // ends in memory mode instead of moving files again and again.
        if (result == OpenResult::Corrupt) result = OpenResult::Unwritable;
    }
    if (result == OpenResult::Unwritable) {
        // OpenFile may return with the connection still open. Closing it makes db_ null, which
        // turns every later set into a memory-only one.
        CloseFile();
        LoadReadOnly();
        Log::Warn("saved settings: cannot write ", file_.string(), " (", reason,
                  "); settings are kept in memory for this run");
    }
}

SavedSettings::~SavedSettings() { CloseFile(); }

SavedSettings& SavedSettings::Get() { return Engine::Current().Get<SavedSettings>(); }

// ---------------------------------------------------------------------------------------------
// Opening

SavedSettings::OpenResult SavedSettings::OpenFile(std::string& reason) {
    // SQLite usually returns a handle even when the open fails. It stays in db_ so that Message
    // can read the error and the constructor can close it.
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = Message(db_);
        return OpenResult::Unwritable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first statement, so that the checks below also wait for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file read-only and still report success, so it has to be
    // asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unwritable;
    }

    // The code decides what happens to the file: corruption gets it moved aside, while a lock, a
    // full disk or the like leaves it in place.
    const auto fail = [&](int code) {
        reason = Message(db_);
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Unwritable;
    };
    // Checks first, so that a file which is not ours is moved aside exactly as it was found.
    std::string text;
    // Opening alone does not read the file, so one that is no database at all first shows here, as
    // an error code. Damage inside a real database comes back as text instead.
    if ((rc = Run(db_, "PRAGMA quick_check", &text)) != SQLITE_OK) return fail(rc);
    if (text != "ok") {
        reason = "integrity check: " + text;
        return OpenResult::Corrupt;
    }
    // Run leaves the text alone when there is no row, so it is emptied first. Otherwise the "ok"
    // from the check above would pass for a found entry.
    if ((rc = Run(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &(text = ""))) != SQLITE_OK)
        return fail(rc);
    const bool hasTable = !text.empty();
    // Views and indexes are listed in sqlite_master too, and the upsert needs a real table.
    if (hasTable && text != "table") {
        reason = "prefs is a " + text + ", not a table";
        return OpenResult::Corrupt;
    }
    // LoadRows says why itself: a table of other columns leaves SQLite with no error to tell.
    if (hasTable && (rc = LoadRows(reason)) != SQLITE_OK)
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unwritable;

    if ((rc = Run(db_, "PRAGMA journal_mode=WAL", &text)) != SQLITE_OK) return fail(rc);
    if (text != "wal" && Log::FirstTime("saved-settings-no-wal"))
        Log::Warn("saved settings: ", file_.string(), " runs in journal mode ", text, " instead of WAL");
    // In WAL mode, FULL syncs the log at every commit; a lower level could lose the latest sets in
    // a power cut.
    if ((rc = Run(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    if (!hasTable && (rc = Run(db_, kCreateTable)) != SQLITE_OK) return fail(rc);

    // Preparing fails when the table is missing, so this follows its creation. Both statements are
    // reused for every write until CloseFile.
    if (sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(db_));
    return OpenResult::Ok;
}

// Reads every row into memory. SQLITE_CORRUPT when the table is not the one we write.
int SavedSettings::LoadRows(std::string& reason) {
    // The columns by name, the key the primary key: anything else is some other table.
    sqlite3_stmt* statement = nullptr;
    int found = 0;
    bool keyIsPrimary = false;
    if (sqlite3_prepare_v2(db_, "PRAGMA table_info(prefs)", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            if (name == "key" || name == "kind" || name == "value") ++found;
            // Column 1 is the name. Column 5 is the position within the primary key, counted from
            // 1, or 0 for a column outside it.
            if (name == "key" && sqlite3_column_int(statement, 5) == 1) keyIsPrimary = true;
        }
    }
    sqlite3_finalize(statement);
    if (found != 3 || !keyIsPrimary) {
        reason = "the prefs table does not have the columns key (primary), kind and value";
        return SQLITE_CORRUPT;
    }

    int skipped = 0;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const auto* keyText = sqlite3_column_text(statement, 0);
        // Read after the text, so that it is the length of that text in bytes. Using it keeps a
        // key with a zero byte inside whole.
        const int keyBytes = sqlite3_column_bytes(statement, 0);
        const int kind = sqlite3_column_int(statement, 1);
        const int type = sqlite3_column_type(statement, 2);
        if (!keyText || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
            ++skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(keyBytes));
        if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            // SQLite integers have up to 64 bits. 2147483648 is one past INT32_MAX and a plain
            // cast would change it, so the row is described instead.
            if (v < INT32_MIN || v > INT32_MAX) {
                ++skipped;
                unreadable_.insert_or_assign(std::move(key), Describe(statement) + ", past an int's range");
                continue;
            }
            // The index names the variant's alternative and equals the kind number, which Write
            // stores again later.
            values_.insert_or_assign(std::move(key), Value(std::in_place_index<0>, static_cast<int>(v)));
        } else if (kind == static_cast<int>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // A whole number stored as an integer is accepted as well: kind 1 with the integer 3
            // loads as 3.0f.
            const auto v = static_cast<float>(sqlite3_column_double(statement, 2));
            values_.insert_or_assign(std::move(key), Value(std::in_place_index<1>, v));
        } else if (kind == static_cast<int>(ValueKind::Text) && type == SQLITE_TEXT) {
            std::string v(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                          static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
            values_.insert_or_assign(std::move(key), Value(std::in_place_index<2>, std::move(v)));
        } else {
            // Kind 0 with a text ends here, as does an unknown kind such as 7. The description is
            // made while the statement still stands on the row.
            ++skipped;
            unreadable_.insert_or_assign(std::move(key), Describe(statement));
        }
    }
    sqlite3_finalize(statement);
    // All or nothing: when reading breaks off halfway, the rows already taken are dropped so that
    // the game never runs on part of its settings.
    if (rc != SQLITE_DONE) {
        reason = Message(db_);
        values_.clear();
        unreadable_.clear();
        return rc;
    }
    // Rows we did not write ourselves read as their defaults; the next set of such a key first
    // copies the row to the side table, so nothing found in the file is lost.
    if (skipped > 0)
        Log::Warn("saved settings: ", file_.string(), ": ignored ", skipped,
                  " row(s) whose kind and value do not agree");
    return SQLITE_OK;
}

// Keeps the unreadable file (with its write-ahead log) beside the new one for inspection.
bool SavedSettings::MoveAside(const std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside;
    // Takes the first number for which neither the file nor its log exists: with .corrupt-1
    // present, the next is .corrupt-2.
    for (int n = 1; n < 10000; ++n) {
        aside = WithSuffix(file_, ".corrupt-" + std::to_string(n));
        if (!std::filesystem::exists(aside, ec) && !std::filesystem::exists(WithSuffix(aside, "-wal"), ec)) break;
    }
    // The main file goes first. If this fails, its side files have not been touched and still
    // belong to it.
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Error("saved settings: ", file_.string(), " cannot be read (", reason, ") nor moved aside (",
                   ec.message(), "); settings are kept in memory for this run");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        // SQLite finds these files by name, so a log left behind would lie beside the fresh
        // settings.db as if it were its own.
        if (std::filesystem::exists(WithSuffix(file_, suffix), ignored))
            std::filesystem::rename(WithSuffix(file_, suffix), WithSuffix(aside, suffix), ignored);
    }
    Log::Error("saved settings: ", file_.string(), " cannot be read (", reason, "); moved it to ",
               aside.filename().string(), " and started a fresh store");
    return true;
}

// An unwritable folder may still hold the player's values: show them for this run.
// Without write access SQLite cannot make the shared-memory file of WAL mode; read as an
// immutable file then, which still holds everything that was checkpointed.
void SavedSettings::LoadReadOnly() {
    // The plain read-only pass comes first because it can also see sets that are still in the
    // write-ahead log.
    for (const bool immutable : {false, true}) {
        const std::string name = immutable ? ImmutableUri(file_) : file_.string();
        // Without the URI flag SQLite could take the "file:" string for an ordinary file name.
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        std::string ignored;
        const bool loaded = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) == SQLITE_OK &&
                            LoadRows(ignored) == SQLITE_OK;
        // Closed even after a good load: db_ must be null again so that later sets stay in memory.
        CloseFile();
        if (loaded) return;
        values_.clear();
    }
}

void SavedSettings::CloseFile() {
    // Statements are finalized before their connection closes. SQLite accepts null in these calls,
    // so a second CloseFile, as from the destructor, does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = nullptr;
    erase_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reading

int SavedSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    // A missing key and a value of another kind both give null here. Nothing is converted: a key
    // set with SetInt to 5 reads as the default through GetFloat.
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SavedSettings::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SavedSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// True for a value of any kind, so a key can be present while GetInt still returns its default.
bool SavedSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> SavedSettings::Unreadable(std::string_view key) const {
    // Entries come from loading the file and go once KeepAside has copied the row, so a key that
    // was kept reads as nullopt.
    const auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return std::nullopt;
    return it->second;
}

std::optional<SavedSettings::ValueKind> SavedSettings::Kind(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Index 2, the string, becomes Text. The variant and the enum must keep the same order,
    // because this number is also what the file holds.
    return static_cast<ValueKind>(it->second.index());
}

std::vector<std::string> SavedSettings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Writing

void SavedSettings::SetInt(std::string_view key, int value) {
    // One search serves both cases: lower_bound gives the entry itself or the place where a new
    // one belongs. Assigning also replaces a value of another kind.
    auto it = values_.lower_bound(key);
    if (it == values_.end() || it->first != key) it = values_.emplace_hint(it, std::string(key), value);
    else it->second = value;
    Write(key, it->second);
}

void SavedSettings::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        // SQLite would store it as NULL; the old value stays rather than a broken one.
        if (Log::FirstTime(std::string("saved-settings-nan|").append(key)))
            Log::Error("saved settings: SetFloat(\"", key, "\") was given not-a-number; the value is not changed");
        return;
    }
    auto it = values_.lower_bound(key);
    if (it == values_.end() || it->first != key) it = values_.emplace_hint(it, std::string(key), value);
    else it->second = value;
    Write(key, it->second);
}

void SavedSettings::SetString(std::string_view key, std::string_view value) {
    auto it = values_.lower_bound(key);
    if (it == values_.end() || it->first != key)
        it = values_.emplace_hint(it, std::string(key), Value(std::in_place_index<2>, value));
    else if (auto* text = std::get_if<std::string>(&it->second)) text->assign(value);  // keeps its buffer
    else it->second.emplace<2>(value);
    Write(key, it->second);
}

void SavedSettings::DeleteKey(std::string_view key) {
    KeepUnreadableAside(key);
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!db_ || key.size() > kMaxBytes) return;  // too long to have been saved
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(erase_);
    // The reset makes the kept statement usable again, after an error too. Clearing the bindings
    // drops the pointer to the caller's key, which SQLITE_STATIC did not copy.
    sqlite3_reset(erase_);
    sqlite3_clear_bindings(erase_);
    if (rc != SQLITE_DONE) WriteFailed("delete");
}

bool SavedSettings::KeepAside(std::string_view key) {
    if (!db_ || key.size() > kMaxBytes) return false;
    // Runs on each call and does nothing once the table exists, so a store with no row to keep
    // never gets one.
    if (Run(db_, kCreateAside) != SQLITE_OK) {
        WriteFailed("create the side table");
        return false;
    }
    sqlite3_stmt* copy = nullptr;
    int rc = sqlite3_prepare_v2(db_, kCopyAside, -1, &copy, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(copy, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The row is copied inside SQLite and never passes through Value, so a blob or an integer
        // too large for an int arrives unchanged.
        rc = sqlite3_step(copy);
    }
    sqlite3_finalize(copy);
    if (rc != SQLITE_DONE) {
        WriteFailed("keep a row aside");
        return false;
    }
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);  // kept once
    // Copying a key that has no row also ends in SQLITE_DONE, but with zero changes, and so
    // returns false.
    return sqlite3_changes(db_) > 0;
}

void SavedSettings::KeepUnreadableAside(std::string_view key) {
    const auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return;
    // Without a file there is no row to copy, and the description no longer holds once the key is
    // set or deleted.
    if (!db_) {
        unreadable_.erase(it);
        return;
    }
    if (KeepAside(key))
        Log::Warn("saved settings: the row of \"", key, "\" that could not be read was copied to ", kAsideTable,
                  " before it was replaced");
}

void SavedSettings::Write(std::string_view key, const Value& value) {
    // Comes before the upsert, which would overwrite the very row that is to be kept.
    KeepUnreadableAside(key);
    if (!db_) return;
    const std::string* text = std::get_if<std::string>(&value);
    // Tested before the casts to int below. The map already has the new value, so it still counts
    // for this run.
    if (key.size() > kMaxBytes || (text && text->size() > kMaxBytes)) {
        WriteFailed("save an over-long key or text");
        return;
    }
    // Bound without a copy: the key and the map's text both outlive the step, and the bindings are
    // cleared before returning.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    // Widening a float to double is exact, so 0.1f comes back as the same float when LoadRows
    // narrows it. With neither number present, text cannot be null.
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *i);
    else if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    else sqlite3_bind_text(upsert_, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) WriteFailed("save");
}

// The value stays in memory for the run; a full or failing disk is reported once, not per set.
void SavedSettings::WriteFailed(const char* what) {
    // Saving, deleting and keeping aside share this flag, so after the first failure of one kind
    // the others are silent too.
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    Log::Error("saved settings: cannot ", what, " in ", file_.string(), " (", Message(db_),
               "); changes are kept in memory");
}

}  // namespace tp
