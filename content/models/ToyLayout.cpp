/*
 * Finds where a toy's bubbles go by trying many radii and keeping the one whose count comes
 * nearest the wanted number. LayOut measures the silhouette, scales and centres it, and then has
 * Place try several grid phases for each radius, with Fits judging every point. The rows or
 * circles that hold bubbles become the groups, each with a key, a name and a colour. The shape,
 * its bounds, the ring centre and the printed field must be in the layout before the search, since
 * Grid and Fits read them from there. The banding methods need the finished groups and, for
 * BandKey, the bubbles too.
 */
#include "content/models/ToyLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "content/models/Palette.h"

namespace tp::content {
namespace {

// Starts inside out, so that the first point found sets both corners.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    bool empty = true;
};

// Tests points a step apart within a square of half-width `extent`. The box may therefore fall up
// to about a step short of the true edge, and a shape thinner than the step can be missed
// altogether.
Bounds ShapeBounds(const Sdf& shape, float extent, float step) {
    Bounds b;
    for (float y = -extent; y <= extent; y += step)
        for (float x = -extent; x <= extent; x += step)
            if (shape({x, y}) <= 0.0f) {
                b.min = glm::min(b.min, glm::vec2(x, y));
                b.max = glm::max(b.max, glm::vec2(x, y));
                b.empty = false;
            }
    return b;
}

// The silhouette sampled once on a fine grid and read back bilinearly: the layout search, the
// mesh and the picture ask for it hundreds of thousands of times.
Sdf Sampled(const Sdf& shape, glm::vec2 lo, glm::vec2 hi) {
    constexpr int kSamples = 512;
    // One world unit of room on each side keeps questions from just outside the silhouette on the
    // table too.
    const glm::vec2 from = lo - glm::vec2(1.0f), to = hi + glm::vec2(1.0f);
    const glm::vec2 step = (to - from) / static_cast<float>(kSamples - 1);
    // Copies of the returned function share this table of 262,144 values instead of each carrying
    // their own.
    auto values = std::make_shared<std::vector<float>>(static_cast<size_t>(kSamples * kSamples));
    for (int j = 0; j < kSamples; ++j)
        for (int i = 0; i < kSamples; ++i)
            (*values)[static_cast<size_t>(j * kSamples + i)] = shape(from + step * glm::vec2(i, j));
    return [values, from, to, step, shape](glm::vec2 p) {
        // Beyond the table the shape itself answers, so the result is defined everywhere.
        if (p.x < from.x || p.y < from.y || p.x > to.x || p.y > to.y) return shape(p);
        const glm::vec2 g = (p - from) / step;
        // On the far edge g is 511, so the cell is held at 510 with a fraction of 1; otherwise the
        // blend would read past the last sample.
        const int i = std::min(static_cast<int>(g.x), kSamples - 2), j = std::min(static_cast<int>(g.y), kSamples - 2);
        const float fx = g.x - static_cast<float>(i), fy = g.y - static_cast<float>(j);
        const auto at = [&](int x, int y) { return (*values)[static_cast<size_t>(y * kSamples + x)]; };
        return (at(i, j) * (1 - fx) + at(i + 1, j) * fx) * (1 - fy) + (at(i, j + 1) * (1 - fx) + at(i + 1, j + 1) * fx) * fy;
    };
}

struct Candidate {
    glm::vec2 position;
    // Counts from the top row or from the centre outward, which later gives the groups their
    // order.
    int row;  // row or circle number
};

// The field is negative inside the shape. Both distances are taken from the bubble's centre: with
// r = 0.5 it must lie 0.8 inside the silhouette and at least 0.6 from a print.
bool Fits(const ToyLayout& toy, glm::vec2 p, float r) {
    return toy.shape(p) <= -(1.0f + kMargin) * r && (!toy.printed || toy.printed(p) >= kPrintGap * r);
}

std::vector<Candidate> Grid(const ToyLayout& toy, Arrangement arrangement, float r, float xPhase, float yPhase) {
    std::vector<Candidate> out;
    const float d = kSpacing * r;
    const glm::vec2 lo = toy.boundsMin, hi = toy.boundsMax;
    if (arrangement == Arrangement::Rings) {
        // The distance to the farthest corner of the bounds, past which no circle can hold a
        // bubble.
        const float reach = glm::length(glm::max(glm::abs(lo - toy.ringCentre), glm::abs(hi - toy.ringCentre)));
        for (int k = 0; k * d <= reach; ++k) {
            // Circle k is 2 pi k spacings long, so rounding down keeps neighbours at least d apart
            // along the arc: 6 on the first circle, 12 on the second, 18 on the third.
            const int n = k == 0 ? 1 : static_cast<int>(std::floor(2.0f * std::numbers::pi_v<float> * k));
            for (int i = 0; i < n; ++i) {
                // The first bubble stands at the top, and a phase of 0.5 turns the circle by half
                // a gap.
                const float a = std::numbers::pi_v<float> / 2 + 2.0f * std::numbers::pi_v<float> * (i + xPhase) / n;
                const glm::vec2 p = toy.ringCentre + k * d * glm::vec2(std::cos(a), std::sin(a));
                if (Fits(toy, p, r)) out.push_back({p, k});
            }
        }
        return out;
    }
    const bool hex = arrangement == Arrangement::Hex;
    // With odd rows moved by d / 2, this row height puts diagonal neighbours exactly d apart as
    // well.
    const float dy = hex ? d * std::sqrt(3.0f) / 2.0f : d;
    const float cy = (lo.y + hi.y) / 2.0f;
    // Half the rows that fit, and two to spare for rounding and the phase; Fits drops those that
    // fall outside.
    const int rows = static_cast<int>((hi.y - lo.y) / dy) / 2 + 2;
    for (int k = rows; k >= -rows; --k) {
        const float y = cy + (k + yPhase) * dy;
        // A phase of 0.5 swaps which hexagonal rows have a bubble on the middle line; on a square
        // grid it sets the columns astride that line.
        const float shift = (hex && (k & 1) ? 0.5f : 0.0f) + xPhase;
        const int cols = static_cast<int>(std::max(std::abs(lo.x), std::abs(hi.x)) / d) + 2;
        for (int j = -cols; j <= cols; ++j) {
            const glm::vec2 p((j + shift) * d, y);
            if (Fits(toy, p, r)) out.push_back({p, rows - k});
        }
    }
    return out;
}

// The fullest placement of bubbles of radius r over a few grid phases; x phases keep the rows
// symmetric about the middle, as most toys are.
std::vector<Candidate> Place(const ToyLayout& toy, Arrangement arrangement, float r) {
    std::vector<Candidate> best;
    const float xPhases[] = {0.0f, 0.5f};
    const float yPhases[] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (float xp : xPhases)
        for (float yp : (arrangement == Arrangement::Rings ? std::vector<float>{0.0f} : std::vector<float>(std::begin(yPhases), std::end(yPhases)))) {
            auto c = Grid(toy, arrangement, r, xp, yp);
            // Only a larger count replaces the best, so on a tie the earlier phase stays. The
            // result is empty when nothing fits at any phase.
            if (c.size() > best.size()) best = std::move(c);
        }
    return best;
}

}  // namespace

float ToyLayout::Key(glm::vec2 p) const {
    // Height is negated so that keys grow downward as group numbers do: y = 3 gives -3 and y = -3
    // gives 3.
    return def && def->arrangement == Arrangement::Rings ? glm::length(p - ringCentre) : -p.y;
}

float ToyLayout::BandKey(glm::vec2 p) const {
    float nearest = 1e9f;
    int group = -1;
    for (const auto& b : bubbles)
        if (const float d = glm::distance(p, b.position); d < nearest) nearest = d, group = b.group;
    const float k = Key(p);
    // Within 1.4 radii the group's key holds in full, which covers the ring's outer edge at 1.17.
    // It fades to the plain key at 1.85 radii; halfway, at 1.625, the smoothstep weight is 0.5.
    const float from = 1.85f * radius, to = 1.4f * radius;
    if (group < 0 || nearest >= from) return k;
    const float t = std::clamp((from - nearest) / (from - to), 0.0f, 1.0f);
    const float w = t * t * (3 - 2 * t);
    return k + (groups[static_cast<size_t>(group)].key - k) * w;
}

std::vector<float> ToyLayout::Thresholds() const {
    std::vector<float> t;
    // Keys -3, -1 and 1 give thresholds -2 and 0. The loop test adds to i rather than subtracting
    // from the size, which would wrap round with no groups.
    for (size_t i = 0; i + 1 < groups.size(); ++i) t.push_back((groups[i].key + groups[i + 1].key) / 2.0f);
    return t;
}

int ToyLayout::GroupAt(glm::vec2 p) const {
    const float k = Key(p);
    int g = 0;
    // Counts the thresholds passed, so a point exactly on one stays with the earlier group. This
    // goes by the plain Key, not BandKey. Without groups the result is -1.
    for (float t : Thresholds()) g += k > t ? 1 : 0;
    return std::min(g, static_cast<int>(groups.size()) - 1);
}

std::optional<ToyLayout> LayOut(const ToyDef& def, std::string& error) {
    const std::string who = std::to_string(def.category) + "/" + std::to_string(def.model) + " " + def.name;
    const Bounds design = ShapeBounds(def.shape, 1.6f, 0.01f);
    if (design.empty) {
        error = who + ": the silhouette is empty";
        return std::nullopt;
    }
    const glm::vec2 size = design.max - design.min;
    const glm::vec2 centre = (design.min + design.max) / 2.0f;
    // A design 2 wide and 1.6 high gets scale 4 and becomes 8 by 6.4.
    const float scale = kToySize / std::max(size.x, size.y);

    ToyLayout toy;
    // The layout keeps a pointer, so the definition must outlive it.
    toy.def = &def;
    toy.boundsMin = (design.min - centre) * scale;
    toy.boundsMax = (design.max - centre) * scale;
    // Moving comes before scaling, to match world = (design - centre) * scale as used for the
    // bounds and the ring centre.
    toy.shape = Sampled(Scale(Move(def.shape, -centre), scale), toy.boundsMin, toy.boundsMax);
    toy.ringCentre = (def.ringCentre - centre) * scale;
    toy.designCentre = centre;
    toy.scale = scale;
    if (!def.prints.empty()) {
        std::vector<Sdf> all;
        for (const auto& print : def.prints) {
            // Prints are small beside the silhouette, hence half the step used for it.
            const Bounds b = ShapeBounds(print.shape, 1.6f, 0.005f);
            if (b.empty) {
                error = who + ": a printed feature is empty";
                return std::nullopt;
            }
            LaidPrint laid;
            laid.shape = Scale(Move(print.shape, -centre), scale);
            laid.color = print.color;
            // The padding makes up for what the sampling may miss: at scale 4 its step of 0.005 is
            // 0.02 world units.
            laid.boundsMin = (b.min - centre) * scale - glm::vec2(0.02f);
            laid.boundsMax = (b.max - centre) * scale + glm::vec2(0.02f);
            // Copied here, before `laid` is moved from on the next line.
            all.push_back(laid.shape);
            toy.prints.push_back(std::move(laid));
        }
        toy.printed = Sampled(Union(std::move(all)), toy.boundsMin, toy.boundsMax);
    }

    // The radius whose count lands nearest the wanted one within the limits; larger on a tie.
    std::vector<Candidate> chosen;
    float chosenR = 0.0f;
    int bestMiss = 1 << 30;
    // Search about the radius that would give the wanted count on the silhouette's area, and
    // over every size only when that finds nothing.
    float area = 0.0f;
    const float cell = kToySize / 200.0f;
    for (float y = toy.boundsMin.y; y <= toy.boundsMax.y; y += cell)
        for (float x = toy.boundsMin.x; x <= toy.boundsMax.x; x += cell) area += toy.shape({x, y}) < 0 ? cell * cell : 0.0f;
    // In a hexagonal grid each bubble takes about 4.58 r squared of area, so an area of 40 and 40
    // wanted bubbles give r near 0.47. The slab's margin and the prints cost room, so the search
    // reaches well below this guess.
    const float guess = std::sqrt(area / (kSpacing * kSpacing * 0.866f * static_cast<float>(std::max(def.bubbles, 1))));
    std::vector<float> radii;
    // Radii shrink by 1.5 percent a step from the largest, which together with the strict
    // comparison below lets the larger one win a tie.
    for (float r = guess * 1.6f; r > guess * 0.45f; r *= 0.985f) radii.push_back(r);
    const size_t nearCount = radii.size();
    for (float r = kToySize / 4.0f; r > kToySize / 120.0f; r *= 0.985f) radii.push_back(r);
    for (size_t k = 0; k < radii.size(); ++k) {
        const float r = radii[k];
        if (k == nearCount && !chosen.empty()) break;  // the near search found one
        auto placed = Place(toy, def.arrangement, r);
        const int n = static_cast<int>(placed.size());
        if (n < def.minBubbles || n > def.maxBubbles || (def.evenBubbles && n % 2 != 0)) continue;
        const int miss = std::abs(n - def.bubbles);
        if (miss < bestMiss) {
            bestMiss = miss;
            chosen = std::move(placed);
            chosenR = r;
        }
    }
    if (chosen.empty()) {
        error = who + ": no bubble size gives " + std::to_string(def.minBubbles) + " to " +
                std::to_string(def.maxBubbles) + (def.evenBubbles ? " (even)" : "") + " bubbles";
        return std::nullopt;
    }
    toy.radius = chosenR;

    // Groups: the rows (or circles) that hold bubbles, in order.
    std::map<int, int> groupOfRow;
    // Rows without bubbles get no entry and the map sorts the rest, so rows 2, 3 and 5 become
    // groups 0, 1 and 2.
    for (const auto& c : chosen) groupOfRow.emplace(c.row, 0);
    int next = 0;
    for (auto& [row, g] : groupOfRow) g = next++;
    toy.groups.resize(groupOfRow.size());
    std::vector<float> keySum(toy.groups.size(), 0.0f);
    for (const auto& c : chosen) {
        const int g = groupOfRow[c.row];
        toy.bubbles.push_back({c.position, g});
        toy.groups[static_cast<size_t>(g)].count++;
        keySum[static_cast<size_t>(g)] += toy.Key(c.position);
    }
    const int groupCount = static_cast<int>(toy.groups.size());
    for (int g = 0; g < groupCount; ++g) {
        auto& group = toy.groups[static_cast<size_t>(g)];
        // A group exists only because a bubble lies in it, so the count is never zero here or in
        // the average below.
        group.key = keySum[static_cast<size_t>(g)] / static_cast<float>(group.count);
        glm::vec3 rgb = kRainbow[static_cast<size_t>(g) % kRainbow.size()];
        if (!def.neon.empty()) {
            const int index = def.neon[static_cast<size_t>(g) % def.neon.size()];
            rgb = kNeonTable[static_cast<size_t>(index)].body;
            group.name = std::to_string(index);
        } else {
            group.name = std::to_string(g);
            if (def.colorAt) {
                glm::vec2 middle(0.0f);
                for (const auto& b : toy.bubbles)
                    if (b.group == g) middle += b.position;
                // Back from world to design units, since colorAt is stated in those: with scale 4,
                // a middle 2 units to the right lies 0.5 from the design's centre.
                rgb = def.colorAt(middle / static_cast<float>(group.count) / scale + centre);
            } else if (!def.colors.empty()) {
                const size_t n = def.colors.size();
                // Seven groups and three colours give 0, 0, 0, 1, 1, 2, 2 when stretched and 0, 1,
                // 2, 0, 1, 2, 0 when cycled.
                const size_t i = def.stretchColors ? static_cast<size_t>(g) * n / static_cast<size_t>(groupCount)
                                                   : static_cast<size_t>(g) % n;
                rgb = def.colors[i];
            }
        }
        group.color = glm::vec4(rgb, 1.0f);
    }
    // This can only be tested here, because the number of rows comes out of the radius search.
    if (!def.neon.empty() && def.neon.size() < toy.groups.size()) {
        error = who + ": more glow rows than neon colours, so two rows would share a name";
        return std::nullopt;
    }
    return toy;
}

}  // namespace tp::content
