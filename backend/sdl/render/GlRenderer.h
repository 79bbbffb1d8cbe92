#pragma once
// The OpenGL renderer: a subsystem that draws the world after the late update. Every active
// camera in depth order (clearing or depth-only, its culling mask over object layers) draws the
// active mesh renderers, particles, lines and 3D texts; opaque work is batched by program,
// material and mesh into instanced draws, transparent work is sorted back to front. Then the
// interface's draw list goes on top. The frame lands in a render target that the window shows
// and that a capture reads, or, when the window shows it pixel for pixel and it has neither
// interface masks nor multisampling, straight in the window (see RenderTarget).
//
// Needs a current GL 3.3 core (or GLES 3.0) context for its whole life; the backend makes one.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <glm/glm.hpp>

#include "backend/sdl/render/EdgeFilter.h"
#include "backend/sdl/render/FontLibrary.h"
#include "backend/sdl/render/GlProgram.h"
#include "backend/sdl/render/GlowPass.h"
#include "backend/sdl/render/GpuMeshCache.h"
#include "backend/sdl/render/GpuTextureCache.h"
#include "backend/sdl/render/ProgramBinaryCache.h"
#include "backend/sdl/render/RenderStats.h"
#include "backend/sdl/render/RenderTarget.h"
#include "backend/sdl/render/UiPass.h"
#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ScreenCapture.h"

namespace tp {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class Text3D;
class GameObject;
struct UiDrawList;

struct RendererOptions {
    ShaderDialect dialect = ShaderDialect::Desktop;
    int samples = 4;              // MSAA samples wanted; fewer when the GL offers fewer
    bool filterEdges = false;     // without multisampling, smooth the world's edges in a pass of their own
};

class GlRenderer : public Subsystem, public ScreenCapture {
public:
    explicit GlRenderer(RendererOptions options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Frame loop
    void OnAfterLateUpdate() override {
        if (drawing_) RenderFrame();
    }
    // Off: frames run without being drawn, as the boot frame that builds the start scene, which
    // nobody sees (the first presented frame is drawn in full after it).
    void SetDrawing(bool on) { drawing_ = on; }
    void OnFrameEnd() override;
    void RenderFrame();                      // draws the world and the interface into the target
    // The window shows the frame pixel for pixel (no bars, no scaling). A frame without interface
    // masks is then drawn straight into it: no frame of its own (8 MB at 1080 x 1920) nor its copy.
    void SetWindowFits(bool fits) { windowFits_ = fits; }
    bool DrewToWindow() const { return drewToWindow_; }   // the last frame; the window has it already

    // The interface drawn over the world: by default the UI system's list (add the UI system
    // before the renderer, so its pass has run when the frame is drawn); tests may hand their own.
    using UiSource = std::function<const UiDrawList*()>;
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

    // Output. A frame that went straight to the window is gone once shown: a capture draws the
    // scene again, as it stands, into the target.
    std::shared_ptr<Texture> CaptureLastFrame() override;  // RGBA, rows top-down
    bool SavePng(const std::string& path) override;        // false (and a log line) on failure
    const RenderTarget& Target() const { return target_; }
    const RenderStats& LastFrameStats() const { return stats_; }
    const GpuTextureCache& Pictures() const { return textures_; }
    RenderTotals Totals() const;                            // programs and pictures since the start
    void Finish() const;                                    // waits until the GL has drawn everything asked

    // Programs, built on first use; null (logged once) when a shader does not compile.
    GlProgram* Program(std::string_view name);
    bool BuildAllPrograms(std::string& failures);          // every program of the library
    // Linked programs are kept in `folder` between runs (empty: not kept); set before the first draw.
    void KeepProgramsIn(const std::filesystem::path& folder) { programCache_ = ProgramBinaryCache(folder); }

    // The GL context is about to go: every GL object is freed now, and drawing stops.
    void ReleaseGpu();
    bool HasGpu() const { return hasGpu_; }
    // Expires when this renderer is destroyed, for the backend that made its context.
    std::weak_ptr<void> Liveness() const { return alive_; }

private:
    struct InstanceData {
        glm::vec4 rows[3];      // rows of the 3x4 model matrix
        glm::vec4 weights;      // blend shapes 0 and 1, 0..1
    };
    enum class CommandKind : uint8_t { Mesh, Particles, Line };
    struct Command {
        CommandKind kind = CommandKind::Mesh;
        GlProgram* program = nullptr;
        const Material* material = nullptr;
        const GpuMesh* mesh = nullptr;
        uint32_t submesh = 0;
        bool mirrored = false;
        bool blended = false;
        int queue = kOpaqueQueue;
        float depth = 0.0f;        // along the camera's view, for back-to-front order
        uint32_t order = 0;        // as collected: ties keep hierarchy order
        const void* source = nullptr;   // the particle system or line
        InstanceData instance{};
    };
    struct FrameRenderer {
        const MeshRenderer* renderer = nullptr;
        const GpuMesh* mesh = nullptr;
        InstanceData instance{};
        glm::vec3 position{0.0f};
        int layer = 0;
        bool mirrored = false;
    };
    struct TextEntry {
        Ref<Text3D> owner;
        std::string text, font;
        glm::vec4 face{1.0f}, outline{0.0f};
        float outlineWidth = 0.0f;
        int anchor = 0;
        TextPicture picture;
        std::shared_ptr<Material> material;
        uint64_t usedFrame = 0;
    };

    // Frame parts
    bool DrawFrame(bool mayUseWindow);       // false when nothing could be drawn
    void Collect();
    void CollectObject(const GameObject& object);
    void DrawCamera(const Camera& camera, glm::vec2 screenSize);
    void BuildCommands(const Camera& camera, glm::vec3 eye, glm::vec3 forward);
    void ExecuteCommands(glm::vec3 eye);
    void DrawMeshBatch(const Command& first, uint32_t firstInstance, uint32_t count);
    void DrawParticles(const ParticleSystem& system, glm::vec3 eye);
    void DrawLine(const LineRenderer& line, glm::vec3 eye);
    void DrawGlow();                         // the halo of this camera's glowing surfaces
    void ApplyMaterial(GlProgram& program, const Material& material);
    void ApplyPassUniforms(GlProgram& program);
    void ApplyRenderState(const Material& material, bool blended, bool mirrored, bool additive = false);
    TextEntry& TextFor(const Text3D& text);
    GlProgram* ProgramFor(const Material& material);
    void SetupGl();

    RendererOptions options_;
    ProgramBinaryCache programCache_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool hasGpu_ = false;
    bool drawing_ = true;                   // false while frames are run unseen
    bool windowFits_ = false;
    bool drewToWindow_ = false;
    int samples_ = 0;
    RenderTarget target_;
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    FontLibrary fonts_;
    UiPass ui_;
    GlowPass glow_;
    EdgeFilter edgeFilter_;
    UiSource uiSource_;
    RenderStats stats_;
    RenderTotals totals_;
    // Keyed for lookups by string_view, so a steady frame builds no strings.
    std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs_;
    std::map<std::string, bool, std::less<>> failedPrograms_;
    std::map<std::string, GlProgram*, std::less<>> materialPrograms_;  // by shader name, fallback included
    std::unordered_map<uint32_t, TextEntry> texts_;     // by the Text3D's id
    std::shared_ptr<Mesh> quad_;

    // This frame
    std::vector<const Camera*> cameras_;
    const Light* light_ = nullptr;
    std::vector<FrameRenderer> renderers_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<const LineRenderer*> lines_;
    std::vector<const Text3D*> texts3d_;
    std::vector<Command> commands_;
    std::vector<InstanceData> instances_;
    std::vector<float> stream_;                   // particle and line vertices
    std::vector<uint32_t> order_;                 // particle order, back to front
    std::vector<Texture*> firstReads_;            // interface pictures decoded together this frame
    uint64_t frame_ = 0;
    uint64_t pass_ = 0;

    // Pass values
    glm::mat4 viewProjection_{1.0f};
    glm::vec3 eye_{0.0f}, cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    glm::vec3 lightDirection_{0.0f}, lightColor_{1.0f}, ambient_{0.35f};
    float time_ = 0.0f;

    // GL objects of the renderer's own
    uint32_t instanceBuffer_ = 0;
    uint32_t streamBuffer_ = 0;
    uint32_t particleVao_ = 0;
    uint32_t particleCorners_ = 0;
    uint32_t lineVao_ = 0;
    uint32_t samplerRepeat_ = 0;
    uint32_t samplerClamp_ = 0;
};

}  // namespace tp
