#pragma once
// The saved-settings store: integer, float and text values by key, kept in the SQLite file
// settings.db of the data folder (table prefs(key, kind, value); kind 0 int, 1 float, 2 text).
// Every set is its own committed, synced write, so progress survives a crash or a power cut;
// reads come from memory, loaded when the store opens.
//
// The outside world never stops the game here: a file that is not a readable store is moved
// aside (settings.db.corrupt-<n>) and a fresh one begins; a folder that cannot be written keeps
// the store working in memory for the run. Both are said once in the log.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Subsystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tp {

class SavedSettings : public Subsystem {
public:
    enum class ValueKind { Int = 0, Float = 1, Text = 2 };  // the stored kind numbers

    SavedSettings();                                        // in memory only (tests)
    explicit SavedSettings(const std::filesystem::path& folder);  // folder/settings.db
    ~SavedSettings() override;
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

    static SavedSettings& Get();  // the current engine's store
    static constexpr const char* kFileName = "settings.db";

    // Reading: an absent key, or a key holding another kind, reads as the default
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    std::optional<ValueKind> Kind(std::string_view key) const;
    std::vector<std::string> Keys() const;  // sorted
    // A row of the file that could not be read (its kind and value disagree, or an integer past
    // an int's range): what it holds, in words. The row stays in the file until the key is set.
    std::optional<std::string> Unreadable(std::string_view key) const;

    // Writing: each call is committed before it returns (when the store has a file)
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);  // not a number: refused, logged
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Copies the key's row, as the file holds it, to the side table prefs_aside(key, kind, value,
    // kept) so that a value the game cannot use is never lost by the next set. Setting or deleting
    // an unreadable key does this by itself. False when there is no file or no such row.
    bool KeepAside(std::string_view key);
    static constexpr const char* kAsideTable = "prefs_aside";

    // Where the values live
    bool Persistent() const { return db_ != nullptr; }  // false: memory only for this run
    const std::filesystem::path& FilePath() const { return file_; }  // the file asked for, or empty

private:
    using Value = std::variant<int, float, std::string>;  // index = ValueKind

    enum class OpenResult { Ok, Corrupt, Unwritable };
    OpenResult OpenFile(std::string& reason);
    int LoadRows(std::string& reason);  // an SQLite result code
    bool MoveAside(const std::string& reason);
    void LoadReadOnly();
    void CloseFile();
    void Write(std::string_view key, const Value& value);
    void WriteFailed(const char* what);
    void KeepUnreadableAside(std::string_view key);

    std::filesystem::path file_;                    // settings.db, or empty in memory
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, std::string, std::less<>> unreadable_;  // key -> what the row holds
    sqlite3* db_ = nullptr;                         // null when in memory
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool writeFailureLogged_ = false;               // a failing disk is said once
};

}  // namespace tp
