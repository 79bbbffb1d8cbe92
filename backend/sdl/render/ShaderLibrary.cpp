// Sections: [version headers] [mesh vertex stage] [lighting] [material stages] [projection looks]
// [particles, lines, interface] [program table]
#include "backend/sdl/render/ShaderLibrary.h"

#include "engine/render/ProjectionLooks.h"

namespace tp {
namespace {

// [mesh vertex stage] -------------------------------------------------------------------------
// Blend shapes 0 and 1 arrive as extra attributes, mixed by the instance's weights (0..1). Each
// instance brings the rows of its 3x4 model matrix.
constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aShape0Position;
layout(location = 5) in vec3 aShape0Normal;
layout(location = 6) in vec3 aShape1Position;
layout(location = 7) in vec3 aShape1Normal;
layout(location = 8) in vec4 iRow0;
layout(location = 9) in vec4 iRow1;
layout(location = 10) in vec4 iRow2;
layout(location = 11) in vec4 iWeights;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vObjectPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    vec3 p = aPosition + aShape0Position * iWeights.x + aShape1Position * iWeights.y;
    vec3 n = aNormal + aShape0Normal * iWeights.x + aShape1Normal * iWeights.y;
    vec4 local = vec4(p, 1.0);
    vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    // Normals go through the cofactors of the linear part, right under any scale.
    vec3 a = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 b = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c = vec3(iRow0.z, iRow1.z, iRow2.z);
    vec3 bc = cross(b, c);
    float handedness = dot(a, bc) < 0.0 ? -1.0 : 1.0;
    vNormal = handedness * (bc * n.x + cross(c, a) * n.y + cross(a, b) * n.z);
    vWorldPosition = world;
    vObjectPosition = p;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// [lighting] ------------------------------------------------------------------------------------
// Glossy silicone: light that wraps a little round the curve, a soft highlight and a rim.
constexpr std::string_view kLighting = R"(
uniform vec3 uLightDirection;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uGlossiness;
uniform float uRimPower;

vec3 SurfaceNormal(vec3 viewDirection) {
    vec3 n = normalize(vNormal);
    // Double-sided surfaces show their back with the normal turned round.
    if (dot(n, viewDirection) < -0.2 && !gl_FrontFacing) n = -n;
    return n;
}

vec3 Shade(vec3 albedo, vec3 n, vec3 v) {
    vec3 l = normalize(uLightDirection);
    float ndl = dot(n, l);
    float wrap = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
    vec3 h = normalize(l + v);
    float shininess = mix(10.0, 96.0, clamp(uGlossiness, 0.0, 1.0));
    float highlight = pow(max(dot(n, h), 0.0), shininess) * uGlossiness * 0.55 * smoothstep(-0.1, 0.2, ndl);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), max(uRimPower, 0.5)) * 0.3;
    return albedo * (uAmbient + uLightColor * wrap) + uLightColor * highlight + rim * mix(albedo, vec3(1.0), 0.5);
}
)";

// [material stages] ------------------------------------------------------------------------------
constexpr std::string_view kMaterialFragment = R"(
in vec3 vWorldPosition;
in vec3 vObjectPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform vec4 uColor2;
uniform vec4 uColor3;
uniform vec3 uEmission;
uniform float uScale;
uniform float uTime;
uniform sampler2D uMainTex;

layout(location = 0) out vec4 fragColor;

#if defined(LIT) || defined(LOOK)
LIGHTING
#endif

#ifdef LOOK
PATTERNS
#endif

void main() {
#ifdef LOOK
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 n = SurfaceNormal(v);
    float glow = 0.0;
    vec3 albedo = Pattern(vObjectPosition * uScale, n, v, glow);
    vec3 shaded = Shade(albedo * vColor.rgb, n, v);
    fragColor = vec4(mix(shaded, albedo, glow) + uEmission, uColor.a * vColor.a);
#else
#ifdef STICKER
    // The picture lies on the silicone: its clear parts show the surface's own colour.
    vec4 picture = texture(uMainTex, vUv);
    vec4 base = vec4(mix(uColor.rgb, picture.rgb, picture.a), uColor.a) * vColor;
#else
    vec4 base = uColor * texture(uMainTex, vUv) * vColor;
#endif
#ifdef LIT
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    fragColor = vec4(Shade(base.rgb, SurfaceNormal(v), v) + uEmission, base.a);
#else
#ifdef SPRITE
    if (base.a < 0.004) discard;
#endif
    fragColor = vec4(base.rgb + uEmission, base.a);
#endif
#endif
}
)";

// [projection looks] -----------------------------------------------------------------------------
// Pattern(p, n, v, glow): p is the object-space position times "_Scale"; glow is how much of the
// colour shines by itself rather than being lit.
constexpr std::string_view kPatterns = R"(
const float kTau = 6.28318530718;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Hash(vec2 p) { return Hash(vec3(p, 0.0)); }
vec2 Hash2(vec2 p) { return vec2(Hash(vec3(p, 1.7)), Hash(vec3(p, 8.3))); }

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

float Fbm(vec3 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * Noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        amplitude *= 0.5;
    }
    return sum;
}

vec3 Hsv(float h, float s, float v) {
    vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}

// 0 below the edge, 1 above, blended over one pixel.
float Edge(float edge, float x) {
    float w = max(fwidth(x), 1e-4);
    return smoothstep(edge - w, edge + w, x);
}

float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-0.809016994375, -0.587785252292);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// Distance to the nearest of the random points of a cell grid.
float CellDistance(vec2 p, out vec2 nearest) {
    vec2 cell = floor(p);
    float best = 8.0;
    nearest = cell;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            vec2 c = cell + vec2(float(x), float(y));
            vec2 point = c + 0.15 + 0.7 * Hash2(c);
            float d = length(p - point);
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
    return best;
}

vec3 Pattern(vec3 p, vec3 n, vec3 v, out float glow) {
    glow = 0.0;
    vec3 c1 = uColor.rgb;
    vec3 c2 = uColor2.rgb;
    vec3 c3 = uColor3.rgb;
#if LOOK == 0
    // rainbow
    return Hsv(fract(p.y * 0.5 + p.x * 0.12), 0.8, 1.0) * c1;
#elif LOOK == 1
    // stripes
    float t = fract((p.x + p.y) * 0.5);
    return mix(c1, c2, Edge(0.5, t) * (1.0 - Edge(0.97, t)));
#elif LOOK == 2
    // dots
    vec2 g = p.xy;
    g.x += 0.5 * mod(floor(g.y), 2.0);
    return mix(c2, c1, Edge(0.3, length(fract(g) - 0.5)));
#elif LOOK == 3
    // marble
    float vein = pow(1.0 - abs(sin(p.x * 3.0 + p.y + Fbm(p * 2.0) * 6.0)), 7.0);
    vec3 base = mix(c1, c3, Fbm(p * 1.3 + 4.0) * 0.6);
    return mix(base, c2, vein);
#elif LOOK == 4
    // galaxy
    float cloud = Fbm(p * 1.5 + vec3(0.0, 0.0, uTime * 0.02));
    float dust = Fbm(p * 3.0 + 7.0);
    vec3 c = mix(c1, c2, smoothstep(0.35, 0.8, cloud));
    c = mix(c, c3, smoothstep(0.5, 0.85, dust) * 0.7);
    vec3 q = p * 10.0;
    float star = step(0.95, Hash(floor(q))) * smoothstep(0.3, 0.0, length(fract(q.xy) - 0.5));
    glow = 0.4 + 0.6 * star;
    return c + vec3(star);
#elif LOOK == 5
    // plaid
    float bx = 1.0 - Edge(0.22, abs(fract(p.x * 0.5) - 0.5));
    float by = 1.0 - Edge(0.22, abs(fract(p.y * 0.5) - 0.5));
    float lx = 1.0 - Edge(0.04, abs(fract(p.x * 2.0) - 0.5));
    float ly = 1.0 - Edge(0.04, abs(fract(p.y * 2.0) - 0.5));
    vec3 c = mix(c1, c2, bx * 0.55);
    c = mix(c, c2, by * 0.55);
    return mix(c, c3, max(lx * (1.0 - bx), ly * (1.0 - by)) * 0.85);
#elif LOOK == 6
    // holographic
    float f = 1.0 - abs(dot(n, v));
    float h = fract(f * 1.3 + p.y * 0.2 + p.x * 0.1 + Fbm(p * 2.0) * 0.35);
    glow = 0.2;
    return mix(c1, Hsv(h, 0.5, 1.0), 0.8) * mix(c2, c3, f);
#elif LOOK == 7
    // checker
    float a = Edge(0.5, fract(p.x * 0.5)) + Edge(0.5, fract(p.y * 0.5));
    return mix(c1, c2, abs(a - 1.0));
#elif LOOK == 8
    // waves
    float w = p.y + sin(p.x * 2.0 + uTime) * 0.3;
    float t = fract(w);
    vec3 c = mix(c1, c2, smoothstep(0.2, 0.8, t));
    return mix(c, c3, 1.0 - Edge(0.06, abs(t - 0.9)));
#elif LOOK == 9
    // stars
    vec2 cell = floor(p.xy);
    vec2 f = fract(p.xy) - 0.5;
    float a = Hash(cell) * kTau;
    f = mat2(cos(a), sin(a), -sin(a), cos(a)) * f;
    float d = Star(f, 0.32, 0.45);
    vec3 star = Hash(cell + 3.1) > 0.5 ? c2 : c3;
    glow = (1.0 - Edge(0.0, d)) * 0.35;
    return mix(star, c1, Edge(0.0, d));
#elif LOOK == 10
    // candycane
    float t = fract((p.x + p.y) * 0.5);
    vec3 c = mix(c1, c2, Edge(0.4, t));
    return mix(c, c3, Edge(0.72, t) * (1.0 - Edge(0.8, t)));
#elif LOOK == 11
    // snowflakes
    vec2 cell = floor(p.xy);
    vec2 f = fract(p.xy) - 0.5 + (Hash2(cell) - 0.5) * 0.25;
    float r = length(f);
    float a = mod(atan(f.y, f.x) + Hash(cell) * kTau, kTau / 6.0) - kTau / 12.0;
    vec2 q = vec2(cos(a), sin(a)) * r;
    float arm = abs(q.y) - 0.02;
    float twig = abs(abs(q.y) - (q.x - 0.18) * 0.9) - 0.015;
    float flake = max(1.0 - Edge(0.0, arm), (1.0 - Edge(0.0, twig)) * step(0.18, q.x)) * (1.0 - Edge(0.3, r));
    flake = max(flake, 1.0 - Edge(0.05, r));
    vec3 sky = mix(c1, c3, clamp(p.y * 0.1 + 0.5, 0.0, 1.0) * 0.5);
    return mix(sky, c2, flake);
#elif LOOK == 12
    // glitter
    vec3 cell = floor(p);
    float h = Hash(cell);
    vec3 facet = normalize(vec3(Hash(cell + 1.3), Hash(cell + 2.9), Hash(cell + 4.1)) - 0.5);
    float sparkle = pow(max(dot(reflect(-v, n), facet), 0.0), 24.0) * step(0.4, h);
    glow = sparkle * 0.6;
    return mix(c1, c2, h * 0.6) + c3 * sparkle;
#elif LOOK == 13
    // tiedye
    float r = length(p.xy);
    float a = atan(p.y, p.x);
    float h = fract(a / kTau + r * 0.6 + Fbm(p * 1.5) * 0.45);
    return Hsv(h, 0.7, 1.0) * c1;
#elif LOOK == 14
    // zebra
    float s = sin(p.x * 3.0 + p.y * 0.8 + Fbm(p * 1.2) * 4.0);
    return mix(c1, c2, Edge(0.15, s));
#elif LOOK == 15
    // leopard
    vec2 nearest;
    float d = CellDistance(p.xy * 1.5, nearest);
    float warp = 0.08 * (Noise(p * 6.0) - 0.5);
    vec3 c = mix(c1, c2, 1.0 - Edge(0.28, d + warp));
    return mix(c, c3, (1.0 - Edge(0.38, d + warp)) * Edge(0.26, d + warp));
#elif LOOK == 16
    // camouflage
    float a = Fbm(p);
    float b = Fbm(p * 1.7 + 5.0);
    vec3 c = mix(c1, c2, Edge(0.5, a));
    return mix(c, c3, Edge(0.55, b));
#elif LOOK == 17
    // hexagons
    vec2 q = p.xy;
    const vec2 s = vec2(1.0, 1.7320508);
    vec2 a = mod(q, s) - s * 0.5;
    vec2 b = mod(q - s * 0.5, s) - s * 0.5;
    vec2 g = dot(a, a) < dot(b, b) ? a : b;
    vec2 id = q - g;
    vec2 ag = abs(g);
    float edge = 0.5 - max(dot(ag, normalize(s)), ag.x);
    vec3 cellColor = mix(c1, c3, Hash(floor(id * 2.0)) * 0.5);
    return mix(c2, cellColor, Edge(0.05, edge));
#elif LOOK == 18
    // ripples
    float r = length(p.xy);
    float w = sin(r * kTau - uTime * 2.0) * 0.5 + 0.5;
    vec3 c = mix(c1, c2, w);
    return mix(c, c3, (1.0 - Edge(0.06, abs(fract(r) - 0.5))) * 0.6);
#elif LOOK == 19
    // aurora
    float y = p.y + Fbm(vec3(p.x * 0.8, 0.0, uTime * 0.05)) * 1.6;
    float band = exp(-pow(fract(y * 0.5) - 0.5, 2.0) * 30.0);
    vec3 curtain = mix(c2, c3, Noise(vec3(p.x * 0.7, p.y * 0.2, 3.0)));
    glow = band * 0.6;
    return mix(c1, curtain, band);
#elif LOOK == 20
    // lava
    float heat = Fbm(p * 1.5 + Fbm(p * 0.8) * 1.5);
    vec3 c = mix(c1, c2, smoothstep(0.42, 0.58, heat));
    c = mix(c, c3, smoothstep(0.62, 0.78, heat));
    glow = smoothstep(0.45, 0.7, heat) * 0.8;
    return c;
#elif LOOK == 21
    // confetti
    vec2 cell = floor(p.xy);
    vec2 f = fract(p.xy) - 0.5 - (Hash2(cell) - 0.5) * 0.4;
    float a = Hash(cell + 5.0) * kTau;
    f = mat2(cos(a), sin(a), -sin(a), cos(a)) * f;
    float piece = (1.0 - Edge(0.16, abs(f.x))) * (1.0 - Edge(0.06, abs(f.y)));
    float k = Hash(cell + 9.0);
    vec3 paper = k < 0.33 ? c2 : (k < 0.66 ? c3 : Hsv(Hash(cell + 2.0), 0.75, 1.0));
    return mix(c1, paper, piece);
#elif LOOK == 22
    // neongrid
    float gx = abs(fract(p.x) - 0.5);
    float gy = abs(fract(p.y) - 0.5);
    float lineX = exp(-(0.5 - gx) * 14.0);
    float lineY = exp(-(0.5 - gy) * 14.0);
    glow = clamp(max(lineX, lineY), 0.0, 1.0);
    return c1 + c2 * lineY + c3 * lineX;
#else
    // sunburst
    float a = atan(p.y, p.x);
    float r = length(p.xy);
    vec3 c = mix(c1, c2, Edge(0.5, fract(a / kTau * 12.0)));
    float core = exp(-r * 2.5);
    glow = core * 0.5;
    return mix(c, c3, core);
#endif
}
)";

// [particles, lines, interface] ------------------------------------------------------------------
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;          // -0.5..0.5
layout(location = 1) in vec4 iPositionSize;    // world position, size across
layout(location = 2) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vOffset;
out vec4 vColor;

void main() {
    vec3 world = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vOffset = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Turns the square into a soft round spot. vOffset runs from -1 to 1 across the quad, so its
// length is 0 in the middle, 1 at the middle of an edge and about 1.41 in a corner. Alpha is full
// up to 0.45 and fades to nothing at 1: at 0.725, half-way between, smoothstep gives 0.5 and half
// the particle's alpha is left. The corners are discarded, so they write neither colour nor depth.
constexpr std::string_view kParticleFragment = R"(
in vec2 vOffset;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    float d = length(vOffset);
    float a = 1.0 - smoothstep(0.45, 1.0, d);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Positions are taken as world coordinates: there is no model matrix, only the view-projection.
// Each end of a line carries its own colour, which is blended along its length. The attribute
// locations 0 and 1 must agree with the vertex layout the caller sets up, and vColor must keep the
// same name and type in both stages or the program does not link.
constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;

void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The colour goes out as it came, alpha included; no light, texture or emission touches a line.
constexpr std::string_view kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() { fragColor = vColor; }
)";

// Interface triangles in viewport pixels (origin bottom left), straight alpha.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreenSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One program draws both pictures and text, with uCoverage choosing between them. At 0 the texel
// is multiplied by the vertex colour. At 1 the texel counts as white with its red channel as
// alpha: coverage 0.5 under the colour (1, 0, 0, 0.8) gives (1, 0, 0, 0.4). Values between would
// mix the two readings. Fragments with alpha below 0.002 are discarded, which also keeps them from
// marking a stencil, so the clear parts of a mask's picture do not count as mask.
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uMainTex;
uniform float uCoverage;  // 1: a glyph page, its one channel the letters' coverage

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 t = texture(uMainTex, vUv);
    vec4 c = mix(t, vec4(1.0, 1.0, 1.0, t.r), uCoverage) * vColor;
    if (c.a < 0.002) discard;
    fragColor = c;
}
)";

// [version headers] ------------------------------------------------------------------------------
std::string Replace(std::string text, std::string_view what, std::string_view with) {
    // Only the first match is replaced, and the search minds case, so the marker PATTERNS is found
    // while the call to Pattern is left alone. A text without the marker comes back unchanged and
    // without an error. For example, "a LIGHTING b" with "x" gives "a x b".
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// [program table] --------------------------------------------------------------------------------
std::vector<ProgramSource> MakeAll() {
    // The mesh programs share one vertex and one fragment text; the defines alone tell them apart.
    // A change to either text therefore reaches every mesh program, the projection looks included.
    std::vector<ProgramSource> all;
    // LIT sends the texture times both colours through Shade, then adds the emission on top,
    // unshaded.
    all.push_back({"Standard", ProgramKind::Mesh, "#define LIT 1\n", kMeshVertex, kMaterialFragment});
    // With no define, the fragment stage falls through to its last branch: the base colour plus
    // emission. The lighting text is pasted in all the same, but the preprocessor drops it because
    // neither LIT nor LOOK is defined.
    all.push_back({"Unlit", ProgramKind::Mesh, "", kMeshVertex, kMaterialFragment});
    // Unlit like the one before, but fragments with alpha under 0.004 are discarded and so leave
    // no depth behind. In 8-bit terms an alpha of 1 (0.0039) goes and an alpha of 2 (0.0078)
    // stays.
    all.push_back({"Sprite", ProgramKind::Mesh, "#define SPRITE 1\n", kMeshVertex, kMaterialFragment});
    // Both defines are needed: STICKER chooses how the base colour is mixed and LIT shades it. A
    // white texel with alpha 0.25 over a red uColor gives (1, 0.25, 0.25). Opacity comes from
    // uColor and the vertex colour, never from the picture, so a clear texel does not make a hole.
    all.push_back({"Sticker", ProgramKind::Mesh, "#define LIT 1\n#define STICKER 1\n", kMeshVertex, kMaterialFragment});
    // The index in kProjectionLooks becomes the LOOK number, so that list must keep the order of
    // the #if chain in kPatterns: index 9 yields "#define LOOK 9" and the stars. Reordering the
    // list alone would give looks each other's patterns, and a number past 22 lands in the final
    // #else, the sunburst. Index 0 works because the material stage asks whether LOOK is defined,
    // not whether it is nonzero.
    for (size_t i = 0; i < kProjectionLooks.size(); ++i)
        all.push_back({std::string(kProjectionPrefix) + std::string(kProjectionLooks[i].name), ProgramKind::Mesh,
                       "#define LOOK " + std::to_string(i) + "\n", kMeshVertex, kMaterialFragment});
    // The remaining kinds bring stages of their own and no defines; since they are not Mesh,
    // Compose leaves their text as it is.
    all.push_back({"Particles", ProgramKind::Particles, "", kParticleVertex, kParticleFragment});
    all.push_back({"Lines", ProgramKind::Lines, "", kLineVertex, kLineFragment});
    all.push_back({"Ui", ProgramKind::Ui, "", kUiVertex, kUiFragment});
    return all;
}

}  // namespace

// Builds the full text of one stage in a fixed order: version, precision, defines, body. GLSL
// wants #version before anything but blanks and comments, and the defines must stand ahead of the
// #ifdef tests that read them. The desktop fragment stage of Sticker, for example, opens with the
// version, then LIT, then STICKER, then the material text.
std::string ShaderLibrary::Compose(ShaderDialect dialect, ShaderStage stage, const ProgramSource& program) {
    // The bodies carry no version of their own and keep to what both dialects share, such as
    // layout(location) on vertex inputs and fragment outputs, texture() and fwidth(). Anything
    // found in only one of them would break the other platform.
    std::string text = dialect == ShaderDialect::Desktop ? "#version 330 core\n" : "#version 300 es\n";
    // In GLSL ES the fragment stage has no default precision for float, so without this line it
    // would not compile. Its int defaults to mediump and its sampler2D to lowp, and both are
    // raised here; the hashes in the patterns lean on highp floats. The desktop dialect needs none
    // of this.
    if (dialect == ShaderDialect::Gles)
        text += stage == ShaderStage::Vertex ? "precision highp float;\nprecision highp int;\n"
                                             : "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    text += program.defines;
    // A copy, because the program table is shared and must keep its markers for the next call.
    std::string body(stage == ShaderStage::Vertex ? program.vertex : program.fragment);
    // Only the material stage holds the markers; the mesh vertex stage and the other kinds have
    // nothing to fill in.
    if (stage == ShaderStage::Fragment && program.kind == ProgramKind::Mesh) {
        // The marker stands below the varyings because SurfaceNormal reads vNormal, and above
        // main, which calls Shade. The inserted text does not contain the other marker, so the
        // second replacement still finds the right place.
        body = Replace(std::move(body), "LIGHTING", kLighting);
        // The patterns read uColor, uColor2, uColor3 and uTime, which the material stage declares
        // above the marker. The whole chain is inserted each time and LOOK keeps one branch of it.
        body = Replace(std::move(body), "PATTERNS", kPatterns);
    }
    return text + body;
}

const std::vector<ProgramSource>& ShaderLibrary::All() {
    // Built on the first call, which C++ makes thread-safe, and not changed afterwards. References
    // to the table, and the pointers Find returns into it, therefore stay good until the program's
    // static objects are destroyed.
    static const std::vector<ProgramSource> all = MakeAll();
    return all;
}

// Compares whole names and minds case, so "standard" does not find "Standard". A projection look
// is found under its prefix and name together.
const ProgramSource* ShaderLibrary::Find(std::string_view name) {
    for (const ProgramSource& p : All())
        if (p.name == name) return &p;
    // An unknown name is an ordinary answer here, so callers must check for null before reading
    // the source.
    return nullptr;
}

}  // namespace tp
