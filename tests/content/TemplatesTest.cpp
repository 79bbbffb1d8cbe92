// Every toy template of the asset folder loads and has the game's model structure.

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "catalogue/Catalogue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ColorList.h"
#include "tests/content/ContentFixture.h"

namespace tp::testing {
namespace {

// Where a mesh's vertices lie along one axis of the toy's own space, optionally with blend shape 0
// fully applied.
struct Span {
    // The ends start crossed over so that the first vertex sets both; a mesh without vertices
    // leaves lo above hi.
    float lo = 1e9f, hi = -1e9f;
};

// Moves every vertex into the toy's space and keeps the smallest and largest coordinate on the
// chosen axis. With pushed set it adds the whole delta of blend shape 0, as weight 100 would, so
// the mesh must have that shape with one delta per vertex; ToysHaveTheModelStructure asserts this
// before it calls.
Span Along(const Mesh& mesh, const glm::mat4& toRoot, int axis, bool pushed) {
    Span s;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        glm::vec3 p = mesh.positions[i];
        if (pushed) p += mesh.blendShapes[0].positionDeltas[i];
        const float v = glm::vec3(toRoot * glm::vec4(p, 1.0f))[axis];
        s.lo = std::min(s.lo, v);
        s.hi = std::max(s.hi, v);
    }
    return s;
}

// Any name other than "x" or "y" gives the z axis.
glm::vec3 Axis(const std::string& name) {
    return name == "x" ? glm::vec3(1, 0, 0) : name == "y" ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
}

class Templates : public ContentTest {};

TEST_F(Templates, EveryToyOfEveryCategoryLoads) {
    const auto& categories = (*catalogue_)["categories"];
    const auto& totalModels = catalogue::kModelCounts;
    // The sizes must agree before the loop indexes categories by the positions of kModelCounts.
    ASSERT_EQ(categories.size(), totalModels.size());
    for (size_t c = 0; c < totalModels.size(); ++c) EXPECT_EQ(categories[c]["models"].get<int>(), totalModels[c]);
    ASSERT_EQ(Models().size(), static_cast<size_t>(catalogue::TotalModels()));
    // The glow toys' bubbles belong to the glow game; until it registers them they cannot load.
    const bool glowGame = ComponentRegistry::Instance().Has("Popglow");
    int skipped = 0;
    for (const auto& model : Models()) {
        if (model["category"] == 6 && !glowGame) {
            ++skipped;
            continue;
        }
        std::string why;
        const auto t = Template(model, why);
        EXPECT_TRUE(t) << Id(model) << " did not load: " << why;
    }
    // The skip comes after the loop, so the other toys have been tried by then, and a load failure
    // recorded there still fails the test.
    if (skipped > 0) GTEST_SKIP() << skipped << " glow toys wait for the glow game's bubble \"Popglow\"; the rest load";
}

TEST_F(Templates, PackedCategoriesLiveInTheirPackedFilesUnderTheirCatalogueNames) {
    for (int c = 6; c <= 8; ++c) {
        auto pack = PackedAssetFile::Open("prefabs" + std::to_string(c));
        ASSERT_TRUE(pack) << "prefabs" << c;
        std::vector<std::string> expected;
        // A packed name joins category and model without a slash: toy 7/3 is "73". The names are
        // sorted as text, which puts "610" before "62", and the comparison is in order, so
        // AssetNames() has to list them the same way.
        for (const auto& model : Models())
            if (model["category"] == c) expected.push_back(std::to_string(c) + std::to_string(model["model"].get<int>()));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pack->AssetNames(), expected);
    }
    EXPECT_FALSE(assets_->Exists("Prefabs/7/3.glb"));
    EXPECT_TRUE(assets_->Exists("Prefabs/5/11.glb"));
}

TEST_F(Templates, ToysHaveTheModelStructure) {
    for (const auto& model : Models()) {
        SCOPED_TRACE(Id(model) + " " + model["name"].get<std::string>());
        std::string why;
        const auto root = Template(model, why);
        if (!root) continue;  // reported by EveryToyOfEveryCategoryLoads

        // Root: the slab with one slot per group, and the colour list.
        const auto* slab = root->GetComponent<MeshRenderer>();
        const auto* list = root->GetComponent<ColorList>();
        ASSERT_TRUE(slab && slab->mesh);
        ASSERT_TRUE(list);
        const auto& groups = model["groups"];
        // Groups, submeshes and material slots are matched by index, so these counts must agree
        // before the loop below uses g on all of them. The colour list may be longer than the
        // slots, but not shorter.
        ASSERT_EQ(root->ChildCount(), groups.size());
        ASSERT_EQ(slab->mesh->submeshes.size(), groups.size());
        ASSERT_EQ(slab->materials.size(), groups.size());
        ASSERT_GE(list->colors.size(), slab->materials.size()) << "a material slot has no default colour";
        EXPECT_EQ(list->angle, model["angle"].get<std::string>());
        EXPECT_EQ(static_cast<int>(list->gameMode), model["gameMode"].get<int>());
        EXPECT_TRUE(list->IsRingAttached);

        // The slab is thin along one axis of the toy's space, and at rest that axis points at the
        // player (-z): u measures toward the player along it.
        const glm::vec3 size = slab->mesh->boundsMax - slab->mesh->boundsMin;
        // Picks the axis of the smallest extent: a size of (4, 0.5, 3) gives 1, the y axis.
        const int thin = size.x < size.y ? (size.x < size.z ? 0 : 2) : (size.y < size.z ? 1 : 2);
        const glm::quat rest = root->GetTransform().LocalRotation();
        // The inverse rotation brings the player's direction into the toy's own space, where the
        // mesh bounds are measured. Its component along the thin axis must be 1 or -1, and the
        // sign tells which face is the front.
        const glm::vec3 towardPlayer = glm::inverse(rest) * glm::vec3(0, 0, -1);
        ASSERT_NEAR(std::abs(towardPlayer[thin]), 1.0f, 1e-4f) << "the toy does not face the player";
        const float sign = towardPlayer[thin] > 0 ? 1.0f : -1.0f;
        // With a negative sign the axis is flipped, so the bounds swap roles. Bounds of -0.2 and
        // 0.3 then give front 0.2, back -0.3 and thickness 0.5, and front is above back for either
        // sign.
        const float front = sign > 0 ? slab->mesh->boundsMax[thin] : -slab->mesh->boundsMin[thin];
        const float back = sign > 0 ? slab->mesh->boundsMin[thin] : -slab->mesh->boundsMax[thin];
        const float thickness = front - back;

        int bubbles = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            const GameObject* group = root->Child(g);
            EXPECT_EQ(group->Name(), groups[g]["name"].get<std::string>());
            EXPECT_EQ(static_cast<int>(group->ChildCount()), groups[g]["bubbles"].get<int>());
            EXPECT_EQ(slab->materials[g]->Color(), list->colors[g]) << "group " << g;
            for (size_t b = 0; b < group->ChildCount(); ++b, ++bubbles) {
                const GameObject* bubble = group->Child(b);
                const auto* dome = bubble->GetComponent<MeshRenderer>();
                ASSERT_TRUE(dome && dome->mesh);
                EXPECT_TRUE(bubble->GetComponent<Collider>()) << "bubble " << b << " of group " << g << " has no collider";
                ASSERT_FALSE(dome->mesh->blendShapes.empty());
                ASSERT_EQ(dome->mesh->blendShapes[0].positionDeltas.size(), dome->mesh->positions.size());
                EXPECT_EQ(dome->GetBlendShapeWeight(0), 0.0f);

                // At weight 0 the dome stands out toward the player; weight 100 pushes it through
                // to stand out behind the back face.
                const glm::mat4 toRoot = group->GetTransform().LocalMatrix() * bubble->GetTransform().LocalMatrix();
                // The matrix above leaves out the root's own transform, so these spans lie in the
                // same space as the slab's bounds.
                Span raised = Along(*dome->mesh, toRoot, thin, false), pushed = Along(*dome->mesh, toRoot, thin, true);
                // Flips the spans as front and back were flipped; negating also swaps the ends, so
                // -0.5 to -0.1 becomes 0.1 to 0.5.
                if (sign < 0) {
                    raised = {-raised.hi, -raised.lo};
                    pushed = {-pushed.hi, -pushed.lo};
                }
                // With front 0.2, back -0.3 and thickness 0.5, the raised dome must reach beyond
                // 0.35 and the pushed one below -0.45. The two checks with the small tolerance
                // keep the dome's other end from sticking out of the opposite face.
                EXPECT_GT(raised.hi, front + 0.3f * thickness);
                EXPECT_GE(raised.lo, back - 1e-3f);
                EXPECT_LT(pushed.lo, back - 0.3f * thickness);
                EXPECT_LE(pushed.hi, front + 1e-3f);

                // The ring has to be the bubble's first child, as it is fetched by index; further
                // children are allowed.
                ASSERT_GE(bubble->ChildCount(), 1u);
                const GameObject* ring = bubble->Child(0);
                EXPECT_EQ(ring->Name(), "Ring");
                const auto* ringMesh = ring->GetComponent<MeshRenderer>();
                ASSERT_TRUE(ringMesh && ringMesh->GetMaterial(0));
                EXPECT_EQ(ringMesh->GetMaterial(0)->Color(), list->colors[g]) << "the ring is not coloured like its group";
                EXPECT_EQ(dome->GetMaterial(0)->Color(), list->colors[g]);
            }
        }
        EXPECT_EQ(bubbles, model["bubbles"].get<int>());

        // The completion turn's axis lies in the toy's plane and stands upright, so the half turn
        // shows the back and ends where the back side's rest begins.
        EXPECT_NEAR(glm::dot(Axis(list->angle), towardPlayer), 0.0f, 1e-4f);
        // The rest rotation takes the axis out of the toy's space again. The absolute value
        // accepts an axis that points up or down.
        EXPECT_NEAR(std::abs((rest * Axis(list->angle)).y), 1.0f, 1e-4f) << "the turn is not about the upright axis";
    }
}

// The mouse is our own Christmas mouse: a Santa hat on top that flops to one side, so its outline
// is no round head with two round ears standing symmetrically.
TEST_F(Templates, TheMouseWearsASantaHatThatLeansToOneSide) {
    // The search and the check below compare iterators from separate Models() calls, which works
    // only while these refer to one and the same container.
    const auto entry = std::find_if(Models().begin(), Models().end(),
                                    [](const nlohmann::json& m) { return m["category"] == 1 && m["model"] == 16; });
    ASSERT_NE(entry, Models().end());
    std::string why;
    const auto mouse = Template(*entry, why);
    ASSERT_TRUE(mouse) << why;
    const ColorList* list = mouse->GetComponent<ColorList>();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->colors.empty());
    const glm::vec4 santaRed{229 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1.0f};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(list->colors.front()[k], santaRed[k], 0.01f) << "the top row is the hat";

    // Bubbles whose mirror image across the middle has no bubble: the hat's.
    std::vector<glm::vec2> at;
    for (size_t g = 0; g < mouse->ChildCount(); ++g)
        for (size_t b = 0; b < mouse->Child(g)->ChildCount(); ++b)
            at.push_back(glm::vec2(mouse->Child(g)->Child(b)->GetTransform().Position()));
    ASSERT_GE(at.size(), 20u);
    // The distance from the first bubble to its nearest neighbour serves as the scale for the
    // mirror test; the count asserted above ensures that there is a neighbour.
    float spacing = 1e9f;
    for (size_t i = 1; i < at.size(); ++i) spacing = std::min(spacing, glm::distance(at[0], at[i]));
    int unmatched = 0;
    for (const glm::vec2& p : at) {
        // A bubble at (2, 1) looks for one near (-2, 1), within 0.3 of the spacing. One close to
        // the middle line finds itself and so counts as mirrored.
        const bool mirrored = std::any_of(at.begin(), at.end(), [&](const glm::vec2& q) {
            return glm::distance(q, glm::vec2(-p.x, p.y)) < spacing * 0.3f;
        });
        unmatched += !mirrored;
    }
    EXPECT_GE(unmatched, 4) << "the outline is symmetric, as a round head with two round ears is";
}

TEST_F(Templates, TheTwoSpecialToysTurnAboutY) {
    for (const auto& model : Models()) {
        const std::string id = Id(model);
        std::string why;
        const auto root = Template(model, why);
        if (!root || !root->GetComponent<ColorList>()) continue;
        // These two ids are the only toys allowed to turn about y. A new toy with that axis must
        // be added here, and its rest rotation must still bring the axis upright for
        // ToysHaveTheModelStructure.
        const bool special = id == "7/11" || id == "8/3";
        EXPECT_EQ(root->GetComponent<ColorList>()->angle, special ? "y" : "z") << id;
    }
}

TEST_F(Templates, BubblesCarryTheirGamesPopAndAnUprightSphere) {
    for (const auto& model : Models()) {
        std::string why;
        const auto root = Template(model, why);
        if (!root) continue;
        // Only the first bubble of the first group is looked at, as a sample for the whole toy.
        const GameObject* bubble = root->Child(0)->Child(0);
        ASSERT_TRUE(bubble);
        const bool glow = model["category"] == 6;
        bool hasPop = false;
        // Components are compared by type name, so the test needs neither pop type's header; glow
        // toys must carry "Popglow" and the others "Pop".
        for (size_t i = 0; i < bubble->ComponentCount(); ++i)
            hasPop = hasPop || bubble->ComponentAt(i)->TypeName() == (glow ? "Popglow" : "Pop");
        EXPECT_TRUE(hasPop) << Id(model);
        const auto* collider = bubble->GetComponent<Collider>();
        ASSERT_TRUE(collider);
        EXPECT_FALSE(collider->IsTrigger());
        EXPECT_EQ(collider->Center(), glm::vec3(0.0f));
    }
}

}  // namespace
}  // namespace tp::testing
