// Toy files (.glb) into object templates. Every component type the game registers is there, as
// when the game boots, since node extras name them. A file the importer accepts must give a tree
// the renderer and the colliders can use as it is: every index inside its vertices, every
// per-vertex list as long as the positions, one material per slot.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/gltf/TemplateImporter.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameComponents.h"

namespace tp {
namespace {

void CheckMesh(const MeshRenderer& renderer) {
    if (!renderer.mesh) return;
    const Mesh& mesh = *renderer.mesh;
    const size_t n = mesh.positions.size();
    fuzz::Require(mesh.normals.size() == n, "normals and positions differ in length");
    fuzz::Require(mesh.uvs.empty() || mesh.uvs.size() == n, "uvs and positions differ in length");
    fuzz::Require(mesh.colors.empty() || mesh.colors.size() == n, "colours and positions differ in length");
    fuzz::Require(renderer.materials.size() == mesh.submeshes.size(), "material slots and submeshes differ in number");
    for (const auto& sub : mesh.submeshes) {
        fuzz::Require(sub.size() % 3 == 0, "a submesh is not whole triangles");
        for (uint32_t i : sub) fuzz::Require(i < n, "an index past the vertices");
    }
    for (const auto& shape : mesh.blendShapes) {
        fuzz::Require(shape.positionDeltas.size() == n, "blend shape position deltas differ from the vertices");
        fuzz::Require(shape.normalDeltas.empty() || shape.normalDeltas.size() == n,
                      "blend shape normal deltas differ from the vertices");
    }
}

void CheckTree(const GameObject& object, int depth) {
    fuzz::Require(depth <= 1024, "a tree deeper than the importer allows");
    if (const auto* renderer = object.GetComponent<MeshRenderer>()) CheckMesh(*renderer);
    for (size_t i = 0; i < object.ChildCount(); ++i) CheckTree(*object.Child(i), depth + 1);
}

}  // namespace
}  // namespace tp

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tp::Log::SetEcho(false);
    tp::RegisterEveryComponent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tp::Bytes glb(data, data + size);
    std::string error;
    const auto root = tp::TemplateImporter::Import(glb, "Prefabs/0/0.glb", error);
    tp::fuzz::Require(root != nullptr || !error.empty(), "a refused file without a reason");
    if (root) tp::CheckTree(*root, 0);
    return 0;
}
