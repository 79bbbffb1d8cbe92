#pragma once
// The rolling-ball rules of a maze picture, without the engine: walls stop the ball, it rolls in a
// straight line until the cell in front of the next wall, and every cell it crosses pops. A level
// is fair when, from the first bubble, every bubble can be popped and no roll leads somewhere the
// ball cannot come back from, so no sequence of swipes can strand the player.
//
// Cells are (column, row) with row 0 at the bottom, as the game reads the picture.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace tp::maze {

enum class Roll : uint8_t { Up, Down, Left, Right };
inline constexpr std::array<Roll, 4> kRolls{Roll::Up, Roll::Down, Roll::Left, Roll::Right};

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

inline Cell Step(Cell c, Roll r) {
    switch (r) {
        case Roll::Up: return {c.x, c.y + 1};
        case Roll::Down: return {c.x, c.y - 1};
        case Roll::Left: return {c.x - 1, c.y};
        case Roll::Right: return {c.x + 1, c.y};
    }
    return c;
}

// A maze as walls and bubble cells.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> wall;  // width * height, index x * height + y; 1 = wall

    bool Inside(Cell c) const { return c.x >= 0 && c.y >= 0 && c.x < width && c.y < height; }
    bool Wall(Cell c) const { return Inside(c) && wall[Index(c)] != 0; }
    bool Bubble(Cell c) const { return Inside(c) && wall[Index(c)] == 0; }
    size_t Index(Cell c) const { return static_cast<size_t>(c.x) * static_cast<size_t>(height) + static_cast<size_t>(c.y); }
    int Bubbles() const {
        int n = 0;
        for (uint8_t w : wall) n += w == 0;
        return n;
    }
};

// The first bubble in the game's scan order: the lowest of the leftmost column that has one.
inline std::optional<Cell> FirstBubble(const Grid& g) {
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            if (g.Bubble({x, y})) return Cell{x, y};
    return std::nullopt;
}

// Where a roll from `from` stops; none when no wall lies ahead (an open maze) or the ball would
// not move. `crossed` receives the cells passed over, the stop included.
inline std::optional<Cell> RollFrom(const Grid& g, Cell from, Roll r, std::vector<Cell>* crossed = nullptr) {
    Cell at = from;
    while (true) {
        const Cell next = Step(at, r);
        if (!g.Inside(next)) return std::nullopt;  // the ray leaves the maze: nothing to stop at
        if (g.Wall(next)) break;
        at = next;
        if (crossed) crossed->push_back(at);
    }
    if (at == from) return std::nullopt;
    return at;
}

struct Verdict {
    bool closed = true;        // every roll from every reachable stop meets a wall
    bool covered = false;      // the rolls between reachable stops cross every bubble
    bool returnable = false;   // from every reachable stop the first bubble can be reached again
    int stops = 0;             // reachable stops
    bool Fair() const { return closed && covered && returnable; }
};

inline Verdict Judge(const Grid& g) {
    Verdict v;
    const std::optional<Cell> start = FirstBubble(g);
    if (!start) return v;
    const size_t n = g.wall.size();
    std::vector<uint8_t> reached(n, 0), popped(n, 0);
    std::vector<std::vector<size_t>> back(n);  // reversed edges between stops
    std::deque<Cell> open{*start};
    reached[g.Index(*start)] = 1;
    popped[g.Index(*start)] = 1;
    std::vector<Cell> crossed;
    while (!open.empty()) {
        const Cell at = open.front();
        open.pop_front();
        ++v.stops;
        for (Roll r : kRolls) {
            // A roll that would leave the picture is what "no wall on the ray" means here.
            Cell probe = at;
            while (g.Inside(Step(probe, r)) && !g.Wall(Step(probe, r))) probe = Step(probe, r);
            if (!g.Inside(Step(probe, r))) v.closed = false;
            crossed.clear();
            const std::optional<Cell> stop = RollFrom(g, at, r, &crossed);
            if (!stop) continue;
            for (Cell c : crossed) popped[g.Index(c)] = 1;
            back[g.Index(*stop)].push_back(g.Index(at));
            if (!reached[g.Index(*stop)]) {
                reached[g.Index(*stop)] = 1;
                open.push_back(*stop);
            }
        }
    }
    v.covered = true;
    for (size_t i = 0; i < n; ++i)
        if (g.wall[i] == 0 && !popped[i]) v.covered = false;
    // Every reachable stop must lead back to the start: walk the reversed edges from it.
    std::vector<uint8_t> returns(n, 0);
    std::vector<size_t> stack{g.Index(*start)};
    returns[stack.back()] = 1;
    while (!stack.empty()) {
        const size_t at = stack.back();
        stack.pop_back();
        for (size_t from : back[at])
            if (!returns[from]) {
                returns[from] = 1;
                stack.push_back(from);
            }
    }
    v.returnable = true;
    for (size_t i = 0; i < n; ++i)
        if (reached[i] && !returns[i]) v.returnable = false;
    return v;
}

// A sequence of rolls that pops every bubble from the first one: each time, the shortest way to
// a roll that still pops something. Empty when the maze cannot be cleared.
inline std::vector<Roll> Walkthrough(const Grid& g) {
    const std::optional<Cell> start = FirstBubble(g);
    if (!start) return {};
    std::vector<uint8_t> popped(g.wall.size(), 0);
    popped[g.Index(*start)] = 1;
    int left = g.Bubbles() - 1;
    std::vector<Roll> walk;
    Cell at = *start;
    std::vector<Cell> crossed;
    while (left > 0) {
        // Breadth first over stops; the first roll found that pops something ends the search.
        struct Node {
            Cell cell;
            int parent;
            Roll roll;
        };
        std::vector<Node> nodes{{at, -1, Roll::Up}};
        std::vector<uint8_t> seen(g.wall.size(), 0);
        seen[g.Index(at)] = 1;
        int found = -1;
        Roll last = Roll::Up;
        for (size_t i = 0; i < nodes.size() && found < 0; ++i) {
            for (Roll r : kRolls) {
                crossed.clear();
                const std::optional<Cell> stop = RollFrom(g, nodes[i].cell, r, &crossed);
                if (!stop) continue;
                bool pops = false;
                for (Cell c : crossed) pops = pops || !popped[g.Index(c)];
                if (pops) {
                    found = static_cast<int>(i);
                    last = r;
                    break;
                }
                if (!seen[g.Index(*stop)]) {
                    seen[g.Index(*stop)] = 1;
                    nodes.push_back({*stop, static_cast<int>(i), r});
                }
            }
        }
        if (found < 0) return {};
        std::vector<Roll> way{last};
        for (int i = found; nodes[static_cast<size_t>(i)].parent >= 0; i = nodes[static_cast<size_t>(i)].parent)
            way.push_back(nodes[static_cast<size_t>(i)].roll);
        for (auto it = way.rbegin(); it != way.rend(); ++it) {
            crossed.clear();
            at = *RollFrom(g, at, *it, &crossed);
            for (Cell c : crossed)
                if (!popped[g.Index(c)]) {
                    popped[g.Index(c)] = 1;
                    --left;
                }
            walk.push_back(*it);
        }
    }
    return walk;
}

}  // namespace tp::maze
