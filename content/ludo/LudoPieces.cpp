// The Ludo board and die as templates ("Ludo/Board", "Ludo/Dice").
//
// [SECTION] Board: the slab with a bubble field per side round the die's tray, its rails, bubbles
// [SECTION] Die: a rounded cube with pips, its body and the six face markers
// [SECTION] Generator

#include <cmath>

#include "content/Generator.h"
#include "content/ludo/LudoGlb.h"
#include "content/models/ToyLayout.h"
#include "content/models/ToyMesh.h"
#include "engine/core/Log.h"
#include "game/minigames/board/LudoLayout.h"

namespace tp::content::ludo {
namespace {

using namespace tp::ludo;

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRailWidth = 0.16f;
constexpr float kRailHeight = 0.2f;

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// A quad facing `outward`, corners in order around it.
void Quad(MeshData& m, size_t part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    // The four corners share one normal and belong to this quad alone, so neighbouring quads meet
    // in a hard edge. Callers list corners in either turning direction (the tray floor's cross to
    // +y, OpenBox's top to -y), so the facing has to come from the normal given to Triangle.
    const glm::vec3 n = glm::normalize(outward);
    auto uv = [](glm::vec3 p) { return glm::vec2(p.x * 0.2f, p.z * 0.2f + p.y * 0.2f); };
    const uint32_t ia = m.Add(a, n, uv(a)), ib = m.Add(b, n, uv(b)), ic = m.Add(c, n, uv(c)), id = m.Add(d, n, uv(d));
    m.Triangle(part, ia, ib, ic, n);
    m.Triangle(part, ia, ic, id, n);
}

// A box without its bottom, standing on y0.
void OpenBox(MeshData& m, size_t part, glm::vec3 lo, glm::vec3 hi) {
    // Corners 0 to 3 go round the bottom and 4 to 7 round the top in the same order, so p[i + 4]
    // stands above p[i].
    const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                            {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    Quad(m, part, p[4], p[5], p[6], p[7], {0, 1, 0});
    Quad(m, part, p[0], p[1], p[5], p[4], {0, 0, -1});
    Quad(m, part, p[2], p[3], p[7], p[6], {0, 0, 1});
    Quad(m, part, p[3], p[0], p[4], p[7], {-1, 0, 0});
    Quad(m, part, p[1], p[2], p[6], p[5], {1, 0, 0});
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Board
// ---------------------------------------------------------------------------------------------

enum Part : size_t { kFrame, kPlayer1, kPlayer2, kTray, kRail, kParts };

// The top of one bubble's cell: the square round its hole, as a strip from the square to the circle.
void CellWithHole(MeshData& m, size_t part, glm::vec2 c, float half, float radius) {
    constexpr int kSegments = 32;  // a multiple of 8, so the square's corners are met exactly
    const float y = kFloorY;
    std::vector<uint32_t> inner, outer;
    for (int s = 0; s < kSegments; ++s) {
        const float t = kTwoPi * static_cast<float>(s) / kSegments;
        const glm::vec2 dir(std::cos(t), std::sin(t));
        // Dividing by the larger component stretches the direction until it meets the square. At s
        // = 2 (22.5 degrees) it gives (half, 0.41 half), a point on the side; at s = 4 (45
        // degrees) it gives (half, half), the corner. The radius must stay below half, or the
        // strip would fold over itself.
        const glm::vec2 onSquare = dir * (half / std::max(std::abs(dir.x), std::abs(dir.y)));
        const glm::vec3 pi(c.x + dir.x * radius, y, c.y + dir.y * radius);
        const glm::vec3 po(c.x + onSquare.x, y, c.y + onSquare.y);
        inner.push_back(m.Add(pi, {0, 1, 0}, {pi.x * 0.2f, pi.z * 0.2f}));
        outer.push_back(m.Add(po, {0, 1, 0}, {po.x * 0.2f, po.z * 0.2f}));
    }
    for (size_t s = 0; s < kSegments; ++s) {
        // The last segment joins back to the first: s = 31 gives n = 0.
        const size_t n = (s + 1) % kSegments;
        m.Triangle(part, inner[s], outer[s], outer[n], {0, 1, 0});
        m.Triangle(part, inner[s], outer[n], inner[n], {0, 1, 0});
    }
}

MeshData BuildBoardSlab() {
    MeshData m;
    // Triangles are filed by part number, so the parts must exist before the first one is added.
    // Their order in Part is also the order of the material list that BoardGlb passes with this
    // mesh.
    m.parts.resize(kParts);
    const float y = kFloorY, yb = kFloorY - kSlabThickness;
    const float bw = kBoardHalfWidth, bd = kBoardHalfDepth, tw = kTrayHalfWidth, td = kTrayHalfDepth;
    // The z where the last row of cells ends and the frame's top begins. Sideways the cells start
    // at -tw and the frame starts again at tw, so kColumns * kPitch has to equal 2 * tw, or a gap
    // or overlap appears.
    const float fieldEnd = td + kRows * kPitch;
    const glm::vec3 up(0, 1, 0);
    // Tray floor
    Quad(m, kTray, {-tw, y, -td}, {-tw, y, td}, {tw, y, td}, {tw, y, -td}, up);
    // The two bubble fields, a holed cell per bubble
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                // The half step puts the hole in the middle of its cell: column 0 lies at -tw +
                // kPitch / 2. Row 0 borders the tray, and side 0 is the field toward -z.
                const float x = -tw + kPitch * (static_cast<float>(col) + 0.5f);
                const float z = (td + kPitch * (static_cast<float>(row) + 0.5f)) * (side == 0 ? -1.0f : 1.0f);
                CellWithHole(m, side == 0 ? kPlayer1 : kPlayer2, {x, z}, kPitch / 2, kBubbleRadius);
            }
    // The frame's top round the fields, its sides and the bottom
    Quad(m, kFrame, {-bw, y, -bd}, {-bw, y, bd}, {-tw, y, bd}, {-tw, y, -bd}, up);
    Quad(m, kFrame, {tw, y, -bd}, {tw, y, bd}, {bw, y, bd}, {bw, y, -bd}, up);
    Quad(m, kFrame, {-tw, y, fieldEnd}, {-tw, y, bd}, {tw, y, bd}, {tw, y, fieldEnd}, up);
    Quad(m, kFrame, {-tw, y, -bd}, {-tw, y, -fieldEnd}, {tw, y, -fieldEnd}, {tw, y, -bd}, up);
    Quad(m, kFrame, {-bw, yb, -bd}, {bw, yb, -bd}, {bw, yb, bd}, {-bw, yb, bd}, {0, -1, 0});
    Quad(m, kFrame, {-bw, yb, -bd}, {-bw, y, -bd}, {bw, y, -bd}, {bw, yb, -bd}, {0, 0, -1});
    Quad(m, kFrame, {bw, yb, bd}, {bw, y, bd}, {-bw, y, bd}, {-bw, yb, bd}, {0, 0, 1});
    Quad(m, kFrame, {-bw, yb, bd}, {-bw, y, bd}, {-bw, y, -bd}, {-bw, yb, -bd}, {-1, 0, 0});
    Quad(m, kFrame, {bw, yb, -bd}, {bw, y, -bd}, {bw, y, bd}, {bw, yb, bd}, {1, 0, 0});
    // Gold rails round the tray, the die's walls seen
    const float r = kRailWidth, h = y + kRailHeight;
    // The rails stand inside the tray's edge and take kRailWidth from its floor on every side.
    // These first two run the full width and the other two fit between them, so no boxes overlap
    // at the corners.
    OpenBox(m, kRail, {-tw, y, -td}, {tw, h, -td + r});
    OpenBox(m, kRail, {-tw, y, td - r}, {tw, h, td});
    OpenBox(m, kRail, {-tw, y, -td + r}, {-tw + r, h, td - r});
    OpenBox(m, kRail, {tw - r, y, -td + r}, {tw, h, td - r});
    // A gold stripe along the frame's top edge, a ribbon round the present
    OpenBox(m, kRail, {-bw, y, -0.08f}, {-tw, y + 0.02f, 0.08f});
    // Both halves rise 0.02 above the frame's top, since surfaces at the same height would flicker
    // against each other.
    OpenBox(m, kRail, {tw, y, -0.08f}, {bw, y + 0.02f, 0.08f});
    return m;
}

// The toy's standing frame (front toward -z) laid down with the front up.
MeshData LaidDown(MeshData m) {
    // A quarter turn about x: the front (0, 0, -1) becomes (0, 1, 0), and the old up becomes +z.
    // Being a pure rotation about the origin, it serves positions, normals and morph offsets alike
    // and does not turn triangles inside out.
    auto lay = [](glm::vec3 v) { return glm::vec3(v.x, -v.z, v.y); };
    for (auto& p : m.positions) p = lay(p);
    for (auto& n : m.normals) n = lay(n);
    for (auto& d : m.morphPositions) d = lay(d);
    for (auto& d : m.morphNormals) d = lay(d);
    return m;
}

// Makes one root node with the slab, a group node per player below it, and under each group the
// bubbles, each with its ring as a child. The meshes are added first because the nodes refer to
// them by index.
std::vector<unsigned char> BoardGlb(std::string& error) {
    GlbWriter glb;
    const int frame = glb.AddMaterial({"Frame", Rgb(229, 57, 53), 0.4f});
    const int one = glb.AddMaterial({"Player1", Rgb(52, 199, 89), 0.3f});
    const int two = glb.AddMaterial({"Player2", Rgb(255, 59, 48), 0.3f});
    const int tray = glb.AddMaterial({"Tray", Rgb(204, 231, 247), 0.6f});  // snow in shadow, so the ivory die stands out
    const int rail = glb.AddMaterial({"Rail", Rgb(255, 193, 7), 0.2f});
    // The materials stand in the order of Part: kFrame, kPlayer1, kPlayer2, kTray, kRail.
    // Reordering one without the other would swap colours.
    const int slab = glb.AddMesh("Slab", BuildBoardSlab(), {frame, one, two, tray, rail});
    const MeshData dome = LaidDown(BuildBubble(kBubbleRadius));
    const MeshData ring = LaidDown(BuildRing(kBubbleRadius));
    // A mesh carries its material, so the same shape is stored once per player's colour; all
    // bubbles of one side then share that single mesh.
    const int domes[2] = {glb.AddMesh("Bubble1", dome, {one}), glb.AddMesh("Bubble2", dome, {two})};
    const int rings[2] = {glb.AddMesh("Ring1", ring, {one}), glb.AddMesh("Ring2", ring, {two})};

    const int root = glb.AddNode("LudoBoard", -1, {0, 0, 0}, slab, {{"components", {{"Board", nlohmann::json::object()}}}});
    // The collider is centred in the middle of the slab, so this depth reaches kDomeHeight *
    // kBubbleRadius beyond both its top and its underside, covering a dome on either face.
    const float depth = kSlabThickness + 2 * kDomeHeight * kBubbleRadius;
    for (int side = 0; side < 2; ++side) {
        const int group = glb.AddNode(side == 0 ? "Player1" : "Player2", root, {0, 0, 0});
        const nlohmann::json extras = {
            {"components",
             {{"PopIt", {{"player", side}}},
              {"BoxCollider", {{"size", {1.9 * kBubbleRadius, depth, 1.9 * kBubbleRadius}}}}}}};
        // Each side in reading order from its own player's seat: the row nearest the tray first.
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                // Side 1 is seen from the opposite seat, so its columns run backwards: col 0 takes
                // column kColumns - 1. Nodes are added in this order, which makes a bubble's place
                // in its group row * kColumns + col.
                const int c = side == 0 ? col : kColumns - 1 - col;
                // These centres repeat the formula of the holes in BuildBoardSlab; change both
                // together, or the bubbles no longer sit in their holes.
                const float x = -kTrayHalfWidth + kPitch * (static_cast<float>(c) + 0.5f);
                const float z = (kTrayHalfDepth + kPitch * (static_cast<float>(row) + 0.5f)) * (side == 0 ? -1.0f : 1.0f);
                const int bubble = glb.AddNode("Bubble", group, {x, kFloorY - kSlabThickness / 2, z}, domes[side], extras);
                // The ring hangs on the bubble without an offset, so it shares the bubble's origin
                // and moves with it.
                glb.AddNode("Ring", bubble, {0, 0, 0}, rings[side]);
            }
    }
    return glb.Bytes(error);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Die
// ---------------------------------------------------------------------------------------------

constexpr float kCorner = 0.13f;  // the rounding of the die's edges

// The faces by number, with the die's opposite faces summing to 7.
glm::vec3 FaceNormal(int n) {
    // Opposite normals belong to the pairs 1 and 6, 2 and 5, 3 and 4. Face 4 is the default case,
    // so a number outside 1 to 6 would also give its normal.
    switch (n) {
        case 1: return {0, -1, 0};
        case 6: return {0, 1, 0};
        case 2: return {1, 0, 0};
        case 5: return {-1, 0, 0};
        case 3: return {0, 0, 1};
        default: return {0, 0, -1};
    }
}

void DieFace(MeshData& m, glm::vec3 n) {
    constexpr int kGrid = 10;
    const float half = kDieSize / 2, inner = half - kCorner;
    // Picks an axis lying in the face: x for top and bottom, y for the four sides. With v = n x u,
    // the cross product of u and v is n again, so the triangles below turn the same way on all six
    // faces.
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    std::vector<uint32_t> ids;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            const float a = -half + kDieSize * static_cast<float>(i) / kGrid;
            const float b = -half + kDieSize * static_cast<float>(j) / kGrid;
            const glm::vec3 p = n * half + u * a + v * b;
            // Rounds the cube by clamping each grid point to a smaller cube and stepping kCorner
            // outward from there. In the flat middle the point stays where it was. At a corner the
            // offset (0.13, 0.13, 0.13) is shortened to length 0.13, about 0.075 on each axis.
            // Position and normal depend on the point alone, so neighbouring faces meet without a
            // visible seam. kDieSize / 2 must exceed kCorner.
            const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
            const glm::vec3 out = p - core;
            const glm::vec3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : n;
            ids.push_back(m.Add(core + normal * kCorner, normal, {static_cast<float>(i) / kGrid, static_cast<float>(j) / kGrid}));
        }
    // The grid is stored row by row with 11 points a row, so at(1, 0) is ids[11].
    auto at = [&](int i, int j) { return ids[static_cast<size_t>(i * (kGrid + 1) + j)]; };
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            m.Triangle(0, at(i, j), at(i + 1, j), at(i + 1, j + 1), n);
            m.Triangle(0, at(i, j), at(i + 1, j + 1), at(i, j + 1), n);
        }
}

void Pips(MeshData& m, int count, glm::vec3 n) {
    // Indexed by the pip count itself, hence the empty entry for 0. The coordinates are steps of
    // kSpread along u and v from the face's centre.
    static const std::vector<glm::vec2> layouts[7] = {
        {},
        {{0, 0}},
        {{-1, -1}, {1, 1}},
        {{-1, -1}, {0, 0}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
        {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
    };
    constexpr int kSegments = 20;
    constexpr float kSpread = 0.25f, kRadius = 0.085f;
    const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    for (const glm::vec2 at : layouts[count]) {
        // Lifted 0.004 off the face so the pip is not lost in the surface beneath it. Along u or v
        // a pip reaches 0.25 + 0.085 = 0.335 from the centre; the flat part, kDieSize / 2 -
        // kCorner, has to be at least that wide, or pips would hover over the rounding.
        const glm::vec3 c = n * (kDieSize / 2 + 0.004f) + (u * at.x + v * at.y) * kSpread;
        const uint32_t centre = m.Add(c, n, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int s = 0; s < kSegments; ++s) {
            const float t = kTwoPi * static_cast<float>(s) / kSegments;
            const glm::vec3 p = c + (u * std::cos(t) + v * std::sin(t)) * kRadius;
            rim.push_back(m.Add(p, n, {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)}));
        }
        // A fan round the centre, filed under part 1 so that it takes the pips' material rather
        // than the body's.
        for (size_t s = 0; s < kSegments; ++s) m.Triangle(1, centre, rim[s], rim[(s + 1) % kSegments], n);
    }
}

std::vector<unsigned char> DiceGlb(std::string& error) {
    MeshData die;
    // Part 0 is the body and part 1 the pips, matching the material list {ivory, pips} below. All
    // six faces go into this one mesh.
    die.parts.resize(2);
    for (int n = 1; n <= 6; ++n) {
        DieFace(die, FaceNormal(n));
        Pips(die, n, FaceNormal(n));
    }
    GlbWriter glb;
    const int ivory = glb.AddMaterial({"DieBody", Rgb(255, 252, 244), 0.25f});
    const int pips = glb.AddMaterial({"Pips", Rgb(198, 40, 40), 0.3f});
    const int mesh = glb.AddMesh("Die", die, {ivory, pips});
    // Light and lively, but damped enough to come to rest in a second or two.
    const nlohmann::json body = {
        {"components",
         {{"RigidBody", {{"mass", 1.0}, {"drag", 0.3}, {"angularDrag", 1.2}}},
          {"BoxCollider", {{"size", {kDieSize, kDieSize, kDieSize}}, {"friction", 0.7}, {"bounciness", 0.3}}}}}};
    // The rigid body and the solid box sit on the root, so the markers added as its children turn
    // with the die.
    const int root = glb.AddNode("Dice", -1, {0, 0, 0}, mesh, body);
    // Each marker stands a little out of its face, so only the face on the floor reaches the
    // trigger under it; the die's own box never does.
    for (int n = 1; n <= 6; ++n) {
        const glm::vec3 normal = FaceNormal(n);
        // Thin along the normal and 0.3 wide across it: face 2, with normal (1, 0, 0), gets (0.12,
        // 0.3, 0.3).
        const glm::vec3 size = glm::abs(normal) * 0.12f + (glm::vec3(1.0f) - glm::abs(normal)) * 0.3f;
        const nlohmann::json marker = {
            {"components", {{"BoxCollider", {{"size", {size.x, size.y, size.z}}, {"isTrigger", true}}}}}};
        // The centre lies 0.02 outside the face and the marker is 0.12 thick, so it reaches 0.08
        // out and 0.04 in. The name carries the number of the face it sits on; when that face is
        // down, the one on top shows 7 minus it.
        glb.AddNode("Side " + std::to_string(n), root, normal * (kDieSize / 2 + 0.02f), -1, marker);
    }
    return glb.Bytes(error);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Generator
// ---------------------------------------------------------------------------------------------

bool WriteLudoPieces(const Context& ctx) {
    std::filesystem::create_directories(ctx.out / "Ludo");
    std::string error;
    // The die is built only once the board has succeeded, so error still holds the board's message
    // if that failed.
    const std::vector<unsigned char> board = BoardGlb(error), dice = board.empty() ? board : DiceGlb(error);
    if (board.empty() || dice.empty()) {
        Log::Error("ludo pieces: " + error);
        return false;
    }
    bool ok = WriteIfChanged(ctx.out / "Ludo" / "Board.glb", board);
    // The write comes before "&& ok", so the die is still written when the board could not be.
    ok = WriteIfChanged(ctx.out / "Ludo" / "Dice.glb", dice) && ok;
    if (!ok) Log::Error("ludo pieces: the board or die could not be written");
    return ok;
}

// Its constructor enters the generator in the shared list during static initialisation; nothing
// here calls WriteLudoPieces directly.
const Register reg{"ludo-pieces", WriteLudoPieces};

}  // namespace
}  // namespace tp::content::ludo
