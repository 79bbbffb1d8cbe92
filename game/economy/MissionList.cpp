/*
 * Parses the mission file's text and has Mission::Read fill one mission per array entry, logging
 * what could not be used.
 */
#include "game/economy/MissionList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace tp {

MissionList MissionList::Parse(std::string_view text, std::string_view source) {
    MissionList list;
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded()) {
        Log::Error("missions: ", source, " is not valid JSON; no missions this run");
        return list;
    }
    const auto it = file.is_object() ? file.find("missions") : file.end();
    if (it == file.end() || !it->is_array()) {
        Log::Error("missions: ", source, " holds no 'missions' array; no missions this run");
        return list;
    }
    list.missions.reserve(it->size());
    for (const nlohmann::json& entry : *it) {
        Mission m;
        std::string problem;
        if (!m.Read(entry, problem))
            Log::Warn("missions: entry ", list.missions.size(), " of ", source, ": ", problem);
        // Added even when Read returned false, so later entries keep their index.
        list.missions.push_back(std::move(m));
    }
    return list;
}

}  // namespace tp
