/*
 * Turns the JSON text of a material into a Material and hooks that parsing into the asset loader
 * for ".json" files. ParseMaterial starts from a default Material and overwrites it field by
 * field, so whatever the text leaves out or gets wrong keeps its default. The small parsers above
 * it report failure through their result, and the caller then logs the field and carries on. Order
 * matters in one place: the stencil state is first derived from the floats already read, then
 * overridden by the "stencil" block.
 */
#include "engine/render/MaterialLoader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

using nlohmann::json;

// Gives 0 to 15, or -1 for any other character, which callers must test before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Each pair of digits becomes one channel, high digit first, divided by 255. "#FFC107" gives 1.0,
// 193/255 (about 0.757) and 7/255 (about 0.027). Six digits leave alpha at 1. Nothing is written
// to out unless the whole text is valid.
bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Accepts hex text or an array; three numbers leave alpha at 1. Array values are not clamped, so a
// channel may exceed 1. As in ParseHexColor, out changes only on success.
bool ParseColor(const json& v, glm::vec4& out) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>(), out);
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    glm::vec4 c{1.0f};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        const float f = v[i].get<float>();
        if (!std::isfinite(f)) return false;
        c[static_cast<int>(i)] = f;
    }
    out = c;
    return true;
}

// A whole number that fits an int; get<int>() would wrap a larger one into range.
std::optional<int> IntOf(const json& v) {
    // The library counts unsigned numbers as integers too, so this test has to come first.
    // 3000000000 yields nothing here, and so does 2000.0, which JSON parsing stores as a float.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

// A float field read as a whole number, when an int holds it (converting one it does not is
// undefined).
std::optional<int> WholeOf(float f) {
    // The upper bound is strict because INT_MAX has no exact float; 2147483648 does and is already
    // one too many. NaN fails both comparisons. The cast drops the fraction, so 6.9 gives 6.
    if (f >= -2147483648.0f && f < 2147483648.0f) return static_cast<int>(f);
    return std::nullopt;
}

// An empty optional fails here too, so callers may dereference after this check. The range is that
// of an 8-bit stencil value.
bool ValidReference(std::optional<int> r) { return r && *r >= 0 && *r <= 255; }

// Text must match a name exactly, case included. An integer is always accepted, even one outside
// int, so 42 gives Disabled without a log line. On false, out keeps its earlier value.
bool ParseStencilCompare(const json& v, StencilCompare& out) {
    if (v.is_number_integer()) {
        out = StencilCompareFromNumber(IntOf(v).value_or(0));  // numbers that name no comparison turn it off
        return true;
    }
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    if (s == "Disabled") out = StencilCompare::Disabled;
    else if (s == "Always") out = StencilCompare::Always;
    else if (s == "Equal") out = StencilCompare::Equal;
    else if (s == "NotEqual") out = StencilCompare::NotEqual;
    else return false;
    return true;
}

void Skip(const std::string& name, std::string_view field) {
    Log::Warn("material ", name, ": ignoring malformed value of \"", field, "\"");
}

}  // namespace

// Shared by the "_StencilComp" float and an integer "compare" in the stencil block, so both read
// numbers alike.
StencilCompare StencilCompareFromNumber(int value) {
    switch (value) {
        case 3: return StencilCompare::Equal;
        case 6: return StencilCompare::NotEqual;
        case 8: return StencilCompare::Always;
        default: return StencilCompare::Disabled;
    }
}

// Returns null and sets error only when the text as a whole is unusable; a bad single value is
// logged and leaves the rest of the material intact.
std::shared_ptr<Material> ParseMaterial(std::string_view text, const std::string& name, std::string& error,
                                        const TextureLookup& textures) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "material " + name + " is not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    // The caller's name stands until the file supplies its own. Log messages keep using the
    // caller's name, so they still point at the source.
    m->name = name;
    if (auto it = doc.find("shader"); it != doc.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) m->shader = it->get<std::string>();
        else Skip(name, "shader");
    }
    if (auto it = doc.find("name"); it != doc.end()) {
        if (it->is_string()) m->name = it->get<std::string>();
        else Skip(name, "name");
    }
    if (auto it = doc.find("queue"); it != doc.end()) {
        if (const auto queue = IntOf(*it)) m->queue = *queue;
        else Skip(name, "queue");
    }
    if (auto it = doc.find("doubleSided"); it != doc.end()) {
        if (it->is_boolean()) m->doubleSided = it->get<bool>();
        else Skip(name, "doubleSided");
    }
    if (auto it = doc.find("colors"); it != doc.end()) {
        if (!it->is_object()) Skip(name, "colors");
        else
            for (const auto& [key, value] : it->items()) {
                glm::vec4 c{1.0f};
                if (ParseColor(value, c)) m->SetColor(key, c);
                else Skip(name, key);
            }
    }
    if (auto it = doc.find("floats"); it != doc.end()) {
        if (!it->is_object()) Skip(name, "floats");
        else
            for (const auto& [key, value] : it->items()) {
                // The finite check runs on the float, not the stored double, because a number such
                // as 1e300 is beyond a float's range.
                if (value.is_number() && std::isfinite(value.get<float>())) m->SetFloat(key, value.get<float>());
                else Skip(name, key);
            }
    }
    if (auto it = doc.find("keywords"); it != doc.end()) {
        if (!it->is_array()) Skip(name, "keywords");
        else
            for (const auto& k : *it) {
                if (k.is_string()) m->EnableKeyword(k.get<std::string>());
                else Skip(name, "keywords");
            }
    }
    if (auto it = doc.find("textures"); it != doc.end()) {
        if (!it->is_object()) Skip(name, "textures");
        else
            for (const auto& [key, value] : it->items()) {
                if (!value.is_string()) {
                    Skip(name, key);
                    continue;
                }
                // Calling an empty std::function would throw, so without a lookup each texture
                // counts as not found and is only logged.
                std::shared_ptr<Texture> t = textures ? textures(value.get<std::string>()) : nullptr;
                if (t) m->SetTexture(key, std::move(t));
                else Log::Warn("material ", name, ": picture \"", value.get<std::string>(), "\" not found for ", key);
            }
    }
    // The numeric comparison of a mask material; an explicit "stencil" block below wins.
    if (m->floats.count("_StencilComp")) {
        // Needs the floats loop to have run. "_StencilComp" 6 with "_Stencil" 2 gives NotEqual
        // against 2. Without "_StencilComp", "_Stencil" stays a plain float and does not touch the
        // stencil state.
        m->stencil.compare = StencilCompareFromNumber(WholeOf(m->GetFloat("_StencilComp")).value_or(0));
        if (m->floats.count("_Stencil")) {
            if (const auto reference = WholeOf(m->GetFloat("_Stencil")); ValidReference(reference))
                m->stencil.reference = *reference;
            else Skip(name, "_Stencil");
        }
    }
    // Fields override one by one: a block holding only "write" keeps the comparison and reference
    // derived from the floats.
    if (auto it = doc.find("stencil"); it != doc.end()) {
        if (!it->is_object()) {
            Skip(name, "stencil");
        } else {
            if (auto c = it->find("compare"); c != it->end() && !ParseStencilCompare(*c, m->stencil.compare))
                Skip(name, "stencil.compare");
            if (auto r = it->find("reference"); r != it->end()) {
                if (const auto reference = IntOf(*r); ValidReference(reference)) m->stencil.reference = *reference;
                else Skip(name, "stencil.reference");
            }
            if (auto w = it->find("write"); w != it->end()) {
                if (w->is_boolean()) m->stencil.write = w->get<bool>();
                else Skip(name, "stencil.write");
            }
        }
    }
    return m;
}

// Both lambdas hold assets by reference, so the loader must not run after that object is gone.
void RegisterMaterialLoader(Assets& assets) {
    assets.RegisterLoader<Material>(
        {".json"}, [&assets](const Bytes& bytes, const std::string& path, std::string& error) {
            // A view over the bytes, not a copy; it is used only during this call, since the
            // material keeps its own strings.
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            return ParseMaterial(text, path, error,
                                 [&assets](const std::string& p) { return assets.Load<Texture>(p); });
        });
}

}  // namespace tp
