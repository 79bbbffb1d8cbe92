#include "content/models/GlbPacking.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <span>

#include <meshoptimizer.h>

#include "engine/assets/Glb.h"

namespace tp::content {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFloat = 5126, kByte = 5120, kUnsignedByte = 5121, kUnsignedShort = 5123, kUnsignedInt = 5125;
// Mantissa bits kept by the exponential filter: 13 keep a vertex of a toy filling a phone's width
// within a sixteenth of a pixel, 11 keep picture coordinates within a fifth of a sticker's texel.
// With fewer, band borders move far enough that a neighbouring band's colour shows beside a ring.
constexpr int kPositionBits = 13;
constexpr int kUvBits = 11;
// Those 13 bits are for the file's largest positions (the slab). Smaller meshes (bubbles, rings)
// and blend-shape deltas need fewer for a step of a quarter of the slab's, in the same units: fine
// enough that a bubble still meets the slab's faces within a thousandth.
constexpr int kFinerThanTheSlab = 2;
// Normal deltas keep within 2^-8 (the filter's mantissa holds the sign), as near as the signed
// bytes the normals ship as come (1/254).
constexpr int kNormalDeltaStepExponent = -8;

enum class Role { Other, Position, Normal, NormalDelta, Uv, Color, Index };

// What each accessor holds, from the meshes that use it.
std::map<size_t, Role> Roles(const Json& doc) {
    std::map<size_t, Role> roles;
    auto mark = [&](const Json& index, Role role) {
        if (index.is_number_unsigned()) roles[index.get<size_t>()] = role;
    };
    for (const Json& mesh : doc.value("meshes", Json::array()))
        for (const Json& p : mesh.value("primitives", Json::array())) {
            const Json attributes = p.value("attributes", Json::object());
            if (attributes.contains("POSITION")) mark(attributes["POSITION"], Role::Position);
            if (attributes.contains("NORMAL")) mark(attributes["NORMAL"], Role::Normal);
            if (attributes.contains("TEXCOORD_0")) mark(attributes["TEXCOORD_0"], Role::Uv);
            if (attributes.contains("COLOR_0")) mark(attributes["COLOR_0"], Role::Color);
            if (p.contains("indices")) mark(p["indices"], Role::Index);
            // Deltas of a blend shape can reach past [-1, 1]: they keep floats, through the filter.
            for (const Json& t : p.value("targets", Json::array()))
                for (const auto& [name, index] : t.items()) mark(index, name == "NORMAL" ? Role::NormalDelta : Role::Position);
        }
    return roles;
}

template <class T>
std::vector<T> Elements(std::span<const uint8_t> bin, const Json& view, size_t count) {
    std::vector<T> out(count);
    const size_t offset = view.value("byteOffset", size_t{0});
    std::memcpy(out.data(), bin.data() + offset, count * sizeof(T));
    return out;
}

struct Encoded {
    std::vector<uint8_t> fallback;  // the decoded bytes, as the fallback layout holds them
    std::vector<uint8_t> data;      // what ships
    size_t stride = 0;
    size_t count = 0;
    const char* mode = "ATTRIBUTES";
    const char* filter = "NONE";
};

// The binary exponent of the largest magnitude, as the exponential filter's steps follow it.
int Exponent(const std::vector<float>& values) {
    float largest = 0.0f;
    for (const float v : values) largest = std::max(largest, std::abs(v));
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

void Vertices(Encoded& e, const void* elements, size_t count, size_t stride) {
    e.count = count;
    e.stride = stride;
    e.fallback.assign(static_cast<const uint8_t*>(elements), static_cast<const uint8_t*>(elements) + count * stride);
    e.data.resize(meshopt_encodeVertexBufferBound(count, stride));
    e.data.resize(meshopt_encodeVertexBuffer(e.data.data(), e.data.size(), elements, count, stride));
}

// Floats through the exponential filter; the accessor's bounds are set from the values a reader
// will decode, not the exact ones, so that they agree.
void Floats(Encoded& e, Json& accessor, std::vector<float> values, size_t width, int bits = kPositionBits) {
    const size_t count = values.size() / width;
    std::vector<uint32_t> filtered(values.size());
    meshopt_encodeFilterExp(filtered.data(), count, width * 4, bits, values.data());
    std::vector<uint32_t> decoded = filtered;
    meshopt_decodeFilterExp(decoded.data(), count, width * 4);
    if (accessor.contains("min") || accessor.contains("max")) {
        std::vector<float> lo(width, INFINITY), hi(width, -INFINITY);
        for (size_t i = 0; i < count; ++i)
            for (size_t c = 0; c < width; ++c) {
                float v = 0;
                std::memcpy(&v, &decoded[i * width + c], 4);
                lo[c] = std::min(lo[c], v);
                hi[c] = std::max(hi[c], v);
            }
        accessor["min"] = lo;
        accessor["max"] = hi;
    }
    Vertices(e, filtered.data(), count, width * 4);
    e.fallback.assign(reinterpret_cast<const uint8_t*>(decoded.data()),
                      reinterpret_cast<const uint8_t*>(decoded.data() + decoded.size()));
    e.filter = "EXPONENTIAL";
}

// Unit normals as signed bytes, padded to four for alignment.
void Normals(Encoded& e, Json& accessor, const std::vector<float>& v) {
    const size_t count = v.size() / 3;
    std::vector<int8_t> q(count * 4, 0);
    for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < 3; ++c)
            q[i * 4 + c] = static_cast<int8_t>(std::lround(std::clamp(v[i * 3 + c], -1.0f, 1.0f) * 127.0f));
    accessor["componentType"] = kByte;
    accessor["normalized"] = true;
    Vertices(e, q.data(), count, 4);
}

// Texture coordinates inside [0, 1] as 16-bit fractions of which the lowest three bits stay
// clear: a step of 1/8192, an eighth of a texel of the largest picture a toy could wear, and
// zeros the vertex codec packs away. Others stay floats.
constexpr uint32_t kUvStep = 8;

void Uvs(Encoded& e, Json& accessor, const std::vector<float>& v) {
    if (!std::all_of(v.begin(), v.end(), [](float x) { return x >= 0.0f && x <= 1.0f; })) {
        Floats(e, accessor, v, 2, kUvBits);
        return;
    }
    std::vector<uint16_t> q(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const auto exact = static_cast<uint32_t>(std::lround(v[i] * 65535.0f));
        q[i] = static_cast<uint16_t>(std::min<uint32_t>(65535u, (exact + kUvStep / 2) / kUvStep * kUvStep));
    }
    accessor["componentType"] = kUnsignedShort;
    accessor["normalized"] = true;
    Vertices(e, q.data(), v.size() / 2, 4);
}

// Vertex colours inside [0, 1] as bytes: the printed features have a handful of flat tints.
void Colors(Encoded& e, Json& accessor, const std::vector<float>& v, size_t width) {
    const size_t count = v.size() / width;
    std::vector<uint8_t> q(count * 4, 255);
    for (size_t i = 0; i < count; ++i)
        for (size_t c = 0; c < width; ++c)
            q[i * 4 + c] = static_cast<uint8_t>(std::lround(std::clamp(v[i * width + c], 0.0f, 1.0f) * 255.0f));
    accessor["componentType"] = kUnsignedByte;
    accessor["normalized"] = true;
    accessor["type"] = "VEC4";
    Vertices(e, q.data(), count, 4);
}

// Triangles in the order a vertex cache likes (the order of opaque triangles draws nothing
// different), which is also the order the index codec packs best.
void Indices(Encoded& e, std::vector<uint32_t> indices, size_t indexSize) {
    const size_t vertices = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end()) + 1;
    meshopt_optimizeVertexCache(indices.data(), indices.data(), indices.size(), vertices);
    e.count = indices.size();
    e.stride = indexSize;
    e.mode = "TRIANGLES";
    e.fallback.resize(indices.size() * indexSize);
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indexSize == 2) {
            const auto v = static_cast<uint16_t>(indices[i]);
            std::memcpy(e.fallback.data() + i * 2, &v, 2);
        } else {
            std::memcpy(e.fallback.data() + i * 4, &indices[i], 4);
        }
    }
    e.data.resize(meshopt_encodeIndexBufferBound(indices.size(), vertices));
    e.data.resize(meshopt_encodeIndexBuffer(e.data.data(), e.data.size(), indices.data(), indices.size()));
}

void Align(std::vector<uint8_t>& b) {
    while (b.size() % 4) b.push_back(0);
}

void Require(Json& doc, const char* list, const char* name) {
    Json& a = doc[list];
    if (!a.is_array()) a = Json::array();
    if (std::find(a.begin(), a.end(), Json(name)) == a.end()) a.push_back(name);
}

}  // namespace

std::vector<uint8_t> PackGlb(const std::vector<uint8_t>& glb, std::string& error) {
    GlbParts parts;
    if (!SplitGlb(glb, parts, error)) return {};
    Json& doc = parts.json;
    Json& views = doc["bufferViews"];
    Json& accessors = doc["accessors"];
    const std::map<size_t, Role> roles = Roles(doc);
    std::optional<int> largestPosition;  // the exponent of the file's largest position
    for (const auto& [a, role] : roles) {
        if (role != Role::Position || a >= accessors.size() || accessors[a].value("componentType", 0) != kFloat) continue;
        const Json& accessor = accessors[a];
        const size_t v = accessor.value("bufferView", size_t{0});
        const std::string shape = accessor.value("type", std::string());
        const size_t width = shape == "VEC3" ? 3 : shape == "VEC2" ? 2 : shape == "VEC4" ? 4 : 1;
        const size_t count = accessor.value("count", size_t{0});
        if (v >= views.size() || views[v].value("byteOffset", size_t{0}) + count * width * 4 > parts.bin.size()) continue;
        const int exponent = Exponent(Elements<float>(parts.bin, views[v], count * width));
        largestPosition = std::max(largestPosition.value_or(exponent), exponent);
    }
    // Bits that keep a step of 2^stepExponent for values of the given exponent.
    auto bitsFor = [](int exponent, int stepExponent) { return std::clamp(exponent - stepExponent, 1, kPositionBits); };

    // Our writer gives every accessor a view of its own, starting at its first byte.
    std::vector<int> owner(views.size(), -1);
    for (size_t a = 0; a < accessors.size(); ++a) {
        const size_t v = accessors[a].value("bufferView", size_t{0});
        if (v >= views.size() || owner[v] != -1 || accessors[a].value("byteOffset", size_t{0}) != 0) {
            error = "packing expects one view per accessor";
            return {};
        }
        owner[v] = static_cast<int>(a);
    }

    std::vector<uint8_t> shipped, fallback;
    for (size_t v = 0; v < views.size(); ++v) {
        Json& view = views[v];
        const size_t offset = view.value("byteOffset", size_t{0});
        const size_t length = view.value("byteLength", size_t{0});
        if (owner[v] < 0) {
            // Pictures and anything else without an accessor ship as they are.
            Align(shipped);
            view["byteOffset"] = shipped.size();
            shipped.insert(shipped.end(), parts.bin.begin() + static_cast<std::ptrdiff_t>(offset),
                           parts.bin.begin() + static_cast<std::ptrdiff_t>(offset + length));
            continue;
        }
        Json& accessor = accessors[static_cast<size_t>(owner[v])];
        const size_t count = accessor["count"].get<size_t>();
        const int type = accessor["componentType"].get<int>();
        const std::string shape = accessor["type"].get<std::string>();
        const size_t width = shape == "VEC3" ? 3 : shape == "VEC2" ? 2 : shape == "VEC4" ? 4 : 1;
        const auto it = roles.find(static_cast<size_t>(owner[v]));
        const Role role = it == roles.end() ? Role::Other : it->second;

        Encoded e;
        if (role == Role::Index && (type == kUnsignedShort || type == kUnsignedInt)) {
            std::vector<uint32_t> indices;
            if (type == kUnsignedShort) {
                const auto shorts = Elements<uint16_t>(parts.bin, view, count);
                indices.assign(shorts.begin(), shorts.end());
            } else {
                indices = Elements<uint32_t>(parts.bin, view, count);
            }
            Indices(e, indices, type == kUnsignedShort ? 2 : 4);
        } else if (type == kFloat && role != Role::Index) {
            const auto values = Elements<float>(parts.bin, view, count * width);
            if (role == Role::Normal && width == 3) Normals(e, accessor, values);
            else if (role == Role::Uv && width == 2) Uvs(e, accessor, values);
            else if (role == Role::Color && width >= 3) Colors(e, accessor, values, width);
            else if (role == Role::Position && largestPosition)
                Floats(e, accessor, values, width, bitsFor(Exponent(values), *largestPosition - kPositionBits - kFinerThanTheSlab));
            else if (role == Role::NormalDelta) Floats(e, accessor, values, width, bitsFor(Exponent(values), kNormalDeltaStepExponent));
            else Floats(e, accessor, values, width);
        } else {
            error = "packing met an accessor it does not know how to pack";
            return {};
        }

        Align(shipped);
        Align(fallback);
        Json ext = {{"buffer", 0},         {"byteOffset", shipped.size()}, {"byteLength", e.data.size()},
                    {"byteStride", e.stride}, {"count", e.count},          {"mode", e.mode}};
        if (std::strcmp(e.filter, "NONE") != 0) ext["filter"] = e.filter;
        shipped.insert(shipped.end(), e.data.begin(), e.data.end());
        view["buffer"] = 1;
        view["byteOffset"] = fallback.size();
        view["byteLength"] = e.fallback.size();
        if (role != Role::Index) view["byteStride"] = e.stride;
        view["extensions"] = {{"EXT_meshopt_compression", ext}};
        fallback.insert(fallback.end(), e.fallback.begin(), e.fallback.end());
    }
    Align(shipped);
    Align(fallback);
    doc["buffers"] = Json::array({{{"byteLength", shipped.size()}},
                                  {{"byteLength", fallback.size()},
                                   {"extensions", {{"EXT_meshopt_compression", {{"fallback", true}}}}}}});
    for (const char* list : {"extensionsUsed", "extensionsRequired"}) {
        Require(doc, list, "EXT_meshopt_compression");
        Require(doc, list, "KHR_mesh_quantization");
    }
    parts.bin = std::move(shipped);
    return JoinGlb(parts);
}

}  // namespace tp::content
