/*
 * Builds silhouettes as closures that give a distance for a point. Shape functions capture their
 * parameters by value, and combinators take over other closures and wrap them, so a finished
 * outline owns its whole tree and calling the outermost one evaluates down to the leaves. Joining
 * by min, intersecting by max and cutting by negation all rely on the inside being negative.
 */
#include "content/models/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tp::content {

Sdf Circle(glm::vec2 c, float r) {
    return [c, r](glm::vec2 p) { return glm::length(p - c) - r; };
}

Sdf Ellipse(glm::vec2 c, glm::vec2 radii) {
    // Scaled-circle distance, corrected by the gradient so the margin stays close to true.
    return [c, radii](glm::vec2 p) {
        const glm::vec2 q = (p - c) / radii;
        const float k = glm::length(q);
        // At the centre the gradient below would be 0/0; the nearest edge is the shorter radius
        // away.
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        const glm::vec2 g = q / (radii * k);
        return (k - 1.0f) / std::max(glm::length(g), 1e-6f);
    };
}

Sdf Box(glm::vec2 c, glm::vec2 half, float round) {
    return [c, half, round](glm::vec2 p) {
        // The core shrinks by the corner radius and the last term grows it back, so the outer size
        // stays half. The radius must not exceed the smaller half size, or the core turns
        // negative.
        const glm::vec2 b = half - glm::vec2(round);
        const glm::vec2 d = glm::abs(p - c) - b;
        return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
    };
}

// Needs at least one point, and neighbouring points must differ, since each edge's squared length
// is a divisor.
Sdf Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        const size_t n = v.size();
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const glm::vec2 e = v[j] - v[i];
            const glm::vec2 w = p - v[i];
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            // Flips the sign for each edge a ray towards +x crosses, so an odd count means inside.
            // The half-open test on y counts a shared corner once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Capsule(glm::vec2 a, glm::vec2 b, float r) {
    return [a, b, r](glm::vec2 p) {
        const glm::vec2 pa = p - a, ba = b - a;
        // The floor on the divisor lets equal ends give a plain circle.
        const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}

Sdf Star(glm::vec2 c, int points, float outer, float inner, float turn) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = std::numbers::pi_v<float> / 2 + glm::radians(turn) + std::numbers::pi_v<float> * i / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

Sdf Ring(glm::vec2 c, float r, float w) {
    return [c, r, w](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - w; };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](glm::vec2 p) {
        float d = 1e9f;
        for (const auto& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [a = std::move(a), b = std::move(b), k](glm::vec2 p) {
        const float da = a(p), db = b(p);
        // Where both distances are equal h is 1 and the result drops by k / 4; once they differ by
        // k or more it is the plain minimum. k must be above zero.
        const float h = std::max(k - std::abs(da - db), 0.0f) / k;
        return std::min(da, db) - h * h * k * 0.25f;
    };
}

Sdf Cut(Sdf shape, Sdf hole) {
    return [shape = std::move(shape), hole = std::move(hole)](glm::vec2 p) { return std::max(shape(p), -hole(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Round(Sdf shape, float r) {
    return [shape = std::move(shape), r](glm::vec2 p) { return shape(p) - r; };
}

Sdf Move(Sdf shape, glm::vec2 by) {
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p - by); };
}

Sdf Turn(Sdf shape, float degrees, glm::vec2 pivot) {
    // The point turns backwards so that the shape turns counterclockwise for positive degrees.
    const float a = glm::radians(-degrees);
    const float c = std::cos(a), s = std::sin(a);
    return [shape = std::move(shape), c, s, pivot](glm::vec2 p) {
        const glm::vec2 q = p - pivot;
        return shape(pivot + glm::vec2(c * q.x - s * q.y, s * q.x + c * q.y));
    };
}

Sdf Scale(Sdf shape, float by) {
    // Multiplying back keeps true distances: a unit circle scaled by 2 gives (4 / 2 - 1) * 2 = 2
    // at four units from its centre.
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p / by) * by; };
}

Sdf MirrorX(Sdf shape) {
    return [shape = std::move(shape)](glm::vec2 p) { return shape({std::abs(p.x), p.y}); };
}

}  // namespace tp::content
