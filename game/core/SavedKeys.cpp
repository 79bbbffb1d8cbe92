/*
 * Checks a settings store against the key tables: ExpectedKind classifies one name, and
 * CheckSavedKinds applies it to the store's keys and reports mismatches as text, without changing
 * the store.
 */
#include "game/core/SavedKeys.h"

namespace tp {

std::optional<SavedSettings::ValueKind> ExpectedKind(std::string_view key) {
    for (const TextKey& k : keys::kTextKeys)
        if (k.name == key) return SavedSettings::ValueKind::Text;
    for (const IntKey& k : keys::kIntKeys)
        if (k.name == key) return SavedSettings::ValueKind::Int;
    // Families match by prefix alone: "NewModel-2-5" starts with "NewModel-", so an integer is
    // expected. A key shorter than the prefix gives a shorter substr and cannot match.
    for (const IntKeyFamily& f : keys::kIntFamilies)
        if (key.substr(0, f.prefix.size()) == f.prefix) return SavedSettings::ValueKind::Int;
    return std::nullopt;
}

std::vector<std::string> CheckSavedKinds(const SavedSettings& store) {
    std::vector<std::string> problems;
    for (const std::string& key : store.Keys()) {
        const auto expected = ExpectedKind(key);
        const auto kind = store.Kind(key);
        if (!expected) {
            problems.push_back("unknown saved key \"" + key + "\"");
        } else if (kind != expected) {
            problems.push_back("saved key \"" + key + "\" holds kind " + std::to_string(static_cast<int>(*kind)) +
                               ", not " + std::to_string(static_cast<int>(*expected)));
        }
    }
    return problems;
}

}  // namespace tp
