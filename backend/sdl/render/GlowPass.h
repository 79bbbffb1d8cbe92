#pragma once
// The halo of emissive surfaces: light that spills over what is around it, as neon does in a dark
// room. A material joins when its emission is on ("_EMISSION") and it asks for a halo ("_Halo",
// the halo's strength, 0 or absent for none), so surfaces that merely shine keep their crisp edge.
//
// Per camera, only when something glows: the opaque work is drawn again at a quarter of the
// target's size with each surface's glow colour (black for the rest, which hides what lies
// behind it); that picture is blurred there for a tight halo, and again at an eighth for a wide
// one; both are screened onto the frame before the interface. Written to the GLES 3.0 subset:
// plain RGBA8 textures with linear filtering, a full-screen triangle from gl_VertexID.

#include <cstdint>
#include <vector>
#include <glm/glm.hpp>

#include "backend/sdl/render/GlProgram.h"

namespace tp {

class Material;
class RenderTarget;
struct RenderStats;

class GlowPass {
public:
    GlowPass() = default;
    ~GlowPass() { Release(); }
    GlowPass(const GlowPass&) = delete;
    GlowPass& operator=(const GlowPass&) = delete;

    // The colour a material adds to the halo, zero when it adds none.
    static glm::vec3 GlowOf(const Material& material);
    static std::vector<ProgramSource> Programs();  // emission, blur, composite: for the dialect checks

    // Drawing: Begin binds the cleared quarter-size buffer and the emission program (false, logged
    // once, when the GL refuses them); draw with SetGlow before each batch; Finish adds the halo
    // onto the target and leaves it bound for drawing.
    bool Begin(glm::ivec2 targetSize, ShaderDialect dialect);
    GlProgram& EmissionProgram() { return emission_; }
    void SetGlow(glm::vec3 glow) const;
    void Finish(const RenderTarget& target, RenderStats& stats);

    void Release();                         // every GL object; made again on the next Begin

    static constexpr float kNearStrength = 0.7f;   // the tight halo
    static constexpr float kWideStrength = 0.9f;   // the wide halo

private:
    struct Buffer {
        uint32_t texture = 0;
        uint32_t framebuffer = 0;
    };
    bool Ensure(glm::ivec2 targetSize, ShaderDialect dialect);
    bool Build(ShaderDialect dialect);
    void Blur(const Buffer& from, glm::ivec2 fromSize, const Buffer& to, glm::ivec2 toSize, glm::vec2 step,
              RenderStats& stats) const;
    static Buffer MakeBuffer(glm::ivec2 size);

    GlProgram emission_;
    GlProgram blur_;
    GlProgram composite_;
    int glowLocation_ = -1;       // emission: the surface's glow colour
    int stepLocation_ = -1;       // blur: one tap's offset in texture coordinates
    int strengthLocation_ = -1;   // composite: near and wide strengths
    bool failed_ = false;         // programs refused: no halo for the rest of the run

    glm::ivec2 size_{0, 0};       // of the target the buffers were made for
    glm::ivec2 nearSize_{0, 0}, wideSize_{0, 0};
    Buffer near_[2];              // quarter size: [0] emission, then the tight halo; [1] scratch
    Buffer wide_[2];              // eighth size: [0] the wide halo; [1] scratch
    uint32_t depth_ = 0;          // renderbuffer of the emission drawing
    uint32_t emptyVao_ = 0;       // full-screen triangles take no attributes
};

}  // namespace tp
