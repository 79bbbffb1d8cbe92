// The renderer's part of the halo: the camera's opaque batches drawn again into the glow buffer,
// each with its material's glow colour. The batches, their order and their instance data are the
// ones the camera has just drawn, so nothing is collected, sorted or uploaded twice.
#include <epoxy/gl.h>

#include "backend/sdl/render/GlRenderer.h"
#include "engine/render/Material.h"

namespace tp {
namespace {

constexpr GLuint kInstanceRow0 = 8;  // the mesh vertex stage's instance rows, as the camera pass binds them

}  // namespace

void GlRenderer::DrawGlow() {
    bool glowing = false;
    for (const Command& c : commands_)
        if (c.kind == CommandKind::Mesh && !c.blended && GlowPass::GlowOf(*c.material) != glm::vec3(0.0f)) {
            glowing = true;
            break;
        }
    if (!glowing || !glow_.Begin(target_.Size(), options_.dialect)) return;

    GlProgram& p = glow_.EmissionProgram();
    ApplyPassUniforms(p);
    uint32_t instance = 0;
    for (size_t i = 0; i < commands_.size();) {
        const Command& c = commands_[i];
        if (c.kind != CommandKind::Mesh) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < commands_.size() && commands_[j].kind == CommandKind::Mesh && commands_[j].program == c.program &&
               commands_[j].material == c.material && commands_[j].mesh == c.mesh &&
               commands_[j].submesh == c.submesh && commands_[j].mirrored == c.mirrored &&
               commands_[j].blended == c.blended)
            ++j;
        const auto count = static_cast<uint32_t>(j - i);
        // Blended surfaces neither glow nor hide the glow behind them; opaque ones that do not
        // glow draw black, covering what lies behind them.
        if (!c.blended) {
            glow_.SetGlow(GlowPass::GlowOf(*c.material));
            ApplyRenderState(*c.material, false, c.mirrored);
            glBindVertexArray(c.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            for (GLuint k = 0; k < 4; ++k) {
                const GLuint loc = kInstanceRow0 + k;
                glEnableVertexAttribArray(loc);
                glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                      reinterpret_cast<const void*>(instance * sizeof(InstanceData) + k * sizeof(glm::vec4)));
                glVertexAttribDivisor(loc, 1);
            }
            const GpuMesh::Range& r = c.mesh->submeshes[c.submesh];
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)),
                                    static_cast<GLsizei>(count));
            ++stats_.drawCalls;
            ++stats_.glowDrawCalls;
        }
        instance += count;
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glow_.Finish(target_, stats_);
}

}  // namespace tp
