/*
 * Turns one JSON entry into a usable mission and keeps its progress within the target. Read first
 * resets the mission, then reads the members through ReadInt and ReadEnum, which gather their
 * complaints in one text, and finally repairs values out of range. It leaves MaxCount at 1 or more
 * and currentCount within 0..MaxCount, which UpdateProgress and Fraction build on.
 */
#include "game/economy/Mission.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/store/SavedSettings.h"

namespace tp {
namespace {

// An integer member, or the default when absent; false when present but unusable.
bool ReadInt(const nlohmann::json& entry, const char* name, int& out, std::string& problem) {
    const auto it = entry.find(name);
    // Absent is no error: `out` keeps what the caller put there.
    if (it == entry.end()) return true;
    if (it->is_number_integer()) {
        // Past INT64_MAX a number is held unsigned, and read as int64_t it would wrap negative.
        const bool huge = it->is_number_unsigned() &&
                          it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max());
        // The 0 is a filler that keeps a huge value from being converted; `huge` alone then
        // rejects it. 5000000000 fails this way, while -5000000000 fails the range test below.
        const int64_t v = huge ? 0 : it->get<int64_t>();
        if (huge || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            problem += std::string(problem.empty() ? "" : "; ") + "'" + name + "' does not fit 32 bits";
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    problem += std::string(problem.empty() ? "" : "; ") + "'" + name + "' is not a 32-bit integer";
    return false;
}

template <class E>
bool ReadEnum(const nlohmann::json& entry, const char* name, int highest, E& out, std::string& problem) {
    // An absent member therefore gives the enum's value 0, whatever `out` held before. `highest`
    // is itself allowed: with 1, both 0 and 1 pass.
    int value = 0;
    if (!ReadInt(entry, name, value, problem)) return false;
    if (value < 0 || value > highest) {
        problem += std::string(problem.empty() ? "" : "; ") + "'" + name + "' " + std::to_string(value) +
                   " is not a known value";
        return false;
    }
    out = static_cast<E>(value);
    return true;
}

}  // namespace

void Mission::UpdateProgress() {
    // At 5 of 5 another step stays at 5.
    currentCount = std::min(currentCount + 1, MaxCount);
    if (!Pref.empty()) SavedSettings::Get().SetInt(Pref, currentCount);
}

float Mission::Fraction() const {
    // A target of 0 counts as complete, which also avoids dividing by zero.
    return MaxCount > 0 ? std::clamp(static_cast<float>(currentCount) / static_cast<float>(MaxCount), 0.0f, 1.0f)
                        : 1.0f;
}

bool Mission::Read(const nlohmann::json& entry, std::string& problem) {
    *this = Mission{};
    MaxCount = 0;  // absent members take 0, then the target is raised to its minimum below
    if (!entry.is_object()) {
        MaxCount = 1;
        problem = "the entry is not an object";
        return false;
    }
    bool ok = true;
    if (const auto it = entry.find("missionName"); it != entry.end()) {
        if (it->is_string()) missionName = it->get<std::string>();
        else {
            problem = "'missionName' is not text";
            ok = false;
        }
    }
    // `&=` rather than `&&`, so a bad member does not stop the rest from being read and reported.
    ok &= ReadInt(entry, "MaxCount", MaxCount, problem);
    ok &= ReadInt(entry, "currentCount", currentCount, problem);
    ok &= ReadEnum(entry, "missionType", 1, missionType, problem);
    ok &= ReadEnum(entry, "popCategory", 2, popCategory, problem);
    ok &= ReadEnum(entry, "rewardType", 2, rewardType, problem);
    ok &= ReadInt(entry, "reward", reward, problem);
    if (const auto it = entry.find("Pref"); it != entry.end() && it->is_string()) Pref = it->get<std::string>();
    // A target below 1 could never be shown as a fraction nor ever be claimed.
    if (MaxCount < 1) {
        problem += std::string(problem.empty() ? "" : "; ") + "'MaxCount' " + std::to_string(MaxCount) +
                   " is below 1, read as 1";
        MaxCount = 1;
        ok = false;
    }
    if (currentCount < 0 || currentCount > MaxCount) {
        // Comes after MaxCount was raised to at least 1, so the bounds are in order. A count of 7
        // with a target of 3 becomes 3.
        currentCount = std::clamp(currentCount, 0, MaxCount);
        ok = false;
        problem += std::string(problem.empty() ? "" : "; ") + "'currentCount' lies outside 0..MaxCount";
    }
    if (reward < 0) {
        reward = 0;
        ok = false;
        problem += std::string(problem.empty() ? "" : "; ") + "'reward' is negative, read as 0";
    }
    return ok;
}

}  // namespace tp
