/*
 * Smooths the edges of the drawn world in one full-screen pass, from the target's world texture
 * into the framebuffer the interface is drawn on next. The program is built at the first Apply; if
 * that fails, the world is copied across unfiltered, so the interface still has its picture
 * beneath. Apply tells by its result which of the two happened. Apply and Release both need the GL
 * context to be current.
 */
#include "backend/sdl/render/EdgeFilter.h"

#include <epoxy/gl.h>
#include <string>

#include "backend/sdl/render/RenderTarget.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// The edge's direction comes from the brightness of the four diagonal neighbours; the pixel is
// averaged with samples along it, two near and, when they stay within the neighbourhood's range
// of brightness, two far ones too. The weak-contrast cut-off keeps textures and flat colour intact.
constexpr std::string_view kEdgeFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 m = texture(uMainTex, vUv).rgb;
    float lm = Luma(m);
    float nw = Luma(texture(uMainTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float ne = Luma(texture(uMainTex, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float sw = Luma(texture(uMainTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float se = Luma(texture(uMainTex, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lowest = min(lm, min(min(nw, ne), min(sw, se)));
    float highest = max(lm, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(0.0312, highest * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uMainTex, vUv - dir / 6.0).rgb + texture(uMainTex, vUv + dir / 6.0).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uMainTex, vUv - dir * 0.5).rgb + texture(uMainTex, vUv + dir * 0.5).rgb);
    float lf = Luma(far);
    fragColor = vec4(lf < lowest || lf > highest ? near : far, 1.0);
}
)";

}  // namespace

// With both upper samples at brightness 1 and both lower ones at 0, the direction is (-2, 0),
// along the edge. The reduce term is 0.0625, so the scale is 16 and the result is clamped to 8
// texels; the near samples then lie 1.33 texels to each side and the far ones 4. The contrast
// cut-off is an eighth of the highest brightness, 0.1 for 0.8, with 0.0312 as its floor in dark
// areas.
ProgramSource EdgeFilter::Program() {
    ProgramSource s;
    s.name = "EdgeFilter";
    s.kind = ProgramKind::Ui;
    s.vertex = kScreenTriangleVertex;
    s.fragment = kEdgeFragment;
    return s;
}

bool EdgeFilter::Apply(const RenderTarget& target, ShaderDialect dialect) {
    // One attempt only: failed_ keeps a broken shader from being built and logged again at every
    // frame, until Release clears it.
    if (!built_ && !failed_) {
        std::string log;
        if (program_.Build(Program(), dialect, log)) {
            built_ = true;
            texelLocation_ = glGetUniformLocation(program_.Id(), "uTexel");
            // A core profile does not draw without a vertex array bound, even one with no
            // attributes.
            glGenVertexArrays(1, &emptyVao_);
        } else {
            failed_ = true;
            Log::Error("renderer: the edge filter's shader does not build (", log, "); edges are left as drawn");
        }
    }
    const glm::ivec2 size = target.Size();
    if (!built_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.WorldFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.ResolvedFramebuffer());
        // Both rectangles have the same size, so pixels are copied one to one and nearest sampling
        // loses nothing.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        target.BindForInterface();
        return false;
    }
    target.BindForInterface();
    // State left over from drawing the world could reject the triangle or blend it, and its pixels
    // have to replace what is there.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(program_.Id());
    // The size of one pixel in texture coordinates, which turns the shader's offsets into whole
    // neighbours.
    glUniform2f(texelLocation_, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on the unit would override the texture's own filtering and wrapping.
    glBindSampler(0, 0);
    glBindTexture(GL_TEXTURE_2D, target.WorldTexture());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Depth clears obey this mask, so leaving it off would make the next one do nothing. The
    // tests, blending and culling stay off, and later drawing has to enable what it needs.
    glDepthMask(GL_TRUE);
    return true;
}

// Clearing both flags lets the next Apply build everything anew, also after a failed build.
void EdgeFilter::Release() {
    program_.Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    built_ = failed_ = false;
}

}  // namespace tp
