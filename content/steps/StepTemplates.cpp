// The "steps" generator: the plates of the step game and its finish line, as templates.
//   "PopitStep/Obstacle/0..7"       regular steps: plain plates of several shapes, sequence plates
//                                   (a line through them or a ring pointer), a plate of three rows
//   "PopitStep/otherObstacle/0..3"  the two-sided plate, tap-count, squeeze and mixed plates
//   "PopitStep/FinishLine"          the finish plate under a checkered banner on candy posts, with
//                                   four end models above it (a tree, a snowman, a gift, a star)
//   "PopitStep/Title"               the title picture
//
// Every plate lies in its local xz-plane, front toward +y, and its root stands it up facing the
// camera (x = -90 degrees), so that a half turn about the root's own z shows its back. A root's
// child 0 is the holder of the bubble units (unit: child 0 the ring, child 1 the bubble); what the
// game reads from names and child order is set out in the game's step controller.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/Generator.h"
#include "content/models/Palette.h"
#include "content/models/ToyLayout.h"
#include "content/models/ToyMesh.h"
#include "content/pictures/Canvas.h"
#include "content/steps/StepGlb.h"
#include "engine/core/Log.h"

namespace tp::content {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStepScale = 3.2f;      // template units to world units: a plate some 27 wide
constexpr float kFinishScale = 1.2f;
constexpr float kGroundBelowFinish = 46.8f;  // the track's snow lies 20 below the steps' centres

const glm::quat kStandUp = glm::angleAxis(-kPi / 2, glm::vec3(1, 0, 0));
const glm::quat kHalfTurnZ = glm::angleAxis(kPi, glm::vec3(0, 0, 1));

enum class Extra { None, Line, Pointer, Rows, Hand };

struct Unit {
    glm::vec2 at{0.0f};
    std::string bubbleName = "Bubble";
    int taps = 1;               // 1 touch, 3 tap-count, 70 squeeze
};

struct Plate {
    std::string file;           // under PopitStep/
    std::string rootName;
    std::string holderName = "Plate";
    std::string unitName = "plain";
    std::string baseName = "Base";
    Sdf shape;
    float r = 1.0f;
    std::vector<Unit> units;
    glm::vec3 plateColor{1.0f};
    glm::vec3 bubbleColor{1.0f};
    Extra extra = Extra::None;
};

// ---------------------------------------------------------------------------------------------
// Meshes
// ---------------------------------------------------------------------------------------------

ToyLayout Layout(const Sdf& shape, float r, const std::vector<glm::vec2>& holes) {
    ToyLayout t;
    t.shape = shape;
    t.radius = r;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (float y = -8; y <= 8; y += 0.05f)
        for (float x = -8; x <= 8; x += 0.05f)
            if (shape({x, y}) <= 0) lo = glm::min(lo, {x, y}), hi = glm::max(hi, {x, y});
    t.boundsMin = lo - glm::vec2(0.05f);
    t.boundsMax = hi + glm::vec2(0.05f);
    for (glm::vec2 p : holes) t.bubbles.push_back({p, 0});
    t.groups.push_back({"0", glm::vec4(1.0f), 0.0f, static_cast<int>(holes.size())});
    return t;
}

// The faces of a box, for leaving out the ones that touch a neighbour and are never seen.
constexpr unsigned kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8, kAllFaces = 63;

// A box from lo to hi (standing space) added to one part of a mesh, with the faces in `faces`.
void AddBox(MeshData& m, size_t part, glm::vec3 lo, glm::vec3 hi, unsigned faces = kAllFaces) {
    if (m.parts.size() <= part) m.parts.resize(part + 1);
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            if (!(faces & (1u << (axis * 2 + (sign > 0 ? 1 : 0))))) continue;
            glm::vec3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint32_t ids[4];
            for (int k = 0; k < 4; ++k) {
                glm::vec3 p;
                p[axis] = sign > 0 ? hi[axis] : lo[axis];
                p[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
                p[v] = (k >= 2) ? hi[v] : lo[v];
                ids[k] = m.Add(p, n, {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f});
            }
            m.Triangle(part, ids[0], ids[1], ids[2], n);
            m.Triangle(part, ids[0], ids[2], ids[3], n);
        }
}

// ---------------------------------------------------------------------------------------------
// Plates
// ---------------------------------------------------------------------------------------------

nlohmann::json Bubble(int taps, float r) {
    return {{"components",
             {{"popIt", {{"numberOfTapsRequired", taps}}},
              {"BoxCollider", {{"size", {2.0 * r, 1.6 * r, 2.0 * r}}, {"center", {0.0, 0.25 * r, 0.0}}}}}}};
}

// One bubble unit at `at` (plate space), facing the front, or the back when `back`.
int AddUnit(StepGlb& glb, const Plate& p, const Unit& u, int ringMesh, int bubbleMesh, int capMesh, bool back) {
    const glm::vec3 at = StepGlb::Lay({u.at, 0.0f});
    const int unit = glb.Node(p.unitName, -1, at, back ? kHalfTurnZ : glm::quat(1, 0, 0, 0));
    glb.AddChild(unit, glb.Node(p.baseName, ringMesh));
    glb.AddChild(unit, glb.Node(u.bubbleName, bubbleMesh, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                                Bubble(u.taps, p.r)));
    if (u.taps == 70) {
        // The squeeze bubble's cap: a second dome on top that sinks with it.
        const float lift = 0.72f * p.r;
        glb.AddChild(unit, glb.Node("Cap", capMesh, {0, lift, 0}));
    }
    return unit;
}

std::vector<glm::vec2> Holes(const Plate& p) {
    std::vector<glm::vec2> h;
    for (const Unit& u : p.units) h.push_back(u.at);
    return h;
}

bool WritePlate(const Context& ctx, const Plate& p, const std::vector<Unit>& backUnits = {}) {
    StepGlb glb;
    const int plateMat = glb.Material("Plate", p.plateColor, glm::vec3(0.0f), 0.4f);
    const int bubbleMat = glb.Material("Bubble", p.bubbleColor, glm::vec3(0.0f), 0.25f);
    std::vector<glm::vec2> holes = Holes(p);
    for (const Unit& u : backUnits) holes.push_back(u.at);
    const int slab = glb.Mesh("Slab", BuildSlab(Layout(p.shape, p.r, holes)), {plateMat});
    const int ring = glb.Mesh("Ring", BuildRing(p.r), {bubbleMat});
    const int dome = glb.Mesh("Dome", BuildBubble(p.r), {bubbleMat});
    const int capMat = glb.Material("Cap", glm::mix(p.bubbleColor, glm::vec3(1.0f), 0.45f), glm::vec3(0.0f), 0.2f);
    const int cap = glb.Mesh("Cap", BuildBubble(0.55f * p.r), {capMat});

    const int root = glb.Node(p.rootName, -1, glm::vec3(0.0f), kStandUp, glm::vec3(kStepScale));
    const int holder = glb.Node(p.holderName, slab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                                {{"components", {{"collision", nlohmann::json::object()}}}});
    glb.AddChild(root, holder);
    for (const Unit& u : p.units) glb.AddChild(holder, AddUnit(glb, p, u, ring, dome, cap, false));

    const glm::vec3 front(0.0f, 0.9f * p.r, 0.0f);  // just before the bubbles
    if (p.extra == Extra::Hand) {
        // A pointing hand over the first bubble: a hint, not a bubble.
        const int handMat = glb.Material("Hand", glm::vec3(1.0f, 0.97f, 0.92f),
                                         glm::vec3(0.25f), 0.3f);
        const Sdf hand = Union({Box({0, -0.35f}, {0.42f, 0.4f}, 0.2f), Capsule({-0.12f, 0.0f}, {-0.12f, 0.9f}, 0.16f),
                                Capsule({0.42f, -0.3f}, {0.62f, 0.05f}, 0.13f)});
        const int handMesh = glb.Mesh("Hand", BuildSlab(Layout(hand, 0.3f, {})), {handMat});
        const glm::vec3 at = StepGlb::Lay({p.units[0].at + glm::vec2(0.35f, -0.9f) * p.r, 0.0f}) + front * 1.6f;
        glb.AddChild(holder, glb.Node("hand", handMesh, at, glm::angleAxis(0.35f, glm::vec3(0, 1, 0))));
    }
    if (p.extra == Extra::Line) {
        // Drawn over the domes, not through them.
        const int line = glb.Node("Line", -1, front * 1.9f, glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                                  {{"components",
                                    {{"LineRenderer", {{"width", 1.1}, {"color", {1.0, 0.84, 0.2, 1.0}},
                                                       {"endColor", {1.0, 1.0, 1.0, 1.0}}}},
                                     {"LineRenderAnim", {{"animationDuration", 0.6}}}}}});
        glb.Hide(line);
        glb.AddChild(root, line);
    }
    if (p.extra == Extra::Pointer) {
        const int goldMat = glb.Material("Pointer", {1.0f, 0.8f, 0.15f}, {0.9f, 0.65f, 0.1f}, 0.2f);
        const int halo = glb.Mesh("Pointer", BuildRing(1.25f * p.r), {goldMat});
        const int pointer = glb.Node("Random", halo, StepGlb::Lay({p.units[0].at, 0.0f}) + front * 0.3f);
        glb.Hide(pointer);
        glb.AddChild(root, pointer);
    }
    if (p.extra == Extra::Rows) {
        // Two lit side panels: a candy post each, with a strip of light down its front.
        const int panelMat = glb.Material("Panel", {1.0f, 0.6f, 0.0f}, glm::vec3(0.0f), 0.4f);
        const int lightMat = glb.Material("Light", {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.2f);
        const int panel = glb.Mesh("Panel", BuildSlab(Layout(Box({0, 0}, {0.55f, 3.1f}, 0.5f), 0.6f, {})), {panelMat});
        const int light = glb.Mesh("Light", BuildSlab(Layout(Box({0, 0}, {0.22f, 2.5f}, 0.22f), 0.4f, {})), {lightMat});
        for (int side = -1; side <= 1; side += 2) {
            const int node = glb.Node(side < 0 ? "PanelLeft" : "PanelRight", panel,
                                      StepGlb::Lay({side * 5.6f, 0.0f, 0.0f}));
            glb.AddChild(node, glb.Node("Light", light, {0, 0.45f, 0}));
            glb.AddChild(root, node);
        }
    }
    if (!backUnits.empty()) {
        // The other face of the two-sided plate: its own holder, named for the pops of both sides.
        const int back = glb.Node("18", -1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                                  {{"components", {{"collision", nlohmann::json::object()}}}});
        Plate backPlate = p;
        const int backMat = glb.Material("Back bubble", glm::vec3(0.2f, 0.75f, 0.35f),
                                         glm::vec3(0.0f), 0.25f);
        const int backRing = glb.Mesh("Back ring", BuildRing(p.r), {backMat});
        const int backDome = glb.Mesh("Back dome", BuildBubble(p.r), {backMat});
        for (const Unit& u : backUnits) glb.AddChild(back, AddUnit(glb, backPlate, u, backRing, backDome, cap, true));
        glb.AddChild(root, back);
    }

    std::string error;
    const std::vector<unsigned char> bytes = glb.Write(root, error);
    if (bytes.empty()) {
        Log::Error("steps: ", p.file, ": ", error);
        return false;
    }
    return WriteIfChanged(ctx.out / "PopitStep" / (p.file + ".glb"), bytes);
}

std::vector<Unit> Units(const std::vector<glm::vec2>& at, int taps = 1) {
    std::vector<Unit> u;
    for (glm::vec2 p : at) u.push_back({p, "Bubble", taps});
    return u;
}

std::vector<glm::vec2> Grid(int cols, int rows, float d, glm::vec2 centre = {0, 0}) {
    std::vector<glm::vec2> out;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i)
            out.push_back(centre + glm::vec2((i - (cols - 1) / 2.0f) * d, ((rows - 1) / 2.0f - j) * d));
    return out;
}

std::vector<glm::vec2> Around(int n, float radius, float turn = 0.0f) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = kPi / 2 - 2 * kPi * (static_cast<float>(i) + turn) / static_cast<float>(n);
        out.push_back(radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

glm::vec3 Col(int r, int g, int b) { return Rgb(r, g, b); }

std::vector<Plate> RegularPlates() {
    std::vector<Plate> plates;
    {   // A round plate of seven
        std::vector<glm::vec2> at = {{0, 0}};
        for (glm::vec2 p : Around(6, 2.4f)) at.push_back(p);
        plates.push_back({"Obstacle/0", "Round", "Plate", "plain", "Base", Circle({0, 0}, 4.1f), 1.0f, Units(at),
                          Col(255, 204, 0), Col(255, 59, 48)});
    }
    plates.push_back({"Obstacle/1", "Square", "Plate", "plain", "Base", Box({0, 0}, {3.6f, 3.6f}, 1.0f), 0.95f,
                      Units(Grid(3, 3, 2.3f)), Col(0, 122, 255), Col(255, 149, 0)});
    {   // A star: a bubble in each point and one in the middle
        std::vector<glm::vec2> at = {{0, 0}};
        for (glm::vec2 p : Around(5, 2.55f)) at.push_back(p);
        plates.push_back({"Obstacle/2", "Star", "Plate", "plain", "Base",
                          Round(Star({0, -0.2f}, 5, 4.3f, 2.3f), 0.35f), 0.78f, Units(at), Col(255, 193, 7),
                          Col(229, 40, 40)});
    }
    {   // A Christmas tree of six with a pointing hand on its top bubble
        const std::vector<glm::vec2> at = {{0, 1.7f}, {-1.1f, -0.2f}, {1.1f, -0.2f}, {-2.2f, -2.1f}, {0, -2.1f},
                                           {2.2f, -2.1f}};
        const Sdf tree = Union({Round(Polygon({{0, 3.7f}, {-3.6f, -3.2f}, {3.6f, -3.2f}}), 0.3f),
                                Box({0, -3.6f}, {0.8f, 0.7f}, 0.2f)});
        Plate p{"Obstacle/3", "Tree", "Plate", "plain", "Base", tree, 0.8f, Units(at), Col(46, 160, 70),
                Col(255, 193, 7), Extra::Hand};
        plates.push_back(p);
    }
    {   // A snake of six, popped along the drawn line
        const std::vector<glm::vec2> grid = Grid(2, 3, 2.6f);
        const std::vector<glm::vec2> at = {grid[0], grid[1], grid[3], grid[2], grid[4], grid[5]};
        Plate p{"Obstacle/4", "Snake", "Sequence", "seq", "Base", Box({0, 0}, {3.0f, 4.2f}, 1.2f), 1.0f, {},
                Col(175, 82, 222), Col(48, 176, 199), Extra::Line};
        for (size_t i = 0; i < at.size(); ++i) p.units.push_back({at[i], std::to_string(i), 1});
        plates.push_back(p);
    }
    {   // A wreath of eight, popped round after the golden pointer
        Plate p{"Obstacle/5", "Wreath", "Sequence", "seq", "Base", Ring({0, 0}, 3.0f, 1.35f), 0.82f, {},
                Col(30, 115, 55), Col(229, 40, 40), Extra::Pointer};
        const auto at = Around(8, 3.0f);
        for (size_t i = 0; i < at.size(); ++i) p.units.push_back({at[i], std::to_string(i), 1});
        plates.push_back(p);
    }
    {   // Three rows of four under the blinking side lights
        Plate p{"Obstacle/6", "Rows", "rowCount", "row", "Base", Box({0, 0}, {4.5f, 3.5f}, 1.0f), 0.9f, {},
                Col(250, 250, 255), Col(255, 255, 255), Extra::Rows};
        const auto at = Grid(4, 3, 2.2f);
        for (size_t i = 0; i < at.size(); ++i) p.units.push_back({at[i], std::to_string(i / 4 + 1), 1});
        plates.push_back(p);
    }
    {   // A star drawn in one stroke: the line runs point to point across the middle
        Plate p{"Obstacle/7", "Pentagram", "Sequence", "seq", "Base", Circle({0, 0}, 4.2f), 0.85f, {},
                Col(0, 103, 43), Col(255, 193, 7), Extra::Line};
        const auto points = Around(5, 2.95f);
        const int order[] = {0, 2, 4, 1, 3};
        for (int i = 0; i < 5; ++i) p.units.push_back({points[static_cast<size_t>(order[i])], std::to_string(i), 1});
        plates.push_back(p);
    }
    return plates;
}

bool WriteOtherPlates(const Context& ctx) {
    bool ok = true;
    {   // Two-sided: nine on the front; nine on the back, between them, shown by a half turn
        Plate p{"otherObstacle/0", "Two Sided", "Plate", "special", "Base", Box({0, 0}, {4.3f, 4.3f}, 1.3f), 0.72f,
                Units(Grid(3, 3, 2.5f, {-0.625f, 0.625f})), Col(229, 57, 53), Col(255, 248, 225)};
        // Seen from behind the plate is mirrored, so the back grid sits down and to the right of the front one.
        const auto back = Units(Grid(3, 3, 2.5f, {0.625f, -0.625f}));
        ok = WritePlate(ctx, p, back) && ok;
    }
    ok = WritePlate(ctx, {"otherObstacle/1", "Tap Four", "Plate", "tap", "Base", Box({0, 0}, {3.8f, 3.8f}, 1.4f), 1.25f,
                          Units(Grid(2, 2, 3.6f), 3), Col(255, 140, 180), Col(150, 80, 210)}) &&
         ok;
    // Squeeze plates keep their candy colours (a base named "Curve.003" is never recoloured).
    ok = WritePlate(ctx, {"otherObstacle/2", "Squeeze", "Plate", "squeeze", "Curve.003",
                          Capsule({-2.9f, 0}, {2.9f, 0}, 2.0f), 1.2f, Units({{-2.9f, 0}, {0, 0}, {2.9f, 0}}, 70),
                          Col(150, 215, 255), Col(255, 45, 85)}) &&
         ok;
    {
        Plate p{"otherObstacle/3", "Tap And Squeeze", "Plate", "tap", "Base", Circle({0, 0}, 4.2f), 1.15f, {},
                Col(255, 204, 0), Col(0, 122, 255)};
        const auto at = Grid(2, 2, 3.3f);
        for (size_t i = 0; i < at.size(); ++i) p.units.push_back({at[i], "Bubble", i == 0 || i == 3 ? 3 : 70});
        ok = WritePlate(ctx, p) && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Finish line
// ---------------------------------------------------------------------------------------------

bool WriteFinishLine(const Context& ctx) {
    StepGlb glb;
    const float r = 0.72f;
    const Sdf plateShape = Box({0, 0}, {4.6f, 1.3f}, 1.0f);
    const std::vector<glm::vec2> at = {{-3.4f, 0}, {-1.7f, 0}, {0, 0}, {1.7f, 0}, {3.4f, 0}};
    const int plateMat = glb.Material("Finish plate", Col(255, 248, 225), glm::vec3(0.0f), 0.4f);
    const int bubbleMat = glb.Material("Finish bubble", Col(229, 40, 40), glm::vec3(0.0f), 0.25f);
    const int slab = glb.Mesh("Slab", BuildSlab(Layout(plateShape, r, at)), {plateMat});
    const int ring = glb.Mesh("Ring", BuildRing(r), {bubbleMat});
    const int dome = glb.Mesh("Dome", BuildBubble(r), {bubbleMat});

    const int root = glb.Node("last", -1, glm::vec3(0.0f), kStandUp, glm::vec3(kFinishScale));
    const int holder = glb.Node(std::to_string(at.size()), slab);
    glb.AddChild(root, holder);
    for (glm::vec2 p : at) {
        const int unit = glb.Node("last", -1, StepGlb::Lay({p, 0.0f}));
        glb.AddChild(unit, glb.Node("Base", ring));
        glb.AddChild(unit, glb.Node("Bubble", dome, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f), Bubble(1, r)));
        glb.AddChild(holder, unit);
    }

    // The checkered banner over the plate
    const int black = glb.Material("Check dark", Col(40, 40, 52), glm::vec3(0.0f), 0.5f);
    const int white = glb.Material("Check light", Col(250, 250, 255), glm::vec3(0.0f), 0.5f);
    MeshData banner;
    const int cols = 12, rows = 2;
    const float cell = 0.8f, x0 = -cols * cell / 2, y0 = 2.0f;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // A square's sides against its neighbours are never seen.
            unsigned faces = kAllFaces;
            if (i > 0) faces &= ~kLeft;
            if (i + 1 < cols) faces &= ~kRight;
            if (j > 0) faces &= ~kBelow;
            if (j + 1 < rows) faces &= ~kAbove;
            AddBox(banner, static_cast<size_t>((i + j) % 2), {x0 + i * cell, y0 + j * cell, -0.2f},
                   {x0 + (i + 1) * cell, y0 + (j + 1) * cell, 0.2f}, faces);
        }
    glb.AddChild(root, glb.Node("Banner", glb.Mesh("Banner", banner, {black, white})));

    // Candy posts from the banner down to the snow
    const int red = glb.Material("Candy red", Col(229, 40, 40), glm::vec3(0.0f), 0.3f);
    const int cream = glb.Material("Candy white", Col(255, 250, 245), glm::vec3(0.0f), 0.3f);
    MeshData posts;
    const float top = y0 + rows * cell, bottom = -kGroundBelowFinish / kFinishScale;
    for (int side = -1; side <= 1; side += 2) {
        const float x = side * (cols * cell / 2 + 0.3f);
        int k = 0;
        for (float y = top; y > bottom; y -= 0.9f, ++k) {
            // Only the post's own ends show, not where one stripe sits on the next.
            unsigned faces = kAllFaces;
            if (k > 0) faces &= ~kAbove;
            if (y - 0.9f > bottom) faces &= ~kBelow;
            AddBox(posts, static_cast<size_t>(k % 2), {x - 0.3f, std::max(bottom, y - 0.9f), -0.3f}, {x + 0.3f, y, 0.3f}, faces);
        }
    }
    glb.AddChild(root, glb.Node("Posts", glb.Mesh("Posts", posts, {red, cream})));

    // Four end models over the banner; the game shows one of them per level, in turn.
    struct EndModel {
        const char* name;
        Sdf shape;
        glm::vec3 color;
    };
    const EndModel models[] = {
        {"Tree", Union({Round(Polygon({{0, 2.2f}, {-1.9f, -1.4f}, {1.9f, -1.4f}}), 0.2f), Box({0, -1.8f}, {0.4f, 0.4f}, 0.1f)}),
         Col(46, 160, 70)},
        {"Snowman", SmoothUnion(Circle({0, -0.9f}, 1.25f), Circle({0, 1.0f}, 0.85f), 0.3f), Col(250, 250, 255)},
        {"Gift", Union({Box({0, -0.4f}, {1.6f, 1.4f}, 0.2f), Circle({-0.55f, 1.35f}, 0.5f), Circle({0.55f, 1.35f}, 0.5f)}),
         Col(229, 40, 40)},
        {"Star", Round(Star({0, 0}, 5, 2.1f, 0.95f), 0.15f), Col(255, 193, 7)},
    };
    const int gold = glb.Material("Ribbon", Col(255, 193, 7), {0.3f, 0.22f, 0.0f}, 0.2f);
    for (const EndModel& m : models) {
        const int mat = glb.Material(m.name, m.color, m.color * 0.15f, 0.3f);
        const int node = glb.Node(m.name, glb.Mesh(m.name, BuildSlab(Layout(m.shape, 0.6f, {})), {mat}),
                                  StepGlb::Lay({0.0f, 6.3f, 0.0f}));
        if (std::string(m.name) == "Gift") {
            MeshData ribbon;
            AddBox(ribbon, 0, {-0.25f, -1.8f, -0.35f}, {0.25f, 1.0f, 0.35f});
            AddBox(ribbon, 0, {-1.6f, -0.65f, -0.35f}, {1.6f, -0.15f, 0.35f});
            glb.AddChild(node, glb.Node("Ribbon", glb.Mesh("Ribbon", ribbon, {gold})));
        }
        if (std::string(m.name) == "Snowman") {
            MeshData face;
            AddBox(face, 0, {-0.45f, 1.15f, -0.5f}, {-0.2f, 1.4f, -0.3f});
            AddBox(face, 0, {0.2f, 1.15f, -0.5f}, {0.45f, 1.4f, -0.3f});
            AddBox(face, 1, {-0.12f, 0.7f, -0.75f}, {0.12f, 0.95f, -0.3f});
            for (int b = 0; b < 3; ++b) AddBox(face, 0, {-0.15f, -0.3f - b * 0.6f, -0.5f}, {0.15f, -0.05f - b * 0.6f, -0.3f});
            const int coal = glb.Material("Coal", Col(40, 40, 52), glm::vec3(0.0f), 0.6f);
            const int carrot = glb.Material("Carrot", Col(255, 140, 30), glm::vec3(0.0f), 0.4f);
            glb.AddChild(node, glb.Node("Face", glb.Mesh("Face", face, {coal, carrot})));
        }
        glb.Hide(node);
        glb.AddChild(root, node);
    }

    std::string error;
    const std::vector<unsigned char> bytes = glb.Write(root, error);
    if (bytes.empty()) {
        Log::Error("steps: FinishLine: ", error);
        return false;
    }
    return WriteIfChanged(ctx.out / "PopitStep" / "FinishLine.glb", bytes);
}

// ---------------------------------------------------------------------------------------------
// Title
// ---------------------------------------------------------------------------------------------

bool WriteTitle(const Context& ctx) {
    namespace art = content::art;
    if (!art::RequireFonts("steps")) return false;
    art::Canvas canvas(1024, 300);
    const art::TextStyle style{.font = art::Font::Lobster, .size = 150, .fill = art::palette::kWhite, .outline = art::Rgb(183, 28, 28),
                          .outlineWidth = 10, .halo = art::palette::kGold, .haloWidth = 7,
                          .shadow = {0.2, 0.02, 0.05, 0.4}, .shadowOffset = 8};
    art::Text(canvas.Cr(), "Pop It Steps", 512, 150, style, 900);
    return canvas.Write(ctx.out / "PopitStep" / "Title.png");
}

bool WriteSteps(const Context& ctx) {
    bool ok = true;
    for (const Plate& p : RegularPlates()) ok = WritePlate(ctx, p) && ok;
    ok = WriteOtherPlates(ctx) && ok;
    ok = WriteFinishLine(ctx) && ok;
    ok = WriteTitle(ctx) && ok;
    return ok;
}

const Register reg{"steps", WriteSteps};

}  // namespace
}  // namespace tp::content
