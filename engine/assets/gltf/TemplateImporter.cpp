// glTF templates.
//
// [SECTION] Accessors: bounds-checked reads of typed elements
// [SECTION] Extras: the JSON chunk as written
// [SECTION] Materials and pictures
// [SECTION] Meshes: primitives as submeshes, morph targets as blend shapes
// [SECTION] Nodes: names, transforms, renderers, components
// [SECTION] Entry points

#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/assets/gltf/MeshCompression.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Png.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace tp {
namespace {

namespace gltf = tinygltf;

// Deeper trees than this are taken as a cycle or an attack, not a toy.
constexpr int kMaxDepth = 256;
// Accessors of more elements are refused before room is made for them: the largest toy's hold
// some 35 thousand, and one without a buffer view (zeros, perhaps made sparse) costs nothing in
// the file however many it claims.
constexpr size_t kMaxElements = size_t{1} << 20;

// ---------------------------------------------------------------------------------------------
// [SECTION] Accessors
// ---------------------------------------------------------------------------------------------

int ComponentSize(int componentType) {
    // Zero stands for a type that is not taken, and ReadAccessor turns it into an error for the
    // elements and for sparse indices alike.
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_INT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// Matrix types fall to 0 and are refused, as no caller here reads them.
int ComponentCount(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// Values are copied out with memcpy because a file may place them at any address, aligned or not.
// A double holds each of these types exactly, 32-bit integers included, so indices and vectors can
// share one path.
double ReadComponent(const unsigned char* p, int componentType, bool normalized) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            int8_t v;
            std::memcpy(&v, p, 1);
            // Signed types have one more negative step than positive: -128 / 127 is about -1.008,
            // which the clamp brings back to -1. The 16-bit case below does the same with -32768.
            return normalized ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0 : p[0];
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_INT: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        // The 32-bit integers ignore the normalized flag and come out as whole numbers.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: return 0.0;
    }
}

// Where the bytes of a buffer view lie, checked against its buffer.
bool ViewBytes(const gltf::Model& model, int viewIndex, const unsigned char*& data, size_t& size, size_t& stride,
               std::string& error) {
    // Both indices are checked before use, as the file may name anything and -1 means none.
    if (viewIndex < 0 || viewIndex >= static_cast<int>(model.bufferViews.size())) {
        error = "buffer view " + std::to_string(viewIndex) + " does not exist";
        return false;
    }
    const gltf::BufferView& view = model.bufferViews[static_cast<size_t>(viewIndex)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        error = "buffer view " + std::to_string(viewIndex) + " names a missing buffer";
        return false;
    }
    const auto& bytes = model.buffers[static_cast<size_t>(view.buffer)].data;
    // Written as a subtraction so that a huge offset plus length cannot wrap round and pass.
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset) {
        error = "buffer view " + std::to_string(viewIndex) + " runs past the end of its buffer";
        return false;
    }
    // The pointer leads into the model's own buffer and holds as long as the model does; nothing
    // is copied.
    data = bytes.data() + view.byteOffset;
    size = view.byteLength;
    // 0 here means tightly packed. The caller puts in its own element size, which is not known in
    // this function.
    stride = view.byteStride;
    return true;
}

// Reads an accessor as `count` elements of `width` doubles each (sparse values applied).
bool ReadAccessor(const gltf::Model& model, int index, int width, std::vector<double>& out, size_t& count,
                  std::string& error) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
        error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const gltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    const int comps = ComponentCount(a.type);
    const int size = ComponentSize(a.componentType);
    // The width is what the caller's use needs, such as 3 for positions or 1 for indices. A
    // mismatch is an error and not a conversion, so the loops below can use width and comps alike.
    if (comps == 0 || size == 0 || comps != width) {
        error = "accessor " + std::to_string(index) + " has the wrong type for its use";
        return false;
    }
    count = a.count;
    if (count > kMaxElements) {
        error = "accessor " + std::to_string(index) + " holds " + std::to_string(count) + " elements, more than " +
                std::to_string(kMaxElements);
        return false;
    }
    // The zeros are the real content of an accessor that names no buffer view, and the ground that
    // sparse values are laid over.
    out.assign(count * static_cast<size_t>(width), 0.0);
    const size_t elementSize = static_cast<size_t>(comps * size);
    if (a.bufferView >= 0) {
        const unsigned char* data = nullptr;
        size_t viewSize = 0, stride = 0;
        if (!ViewBytes(model, a.bufferView, data, viewSize, stride, error)) return false;
        if (stride == 0) stride = elementSize;
        // The last element needs its own bytes but not a whole stride. Ten elements of 12 bytes at
        // stride 32 take 9 * 32 + 12 = 300 bytes, not 320. The division is tested first so that
        // the product after it cannot overflow.
        if (count > 0 && (a.byteOffset > viewSize || (count - 1) > (viewSize - a.byteOffset) / stride ||
                          a.byteOffset + (count - 1) * stride + elementSize > viewSize)) {
            error = "accessor " + std::to_string(index) + " runs past the end of its buffer view";
            return false;
        }
        for (size_t i = 0; i < count; ++i)
            for (int c = 0; c < comps; ++c)
                out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = ReadComponent(
                    data + a.byteOffset + i * stride + static_cast<size_t>(c * size), a.componentType, a.normalized);
    }
    // Sparse values replace single elements after the dense read, so they win over what the buffer
    // view gave.
    if (a.sparse.isSparse) {
        const auto& s = a.sparse;
        const int indexSize = ComponentSize(s.indices.componentType);
        const unsigned char *idata = nullptr, *vdata = nullptr;
        size_t isize = 0, vsize = 0, stride = 0;
        if (indexSize == 0 || s.count < 0 || !ViewBytes(model, s.indices.bufferView, idata, isize, stride, error) ||
            !ViewBytes(model, s.values.bufferView, vdata, vsize, stride, error)) {
            // ViewBytes words its own failures; this text covers a bad index type or a negative
            // count, which stop the test before ViewBytes is called.
            if (error.empty()) error = "accessor " + std::to_string(index) + " has malformed sparse data";
            return false;
        }
        const size_t n = static_cast<size_t>(s.count);
        // Sparse indices and values are read as tightly packed, so the stride ViewBytes hands back
        // plays no part here.
        if (static_cast<size_t>(s.indices.byteOffset) + n * static_cast<size_t>(indexSize) > isize ||
            static_cast<size_t>(s.values.byteOffset) + n * elementSize > vsize) {
            error = "accessor " + std::to_string(index) + " has sparse data past its buffer view";
            return false;
        }
        for (size_t k = 0; k < n; ++k) {
            const auto target = static_cast<size_t>(ReadComponent(
                idata + static_cast<size_t>(s.indices.byteOffset) + k * static_cast<size_t>(indexSize),
                s.indices.componentType, false));
            // Checked before the write, since the index comes from the file and picks the place in
            // the output. When an index appears twice the later value stays.
            if (target >= count) {
                error = "accessor " + std::to_string(index) + " has a sparse index out of range";
                return false;
            }
            for (int c = 0; c < comps; ++c)
                out[target * static_cast<size_t>(width) + static_cast<size_t>(c)] = ReadComponent(
                    vdata + static_cast<size_t>(s.values.byteOffset) + k * elementSize + static_cast<size_t>(c * size),
                    a.componentType, a.normalized);
        }
    }
    return true;
}

// N is both the vector's length and the width asked of the accessor, so a wrong type is refused by
// ReadAccessor. The output is touched after the read has succeeded and not before.
template <int N>
bool ReadVectors(const gltf::Model& model, int index, std::vector<glm::vec<N, float>>& out, std::string& error) {
    std::vector<double> raw;
    size_t count = 0;
    if (!ReadAccessor(model, index, N, raw, count, error)) return false;
    out.resize(count);
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < N; ++c) out[i][c] = static_cast<float>(raw[i * N + static_cast<size_t>(c)]);
    return true;
}

// Mirrors z: glTF's right-handed space into the engine's left-handed one.
glm::vec3 Mirror(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// ---------------------------------------------------------------------------------------------
// [SECTION] Extras
// ---------------------------------------------------------------------------------------------

// tinygltf drops empty objects from extras ("Pop": {} would vanish), so extras are read from
// the file's JSON chunk itself.
nlohmann::ordered_json JsonChunk(const Bytes& glb) {
    // Room for the 12-byte file header and the 8-byte header of the first chunk, whose length and
    // type are read next. A null result means that no node gets extras.
    if (glb.size() < 20) return nullptr;
    uint32_t length = 0, type = 0;
    std::memcpy(&length, glb.data() + 12, 4);
    std::memcpy(&type, glb.data() + 16, 4);
    // glTF puts the JSON chunk first, so another type here means there is no text to read. The
    // length is compared with what follows byte 20.
    if (type != 0x4E4F534Au || length > glb.size() - 20) return nullptr;
    const auto* text = reinterpret_cast<const char*>(glb.data() + 20);
    // The last argument turns exceptions off. Broken text gives a discarded value, which is not an
    // object, so BuildNode finds no extras in it.
    return nlohmann::ordered_json::parse(text, text + length, nullptr, false);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Materials and pictures
// ---------------------------------------------------------------------------------------------

struct Context {
    // These three are borrowed from ImportDecoded's call, so a context must not outlive it. The
    // textures, materials and meshes are shared pointers and live on in the objects built.
    const gltf::Model& model;
    const std::string& file;
    const nlohmann::ordered_json& json;  // the file's own JSON: extras as written, empty objects kept
    std::map<int, std::shared_ptr<Texture>> textures;         // by image
    std::map<int, std::shared_ptr<Material>> materials;       // by material, -1 the default
    // Lets two glTF meshes that read the same data share one Mesh, even when their materials
    // differ.
    std::map<std::string, std::shared_ptr<Mesh>> geometry;    // by the accessors the mesh reads
    struct MeshEntry {
        std::shared_ptr<Mesh> mesh;
        // In the order of the primitives, which is also the order of the submeshes. Kept here and
        // not with the geometry, because meshes that share geometry may be painted differently.
        std::vector<int> materials;  // per submesh
        // On glTF's scale, where 1 is the full shape; BuildNode turns them into percent.
        std::vector<double> weights;
    };
    std::map<int, MeshEntry> meshes;
    std::vector<int> onPath;  // nodes of the branch being built, to refuse cycles
};

// Goes from texture to image and caches by image, so two textures over one image give the same
// Texture. An index of -1, glTF's "no texture", comes back as null like a missing one.
std::shared_ptr<Texture> PictureOf(Context& ctx, int textureIndex) {
    const auto& model = ctx.model;
    if (textureIndex < 0 || textureIndex >= static_cast<int>(model.textures.size())) return nullptr;
    const int source = model.textures[static_cast<size_t>(textureIndex)].source;
    if (source < 0 || source >= static_cast<int>(model.images.size())) return nullptr;
    if (auto it = ctx.textures.find(source); it != ctx.textures.end()) return it->second;
    const gltf::Image& image = model.images[static_cast<size_t>(source)];
    std::shared_ptr<Texture> texture;
    // A picture that LoadPicture could not decode keeps its unset size. Clamping negatives to 0
    // makes the pixel count 0, which leads to the warning below.
    const size_t pixels = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0));
    const int channels = image.component;
    const size_t bytesPer = image.bits == 16 ? 2 : 1;
    // The byte count is checked against size and channels before the copy, so the loop cannot read
    // past the picture's data.
    if (pixels > 0 && channels >= 1 && channels <= 4 && (image.bits == 8 || image.bits == 16) &&
        image.image.size() >= pixels * static_cast<size_t>(channels) * bytesPer) {
        // Filled with 255 so that a picture without an alpha channel comes out opaque: the loop
        // skips channels the source lacks.
        std::vector<uint8_t> rgba(pixels * 4, 255);
        for (size_t i = 0; i < pixels; ++i)
            for (int c = 0; c < 4; ++c) {
                // With one or two channels the first is grey and feeds red, green and blue. Alpha
                // then asks for channel 1, which exists for two channels and is skipped for one.
                // With three channels alpha asks for channel 3 and is skipped too.
                const int from = channels >= 3 ? c : (c < 3 ? 0 : 1);
                if (from >= channels) continue;
                const size_t at = (i * static_cast<size_t>(channels) + static_cast<size_t>(from)) * bytesPer;
                // A 16-bit sample keeps its high byte, which is the second in little-endian order:
                // the bytes 34 12 in hex give 12.
                rgba[i * 4 + static_cast<size_t>(c)] = bytesPer == 2 ? image.image[at + 1] : image.image[at];
            }
        texture = std::make_shared<Texture>(image.width, image.height, std::move(rgba));
        texture->name = ctx.file + "#" + (image.name.empty() ? "image" + std::to_string(source) : image.name);
    } else {
        Log::Warn(ctx.file, ": picture ", source, " could not be read; the material shows its colour alone");
    }
    // A null is stored as well, so a bad picture is warned about once however many materials use
    // it.
    ctx.textures[source] = texture;
    return texture;
}

// An index of -1 or one past the list gives a plain Standard material, cached under that index.
// Nodes that name the same index share one Material object, so a change to it shows on all of
// them.
std::shared_ptr<Material> MaterialOf(Context& ctx, int index) {
    if (auto it = ctx.materials.find(index); it != ctx.materials.end()) return it->second;
    auto material = std::make_shared<Material>("Standard");
    if (index >= 0 && index < static_cast<int>(ctx.model.materials.size())) {
        const gltf::Material& m = ctx.model.materials[static_cast<size_t>(index)];
        const auto& pbr = m.pbrMetallicRoughness;
        material->name = m.name;
        glm::vec4 color(1.0f);
        // Components the file leaves out stay 1, so a material without a colour is white.
        for (int c = 0; c < 4 && c < static_cast<int>(pbr.baseColorFactor.size()); ++c)
            color[c] = static_cast<float>(pbr.baseColorFactor[static_cast<size_t>(c)]);
        material->SetColor("_Color", color);
        // Gloss is the reverse of roughness: a roughness of 0.25 gives 0.75, and glTF's default of
        // 1 gives 0.
        material->SetFloat("_Gloss", 1.0f - static_cast<float>(pbr.roughnessFactor));
        if (auto picture = PictureOf(ctx, pbr.baseColorTexture.index)) material->SetMainTexture(picture);
        glm::vec3 emission(0.0f);
        for (int c = 0; c < 3 && c < static_cast<int>(m.emissiveFactor.size()); ++c)
            emission[c] = static_cast<float>(m.emissiveFactor[static_cast<size_t>(c)]);
        // Black emission is glTF's default and adds no light, so the keyword stays off.
        if (emission != glm::vec3(0.0f)) {
            material->SetColor("_EmissionColor", glm::vec4(emission, 1.0f));
            material->EnableKeyword("_EMISSION");
        }
        material->doubleSided = m.doubleSided;
        // The other alpha modes keep the queue the material was made with.
        if (m.alphaMode == "BLEND") material->queue = kTransparentQueue;
    }
    ctx.materials[index] = material;
    return material;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Meshes
// ---------------------------------------------------------------------------------------------

std::string GeometryKey(const gltf::Mesh& mesh) {
    // Spells out the mode, index accessor, attributes and morph targets of the primitives in
    // order. A triangle list over indices 3 with positions 0 and normals 1 reads
    // "p4i3NORMAL1POSITION0", the attributes being sorted by name. Materials and names are left
    // out, so they do not keep meshes from sharing; the first one built lends its name.
    std::string key;
    for (const auto& p : mesh.primitives) {
        key += "p" + std::to_string(p.mode) + "i" + std::to_string(p.indices);
        for (const auto& [name, accessor] : p.attributes) key += name + std::to_string(accessor);
        for (const auto& target : p.targets)
            for (const auto& [name, accessor] : target) key += "t" + name + std::to_string(accessor);
    }
    return key;
}

// Triangle lists in the engine's winding from a primitive's indices.
bool Triangles(int mode, const std::vector<uint32_t>& in, std::vector<uint32_t>& out, std::string& error) {
    out.clear();
    switch (mode) {
        case TINYGLTF_MODE_TRIANGLES:
            // Indices left over after the last whole triangle are dropped: seven indices give two
            // triangles.
            for (size_t i = 0; i + 2 < in.size(); i += 3) out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
            break;
        case TINYGLTF_MODE_TRIANGLE_STRIP:
            // A strip turns its winding with each step, so the odd triangles swap their first two
            // corners: 0 1 2 3 gives (0, 1, 2) and (2, 1, 3), both facing the same way.
            for (size_t i = 0; i + 2 < in.size(); ++i)
                if (i % 2 == 0) out.insert(out.end(), {in[i], in[i + 1], in[i + 2]});
                else out.insert(out.end(), {in[i + 1], in[i], in[i + 2]});
            break;
        case TINYGLTF_MODE_TRIANGLE_FAN:
            // All triangles share the first vertex: 0 1 2 3 gives (0, 1, 2) and (0, 2, 3).
            for (size_t i = 1; i + 1 < in.size(); ++i) out.insert(out.end(), {in[0], in[i], in[i + 1]});
            break;
        // Points and lines fail here, and with them the whole mesh and its import.
        default: error = "primitive mode " + std::to_string(mode) + " is not triangles"; return false;
    }
    // Mirroring z turns counter-clockwise glTF fronts into the engine's clockwise ones.
    for (size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
    return true;
}

// Gathers all primitives into one Mesh with a submesh for each. The mesh index must be in range;
// BuildNode checks it before the call.
bool BuildMesh(Context& ctx, int meshIndex, Context::MeshEntry& entry, std::string& error) {
    const gltf::Mesh& src = ctx.model.meshes[static_cast<size_t>(meshIndex)];
    const std::string key = GeometryKey(src);
    // Weights and materials belong to this glTF mesh and not to its geometry, so they are filled
    // in before the shared geometry can end the call early.
    entry.weights = src.weights;
    for (const auto& p : src.primitives) entry.materials.push_back(p.material);
    if (auto it = ctx.geometry.find(key); it != ctx.geometry.end()) {
        entry.mesh = it->second;
        return true;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = src.name;
    size_t targetCount = 0;
    // The Mesh has as many shapes as the primitive with the most targets. Primitives with fewer
    // are padded with zero deltas further down.
    for (const auto& p : src.primitives) targetCount = std::max(targetCount, p.targets.size());
    mesh->blendShapes.resize(targetCount);
    for (size_t t = 0; t < targetCount; ++t) mesh->blendShapes[t].name = "Key " + std::to_string(t);
    // Shape names sit in the mesh's extras by common custom, not by the glTF standard. A missing
    // name or one that is not text leaves "Key 0", "Key 1" and so on in place.
    if (src.extras.IsObject() && src.extras.Has("targetNames")) {
        const auto& names = src.extras.Get("targetNames");
        for (size_t t = 0; t < targetCount && t < names.ArrayLen(); ++t)
            if (names.Get(static_cast<int>(t)).IsString())
                mesh->blendShapes[t].name = names.Get(static_cast<int>(t)).Get<std::string>();
    }
    bool anyUv = false, anyColor = false;
    std::map<std::string, uint32_t> vertexBase;  // primitives that share their attributes share vertices
    for (const auto& p : src.primitives) {
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        // Made from attributes and morph targets but not from mode or indices, which do not change
        // the vertices. Primitives that cut one vertex set into several materials thus store it
        // once.
        std::string vkey;
        for (const auto& [name, accessor] : p.attributes) vkey += name + std::to_string(accessor) + ";";
        for (const auto& target : p.targets)
            for (const auto& [name, accessor] : target) vkey += "t" + name + std::to_string(accessor) + ";";
        const int posIndex = attribute("POSITION");
        if (posIndex < 0) {
            error = "mesh \"" + src.name + "\" has a primitive without positions";
            return false;
        }
        uint32_t base = 0;
        size_t vertexCount = 0;
        if (auto it = vertexBase.find(vkey); it != vertexBase.end()) {
            base = it->second;
            // This accessor was read without error when the key was first stored, so the lookup by
            // index needs no check.
            vertexCount = ctx.model.accessors[static_cast<size_t>(posIndex)].count;
        } else {
            std::vector<glm::vec3> pos, nrm;
            std::vector<glm::vec2> uv;
            std::vector<glm::vec4> col;
            if (!ReadVectors<3>(ctx.model, posIndex, pos, error)) return false;
            vertexCount = pos.size();
            if (attribute("NORMAL") >= 0 && !ReadVectors<3>(ctx.model, attribute("NORMAL"), nrm, error)) return false;
            if (attribute("TEXCOORD_0") >= 0 && !ReadVectors<2>(ctx.model, attribute("TEXCOORD_0"), uv, error))
                return false;
            if (const int c = attribute("COLOR_0"); c >= 0) {
                // A missing accessor is reported by the read below.
                if (c < static_cast<int>(ctx.model.accessors.size()) &&
                    ComponentCount(ctx.model.accessors[static_cast<size_t>(c)].type) == 3) {
                    // Three-part colours have no alpha and get 1.
                    std::vector<glm::vec3> c3;
                    if (!ReadVectors<3>(ctx.model, c, c3, error)) return false;
                    for (const auto& x : c3) col.emplace_back(x, 1.0f);
                } else if (!ReadVectors<4>(ctx.model, c, col, error)) {
                    return false;
                }
            }
            // An attribute the primitive lacks is empty and passes. One that is present must match
            // the positions, as the loop below reads all of them by the same index.
            if ((!nrm.empty() && nrm.size() != vertexCount) || (!uv.empty() && uv.size() != vertexCount) ||
                (!col.empty() && col.size() != vertexCount)) {
                error = "mesh \"" + src.name + "\" has attributes of different lengths";
                return false;
            }
            // Indices count from 0 within a primitive, while the Mesh has one vertex list. If the
            // first primitive brought 24 vertices, index 5 of the second becomes 29.
            base = static_cast<uint32_t>(mesh->positions.size());
            for (size_t i = 0; i < vertexCount; ++i) {
                // The four arrays grow together even where the file has no such attribute, so one
                // index fits them all. The fill values are a zero normal, a zero uv and white.
                mesh->positions.push_back(Mirror(pos[i]));
                mesh->normals.push_back(nrm.empty() ? glm::vec3(0.0f) : Mirror(nrm[i]));
                // glTF counts v down from a picture's top row; our uv (0, 0) is its bottom left.
                mesh->uvs.push_back(uv.empty() ? glm::vec2(0.0f) : glm::vec2(uv[i].x, 1.0f - uv[i].y));
                mesh->colors.push_back(col.empty() ? glm::vec4(1.0f) : col[i]);
            }
            anyUv = anyUv || !uv.empty();
            anyColor = anyColor || !col.empty();
            // Runs over the shapes of the whole mesh and not over this primitive's own targets, so
            // the delta lists stay as long as the positions.
            for (size_t t = 0; t < targetCount; ++t) {
                std::vector<glm::vec3> dp, dn;
                if (t < p.targets.size()) {
                    const auto& target = p.targets[t];
                    if (auto pt = target.find("POSITION"); pt != target.end() && !ReadVectors<3>(ctx.model, pt->second, dp, error))
                        return false;
                    if (auto nt = target.find("NORMAL"); nt != target.end() && !ReadVectors<3>(ctx.model, nt->second, dn, error))
                        return false;
                }
                if ((!dp.empty() && dp.size() != vertexCount) || (!dn.empty() && dn.size() != vertexCount)) {
                    error = "mesh \"" + src.name + "\" has a morph target of the wrong length";
                    return false;
                }
                auto& shape = mesh->blendShapes[t];
                for (size_t i = 0; i < vertexCount; ++i) {
                    // A delta is mirrored like a position, because mirroring the sum gives the
                    // same as summing the mirrored parts.
                    shape.positionDeltas.push_back(dp.empty() ? glm::vec3(0.0f) : Mirror(dp[i]));
                    shape.normalDeltas.push_back(dn.empty() ? glm::vec3(0.0f) : Mirror(dn[i]));
                }
            }
            vertexBase[vkey] = base;
        }
        std::vector<uint32_t> indices;
        if (p.indices >= 0) {
            std::vector<double> raw;
            size_t count = 0;
            if (!ReadAccessor(ctx.model, p.indices, 1, raw, count, error)) return false;
            for (double v : raw) {
                // Compared with this primitive's own vertices before the base is added, so an
                // index cannot reach into the vertices of another primitive.
                if (v < 0 || v >= static_cast<double>(vertexCount)) {
                    error = "mesh \"" + src.name + "\" has an index past its vertices";
                    return false;
                }
                indices.push_back(base + static_cast<uint32_t>(v));
            }
        } else {
            // Without indices glTF takes the vertices in the order they are stored.
            for (size_t i = 0; i < vertexCount; ++i) indices.push_back(base + static_cast<uint32_t>(i));
        }
        std::vector<uint32_t> triangles;
        // A negative mode means the file gave none, for which glTF's default is a triangle list.
        if (!Triangles(p.mode < 0 ? TINYGLTF_MODE_TRIANGLES : p.mode, indices, triangles, error)) {
            error = "mesh \"" + src.name + "\": " + error;
            return false;
        }
        // Added even when it is empty, so that submesh k still goes with material k.
        mesh->submeshes.push_back(std::move(triangles));
    }
    bool missingNormals = false;
    // One zero normal, filled in above or given by the file, is enough to have the normals of the
    // whole mesh worked out anew. This waits until all submeshes are in, since normals come from
    // the triangles.
    for (const auto& n : mesh->normals) missingNormals = missingNormals || n == glm::vec3(0.0f);
    if (missingNormals) mesh->RecalculateNormals();
    // When no primitive had uvs the list holds nothing but fill values and is dropped. If one had
    // them, the zeros of the others stay to keep the list as long as the positions. Colours follow
    // the same rule.
    if (!anyUv) mesh->uvs.clear();
    if (!anyColor) mesh->colors.clear();
    mesh->RecalculateBounds();
    // Stored once the mesh is complete; a failure above returns before it, so the cache holds no
    // half-built geometry.
    ctx.geometry[key] = mesh;
    entry.mesh = mesh;
    return true;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Nodes
// ---------------------------------------------------------------------------------------------

void ApplyTransform(const gltf::Node& node, Transform& transform) {
    // Starts from the identity, which is what glTF means by a part left out. A full matrix, when
    // there is one, is used instead of the separate parts.
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    if (node.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        // glTF and glm both store matrices column by column, so the 16 numbers go over in order.
        // The skew and perspective split off below have no place in a Transform and are dropped.
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(m, s, r, t, skew, perspective);
    } else {
        if (node.translation.size() == 3)
            t = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                 static_cast<float>(node.translation[2])};
        // glTF writes a rotation as x, y, z, w, while glm's constructor takes w first, so the last
        // number moves to the front.
        if (node.rotation.size() == 4)
            r = glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                          static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        if (node.scale.size() == 3)
            s = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]), static_cast<float>(node.scale[2])};
    }
    // Mirroring z keeps an axis' z and flips the x and y of a rotation.
    const glm::quat mirrored(r.w, -r.x, -r.y, r.z);
    // Scale is not mirrored: flipping z before and after a scale cancels out. A rotation of all
    // zeros has no direction and becomes the identity.
    transform.SetLocal(Mirror(t), glm::length(mirrored) > 0 ? mirrored : glm::quat(1, 0, 0, 0), s);
}

// Applies tag, layer, active state and components in that order and stops at the first bad value.
// What was set before stays on the object, but the failure ends the import and the object goes
// with it.
bool ApplyExtras(const nlohmann::ordered_json& extras, GameObject& object, std::string& error) {
    if (extras.is_null()) return true;
    if (!extras.is_object()) {
        error = "extras must be an object, not " + extras.dump();
        return false;
    }
    if (extras.contains("tag")) {
        if (!extras["tag"].is_string()) {
            error = "extras.tag must be text, not " + extras["tag"].dump();
            return false;
        }
        object.SetTag(extras["tag"].get<std::string>());
    }
    if (extras.contains("layer")) {
        const auto& layer = extras["layer"];
        // The type is tested before the value is read as a number. 3 passes; 3.0 is a floating
        // point value and is refused, as is "3".
        if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 31) {
            error = "extras.layer must be a whole number 0 to 31, not " + layer.dump();
            return false;
        }
        object.SetLayer(layer.get<int>());
    }
    if (extras.contains("active")) {
        // Parts of a template that the game shows later (hints, alternative models) start hidden.
        if (!extras["active"].is_boolean()) {
            error = "extras.active must be true or false, not " + extras["active"].dump();
            return false;
        }
        object.SetActive(extras["active"].get<bool>());
    }
    if (!extras.contains("components")) return true;
    const auto& components = extras["components"];
    if (!components.is_object()) {
        error = "extras.components must be an object of component names, not " + components.dump();
        return false;
    }
    const auto& registry = ComponentRegistry::Instance();
    // Runs in the order the file lists the components, which the ordered JSON type keeps.
    for (const auto& [name, fields] : components.items()) {
        // A component with nothing to set may be written as null by tools that drop empty objects.
        const nlohmann::json values = fields.is_null() ? nlohmann::json::object() : nlohmann::json(fields);
        auto component = registry.Create(name, values, object, error);
        if (!component) {
            // The registry need not give a reason, and a failure without one would be hard to
            // trace.
            if (error.empty()) error = "component \"" + name + "\" could not be made";
            return false;
        }
        object.AddComponent(std::move(component));
    }
    return true;
}

// Fills an object the caller has already made, then adds and fills its children. The index must be
// in range: ImportDecoded checks the roots, and the loop below checks children before it recurses.
bool BuildNode(Context& ctx, int index, GameObject& object, std::string& error) {
    const gltf::Node& node = ctx.model.nodes[static_cast<size_t>(index)];
    // Named before anything can fail, since the error text gives the object's path. This replaces
    // the name the object was made with.
    object.SetName(node.name.empty() ? "node" + std::to_string(index) : node.name);
    ApplyTransform(node, object.GetTransform());
    auto fail = [&](const std::string& why) {
        error = "node \"" + object.Path() + "\": " + why;
        return false;
    };
    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(ctx.model.meshes.size())) return fail("mesh " + std::to_string(node.mesh) + " does not exist");
        auto it = ctx.meshes.find(node.mesh);
        // Nodes that use the same glTF mesh share the entry, so the geometry is read once and each
        // node gets a renderer of its own.
        if (it == ctx.meshes.end()) {
            Context::MeshEntry entry;
            std::string why;
            if (!BuildMesh(ctx, node.mesh, entry, why)) return fail(why);
            it = ctx.meshes.emplace(node.mesh, std::move(entry)).first;
        }
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = it->second.mesh;
        for (int m : it->second.materials) renderer.materials.push_back(MaterialOf(ctx, m));
        // A node's own weights take the place of the mesh's as a whole, without mixing the two.
        const auto& weights = node.weights.empty() ? it->second.weights : node.weights;
        // Weights past the last shape are ignored. glTF's 0.5 becomes 50 here.
        for (size_t k = 0; k < weights.size() && k < renderer.mesh->blendShapes.size(); ++k)
            renderer.SetBlendShapeWeight(k, static_cast<float>(weights[k] * 100.0));
    }
    std::string why;
    const nlohmann::ordered_json* extras = nullptr;
    // The raw JSON is matched to the model's node by index. Its presence and type are tested at
    // each step because looking up a missing key in constant JSON is not allowed.
    if (ctx.json.is_object() && ctx.json.contains("nodes") && ctx.json["nodes"].is_array() &&
        static_cast<size_t>(index) < ctx.json["nodes"].size()) {
        const auto& raw = ctx.json["nodes"][static_cast<size_t>(index)];
        if (raw.is_object() && raw.contains("extras")) extras = &raw["extras"];
    }
    // Comes after the transform and the renderer and before the children, so a component is made
    // for an object that has the first two but no child nodes yet.
    if (extras && !ApplyExtras(*extras, object, why)) return fail(why);
    // The path holds the ancestors of this node, so a branch of 256 nodes passes and the next one
    // down is refused before the recursion can exhaust the stack.
    if (ctx.onPath.size() >= static_cast<size_t>(kMaxDepth)) return fail("the node tree is too deep");
    ctx.onPath.push_back(index);
    for (int child : node.children) {
        if (child < 0 || child >= static_cast<int>(ctx.model.nodes.size())) return fail("child " + std::to_string(child) + " does not exist");
        // Only the current branch is searched. A node that names itself or an ancestor is refused,
        // while one listed under two separate parents is built twice.
        if (std::find(ctx.onPath.begin(), ctx.onPath.end(), child) != ctx.onPath.end())
            return fail("the node tree loops back on itself");
        // The message is passed on as it is, because the child has already put its full path in
        // front.
        if (!BuildNode(ctx, child, object.AddChild(""), error)) return false;
    }
    // Skipped on the failure paths, which is harmless as a failure ends the whole import and the
    // context with it.
    ctx.onPath.pop_back();
    return true;
}

// Pictures inside a toy are decoded like every other picture of the game, within the same size
// limit: left to itself tinygltf decodes whatever size a header claims (a 74-byte PNG of
// 16000 x 16000 pixels asked for 1 GB). One that cannot be decoded stays empty, and its material
// shows its colour alone.
bool LoadPicture(gltf::Image* image, const int index, std::string*, std::string* warn, int, int,
                 const unsigned char* bytes, int size, void*) {
    std::string why;
    // A negative size counts as no bytes, since the cast alone would make it a huge one.
    std::optional<Texture> picture = DecodePng({bytes, static_cast<size_t>(std::max(size, 0))}, &why);
    if (!picture) {
        if (warn) *warn += "picture " + std::to_string(index) + ": " + why + "\n";
        // True although nothing was decoded: false would make tinygltf fail the whole file over
        // one picture.
        return true;
    }
    image->width = picture->Width();
    image->height = picture->Height();
    // Four channels of 8 bits describe the pixels handed over below, and PictureOf reads them by
    // these numbers.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(picture->MutablePixels());
    return true;
}

// Templates are read from the asset folder only: a .glb that points at outside files is refused.
bool NoFileExists(const std::string&, void*) { return false; }
std::string NoExpand(const std::string& path, void*) { return path; }
// Reached if a read is tried in spite of NoFileExists. The path goes into the error text so that
// the outside reference can be found in the toy.
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "outside file \"" + path + "\" is not read";
    return false;
}
// Loading writes nothing, but the callback set has a place for a writer, and this one fails if it
// is called.
bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "templates write no files";
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Entry points
// ---------------------------------------------------------------------------------------------

namespace {

// A file whose compressed views, if it had any, are decoded already.
std::unique_ptr<GameObject> ImportDecoded(const Bytes& glb, const std::string& fileName, std::string& error) {
    // Puts the file's name before the reason and returns null, so each failure below is one line.
    auto failed = [&](const std::string& why) -> std::unique_ptr<GameObject> {
        error = fileName + ": " + why;
        return nullptr;
    };
    gltf::Model model;
    std::string err, warn;
    bool loaded = false;
    // An exception while parsing becomes an ordinary error, so a broken file cannot bring down the
    // caller.
    try {
        gltf::TinyGLTF loader;
        // Both hooks must be set before the load, which is when tinygltf calls them; its own would
        // read the disk and decode pictures without the size limit.
        loader.SetFsCallbacks({&NoFileExists, &NoExpand, &NoRead, &NoWrite, nullptr});
        loader.SetImageLoader(&LoadPicture, nullptr);
        loaded = loader.LoadBinaryFromMemory(&model, &err, &warn, glb.data(), static_cast<unsigned int>(glb.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!loaded) return failed(err.empty() ? "unreadable glTF" : err);
    if (model.nodes.empty()) return failed("holds no nodes");
    std::vector<int> roots;
    // A file that names no default scene is shown by its first one.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        roots = model.scenes[static_cast<size_t>(sceneIndex)].nodes;
    } else {
        // Without a usable scene the roots are the nodes that no other node lists as a child.
        // Child numbers out of range are passed over here and reported by BuildNode when it meets
        // them.
        std::vector<bool> isChild(model.nodes.size(), false);
        for (const auto& n : model.nodes)
            for (int c : n.children)
                if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[static_cast<size_t>(c)] = true;
        for (size_t i = 0; i < isChild.size(); ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    // Also reached without a scene when each node is some other node's child, as in a closed loop.
    if (roots.empty()) return failed("its scene holds no nodes");
    // BuildNode takes its index unchecked, so the roots are tested here before anything is built.
    for (int r : roots)
        if (r < 0 || r >= static_cast<int>(model.nodes.size())) return failed("its scene names a missing node");

    // Read from the same bytes as the model, so node numbers mean the same in both. It must stand
    // before the context, which keeps a reference to it.
    const nlohmann::ordered_json json = JsonChunk(glb);
    Context ctx{model, fileName, json, {}, {}, {}, {}, {}};
    // The file name without folder and extension: "toys/73.glb" gives "73".
    const std::string stem = std::filesystem::path(fileName).stem().string();
    auto root = GameObject::MakeTemplate(stem);
    std::string why;
    // A single root node becomes the template's root itself and replaces the file's stem with its
    // own name. Several roots become children of a root that keeps the stem and has no glTF node
    // behind it.
    if (roots.size() == 1) {
        if (!BuildNode(ctx, roots[0], *root, why)) return failed(why);
    } else {
        for (int r : roots)
            if (!BuildNode(ctx, r, root->AddChild(""), why)) return failed(why);
    }
    return root;
}

}  // namespace

// The entry for whole files. It checks the size and the opening four bytes, has compressed views
// decoded when there are any, and leaves the rest to ImportDecoded. Null comes with a reason that
// starts with the file name.
std::unique_ptr<GameObject> TemplateImporter::Import(const Bytes& glb, const std::string& fileName, std::string& error) {
    if (glb.size() < 20 || std::memcmp(glb.data(), "glTF", 4) != 0) {
        error = fileName + ": not a glTF binary file";
        return nullptr;
    }
    // A file without the compression is imported from the caller's bytes, without the copy that
    // decoding needs.
    if (!UsesMeshCompression(glb)) return ImportDecoded(glb, fileName, error);
    // Decoded once: a file that still names the compression afterwards (in a name, say) is not
    // decoded again, which would never end.
    Bytes decoded = glb;
    if (!DecodeMeshCompression(decoded, error)) {
        // DecodeMeshCompression knows nothing of file names, so the name is added here.
        error = fileName + ": " + error;
        return nullptr;
    }
    return ImportDecoded(decoded, fileName, error);
}

// Ties the .glb extension to the importer for GameObject assets. A failed import gives an empty
// shared pointer, with the reason left in the error text.
void RegisterTemplateLoader(Assets& assets) {
    assets.RegisterLoader<GameObject>({".glb"}, [](const Bytes& bytes, const std::string& path, std::string& error) {
        return std::shared_ptr<GameObject>(TemplateImporter::Import(bytes, path, error));
    });
}

}  // namespace tp
