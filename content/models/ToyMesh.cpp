// Toy meshes.
//
// [SECTION] Mesh data
// [SECTION] Grid and outlines
// [SECTION] Slab: faces cut from a grid, bevel strips along the outline, flat parts merged
// [SECTION] Bubble and ring

#include "content/models/ToyMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>
#include <unordered_map>

#include <meshoptimizer.h>

namespace tp::content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] Mesh data
// ---------------------------------------------------------------------------------------------

uint32_t MeshData::Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    positions.push_back(position);
    normals.push_back(glm::normalize(normal));
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::Triangle(size_t part, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    if (parts.size() <= part) parts.resize(part + 1);
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, n) < 1e-14f) return;  // a sliver adds nothing but validator noise
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    parts[part].insert(parts[part].end(), {a, b, c});
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Grid and outlines
// ---------------------------------------------------------------------------------------------

namespace {

// Points of a square grid; each cell is two triangles, counter-clockwise with y up.
struct Grid {
    glm::vec2 lo{0.0f};
    float step = 1.0f;
    int nx = 0, ny = 0;

    Grid(glm::vec2 from, glm::vec2 to, float s) : lo(from), step(s) {
        nx = std::max(1, static_cast<int>(std::ceil((to.x - from.x) / s)));
        ny = std::max(1, static_cast<int>(std::ceil((to.y - from.y) / s)));
    }
    int Count() const { return (nx + 1) * (ny + 1); }
    int Index(int i, int j) const { return j * (nx + 1) + i; }
    glm::vec2 Point(int index) const {
        return lo + step * glm::vec2(static_cast<float>(index % (nx + 1)), static_cast<float>(index / (nx + 1)));
    }
    template <class F> void ForTriangles(F&& f) const {
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = Index(i, j), b = Index(i + 1, j), c = Index(i + 1, j + 1), d = Index(i, j + 1);
                f(a, b, c);
                f(a, c, d);
            }
    }
};

// Grid values never sit exactly on a threshold, so every crossing is a clean one.
float Nudge(float v) { return std::abs(v) < 1e-7f ? 1e-7f : v; }

}  // namespace

std::vector<std::vector<glm::vec2>> Contours(const Sdf& field, glm::vec2 lo, glm::vec2 hi, float step) {
    const Grid grid(lo - glm::vec2(2 * step), hi + glm::vec2(2 * step), step);
    std::vector<float> value(static_cast<size_t>(grid.Count()));
    for (int i = 0; i < grid.Count(); ++i) value[static_cast<size_t>(i)] = Nudge(field(grid.Point(i)));
    auto edgeKey = [](int a, int b) { return (static_cast<uint64_t>(std::min(a, b)) << 32) | static_cast<uint32_t>(std::max(a, b)); };
    auto crossing = [&](uint64_t key) {
        const int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        const float va = value[static_cast<size_t>(a)], vb = value[static_cast<size_t>(b)];
        const float t = va / (va - vb);
        return grid.Point(a) + t * (grid.Point(b) - grid.Point(a));
    };
    std::unordered_map<uint64_t, uint64_t> next;  // segment start edge -> end edge
    std::vector<uint64_t> order;                  // starts in the order found, for determinism
    grid.ForTriangles([&](int t0, int t1, int t2) {
        const int v[3] = {t0, t1, t2};
        uint64_t exit = 0, enter = 0;
        bool hasExit = false, hasEnter = false;
        for (int e = 0; e < 3; ++e) {
            const int a = v[e], b = v[(e + 1) % 3];
            const bool ia = value[static_cast<size_t>(a)] < 0, ib = value[static_cast<size_t>(b)] < 0;
            if (ia && !ib) exit = edgeKey(a, b), hasExit = true;
            if (!ia && ib) enter = edgeKey(a, b), hasEnter = true;
        }
        if (hasExit && hasEnter) {
            next[exit] = enter;
            order.push_back(exit);
        }
    });
    std::vector<std::vector<glm::vec2>> loops;
    std::unordered_map<uint64_t, bool> used;
    for (uint64_t start : order) {
        if (used[start]) continue;
        std::vector<glm::vec2> loop;
        uint64_t at = start;
        while (!used[at]) {
            used[at] = true;
            const glm::vec2 p = crossing(at);
            if (loop.empty() || glm::distance(loop.back(), p) > 1e-6f) loop.push_back(p);
            auto it = next.find(at);
            if (it == next.end()) break;
            at = it->second;
        }
        if (loop.size() > 2 && glm::distance(loop.front(), loop.back()) < 1e-6f) loop.pop_back();
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Slab
// ---------------------------------------------------------------------------------------------

namespace {

struct ClipVertex {
    glm::vec2 p;
    float f[3];  // the outline field, the hole field, the banding key
};

// Keeps the part of a convex polygon where field `which` is below (or above) `threshold`. With
// `exact`, the crossing is found on that field itself rather than on the line between corners.
std::vector<ClipVertex> Clip(const std::vector<ClipVertex>& poly, int which, float threshold, bool keepBelow,
                             const std::function<float(glm::vec2)>* exact = nullptr) {
    std::vector<ClipVertex> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % n];
        const float da = (a.f[which] - threshold) * (keepBelow ? 1.0f : -1.0f);
        const float db = (b.f[which] - threshold) * (keepBelow ? 1.0f : -1.0f);
        if (da <= 0) out.push_back(a);
        if ((da <= 0) != (db <= 0)) {
            float t = da / (da - db);
            glm::vec2 at = a.p + t * (b.p - a.p);
            if (exact) {
                // Searched from the same end whichever way the edge is walked, so that the two
                // triangles beside an edge find the very same point on it.
                const bool flip = b.p.x < a.p.x || (b.p.x == a.p.x && b.p.y < a.p.y);
                const ClipVertex& from = flip ? b : a;
                const glm::vec2 along = (flip ? a.p : b.p) - from.p;
                float lo = 0.0f, hi = 1.0f;  // `from` on the low side of the threshold, the other end past it
                const bool fromBelow = from.f[which] < threshold;
                for (int step = 0; step < 8; ++step) {
                    const float mid = (lo + hi) / 2;
                    ((*exact)(from.p + mid * along) < threshold) == fromBelow ? lo = mid : hi = mid;
                }
                at = from.p + (lo + hi) / 2 * along;
                t = flip ? 1.0f - (lo + hi) / 2 : (lo + hi) / 2;
            }
            ClipVertex c{at, {}};
            for (int k = 0; k < 3; ++k) c.f[k] = a.f[k] + t * (b.f[k] - a.f[k]);
            c.f[which] = threshold;  // exactly, so that a later cut can tell the outline's points
            out.push_back(c);
        }
    }
    return out;
}

float Area(const std::vector<ClipVertex>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 p = poly[i].p, q = poly[(i + 1) % poly.size()].p;
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// A face point as the faces keep it: on the grid of a hundred-thousandth of a unit.
glm::vec2 Snapped(glm::vec2 p) {
    return {static_cast<float>(static_cast<double>(std::lround(p.x * 1e5)) / 1e5),
            static_cast<float>(static_cast<double>(std::lround(p.y * 1e5)) / 1e5)};
}

// Chains edges (each with `from` and `to`) into loops, end to start, in the order first met. Where
// a bubble's hole cuts into the outline the chain breaks; it goes on from the nearest start
// within `bridge`, so that the bevel runs on past the hole as it always has.
struct RimLoop {
    std::vector<size_t> edges;
    bool closed = false;
};

template <class Edge>
std::vector<RimLoop> RimLoops(const std::vector<Edge>& edges, float bridge) {
    auto key = [](glm::vec2 p) { return std::make_pair(std::lround(p.x * 1e5), std::lround(p.y * 1e5)); };
    std::map<std::pair<long, long>, size_t> startingAt;
    for (size_t e = 0; e < edges.size(); ++e) startingAt.emplace(key(edges[e].from), e);
    std::vector<bool> used(edges.size(), false);
    std::vector<RimLoop> loops;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        RimLoop loop;
        for (size_t e = first;;) {
            used[e] = true;
            loop.edges.push_back(e);
            const glm::vec2 end = edges[e].to;
            const auto next = startingAt.find(key(end));
            size_t to = next == startingAt.end() ? edges.size() : next->second;
            if (to == edges.size()) {
                float nearest = bridge;
                for (size_t k = 0; k < edges.size(); ++k)
                    if ((!used[k] || k == first) && glm::distance(edges[k].from, end) < nearest)
                        nearest = glm::distance(edges[k].from, end), to = k;
            }
            if (to == first) loop.closed = true;
            if (to == edges.size() || used[to]) break;
            e = to;
        }
        if (loop.edges.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

// Shares a face's vertices between the triangles of one part that meet at them. Each part has
// its own copy of a point on a band border, so that the border is a seam that merging keeps; the
// point is snapped to the key's grid (a hundred-thousandth of a unit) so that both copies, and the
// bevel's edge beside them, sit at exactly the same place.
class FaceVertices {
public:
    FaceVertices(MeshData& mesh, float z, glm::vec3 normal, glm::vec2 lo, float span)
        : mesh_(mesh), z_(z), normal_(normal), lo_(lo), span_(span) {}
    uint32_t At(size_t part, glm::vec2 at) {
        const auto key = std::make_tuple(part, std::lround(at.x * 1e5), std::lround(at.y * 1e5));
        auto it = index_.find(key);
        if (it != index_.end()) return it->second;
        const glm::vec2 p = Snapped(at);
        const uint32_t i = mesh_.Add({p.x, p.y, z_}, normal_, {(p.x - lo_.x) / span_, 1.0f - (p.y - lo_.y) / span_});
        index_.emplace(key, i);
        return i;
    }

private:
    MeshData& mesh_;
    float z_;
    glm::vec3 normal_;
    glm::vec2 lo_;
    float span_;
    std::map<std::tuple<size_t, long, long>, uint32_t> index_;
};

// How far merging may move the surface, relative to the toy's size: a third of a pixel at the
// 1080 x 1920 reference, where a toy stands about 640 pixels tall. Flat faces merge without any
// error at all (their normal and colour are the face's own and uv is linear in position); the
// bound lets straight runs of the outline, the band borders and the prints drop their extra
// points, and keeps the bevel's rounding and every hole.
constexpr float kMergeError = 5e-4f;

// The grid leaves the slab full of points that carry nothing. All parts are simplified together
// so that a band border, which each part holds a copy of, is collapsed the same way on both sides
// and no crack opens between the bands.
void Merge(MeshData& mesh) {
    constexpr uint32_t kUnused = ~0u;
    std::vector<uint32_t> owner(mesh.positions.size(), kUnused);
    std::vector<uint32_t> all;
    for (size_t part = 0; part < mesh.parts.size(); ++part)
        for (uint32_t i : mesh.parts[part]) {
            assert((owner[i] == kUnused || owner[i] == part) && "a slab vertex is shared by two parts");
            owner[i] = static_cast<uint32_t>(part);
            all.push_back(i);
        }
    if (all.empty()) return;
    std::vector<uint32_t> kept(all.size());
    kept.resize(meshopt_simplify(kept.data(), all.data(), all.size(), &mesh.positions[0].x, mesh.positions.size(),
                                 sizeof(glm::vec3), 0, kMergeError));
    for (auto& part : mesh.parts) part.clear();
    for (size_t t = 0; t + 2 < kept.size(); t += 3)
        mesh.parts[owner[kept[t]]].insert(mesh.parts[owner[kept[t]]].end(), {kept[t], kept[t + 1], kept[t + 2]});

    // Only the vertices a triangle still uses ship, in their old order: rows of the grid and
    // columns of the bevel, which the vertex codec packs better than the order of first use.
    std::vector<uint32_t> remap(mesh.positions.size(), kUnused);
    for (uint32_t i : kept) remap[i] = 0;
    uint32_t next = 0;
    for (size_t i = 0; i < remap.size(); ++i) {
        if (remap[i] == kUnused) continue;
        remap[i] = next;
        mesh.positions[next] = mesh.positions[i];
        mesh.normals[next] = mesh.normals[i];
        mesh.uvs[next] = mesh.uvs[i];
        if (!mesh.colors.empty()) mesh.colors[next] = mesh.colors[i];
        ++next;
    }
    mesh.positions.resize(next);
    mesh.normals.resize(next);
    mesh.uvs.resize(next);
    if (!mesh.colors.empty()) mesh.colors.resize(next);
    for (auto& part : mesh.parts)
        for (uint32_t& i : part) i = remap[i];
}

}  // namespace

MeshData BuildSlab(const ToyLayout& toy) {
    const float r = toy.radius;
    const float bevel = kBevel * r, zFront = -kThickness * r / 2, zBack = kThickness * r / 2;
    const float step = std::min(0.25f * r, kToySize / 96.0f);
    const glm::vec2 lo = toy.boundsMin, hi = toy.boundsMax;
    const float span = std::max(hi.x - lo.x, hi.y - lo.y);
    const std::vector<float> thresholds = toy.Thresholds();
    const size_t groups = toy.groups.size();

    MeshData mesh;
    mesh.parts.resize(groups);
    const Sdf inner = [&](glm::vec2 p) { return toy.shape(p) + bevel; };
    auto holeField = [&](glm::vec2 p) {
        float nearest = 1e9f;
        for (const auto& b : toy.bubbles) nearest = std::min(nearest, glm::distance(p, b.position));
        return r - nearest;
    };

    // Faces: each grid triangle clipped to the inner outline, the holes cut out, then split into bands.
    const Grid grid(lo - glm::vec2(2 * step), hi + glm::vec2(2 * step), step);
    std::vector<ClipVertex> corner(static_cast<size_t>(grid.Count()));
    for (int i = 0; i < grid.Count(); ++i) {
        const glm::vec2 p = grid.Point(i);
        corner[static_cast<size_t>(i)] = {p, {Nudge(inner(p)), Nudge(holeField(p)), toy.BandKey(p)}};
    }
    FaceVertices front(mesh, zFront, {0, 0, -1}, lo, span), back(mesh, zBack, {0, 0, 1}, lo, span);
    struct RimEdge {
        glm::vec2 from, to;
        size_t group;
    };
    std::vector<RimEdge> rim;  // the faces' outline, piece by piece, with the group beside it
    const std::function<float(glm::vec2)> bandKey = [&](glm::vec2 p) { return toy.BandKey(p); };
    grid.ForTriangles([&](int a, int b, int c) {
        std::vector<ClipVertex> poly = {corner[static_cast<size_t>(a)], corner[static_cast<size_t>(b)],
                                        corner[static_cast<size_t>(c)]};
        if (poly[0].f[0] > 0 && poly[1].f[0] > 0 && poly[2].f[0] > 0) return;
        poly = Clip(poly, 0, 0.0f, true);
        if (poly.size() >= 3) poly = Clip(poly, 1, 0.0f, true);
        // The band key bends sharply round the bubbles, more than the grid can carry: every
        // corner of a piece takes its own key rather than the grid's blend, and the band border
        // is found on the key itself; deciding this per triangle would let two neighbours find
        // different points on the edge they share.
        for (auto& v : poly) v.f[2] = toy.BandKey(v.p);
        for (size_t g = 0; g < groups && poly.size() >= 3; ++g) {
            std::vector<ClipVertex> piece = poly;
            if (g < thresholds.size()) {
                piece = Clip(poly, 2, thresholds[g], true, &bandKey);
                poly = Clip(poly, 2, thresholds[g], false, &bandKey);
            } else {
                poly.clear();
            }
            if (piece.size() < 3) continue;
            // An edge with both ends on the outline is a piece of it (the cut is a straight line
            // through a grid triangle), inside on its left: the bevel starts there. Even a piece
            // too thin to draw gives its edge, so that the bevel closes round a sharp tip.
            for (size_t k = 0; k < piece.size(); ++k) {
                const ClipVertex &from = piece[k], &to = piece[(k + 1) % piece.size()];
                if (from.f[0] == 0.0f && to.f[0] == 0.0f && Snapped(from.p) != Snapped(to.p))
                    rim.push_back({Snapped(from.p), Snapped(to.p), g});
            }
            if (std::abs(Area(piece)) < 1e-9f) continue;
            for (size_t k = 1; k + 1 < piece.size(); ++k) {
                mesh.Triangle(g, front.At(g, piece[0].p), front.At(g, piece[k].p), front.At(g, piece[k + 1].p), {0, 0, -1});
                mesh.Triangle(g, back.At(g, piece[0].p), back.At(g, piece[k].p), back.At(g, piece[k + 1].p), {0, 0, 1});
            }
        }
    });

    // Bevel: from the inner outline round to the side wall and back, split where the bands change.
    constexpr int kArcSteps = 4;
    std::vector<uint32_t> bevelIds;
    for (const RimLoop& loop : RimLoops(rim, 2.0f * r)) {
        // Each edge's ends, and the span over a hole to the next edge where the chain broke.
        std::vector<glm::vec2> points;
        std::vector<size_t> segmentGroup;  // of the strip from point i to the next
        for (size_t k = 0; k < loop.edges.size(); ++k) {
            const RimEdge& e = rim[loop.edges[k]];
            points.push_back(e.from);
            segmentGroup.push_back(e.group);
            const bool last = k + 1 == loop.edges.size();
            if (last && !loop.closed) {
                points.push_back(e.to);
            } else if (e.to != rim[loop.edges[last ? 0 : k + 1]].from) {
                points.push_back(e.to);
                segmentGroup.push_back(e.group);
            }
        }
        const size_t n = points.size();
        std::vector<glm::vec2> outward(n);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 prev = points[(i + n - 1) % n], cur = points[i], nxt = points[(i + 1) % n];
            glm::vec2 d1 = cur - prev, d2 = nxt - cur;
            const glm::vec2 n1 = glm::length(d1) > 0 ? glm::normalize(glm::vec2(d1.y, -d1.x)) : glm::vec2(0);
            const glm::vec2 n2 = glm::length(d2) > 0 ? glm::normalize(glm::vec2(d2.y, -d2.x)) : glm::vec2(0);
            glm::vec2 m = n1 + n2;
            m = glm::length(m) > 1e-6f ? glm::normalize(m) : n2;
            // A mitre keeps the wall at the bevel's distance; sharp corners are capped.
            const float c = std::max(glm::dot(m, n2), 0.5f);
            outward[i] = m / c;
        }
        struct Profile {
            float out, z;
            glm::vec2 normal;  // (outward, z)
        };
        std::vector<Profile> profile;
        for (int s = 0; s <= kArcSteps; ++s) {
            const float a = kPi / 2 * static_cast<float>(s) / kArcSteps;
            profile.push_back({bevel * std::sin(a), zFront + bevel * (1 - std::cos(a)), {std::sin(a), -std::cos(a)}});
        }
        for (int s = 0; s <= kArcSteps; ++s) {
            const float a = kPi / 2 + kPi / 2 * static_cast<float>(s) / kArcSteps;
            profile.push_back({bevel * std::sin(a), zBack - bevel * (1 + std::cos(a)), {std::sin(a), -std::cos(a)}});
        }
        // A point's column of vertices, one per group that meets there; its first and last rows
        // are the faces' own edge points, so that bevel and face are one surface.
        const size_t rows = profile.size();
        std::map<std::pair<size_t, size_t>, size_t> columns;  // (point, group) -> first vertex
        auto column = [&](size_t i, size_t g) {
            auto [it, added] = columns.try_emplace({i, g}, 0);
            if (!added) return it->second;
            const glm::vec2 dir = glm::length(outward[i]) > 0 ? glm::normalize(outward[i]) : glm::vec2(0);
            std::vector<uint32_t> ids;
            for (size_t k = 0; k < rows; ++k) {
                if (k == 0 || k + 1 == rows) {
                    ids.push_back((k == 0 ? front : back).At(g, points[i]));
                    continue;
                }
                const glm::vec2 xy = points[i] + outward[i] * profile[k].out;
                const glm::vec3 normal(dir * profile[k].normal.x, profile[k].normal.y);
                ids.push_back(mesh.Add({xy, profile[k].z}, normal, {(xy.x - lo.x) / span, 1.0f - (xy.y - lo.y) / span}));
            }
            it->second = bevelIds.size();
            bevelIds.insert(bevelIds.end(), ids.begin(), ids.end());
            return it->second;
        };
        for (size_t i = 0; i < segmentGroup.size(); ++i) {
            const size_t j = (i + 1) % n, g = segmentGroup[i];
            const size_t from = column(i, g), to = column(j, g);
            for (size_t k = 0; k + 1 < rows; ++k) {
                const uint32_t a = bevelIds[from + k], b = bevelIds[to + k];
                const uint32_t c = bevelIds[to + k + 1], d = bevelIds[from + k + 1];
                const glm::vec3 out = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
                mesh.Triangle(g, a, b, c, out);
                mesh.Triangle(g, a, c, d, out);
            }
        }
    }

    // Prints: each feature cut from a fine grid of its own, a hair over both faces, so that an eye
    // stays round however coarse the slab's grid is. Later prints lie over earlier ones.
    if (!toy.prints.empty()) {
        mesh.colors.assign(mesh.positions.size(), glm::vec4(1.0f));
        for (size_t k = 0; k < toy.prints.size(); ++k) {
            const LaidPrint& print = toy.prints[k];
            const glm::vec2 plo = print.boundsMin, phi = print.boundsMax;
            const float pstep = std::clamp(std::max(phi.x - plo.x, phi.y - plo.y) / 10.0f, 0.03f, step);
            const Grid fine(plo, phi, pstep);
            std::vector<ClipVertex> at(static_cast<size_t>(fine.Count()));
            for (int i = 0; i < fine.Count(); ++i) {
                const glm::vec2 p = fine.Point(i);
                at[static_cast<size_t>(i)] = {p, {Nudge(print.shape(p)), Nudge(inner(p)), Nudge(holeField(p))}};
            }
            const float lift = (0.02f + 0.01f * static_cast<float>(k)) * r;
            const size_t g = static_cast<size_t>(toy.GroupAt((plo + phi) / 2.0f));
            FaceVertices printFront(mesh, zFront - lift, {0, 0, -1}, lo, span), printBack(mesh, zBack + lift, {0, 0, 1}, lo, span);
            fine.ForTriangles([&](int a, int b, int c) {
                std::vector<ClipVertex> poly = {at[static_cast<size_t>(a)], at[static_cast<size_t>(b)], at[static_cast<size_t>(c)]};
                if (poly[0].f[0] > 0 && poly[1].f[0] > 0 && poly[2].f[0] > 0) return;
                for (int which = 0; which < 3 && poly.size() >= 3; ++which) poly = Clip(poly, which, 0.0f, true);
                if (poly.size() < 3 || std::abs(Area(poly)) < 1e-9f) return;
                for (size_t q = 1; q + 1 < poly.size(); ++q) {
                    mesh.Triangle(g, printFront.At(g, poly[0].p), printFront.At(g, poly[q].p), printFront.At(g, poly[q + 1].p), {0, 0, -1});
                    mesh.Triangle(g, printBack.At(g, poly[0].p), printBack.At(g, poly[q].p), printBack.At(g, poly[q + 1].p), {0, 0, 1});
                }
            });
            mesh.colors.resize(mesh.positions.size(), glm::vec4(print.color, 1.0f));
        }
    }
    Merge(mesh);
    return mesh;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Bubble and ring
// ---------------------------------------------------------------------------------------------

int RoundSegments(float radius) {
    // A toy (kToySize units long) stands about 640 pixels tall at the 1080 x 1920 reference.
    constexpr float kQuarterPixel = kToySize / 640.0f / 4.0f;
    const float step = std::acos(std::max(0.0f, 1.0f - kQuarterPixel / radius));
    const int needed = step > 0.0f ? static_cast<int>(std::ceil(kPi / step)) : 32;
    return std::clamp((needed + 7) / 8 * 8, 16, 32);
}

MeshData BuildBubble(float r, int segments) {
    constexpr int kRings = 8;
    const float h = kDomeHeight * r, zFront = -kThickness * r / 2, zBack = kThickness * r / 2;
    const float sphere = (r * r + h * h) / (2 * h);
    const float centreZ = zFront - h + sphere;
    const float maxAngle = std::asin(r / sphere);
    const float skin = 0.04f * r;
    MeshData mesh;
    auto uv = [r](glm::vec3 p) { return glm::vec2(0.5f + p.x / (2 * r), 0.5f - p.y / (2 * r)); };
    // The pushed dome mirrors the raised one through the middle of the slab.
    auto addMorphing = [&](glm::vec3 p, glm::vec3 n) {
        const uint32_t i = mesh.Add(p, n, uv(p));
        mesh.morphPositions.push_back({0, 0, -2 * p.z});
        mesh.morphNormals.push_back({-2 * mesh.normals[i].x, -2 * mesh.normals[i].y, 0});
        return i;
    };
    for (int layer = 0; layer < 2; ++layer) {
        const float side = layer == 0 ? 1.0f : -1.0f;  // the outer skin faces the player, the inner the back
        std::vector<uint32_t> ids;
        for (int k = 0; k <= kRings; ++k) {
            const float a = maxAngle * static_cast<float>(k) / kRings;
            const int count = k == 0 ? 1 : segments;
            for (int s = 0; s < count; ++s) {
                const float t = 2 * kPi * static_cast<float>(s) / segments;
                const glm::vec3 n(std::sin(a) * std::cos(t), std::sin(a) * std::sin(t), -std::cos(a));
                glm::vec3 p = glm::vec3(0, 0, centreZ) + sphere * n;
                if (layer == 1) p -= n * skin;
                ids.push_back(addMorphing(p, side * n));
            }
        }
        auto at = [&](int k, int s) { return k == 0 ? ids[0] : ids[static_cast<size_t>(1 + (k - 1) * segments + (s % segments))]; };
        for (int k = 0; k < kRings; ++k)
            for (int s = 0; s < segments; ++s) {
                const uint32_t a = at(k, s), b = at(k + 1, s), c = at(k + 1, s + 1), d = at(k, s + 1);
                const glm::vec3 out = mesh.normals[b] + mesh.normals[c];
                mesh.Triangle(0, a, b, c, out);
                if (k > 0) mesh.Triangle(0, a, c, d, out);
            }
    }
    // The wall of the hole, seen from either face when looking into it; it never moves.
    std::vector<uint32_t> wall;
    for (int s = 0; s < segments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / segments;
        const glm::vec2 dir(std::cos(t), std::sin(t));
        for (float z : {zFront, zBack}) {
            const glm::vec3 p(dir * r * 0.995f, z);
            wall.push_back(mesh.Add(p, {-dir, 0}, uv(p)));
            mesh.morphPositions.push_back(glm::vec3(0));
            mesh.morphNormals.push_back(glm::vec3(0));
        }
    }
    for (int s = 0; s < segments; ++s) {
        const size_t i = static_cast<size_t>(s) * 2, j = static_cast<size_t>((s + 1) % segments) * 2;
        const glm::vec3 out = mesh.normals[wall[i]] + mesh.normals[wall[j]];
        mesh.Triangle(0, wall[i], wall[j], wall[j + 1], out);
        mesh.Triangle(0, wall[i], wall[j + 1], wall[i + 1], out);
    }
    return mesh;
}

MeshData BuildRing(float r, int around) {
    constexpr int kTube = 8;
    const float radius = kRingRadius * r, tube = kRingTube * r;
    MeshData mesh;
    for (float z : {-kThickness * r / 2, kThickness * r / 2}) {
        std::vector<uint32_t> ids;
        for (int i = 0; i <= around; ++i)
            for (int j = 0; j <= kTube; ++j) {
                const float u = 2 * kPi * static_cast<float>(i) / around, v = 2 * kPi * static_cast<float>(j) / kTube;
                const glm::vec3 centre(radius * std::cos(u), radius * std::sin(u), z);
                const glm::vec3 n(std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v));
                ids.push_back(mesh.Add(centre + tube * n, n,
                                       {static_cast<float>(i) / around, static_cast<float>(j) / kTube}));
            }
        auto at = [&](int i, int j) { return ids[static_cast<size_t>(i * (kTube + 1) + j)]; };
        for (int i = 0; i < around; ++i)
            for (int j = 0; j < kTube; ++j) {
                const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                const glm::vec3 out = mesh.normals[a] + mesh.normals[c];
                mesh.Triangle(0, a, b, c, out);
                mesh.Triangle(0, a, c, d, out);
            }
    }
    return mesh;
}

}  // namespace tp::content
