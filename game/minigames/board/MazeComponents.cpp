/*
 * Builds maze components from JSON field objects, so that templates can declare them as data.
 * RegisterMazeComponents hands the ComponentRegistry a maker for each type name. A maker starts
 * from a default-constructed component and overwrites just the fields that are present. On bad
 * input it fills the error text and returns null, so a half-filled component is dropped with its
 * unique_ptr and does not reach the caller.
 */
#include "game/minigames/board/MazeComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/board/PlayerMovement.h"
#include "game/minigames/board/housePop.h"

namespace tp {
namespace {

using Json = nlohmann::json;

// A missing key counts as success and leaves out as it was, which is how component defaults
// survive. False means the key exists with a non-number value, and error then quotes that value.
bool ReadFloat(const Json& f, const char* key, float& out, std::string& error) {
    if (!f.contains(key)) return true;
    if (!f[key].is_number()) {
        error = std::string("\"") + key + "\" must be a number, not " + f[key].dump();
        return false;
    }
    out = f[key].get<float>();
    return true;
}

bool ReadVec(const Json& f, const char* key, int n, float* out, std::string& error) {
    if (!f.contains(key)) return true;
    const Json& v = f[key];
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        error = std::string("\"") + key + "\" must be " + std::to_string(n) + " numbers, not " + v.dump();
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) {
            error = std::string("\"") + key + "\" must hold numbers only";
            return false;
        }
        // Elements are written as they are checked, so a bad third element leaves the first two
        // already changed. Callers must discard the target when this returns false.
        out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

std::unique_ptr<Component> MakeMover(const Json& f, GameObject&, std::string& error) {
    if (!f.is_object()) {
        error = "PlayerMovement takes an object of fields";
        return nullptr;
    }
    auto mover = std::make_unique<PlayerMovement>();
    if (!ReadFloat(f, "offset", mover->offset, error)) return nullptr;
    if (f.contains("blockMask")) {
        const Json& layers = f["blockMask"];
        if (!layers.is_array()) {
            error = "\"blockMask\" must list layers 0 to 31, not " + layers.dump();
            return nullptr;
        }
        for (const Json& layer : layers) {
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
                error = "\"blockMask\" must list layers 0 to 31, not " + layer.dump();
                return nullptr;
            }
            // Bits are added to the mask the mover starts with, and listing a layer twice changes
            // nothing. For example, [8, 9] adds 256 and 512, which is 768.
            mover->blockMask |= 1u << layer.get<int>();
        }
    }
    return mover;
}

std::unique_ptr<Component> MakeParticles(const Json& f, GameObject&, std::string& error) {
    if (!f.is_object()) {
        error = "ParticleSystem takes an object of fields";
        return nullptr;
    }
    auto ps = std::make_unique<ParticleSystem>();
    // Seeded with the default so that a missing "count" passes the range check below and is
    // written back unchanged.
    float count = static_cast<float>(ps->count);
    if (!ReadVec(f, "startColor", 4, &ps->startColor.x, error) || !ReadVec(f, "startColor2", 4, &ps->startColor2.x, error) ||
        !ReadVec(f, "gravity", 3, &ps->gravity.x, error) || !ReadFloat(f, "count", count, error) ||
        !ReadFloat(f, "startSpeed", ps->startSpeed, error) || !ReadFloat(f, "startSize", ps->startSize, error) ||
        !ReadFloat(f, "startLifetime", ps->startLifetime, error))
        return nullptr;
    if (count < 0 || count > static_cast<float>(ps->maxParticles) || ps->startLifetime < 0 || ps->startSize < 0) {
        error = "ParticleSystem wants a count of 0 to " + std::to_string(ps->maxParticles) +
                " and no negative size or lifetime";
        return nullptr;
    }
    // The cast comes after the range check and drops a fraction, so 12.7 becomes 12.
    ps->count = static_cast<int>(count);
    if (f.contains("additive")) {
        if (!f["additive"].is_boolean()) {
            error = "\"additive\" must be true or false";
            return nullptr;
        }
        ps->additive = f["additive"].get<bool>();
    }
    return ps;
}

}  // namespace

void RegisterMazeComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register("PlayerMovement", &MakeMover);
    // Only an empty object is accepted, so a stray field in a template is reported instead of
    // silently ignored.
    registry.Register("housePop", [](const Json& f, GameObject&, std::string& error) -> std::unique_ptr<Component> {
        if (!f.is_object() || !f.empty()) {
            error = "housePop takes no fields";
            return nullptr;
        }
        return std::make_unique<housePop>();
    });
    // Another game may have taught the registry its particles already; the first reading stays.
    if (!registry.Has("ParticleSystem")) registry.Register("ParticleSystem", &MakeParticles);
}

}  // namespace tp
