// Sections: [programs] [buffers] [drawing]
#include "backend/sdl/render/GlowPass.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <string>
#include <string_view>

#include "backend/sdl/render/RenderStats.h"
#include "backend/sdl/render/RenderTarget.h"
#include "backend/sdl/render/ShaderLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace tp {
namespace {

// [programs] -------------------------------------------------------------------------------------
// The surface's glow, a little stronger where it faces the eye, so domes keep their round look.
constexpr std::string_view kEmissionFragment = R"(
in vec3 vWorldPosition;
in vec3 vObjectPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec3 uGlow;
uniform vec3 uCameraPosition;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    float facing = abs(dot(normalize(vNormal), v));
    fragColor = vec4(uGlow * (0.55 + 0.45 * facing), 1.0);
}
)";

// Nine Gaussian taps read as five, between texels, with linear filtering.
constexpr std::string_view kBlurFragment = R"(
in vec2 vUv;

uniform sampler2D uMainTex;
uniform vec2 uStep;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 c = texture(uMainTex, vUv).rgb * 0.2270270270;
    vec2 a = uStep * 1.3846153846;
    vec2 b = uStep * 3.2307692308;
    c += (texture(uMainTex, vUv + a).rgb + texture(uMainTex, vUv - a).rgb) * 0.3162162162;
    c += (texture(uMainTex, vUv + b).rgb + texture(uMainTex, vUv - b).rgb) * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// Finish binds the tight picture to unit 0 for uMainTex and the wide one to unit 1 for uWide;
// uStrength.x weighs the first and uStrength.y the second.
constexpr std::string_view kCompositeFragment = R"(
in vec2 vUv;

uniform sampler2D uMainTex;
uniform sampler2D uWide;
uniform vec2 uStrength;

layout(location = 0) out vec4 fragColor;

void main() {
    vec3 near = texture(uMainTex, vUv).rgb;
    vec3 wide = texture(uWide, vUv).rgb;
    fragColor = vec4(near * uStrength.x + wide * uStrength.y, 1.0);
}
)";

ProgramSource Source(const char* name, ProgramKind kind, std::string_view vertex, std::string_view fragment) {
    ProgramSource s;
    s.name = name;
    s.kind = kind;
    s.vertex = vertex;
    s.fragment = fragment;
    return s;
}

}  // namespace

// Zero means the material adds no halo: it is transparent, its emission is off, or its halo is
// absent or not positive.
glm::vec3 GlowPass::GlowOf(const Material& m) {
    if (m.Transparent() || !m.IsKeywordEnabled("_EMISSION")) return glm::vec3(0.0f);
    const float halo = m.GetFloat("_Halo", 0.0f);
    // Written as a negated comparison so that a NaN halo is turned away as well as zero and
    // negative ones.
    if (!(halo > 0.0f)) return glm::vec3(0.0f);
    // The halo scales the colour and counts for at most 4: an emission of (0.5, 0.2, 0) with a
    // halo of 2 gives (1, 0.4, 0), and a halo of 10 acts as 4. The colour's alpha is dropped.
    return glm::vec3(m.GetColor("_EmissionColor", glm::vec4(0.0f))) * std::min(halo, 4.0f);
}

// The sources of the halo's programs, for checking them in both dialects: the emission drawing
// shares the material shaders' vertex stage.
std::vector<ProgramSource> GlowPass::Programs() {
    const ProgramSource* standard = ShaderLibrary::Find("Standard");
    const std::string_view meshVertex = standard ? standard->vertex : std::string_view{};
    // Build pairs these by position with its own list of programs, so the order must stay
    // emission, blur, composite.
    return {Source("Glow/Emission", ProgramKind::Mesh, meshVertex, kEmissionFragment),
            Source("Glow/Blur", ProgramKind::Ui, kScreenTriangleVertex, kBlurFragment),
            Source("Glow/Composite", ProgramKind::Ui, kScreenTriangleVertex, kCompositeFragment)};
}

// Stops at the first program that does not build, which can leave the earlier ones built; Ensure
// then sets failed_, so a partial set is not drawn with.
bool GlowPass::Build(ShaderDialect dialect) {
    const std::vector<ProgramSource> sources = Programs();
    GlProgram* programs[3] = {&emission_, &blur_, &composite_};
    for (size_t i = 0; i < sources.size(); ++i) {
        std::string log;
        if (!programs[i]->Build(sources[i], dialect, log)) {
            Log::Error("renderer: the glow's shader \"", sources[i].name, "\" does not build (", log,
                       "); emissive surfaces shine without a halo");
            return false;
        }
    }
    // Uniform locations belong to one linked program, so they are looked up again each time the
    // programs are built.
    glowLocation_ = glGetUniformLocation(emission_.Id(), "uGlow");
    stepLocation_ = glGetUniformLocation(blur_.Id(), "uStep");
    strengthLocation_ = glGetUniformLocation(composite_.Id(), "uStrength");
    // glUniform1i writes to the program in use, hence the bind. The sampler's unit is kept with
    // the program, so setting it once per build is enough.
    glUseProgram(composite_.Id());
    glUniform1i(glGetUniformLocation(composite_.Id(), "uWide"), 1);
    glUseProgram(0);
    return true;
}

// [buffers] --------------------------------------------------------------------------------------
GlowPass::Buffer GlowPass::MakeBuffer(glm::ivec2 size) {
    Buffer b;
    glGenTextures(1, &b.texture);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // No pixels are given: Begin clears near_[0], and each other buffer is covered by a
    // full-screen triangle before it is read.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur taps past the border repeat the edge texel; with wrapping, a glow at one side of the
    // screen would bleed in from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &b.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return b;
}

// True when the programs and buffers exist for this target size. GL objects are made only on the
// first call, after Release, or when the size changes.
bool GlowPass::Ensure(glm::ivec2 targetSize, ShaderDialect dialect) {
    // Tested before the program ids, because after a failed Build the emission program may have an
    // id while a later one has none.
    if (failed_) return false;
    if (!emission_.Id() && !Build(dialect)) {
        failed_ = true;
        return false;
    }
    if (near_[0].framebuffer && targetSize == size_) return true;
    for (Buffer* level : {near_, wide_})
        for (int i = 0; i < 2; ++i) {
            if (level[i].framebuffer) glDeleteFramebuffers(1, &level[i].framebuffer);
            if (level[i].texture) glDeleteTextures(1, &level[i].texture);
            level[i] = {};
        }
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;

    size_ = targetSize;
    // Whole-number division, kept to at least one pixel: 1920 x 1080 gives 480 x 270 and 240 x
    // 135, while a target 3 pixels wide would otherwise give 0.
    nearSize_ = glm::max(targetSize / 4, glm::ivec2(1));
    wideSize_ = glm::max(targetSize / 8, glm::ivec2(1));
    for (int i = 0; i < 2; ++i) {
        near_[i] = MakeBuffer(nearSize_);
        wide_[i] = MakeBuffer(wideSize_);
    }
    // Only near_[0] gets depth, since surfaces are drawn into that buffer alone; the others
    // receive full-screen triangles.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, nearSize_.x, nearSize_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, near_[0].framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    for (const Buffer* b : {&near_[1], &wide_[0], &wide_[1]}) {
        glBindFramebuffer(GL_FRAMEBUFFER, b->framebuffer);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The vertex array does not depend on the size, so it survives a resize and only Release
    // deletes it.
    if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
    if (!complete) {
        Log::Error("renderer: the glow's buffers of ", nearSize_.x, " x ", nearSize_.y,
                   " are refused; emissive surfaces shine without a halo");
        // Release drops whatever was made but leaves failed_ alone, so setting it here stops later
        // frames from trying again and logging again.
        Release();
        failed_ = true;
    }
    return complete;
}

// Handles go back to zero after deletion, so a second call finds no buffers to delete, and the
// next Ensure sees no framebuffer and makes them anew.
void GlowPass::Release() {
    for (Buffer* level : {near_, wide_})
        for (int i = 0; i < 2; ++i) {
            if (level[i].framebuffer) glDeleteFramebuffers(1, &level[i].framebuffer);
            if (level[i].texture) glDeleteTextures(1, &level[i].texture);
            level[i] = {};
        }
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    depth_ = emptyVao_ = 0;
    size_ = {0, 0};
    emission_.Release();
    blur_.Release();
    composite_.Release();
}

// [drawing] --------------------------------------------------------------------------------------
bool GlowPass::Begin(glm::ivec2 targetSize, ShaderDialect dialect) {
    if (!Ensure(targetSize, dialect)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, near_[0].framebuffer);
    glViewport(0, 0, nearSize_.x, nearSize_.y);
    // glClear obeys the colour mask, the depth mask and the scissor box, so these are reset before
    // it; otherwise parts of the last frame's glow or depth could remain.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(emission_.Id());
    emission_.appliedPass = 0;  // the renderer sets the pass values afresh
    return true;
}

// Writes to the program in use, so it must be called after Begin and while the emission program is
// still bound.
void GlowPass::SetGlow(glm::vec3 glow) const { glUniform3fv(glowLocation_, 1, &glow[0]); }

// Blurs along one direction. The caller must have bound the blur program and a vertex array, and
// the two buffers must differ, as reading a texture while drawing into it is undefined.
void GlowPass::Blur(const Buffer& from, glm::ivec2 fromSize, const Buffer& to, glm::ivec2 toSize, glm::vec2 step,
                    RenderStats& stats) const {
    glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
    glViewport(0, 0, toSize.x, toSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.texture);
    // The step is counted in texels of the source, not of the destination: {1, 0} on a source 480
    // wide becomes 1/480 in texture coordinates.
    const glm::vec2 texel = step / glm::vec2(fromSize);
    glUniform2f(stepLocation_, texel.x, texel.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.glowDrawCalls;
}

void GlowPass::Finish(const RenderTarget& target, RenderStats& stats) {
    // near_[0] still holds the emission drawing's depth when the second blur writes to it, so a
    // depth test could reject the triangle.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(emptyVao_);
    // Texture units read the pictures' own linear, clamped filtering, not the renderer's samplers.
    glBindSampler(0, 0);
    glBindSampler(1, 0);

    glUseProgram(blur_.Id());
    // A Gaussian splits into a horizontal and a vertical pass, ten reads a pixel in all. The
    // scratch buffer sits between them, and the tight halo ends in near_[0].
    Blur(near_[0], nearSize_, near_[1], nearSize_, {1, 0}, stats);
    Blur(near_[1], nearSize_, near_[0], nearSize_, {0, 1}, stats);
    // Starts from the finished tight halo and shrinks while blurring: two near texels span about
    // one wide texel.
    Blur(near_[0], nearSize_, wide_[1], wideSize_, {2, 0}, stats);
    // Steps of 1.5 stretch the blur: the outer tap lies 3.23 x 1.5, about 4.8 wide texels away, or
    // some 39 target pixels. The passes alternate so that the last one lands in wide_[0].
    Blur(wide_[1], wideSize_, wide_[0], wideSize_, {0, 1.5f}, stats);
    Blur(wide_[0], wideSize_, wide_[1], wideSize_, {1.5f, 0}, stats);
    Blur(wide_[1], wideSize_, wide_[0], wideSize_, {0, 1.5f}, stats);

    // Screened onto the frame: the halo lights the dark around a glowing surface fully and adds
    // little where the frame is already bright, so lit colours keep their hue. Alpha stays as drawn.
    target.BindForDrawing();
    glUseProgram(composite_.Id());
    glUniform2f(strengthLocation_, kNearStrength, kWideStrength);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, wide_[0].texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, near_[0].texture);
    glEnable(GL_BLEND);
    // Gives halo x (1 - frame) + frame: a halo of 0.5 makes 0.5 over black, but lifts 0.8 only to
    // 0.9.
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.glowDrawCalls;

    // Puts back the colour mask, depth test and depth writes. Culling and the stencil test stay
    // off, so a later drawing that needs them must enable them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}

}  // namespace tp
