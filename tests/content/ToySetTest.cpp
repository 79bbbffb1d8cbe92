// The toy set as a collector sees it: no two toys share an outline, and the characters have faces
// printed on their slabs.

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"
#include "tests/content/ContentFixture.h"

namespace tp::testing {
namespace {

constexpr int kMask = 64;

// The slab's silhouette seen from the front: its triangles dropped onto the toy's plane, scaled so
// that the longer side spans the mask, centred.
struct Mask {
    std::vector<uint8_t> cells = std::vector<uint8_t>(kMask * kMask, 0);
    bool At(int x, int y) const { return cells[static_cast<size_t>(y * kMask + x)] != 0; }
};

// Discs are the bubbles in the same space (centre and radius), which fill their holes.
// A bubble in the toy's space: where its dome sits, how wide it is, and its group.
struct Disc {
    glm::vec3 centre;
    float radius;
    size_t group = 0;
};

// The toy's bubbles; one without a dome mesh fails the test and is left out.
std::vector<Disc> Bubbles(const GameObject& toy) {
    std::vector<Disc> discs;
    for (size_t g = 0; g < toy.ChildCount(); ++g)
        for (size_t b = 0; b < toy.Child(g)->ChildCount(); ++b) {
            const GameObject* bubble = toy.Child(g)->Child(b);
            const auto* dome = bubble->GetComponent<MeshRenderer>();
            if (!dome || !dome->mesh) {
                ADD_FAILURE() << bubble->Name() << " has no dome";
                continue;
            }
            const glm::mat4 toRoot = toy.Child(g)->GetTransform().LocalMatrix() * bubble->GetTransform().LocalMatrix();
            const glm::vec3 size = dome->mesh->boundsMax - dome->mesh->boundsMin;
            discs.push_back({glm::vec3(toRoot * glm::vec4(0, 0, 0, 1)), std::max({size.x, size.y, size.z}) / 2.0f, g});
        }
    return discs;
}

// The plane of a slab's faces: the two axes beside its thinnest one.
struct FacePlane {
    int u = 0, v = 1;
    explicit FacePlane(const Mesh& mesh) {
        const glm::vec3 size = mesh.boundsMax - mesh.boundsMin;
        const int thin = size.x < size.y ? (size.x < size.z ? 0 : 2) : (size.y < size.z ? 1 : 2);
        u = thin == 0 ? 1 : 0;
        v = thin == 2 ? 1 : 2;
    }
    glm::vec2 operator()(glm::vec3 p) const { return {p[u], p[v]}; }
};

Mask Silhouette(const Mesh& mesh, const std::vector<Disc>& discs = {}) {
    const FacePlane flat(mesh);
    const glm::vec2 lo = flat(mesh.boundsMin), hi = flat(mesh.boundsMax);
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec2 offset = (glm::vec2(span) - (hi - lo)) / 2.0f;
    auto cell = [&](glm::vec3 p) { return (flat(p) - lo + offset) / span * static_cast<float>(kMask); };
    Mask m;
    for (const Disc& d : discs) {
        const glm::vec2 c = cell(d.centre);
        const float rr = d.radius / span * static_cast<float>(kMask);
        for (int y = 0; y < kMask; ++y)
            for (int x = 0; x < kMask; ++x)
                if (glm::distance(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c) <= rr)
                    m.cells[static_cast<size_t>(y * kMask + x)] = 1;
    }
    for (const auto& part : mesh.submeshes)
        for (size_t t = 0; t + 2 < part.size(); t += 3) {
            const glm::vec2 a = cell(mesh.positions[part[t]]), b = cell(mesh.positions[part[t + 1]]),
                            c = cell(mesh.positions[part[t + 2]]);
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::abs(area) < 1e-9f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x})))),
                      x1 = std::min(kMask - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})))),
                      y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y})))),
                      y1 = std::min(kMask - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                    const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) m.cells[static_cast<size_t>(y * kMask + x)] = 1;
                }
        }
    return m;
}

// Shared cells over covered cells, the second mask read as it stands or mirrored left to right.
float Overlap(const Mask& a, const Mask& b, bool mirrored) {
    int both = 0, either = 0;
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x) {
            const bool p = a.At(x, y), q = b.At(mirrored ? kMask - 1 - x : x, y);
            both += p && q;
            either += p || q;
        }
    return either == 0 ? 1.0f : static_cast<float>(both) / static_cast<float>(either);
}

class ToySet : public ContentTest {
protected:
    // The whole front of a toy: its slab with the bubbles in their holes.
    bool Outline(const nlohmann::json& model, Mask& out) {
        std::string why;
        auto t = Template(model, why);
        if (!t) return false;
        const auto* slab = t->GetComponent<MeshRenderer>();
        if (!slab || !slab->mesh) return false;
        out = Silhouette(*slab->mesh, Bubbles(*t));
        return true;
    }

    const Mesh* Slab(const nlohmann::json& model) {
        std::string why;
        auto t = Template(model, why);
        if (!t) return nullptr;
        kept_.push_back(t);
        const auto* r = t->GetComponent<MeshRenderer>();
        return r && r->mesh ? r->mesh.get() : nullptr;
    }
    std::vector<std::shared_ptr<GameObject>> kept_;
};

// Two toys whose outlines cover the same cells this closely are the same toy to a child's eye.
constexpr float kSameOutline = 0.85f;

TEST_F(ToySet, NoTwoToysShareAnOutlineEvenMirrored) {
    std::vector<std::pair<std::string, Mask>> masks;
    for (const auto& model : Models()) {
        Mask mask;
        if (!Outline(model, mask)) continue;  // reported by the template tests
        masks.emplace_back(Id(model) + " " + model["name"].get<std::string>(), mask);
    }
    ASSERT_GT(masks.size(), 90u);
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            const float o = std::max(Overlap(masks[i].second, masks[j].second, false),
                                     Overlap(masks[i].second, masks[j].second, true));
            EXPECT_LT(o, kSameOutline) << masks[i].first << " and " << masks[j].first << " share an outline";
        }
}

TEST_F(ToySet, TheMaskSeesAShapeAsItselfAndTellsACircleFromASquare) {
    Mesh square, circle;
    square.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0.1f}};
    square.submeshes = {{0, 1, 2, 0, 2, 3}};
    circle.positions.push_back({0, 0, 0});
    for (int i = 0; i <= 48; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 48;
        circle.positions.push_back({std::cos(a), std::sin(a), 0});
    }
    circle.positions.push_back({0, 0, 0.1f});
    for (uint32_t i = 1; i <= 48; ++i) circle.submeshes.resize(1), circle.submeshes[0].insert(circle.submeshes[0].end(), {0, i, i + 1});
    square.RecalculateBounds();
    circle.RecalculateBounds();
    const Mask s = Silhouette(square), c = Silhouette(circle);
    EXPECT_GT(Overlap(s, s, true), 0.99f);
    const float squareVsCircle = Overlap(s, c, false);
    EXPECT_LT(squareVsCircle, kSameOutline);
    EXPECT_GT(squareVsCircle, 0.7f);  // pi / 4 of the square
}

// Characters a child names by their face. The faces are printed: vertex colours on the slab well
// darker than the group's own colour (eyes), and at least two separate spots of it.
TEST_F(ToySet, CharactersHavePrintedFaces) {
    const std::vector<std::string> faces = {"0/0", "1/0", "1/1", "1/2", "1/3", "1/4", "1/5", "1/6", "1/7", "1/8",
                                            "1/9", "1/10", "1/11", "1/12", "1/13", "1/14", "1/15", "1/16", "1/17", "1/18"};
    for (const auto& model : Models()) {
        if (std::find(faces.begin(), faces.end(), Id(model)) == faces.end()) continue;
        SCOPED_TRACE(Id(model) + " " + model["name"].get<std::string>());
        const Mesh* slab = Slab(model);
        ASSERT_TRUE(slab);
        ASSERT_EQ(slab->colors.size(), slab->positions.size()) << "nothing is printed on the slab";
        // Dark vertices, gathered into spots of nearby ones.
        std::vector<glm::vec3> dark;
        for (size_t i = 0; i < slab->positions.size(); ++i)
            if (glm::dot(glm::vec3(slab->colors[i]), glm::vec3(0.3f, 0.59f, 0.11f)) < 0.35f) dark.push_back(slab->positions[i]);
        const float near = 0.01f * glm::length(slab->boundsMax - slab->boundsMin);
        std::vector<int> spot(dark.size(), -1);
        int spots = 0;
        for (size_t i = 0; i < dark.size(); ++i) {
            if (spot[i] >= 0) continue;
            std::vector<size_t> todo = {i};
            spot[i] = spots;
            while (!todo.empty()) {
                const size_t k = todo.back();
                todo.pop_back();
                for (size_t j = 0; j < dark.size(); ++j)
                    if (spot[j] < 0 && glm::distance(dark[j], dark[k]) < near) spot[j] = spots, todo.push_back(j);
            }
            ++spots;
        }
        // A pair of eyes on the front and the same pair on the back.
        EXPECT_GE(spots, 4) << "no pair of eyes";
    }
}

// Just outside every ring the slab has the ring's own colour, so that no sliver of a neighbouring
// band shows against it; only where another group's ring is as near may either colour lie.
// Printed features, tinted by vertex colour, are left out.
TEST_F(ToySet, TheSlabJustOutsideEveryRingIsTheRingsColour) {
    for (const auto& model : Models()) {
        std::string why;
        const auto t = Template(model, why);
        if (!t) continue;  // reported by the template tests
        const auto* slab = t->GetComponent<MeshRenderer>();
        ASSERT_TRUE(slab && slab->mesh);
        const Mesh& mesh = *slab->mesh;
        const FacePlane flat(mesh);
        struct Bubble {
            glm::vec2 centre;
            float radius;
            size_t group;
        };
        std::vector<Bubble> bubbles;
        for (const Disc& d : Bubbles(*t)) bubbles.push_back({flat(d.centre), d.radius, d.group});
        // The unprinted triangles, binned by their bounds for the look-ups below.
        struct Tri {
            glm::vec2 a, b, c;
            size_t group;
        };
        std::vector<Tri> tris;
        for (size_t g = 0; g < mesh.submeshes.size(); ++g)
            for (size_t i = 0; i + 2 < mesh.submeshes[g].size(); i += 3) {
                const uint32_t a = mesh.submeshes[g][i], b = mesh.submeshes[g][i + 1], c = mesh.submeshes[g][i + 2];
                if (!mesh.colors.empty() && mesh.colors[a] != glm::vec4(1.0f)) continue;
                tris.push_back({flat(mesh.positions[a]), flat(mesh.positions[b]), flat(mesh.positions[c]), g});
            }
        const glm::vec2 lo = flat(mesh.boundsMin), hi = flat(mesh.boundsMax);
        constexpr int kBins = 48;
        auto bin = [&](glm::vec2 p) {
            const glm::ivec2 i = glm::ivec2((p - lo) / (hi - lo) * static_cast<float>(kBins));
            return glm::clamp(i, glm::ivec2(0), glm::ivec2(kBins - 1));
        };
        std::vector<std::vector<size_t>> bins(kBins * kBins);
        for (size_t k = 0; k < tris.size(); ++k) {
            const glm::ivec2 from = bin(glm::min(tris[k].a, glm::min(tris[k].b, tris[k].c)));
            const glm::ivec2 to = bin(glm::max(tris[k].a, glm::max(tris[k].b, tris[k].c)));
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x) bins[static_cast<size_t>(y * kBins + x)].push_back(k);
        }
        auto inside = [](const Tri& tri, glm::vec2 p) {
            auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
            const float d0 = side(tri.a, tri.b, p), d1 = side(tri.b, tri.c, p), d2 = side(tri.c, tri.a, p);
            return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
        };
        int strays = 0;
        for (const Bubble& b : bubbles)
            for (int k = 0; k < 24; ++k) {
                const float angle = 6.2831853f * static_cast<float>(k) / 24;
                const glm::vec2 p = b.centre + 1.22f * b.radius * glm::vec2(std::cos(angle), std::sin(angle));
                bool contested = false;
                for (const Bubble& o : bubbles)
                    contested = contested || (o.group != b.group && glm::distance(p, o.centre) < 1.4f * o.radius);
                if (contested) continue;
                for (size_t index : bins[static_cast<size_t>(bin(p).y * kBins + bin(p).x)])
                    if (inside(tris[index], p) && tris[index].group != b.group) {
                        ++strays;
                        break;
                    }
            }
        EXPECT_EQ(strays, 0) << Id(model) << " " << model["name"].get<std::string>()
                             << ": another band's colour shows just outside a ring";
    }
}

// The slab is one closed surface but for its bubble holes: the faces, the bevel and every band
// meet edge to edge, so no crack lets the background through between two colours or at the rim.
// Printed features lie over the faces and are left out.
TEST_F(ToySet, TheSlabIsClosedButForItsHoles) {
    for (const auto& model : Models()) {
        std::string why;
        const auto t = Template(model, why);
        if (!t) continue;  // reported by the template tests
        const auto* slab = t->GetComponent<MeshRenderer>();
        ASSERT_TRUE(slab && slab->mesh);
        const Mesh& mesh = *slab->mesh;
        const FacePlane flat(mesh);
        std::vector<std::pair<glm::vec2, float>> holes;
        for (const Disc& d : Bubbles(*t)) holes.emplace_back(flat(d.centre), d.radius);
        // Edges by the places of their ends, to a thousandth of a unit: a copy of a point in
        // another band sits exactly there, and the slivers that the file's rounding flattens
        // (points closer than it keeps apart) drop out.
        using Place = std::tuple<long, long, long>;
        auto key = [&](uint32_t i) {
            const glm::vec3 p = mesh.positions[i] * 1000.0f;
            return Place{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
        };
        std::map<std::pair<Place, Place>, int> uses;
        std::map<Place, uint32_t> vertexAt;
        for (const auto& part : mesh.submeshes)
            for (size_t i = 0; i + 2 < part.size(); i += 3) {
                if (!mesh.colors.empty() && mesh.colors[part[i]] != glm::vec4(1.0f)) continue;
                const Place corner[3] = {key(part[i]), key(part[i + 1]), key(part[i + 2])};
                if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0]) continue;
                for (int e = 0; e < 3; ++e) {
                    vertexAt[corner[e]] = part[i + static_cast<size_t>(e)];
                    ++uses[std::minmax(corner[e], corner[(e + 1) % 3])];
                }
            }
        // A hole's rim is cut from the grid too, so its points lie about a hole's radius out.
        auto onRim = [&](const Place& at) {
            const glm::vec2 p = flat(mesh.positions[vertexAt[at]]);
            return std::any_of(holes.begin(), holes.end(), [&](const auto& h) {
                return std::abs(glm::distance(p, h.first) - h.second) < 0.35f * h.second;
            });
        };
        int open = 0, shared = 0;
        for (const auto& [edge, count] : uses) {
            if (count > 2) ++shared;
            else if (count == 1 && !(onRim(edge.first) && onRim(edge.second))) ++open;
        }
        // Where a band border runs along a row of the cutting grid the pieces between them are
        // thinner than the file keeps apart; those few edges are no crack anyone sees. A bevel or
        // band that does not meet its neighbour opens hundreds.
        const size_t few = uses.size() / 100;
        EXPECT_LE(static_cast<size_t>(open), few) << Id(model) << " " << model["name"].get<std::string>()
                                                  << ": the slab has cracks (" << open << " open edges)";
        EXPECT_LE(static_cast<size_t>(shared), few) << Id(model) << " " << model["name"].get<std::string>()
                                                    << ": " << shared << " edges of the slab are in three triangles or more";
    }
}

}  // namespace
}  // namespace tp::testing
