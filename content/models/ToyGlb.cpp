// A toy as glTF 2.0 binary.
//
// [SECTION] Space: the standing frame, the lying frame and glTF's own
// [SECTION] Model: materials, meshes, nodes, extras

#include "content/models/ToyGlb.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/models/GlbBuilder.h"
#include "content/models/Palette.h"
#include "content/models/ToyMesh.h"

namespace tp::content {
namespace {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// [SECTION] Space
// ---------------------------------------------------------------------------------------------

// Toys that turn about their local z lie in their local xz-plane, front toward local +y, and the
// root stands them up (x = -90 degrees): the completion turn about local z then shows their back.
// The two that turn about y stand in their local xy-plane with no rotation.
struct Frame {
    bool lying = true;
    // A quarter turn that the root's rotation undoes: the front (0, 0, -1) becomes (0, 1, 0) and
    // the top (0, 1, 0) becomes (0, 0, 1).
    glm::vec3 Local(glm::vec3 v) const { return lying ? glm::vec3(v.x, -v.z, v.y) : v; }
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Model
// ---------------------------------------------------------------------------------------------

Json Color(glm::vec4 c) { return {Tidy(c.r), Tidy(c.g), Tidy(c.b), Tidy(c.a)}; }

}  // namespace

// Stores the geometry first, then builds materials, meshes and nodes whose indices follow from the
// group number. The layout must come from LayOut or keep its rules: def set and still alive, each
// group holding a bubble, and glow groups named by their neon index.
std::vector<unsigned char> WriteToyGlb(const ToyLayout& toy, std::string& error) {
    const ToyDef& def = *toy.def;
    const Frame frame{def.angle != "y"};
    const bool glow = !def.neon.empty();
    const float r = toy.radius;

    GlbBuilder buffer;
    // Mesh vertices and bubble translations both go through this one mapping. If only one of them
    // changed, the bubbles would leave their holes.
    const auto place = [&frame](glm::vec3 v) { return ToGltf(frame.Local(v)); };
    const MeshAccessors slab = buffer.Mesh(BuildSlab(toy), place);
    // The dome and the ring are built once about the origin and shared, since all bubbles of a toy
    // have the same radius; the nodes put them in place.
    const MeshAccessors bubble = buffer.Mesh(BuildBubble(r, RoundSegments(r)), place);
    const MeshAccessors ring = buffer.Mesh(BuildRing(r, RoundSegments(kRingRadius * r)), place);

    const size_t groups = toy.groups.size();
    Json materials = Json::array();
    for (size_t g = 0; g < groups; ++g) {
        // Group g uses slab part g and material g, so a group without a part can't be skipped
        // without shifting the numbers after it.
        if (slab.parts[g] < 0) {
            error = "group " + std::to_string(g) + " has no part of the slab";
            return {};
        }
        const glm::vec4 c = toy.groups[g].color;
        Json m = {{"name", "Group " + toy.groups[g].name},
                  {"pbrMetallicRoughness",
                   {{"baseColorFactor", {Tidy(c.r), Tidy(c.g), Tidy(c.b), 1.0}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.35}}}};
        if (glow) {
            // The name is read back as a number: LayOut names a glow group by its neon table
            // index, so a group called "2" takes the glow of entry 2. A name that is no number
            // makes std::stoi throw.
            const glm::vec3 e = kNeonTable[static_cast<size_t>(std::stoi(toy.groups[g].name))].glow * 0.6f;
            m["emissiveFactor"] = {Tidy(e.r), Tidy(e.g), Tidy(e.b)};
        }
        materials.push_back(m);
    }

    Json meshes = Json::array();
    Json slabPrimitives = Json::array();
    for (size_t g = 0; g < groups; ++g) slabPrimitives.push_back(slab.Primitive(g, static_cast<int>(g)));
    // The order of the pushes fixes the mesh numbers: the slab is 0, the bubbles are 1 to groups,
    // the rings follow. With 5 groups, group 2 has bubble mesh 3 and ring mesh 8, which the node
    // loop below computes again.
    meshes.push_back({{"name", "Slab"}, {"primitives", slabPrimitives}});
    for (size_t g = 0; g < groups; ++g)
        meshes.push_back({{"name", "Bubble " + toy.groups[g].name},
                          {"primitives", {bubble.Primitive(0, static_cast<int>(g))}},
                          {"weights", {0.0}},
                          {"extras", {{"targetNames", {"Pushed"}}}}});
    for (size_t g = 0; g < groups; ++g)
        meshes.push_back({{"name", "Ring " + toy.groups[g].name}, {"primitives", {ring.Primitive(0, static_cast<int>(g))}}});

    Json nodes = Json::array();
    // Hands back an index rather than a reference, because a later push_back may move the array's
    // elements.
    auto addNode = [&](Json node) {
        nodes.push_back(std::move(node));
        return static_cast<int>(nodes.size() - 1);
    };

    Json colors = Json::array();
    for (const auto& g : toy.groups) colors.push_back(Color(g.color));
    Json root = {{"name", def.name},
                 {"mesh", 0},
                 {"extras",
                  {{"components",
                    {{"ColorList",
                      {{"angle", def.angle},
                       {"gameMode", def.gameMode},
                       {"isSimpleDimpleSound", def.softPop},
                       {"IsRingAttached", true},
                       {"PosAngle", def.angle},
                       {"colors", colors}}}}}}}};
    if (frame.lying) {
        // x = -90 degrees in the engine; mirrored into glTF space that is +90 about x.
        const double s = std::sqrt(0.5);
        // The quaternion is in glTF's order x, y, z, w. Half of 90 degrees is 45, whose sine and
        // cosine are both the root of one half.
        root["rotation"] = {s, 0.0, 0.0, s};
    }
    const int rootIndex = addNode(root);
    std::vector<int> groupNodes;
    for (size_t g = 0; g < groups; ++g) groupNodes.push_back(addNode({{"name", toy.groups[g].name}}));
    // The root was added before its groups had indices, so its children are filled in afterwards,
    // on the stored node and not on the local copy.
    nodes[static_cast<size_t>(rootIndex)]["children"] = groupNodes;
    // The collider sits on the bubble's centre, where an unnamed centre puts it.
    const Json bubbleExtras = {
        {"components", {{glow ? "Popglow" : "Pop", Json::object()}, {"SphereCollider", {{"radius", Tidy(r)}}}}}};
    for (const auto& b : toy.bubbles) {
        const size_t g = static_cast<size_t>(b.group);
        // The ring goes in before its bubble, which needs the ring's index for its children. It
        // has no translation of its own and so sits on the bubble's centre.
        const int ringIndex = addNode({{"name", "Ring"}, {"mesh", 1 + groups + g}});
        // Height 0 is the middle of the slab's thickness, the plane through which the dome's morph
        // mirrors it.
        const glm::vec3 at = place({b.position, 0.0f});
        const int bubbleIndex = addNode({{"name", "Bubble"},
                                         {"mesh", 1 + g},
                                         {"translation", {Tidy(at.x), Tidy(at.y), Tidy(at.z)}},
                                         {"children", {ringIndex}},
                                         {"extras", bubbleExtras}});
        // The first push_back on a missing "children" key turns the null value into an array.
        nodes[static_cast<size_t>(groupNodes[g])]["children"].push_back(bubbleIndex);
    }

    const Json doc = {{"asset", {{"version", "2.0"}, {"generator", "Tinsel Pop tpcontent"}}},
                      {"scene", 0},
                      {"scenes", {{{"name", def.name}, {"nodes", {rootIndex}}}}},
                      {"nodes", nodes},
                      {"meshes", meshes},
                      {"materials", materials}};
    return buffer.Write(doc, error);
}

}  // namespace tp::content
