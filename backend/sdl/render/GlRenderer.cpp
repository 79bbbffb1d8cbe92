// Sections: [life] [programs] [frame] [collecting] [commands] [mesh drawing] [particles and lines]
// [3D text] [output]
#include "backend/sdl/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <epoxy/gl.h>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProjectionLooks.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace tp {
namespace {

// DrawMeshBatch points these four at the instance buffer. The locations below are for the mesh
// itself, and SetupGl gives 3 to 7 constant values for meshes that lack them.
constexpr GLuint kInstanceRow0 = 8;           // mesh programs: rows at 8, 9, 10, weights at 11
// Only the sharpness depends on this: BuildCommands scales the picture by its line height, so the
// text's size in the world stays the same.
constexpr int kTextPixels = 64;               // rasterised height of a line of 3D text

// Serves submeshes without a material and gives particles and lines their plain render state.
// Being static, it keeps one address, by which commands are grouped and compared.
const Material& DefaultMaterial() {
    static const Material m("Standard");
    return m;
}

glm::vec4 ToVec4(const std::array<float, 4>& a) { return {a[0], a[1], a[2], a[3]}; }

GLenum StencilFunc(StencilCompare c) {
    switch (c) {
        case StencilCompare::Equal: return GL_EQUAL;
        case StencilCompare::NotEqual: return GL_NOTEQUAL;
        // A material that writes the stencil without comparing comes here too, and has to pass
        // everywhere to leave its mark.
        default: return GL_ALWAYS;
    }
}

// The interface's masks are drawn into the stencil; a list without them needs no stencil buffer.
bool UsesMasks(const UiDrawList& list) {
    for (const UiDrawItem& item : list.items)
        if (item.stencil.compare != StencilCompare::Disabled || item.stencil.write) return true;
    return false;
}

}  // namespace

// [life] -----------------------------------------------------------------------------------------
GlRenderer::GlRenderer(RendererOptions options) : options_(options) { SetupGl(); }

GlRenderer::~GlRenderer() {
    // The GL context has to be current still, since this deletes GL objects.
    if (hasGpu_) ReleaseGpu();
}

void GlRenderer::SetupGl() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("renderer: no GL context is current; nothing will be drawn");
        // hasGpu_ stays false, and the public calls that need GL return early on it.
        return;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver allows 4 gives 4; a negative request gives 0.
    samples_ = std::clamp(options_.samples, 0, std::max(0, static_cast<int>(maxSamples)));
    // One sample smooths nothing, so it counts as off and 0 is the only value that means so.
    if (samples_ == 1) samples_ = 0;

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &streamBuffer_);

    // Particles: a quad of two triangles, one per particle instance.
    const float corners[12] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleCorners_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // The vertex array remembers the buffer's name and not its storage, so DrawParticles can
    // refill the buffer later without setting the pointers again.
    glBufferData(GL_ARRAY_BUFFER, 64, nullptr, GL_STREAM_DRAW);
    // Eight floats per particle: position and size at byte 0, colour at byte 16. The order must
    // match what DrawParticles writes. The divisor of 1 moves on once per particle and not per
    // corner.
    for (GLuint loc = 1; loc <= 2; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>((loc - 1) * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    // Lines: position and colour per vertex.
    glGenVertexArrays(1, &lineVao_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glEnableVertexAttribArray(0);
    // Seven floats, 28 bytes, per vertex, as DrawLine writes them; the colour starts at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    // A sampler bound to a unit overrules the texture's own wrapping and filtering, so one texture
    // can repeat on a mesh and clamp on a sprite.
    glGenSamplers(1, &samplerRepeat_);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(samplerRepeat_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenSamplers(1, &samplerClamp_);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(samplerClamp_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Attributes a mesh does not bring read these constants: white vertex colour, no blend shape.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    for (GLuint loc = 4; loc < kInstanceRow0; ++loc) glVertexAttrib4f(loc, 0.0f, 0.0f, 0.0f, 0.0f);

    quad_ = MakeQuadMesh();
    hasGpu_ = true;
    const std::string antialiasing = samples_ > 0          ? std::to_string(samples_) + "x multisampling"
                                     : options_.filterEdges ? "edges smoothed by a filter pass"
                                                            : "no antialiasing";
    Log::Info("renderer: ", reinterpret_cast<const char*>(version), ", ", antialiasing);
}

void GlRenderer::ReleaseGpu() {
    if (!hasGpu_) return;
    edgeFilter_.Release();
    // These are borrowed pointers into programs_, so they are dropped before the programs they
    // point to.
    materialPrograms_.clear();
    programs_.clear();
    meshes_.Release();
    textures_.Release();
    target_.Release();
    ui_.Release();
    glow_.Release();
    fonts_.Release();
    texts_.clear();
    const GLuint buffers[3] = {instanceBuffer_, streamBuffer_, particleCorners_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[2] = {particleVao_, lineVao_};
    glDeleteVertexArrays(2, arrays);
    const GLuint samplers[2] = {samplerRepeat_, samplerClamp_};
    glDeleteSamplers(2, samplers);
    // With the names at zero and hasGpu_ false, a second call or the destructor finds nothing to
    // delete.
    instanceBuffer_ = streamBuffer_ = particleCorners_ = particleVao_ = lineVao_ = samplerRepeat_ = samplerClamp_ = 0;
    hasGpu_ = false;
}

// [programs] -------------------------------------------------------------------------------------
GlProgram* GlRenderer::Program(std::string_view name) {
    if (!hasGpu_) return nullptr;
    if (auto it = programs_.find(name); it != programs_.end()) return it->second.get();
    // A failure is remembered, so a broken shader is compiled and logged once and not in each
    // frame.
    if (failedPrograms_.find(name) != failedPrograms_.end()) return nullptr;
    const std::string key(name);
    const ProgramSource* source = ShaderLibrary::Find(name);
    if (!source) {
        failedPrograms_[key] = true;
        return nullptr;
    }
    auto program = std::make_unique<GlProgram>();
    std::string log;
    const auto start = std::chrono::steady_clock::now();
    // Without a folder the cache stays out of GL altogether: WebGL has no program binaries, and
    // asking for them is an error there.
    const bool built =
        program->Build(*source, options_.dialect, log, programCache_.Enabled() ? &programCache_ : nullptr);
    totals_.programSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++totals_.programsBuilt;
    if (built && program->FromCache()) ++totals_.programsFromCache;
    if (!built) {
        Log::Error("renderer: shader \"", name, "\" does not build: ", log);
        failedPrograms_[key] = true;
        return nullptr;
    }
    // The map owns the program through a pointer, so the address stays good as more are added;
    // materialPrograms_ and the commands rely on that.
    return programs_.emplace(key, std::move(program)).first->second.get();
}

GlProgram* GlRenderer::ProgramFor(const Material& m) {
    // The entry may be null, when "Standard" did not build either; BuildCommands then skips the
    // submesh.
    if (auto it = materialPrograms_.find(m.shader); it != materialPrograms_.end()) return it->second;
    GlProgram* p = Program(m.shader);
    if (!p) {
        Log::Warn("renderer: no shader \"", m.shader, "\"; drawn as \"Standard\"");
        p = Program("Standard");
    }
    materialPrograms_[m.shader] = p;
    return p;
}

// The result is read from the string, so the caller must pass it in empty. Programs built before
// come from the map at once.
bool GlRenderer::BuildAllPrograms(std::string& failures) {
    for (const ProgramSource& p : ShaderLibrary::All())
        if (!Program(p.name)) failures += p.name + " ";
    return failures.empty();
}

RenderTotals GlRenderer::Totals() const {
    // Textures and fonts keep their own running counts, which are copied in only when someone
    // asks.
    RenderTotals t = totals_;
    t.textureUploads = textures_.Uploads();
    t.textureBytes = textures_.UploadedBytes();
    t.textureSeconds = textures_.UploadSeconds();
    t.fontsOpened = fonts_.Opened();
    t.fontSeconds = fonts_.OpenSeconds();
    return t;
}

// [frame] ----------------------------------------------------------------------------------------
void GlRenderer::RenderFrame() {
    if (!hasGpu_ || !Engine::CurrentOrNull()) return;
    const auto started = std::chrono::steady_clock::now();
    ++frame_;
    // The upload figures are running totals, set again only at the end of DrawFrame. They are
    // carried over the reset so that a frame that gives up early does not show them as zero.
    const uint64_t meshUploads = stats_.meshUploads, textureUploads = stats_.textureUploads;
    stats_ = RenderStats{};
    stats_.meshUploads = meshUploads;
    stats_.textureUploads = textureUploads;
    if (!DrawFrame(true)) return;
    ++totals_.frames;
    totals_.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool GlRenderer::DrawFrame(bool mayUseWindow) {
    Engine& engine = Engine::Current();
    // At least one pixel each way, so a window shrunk to nothing still gives a valid target size.
    const glm::vec2 screen = glm::max(engine.ScreenSize(), glm::vec2(1.0f));
    const glm::ivec2 size(static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));

    // Fills the frame's lists first; the light, the choice of buffers and each camera's commands
    // below depend on them.
    Collect();
    if (light_) {
        // Turned round, so the shaders get the direction towards the light. The default below
        // already has that sense.
        lightDirection_ = -light_->Direction();
        lightColor_ = light_->color * light_->intensity;
        ambient_ = light_->ambient;
    } else {
        lightDirection_ = glm::normalize(glm::vec3(-0.4f, 0.6f, -0.7f));
        lightColor_ = glm::vec3(1.0f);
        ambient_ = glm::vec3(0.35f);
    }
    time_ = static_cast<float>(Time::Now());

    const UiSystem* uiSystem = UiSystem::Current();
    // A source that is set replaces the interface system entirely, even when it returns null.
    const UiDrawList* list = uiSource_ ? uiSource_() : uiSystem ? &uiSystem->DrawList() : nullptr;
    // The interface pictures this frame shows for the first time, decoded together rather than
    // one by one as they are drawn: a screen's first frame waits for a score of them.
    if (list) {
        firstReads_.clear();
        for (const UiDrawItem& item : list->items)
            if (item.texture && item.texture->WaitsForFirstRead()) firstReads_.push_back(item.texture.get());
        // A single picture gains nothing from this and is left to be read when it is drawn.
        if (firstReads_.size() > 1) Texture::DecodeTogether(firstReads_);
    }
    const bool world = !renderers_.empty() || !particleSystems_.empty() || !lines_.empty() || !texts3d_.empty();
    const bool masks = list && UsesMasks(*list);

    drewToWindow_ = false;
    // When the multisampled target is refused, samples_ stays 0 from then on, so later frames do
    // not ask again. The frame is given up only when the plain target fails too.
    if (!target_.Ensure(size, samples_, options_.filterEdges)) {
        if (samples_ == 0) return false;
        Log::Warn("renderer: multisampling refused, drawing without it");
        samples_ = 0;
        if (!target_.Ensure(size, 0, options_.filterEdges)) return false;
    }
    if (!target_.Prepare(world, masks, mayUseWindow && windowFits_)) return false;
    // CaptureLastFrame needs to know this, to decide whether the pixels can still be read from the
    // target.
    drewToWindow_ = target_.ToWindow();
    target_.BindForDrawing();
    // Clearing obeys the scissor box and the write masks, so whatever the last frame's final draw
    // left set would otherwise limit it.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Without a camera nothing else clears the target, and the interface would be drawn over old
    // contents.
    if (cameras_.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (const Camera* camera : cameras_) DrawCamera(*camera, screen);
    if (target_.FiltersEdges()) edgeFilter_.Apply(target_, options_.dialect);

    if (list && !list->items.empty())
        if (GlProgram* ui = Program("Ui")) {
            glBindSampler(0, samplerClamp_);
            ui_.Draw(*list, screen, *ui, textures_, fonts_, stats_);
        }
    // Unbound again, so that the clamp sampler does not overrule the filtering of whatever uses
    // unit 0 next.
    glBindSampler(0, 0);
    target_.Resolve();
    stats_.meshUploads = meshes_.Uploads();
    stats_.textureUploads = textures_.Uploads();

    // Logged once per error code, since a lasting mistake would otherwise fill the log frame by
    // frame.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && Log::FirstTime("gl error " + std::to_string(error)))
        Log::Error("renderer: GL error 0x", std::hex, error, " in a frame");
    return true;
}

void GlRenderer::OnFrameEnd() {
    // Sweeping on each 60th frame is enough, as the point is only to let go of what is no longer
    // used.
    if (!hasGpu_ || frame_ % 60 != 0) return;
    meshes_.Sweep();
    textures_.Sweep();
    for (auto it = texts_.begin(); it != texts_.end();) {
        // An entry last used in frame 100 survives the sweep at 120, as 160 is not below it, and
        // goes at 180. An entry whose text object is gone goes at once.
        if (!it->second.owner || it->second.usedFrame + 60 < frame_) it = texts_.erase(it);
        else ++it;
    }
}

void GlRenderer::DrawCamera(const Camera& camera, glm::vec2 screenSize) {
    // A new pass number makes ApplyPassUniforms send this camera's values to each program again on
    // its first use.
    ++pass_;
    ++stats_.cameras;
    // The camera before may have ended on a blended draw with depth writes off, or with the
    // stencil masked, and the clear below would then skip those buffers.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glDisable(GL_SCISSOR_TEST);
    // The picture of the earlier cameras stays, and with the depth cleared this one draws over it.
    if (camera.clearDepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        const glm::vec4 c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    viewProjection_ = camera.ViewProjection(screenSize);
    const Transform& t = camera.GetTransform();
    eye_ = t.Position();
    cameraRight_ = t.Right();
    cameraUp_ = t.Up();
    // Has to run before ExecuteCommands, because it sorts the commands and uploads the instances
    // in that same order.
    BuildCommands(camera, eye_, t.Forward());
    ExecuteCommands(eye_);
    DrawGlow();
}

// [collecting] -----------------------------------------------------------------------------------
void GlRenderer::Collect() {
    cameras_.clear();
    light_ = nullptr;
    renderers_.clear();
    particleSystems_.clear();
    lines_.clear();
    texts3d_.clear();
    const World& world = Engine::Current().GetWorld();
    // The order of this walk decides ties later: between cameras of equal depth, between lights,
    // and between commands that sort alike.
    for (const auto& root : world.SceneRoots()) CollectObject(*root);
    for (const auto& root : world.PersistentRoots()) CollectObject(*root);
    // Insertion sort: a handful of cameras, equal depths in hierarchy order, nothing allocated.
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) std::swap(cameras_[j - 1], cameras_[j]);
}

void GlRenderer::CollectObject(const GameObject& object) {
    // Returning before the children are visited hides the whole subtree.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component* c = object.ComponentAt(i);
        if (!c->ActiveAndEnabled()) continue;
        if (const auto* mr = dynamic_cast<const MeshRenderer*>(c)) {
            if (!mr->visible || !mr->mesh) continue;
            const GpuMesh* gpu = meshes_.Get(mr->mesh);
            if (!gpu) continue;
            FrameRenderer fr;
            fr.renderer = mr;
            fr.mesh = gpu;
            const glm::mat4& m = object.GetTransform().LocalToWorld();
            // glm stores columns, so row r takes element r of each. The last row of such a matrix
            // is 0, 0, 0, 1 and is left out. An object moved by (2, 5, 1) has rows ending in 2, 5
            // and 1.
            for (int r = 0; r < 3; ++r) fr.instance.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
            // Weights run to 100 on the component and to 1 in the shader: 50 becomes 0.5.
            fr.instance.weights = glm::vec4(mr->GetBlendShapeWeight(0) * 0.01f, mr->GetBlendShapeWeight(1) * 0.01f, 0, 0);
            fr.position = glm::vec3(m[3]);
            fr.layer = object.Layer();
            // A scale of (-1, 1, 1) has a negative determinant and turns the triangles round; two
            // negative axes cancel out and do not.
            fr.mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
            renderers_.push_back(fr);
        } else if (const auto* cam = dynamic_cast<const Camera*>(c)) {
            cameras_.push_back(cam);
        } else if (const auto* light = dynamic_cast<const Light*>(c)) {
            // One light serves the frame: the first active one in hierarchy order.
            if (!light_) light_ = light;
        } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(c)) {
            if (ps->ParticleCount() > 0) particleSystems_.push_back(ps);
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
            // DrawLine relies on this, since with no points its segment count would wrap round.
            if (line->PositionCount() >= 2) lines_.push_back(line);
        } else if (const auto* text = dynamic_cast<const Text3D*>(c)) {
            if (!text->text.empty()) texts3d_.push_back(text);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectObject(*object.Child(i));
}

// [commands] -------------------------------------------------------------------------------------
void GlRenderer::BuildCommands(const Camera& camera, glm::vec3 eye, glm::vec3 forward) {
    commands_.clear();
    const uint32_t mask = camera.cullingMask;
    // Layer 3 tests bit 8 of the mask. The & 31 keeps the shift within 32 bits.
    auto seen = [mask](int layer) { return (mask >> (static_cast<unsigned>(layer) & 31u)) & 1u; };

    for (const FrameRenderer& fr : renderers_) {
        if (!seen(fr.layer)) continue;
        // Distance along the view direction to the object's origin, so large blended objects are
        // ordered by that one point.
        const float depth = glm::dot(fr.position - eye, forward);
        for (uint32_t s = 0; s < fr.mesh->submeshes.size(); ++s) {
            if (fr.mesh->submeshes[s].count == 0) continue;
            const std::vector<std::shared_ptr<Material>>& mats = fr.renderer->materials;
            // A list with too few materials, or an empty slot in it, falls back to the default
            // material.
            const Material* m = s < mats.size() && mats[s] ? mats[s].get() : &DefaultMaterial();
            GlProgram* p = ProgramFor(*m);
            if (!p) continue;
            Command c;
            c.program = p;
            c.material = m;
            c.mesh = fr.mesh;
            c.submesh = s;
            c.mirrored = fr.mirrored;
            // The sprite shader is blended even if its material does not ask for it.
            c.blended = m->Transparent() || m->shader == "Sprite";
            c.queue = m->queue;
            c.depth = depth;
            c.instance = fr.instance;
            commands_.push_back(c);
        }
    }

    // Only a view with 3D text builds the sprite program and its quad (a screen of interface has none).
    const GpuMesh* quad = texts3d_.empty() ? nullptr : meshes_.Get(quad_);
    GlProgram* sprite = texts3d_.empty() ? nullptr : Program("Sprite");
    for (const Text3D* text : texts3d_) {
        if (!seen(text->Owner().Layer()) || !quad || !sprite) continue;
        TextEntry& e = TextFor(*text);
        if (!e.picture.texture || e.picture.lineHeight <= 0) continue;
        // One line of the picture is text->size high in the world. With size 0.5 and a line height
        // of 80, a picture of 240 by 160 pixels becomes 1.5 wide and 1 high.
        const float h = text->size * static_cast<float>(e.picture.texture->Height()) / static_cast<float>(e.picture.lineHeight);
        const float w = text->size * static_cast<float>(e.picture.texture->Width()) / static_cast<float>(e.picture.lineHeight);
        // The quad is centred, so left-anchored text 1.5 wide moves by 0.75 to put its left edge
        // at the object's origin.
        const float shift = text->anchor == TextAnchor::Left ? 0.5f * w : text->anchor == TextAnchor::Right ? -0.5f * w : 0.0f;
        const glm::mat4 m = glm::scale(glm::translate(text->GetTransform().LocalToWorld(), glm::vec3(shift, 0, 0)),
                                       glm::vec3(w, h, 1.0f));
        Command c;
        c.program = sprite;
        c.material = e.material.get();
        c.mesh = quad;
        c.blended = true;
        // The queue is compared before the depth, so sortingOrder outranks distance.
        c.queue = e.material->queue + text->sortingOrder;
        c.depth = glm::dot(glm::vec3(m[3]) - eye, forward);
        c.mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        for (int r = 0; r < 3; ++r) c.instance.rows[r] = glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]);
        commands_.push_back(c);
    }
    for (const ParticleSystem* ps : particleSystems_) {
        if (!seen(ps->Owner().Layer())) continue;
        Command c;
        c.kind = CommandKind::Particles;
        c.blended = true;
        c.queue = kTransparentQueue;
        // A system is sorted as a whole by its origin; DrawParticles orders the particles inside
        // it.
        c.depth = glm::dot(ps->GetTransform().Position() - eye, forward);
        c.source = ps;
        commands_.push_back(c);
    }
    for (const LineRenderer* line : lines_) {
        if (!seen(line->Owner().Layer())) continue;
        // A line is sorted by the average of its points, as it has no one position of its own.
        glm::vec3 centre(0.0f);
        for (size_t i = 0; i < line->PositionCount(); ++i) centre += line->WorldPoint(i);
        centre /= static_cast<float>(line->PositionCount());
        Command c;
        c.kind = CommandKind::Line;
        c.blended = true;
        c.queue = kTransparentQueue;
        c.depth = glm::dot(centre - eye, forward);
        c.source = line;
        commands_.push_back(c);
    }

    // Opaque work grouped by state so runs become instanced draws; blended work back to front.
    // A full order (ties by collection order) lets the unstable sort stay free of allocations.
    for (uint32_t i = 0; i < commands_.size(); ++i) commands_[i].order = i;
    // Compared as integers because < on unrelated pointers has no defined order. Which comes first
    // does not matter, only that equal ones end up together.
    auto id = [](const void* p) { return reinterpret_cast<uintptr_t>(p); };
    // In one queue the opaque work comes first and fills the depth buffer, which then hides
    // blended work behind it. Of two blended commands at depths 5 and 9, the one at 9 is drawn
    // first.
    std::sort(commands_.begin(), commands_.end(), [&id](const Command& a, const Command& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.blended != b.blended) return !a.blended;
        if (a.blended && a.depth != b.depth) return a.depth > b.depth;
        if (!a.blended) {
            if (a.program != b.program) return id(a.program) < id(b.program);
            if (a.material != b.material) return id(a.material) < id(b.material);
            if (a.mesh != b.mesh) return id(a.mesh) < id(b.mesh);
            if (a.submesh != b.submesh) return a.submesh < b.submesh;
            if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        }
        return a.order < b.order;
    });

    // Written in sorted order, so a run of equal commands is also one unbroken stretch of the
    // buffer. Particles and lines take no place in it.
    instances_.clear();
    for (const Command& c : commands_)
        if (c.kind == CommandKind::Mesh) instances_.push_back(c.instance);
    if (!instances_.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Replaces the whole storage, so draws already issued for the camera before keep the data
        // they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                     instances_.data(), GL_STREAM_DRAW);
    }
}

void GlRenderer::ExecuteCommands(glm::vec3 eye) {
    // The place of the next mesh in the instance buffer. It moves on for meshes only, in step with
    // how BuildCommands filled it.
    uint32_t instance = 0;
    for (size_t i = 0; i < commands_.size();) {
        const Command& c = commands_[i];
        if (c.kind == CommandKind::Particles) {
            DrawParticles(*static_cast<const ParticleSystem*>(c.source), eye);
            ++i;
            continue;
        }
        if (c.kind == CommandKind::Line) {
            DrawLine(*static_cast<const LineRenderer*>(c.source), eye);
            ++i;
            continue;
        }
        // Finds the end j of a run that needs no change of state: five equal crates become one
        // draw of five instances. Depth is not compared, because instances are drawn in their
        // sorted order anyway.
        size_t j = i + 1;
        while (j < commands_.size() && commands_[j].kind == CommandKind::Mesh && commands_[j].program == c.program &&
               commands_[j].material == c.material && commands_[j].mesh == c.mesh &&
               commands_[j].submesh == c.submesh && commands_[j].mirrored == c.mirrored &&
               commands_[j].blended == c.blended)
            ++j;
        const auto count = static_cast<uint32_t>(j - i);
        DrawMeshBatch(c, instance, count);
        instance += count;
        i = j;
    }
}

// [mesh drawing] ---------------------------------------------------------------------------------
void GlRenderer::ApplyPassUniforms(GlProgram& p) {
    // Frame and camera values go to each program once per pass. The program must be in use
    // already, as the glUniform calls write to the current one.
    if (p.appliedPass == pass_) return;
    p.appliedPass = pass_;
    p.appliedMaterial = nullptr;  // the previous pass's materials may be gone
    glUniformMatrix4fv(p.Location(Uniform::ViewProjection), 1, GL_FALSE, &viewProjection_[0][0]);
    glUniform3fv(p.Location(Uniform::LightDirection), 1, &lightDirection_[0]);
    glUniform3fv(p.Location(Uniform::LightColor), 1, &lightColor_[0]);
    glUniform3fv(p.Location(Uniform::Ambient), 1, &ambient_[0]);
    glUniform3fv(p.Location(Uniform::CameraPosition), 1, &eye_[0]);
    glUniform3fv(p.Location(Uniform::CameraRight), 1, &cameraRight_[0]);
    glUniform3fv(p.Location(Uniform::CameraUp), 1, &cameraUp_[0]);
    glUniform1f(p.Location(Uniform::Time), time_);
}

void GlRenderer::ApplyMaterial(GlProgram& p, const Material& m) {
    // The version catches a material that was changed after it was applied; the address alone
    // would look the same.
    if (p.appliedMaterial == &m && p.appliedVersion == m.Version()) return;
    p.appliedMaterial = &m;
    p.appliedVersion = m.Version();
    // Programs from the table of looks bring their own default colours and scale. The others start
    // from white and 1.
    const int look = ProjectionLookIndex(p.Name());
    const ProjectionLook* defaults = look >= 0 ? &kProjectionLooks[static_cast<size_t>(look)] : nullptr;
    const glm::vec4 c1 = m.GetColor("_Color", defaults ? ToVec4(defaults->color) : glm::vec4(1.0f));
    const glm::vec4 c2 = m.GetColor("_Color2", defaults ? ToVec4(defaults->color2) : glm::vec4(1.0f));
    const glm::vec4 c3 = m.GetColor("_Color3", defaults ? ToVec4(defaults->color3) : glm::vec4(1.0f));
    glUniform4fv(p.Location(Uniform::Color), 1, &c1[0]);
    glUniform4fv(p.Location(Uniform::Color2), 1, &c2[0]);
    glUniform4fv(p.Location(Uniform::Color3), 1, &c3[0]);
    glUniform1f(p.Location(Uniform::Scale), m.GetFloat("_Scale", defaults ? defaults->scale : 1.0f));
    glUniform1f(p.Location(Uniform::Glossiness), m.GetFloat("_Gloss", 0.75f));
    glUniform1f(p.Location(Uniform::RimPower), m.GetFloat("_RimPower", 3.0f));
    // A colour that is set without the keyword has no effect.
    const glm::vec3 emission =
        m.IsKeywordEnabled("_EMISSION") ? glm::vec3(m.GetColor("_EmissionColor", glm::vec4(0.0f))) : glm::vec3(0.0f);
    glUniform3fv(p.Location(Uniform::Emission), 1, &emission[0]);
}

// Sets depth, blending, culling and stencil on each call, so no draw depends on what the one
// before it left.
void GlRenderer::ApplyRenderState(const Material& m, bool blended, bool mirrored, bool additive) {
    glEnable(GL_DEPTH_TEST);
    // Blended surfaces are tested against the depth but do not write it, so they cannot hide what
    // is drawn after them.
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    // Alpha has its own factors, so that drawing at 0.5 over an opaque pixel keeps 0.5 + 1 * 0.5 =
    // 1. With the colour's factors it would fall to 0.75.
    if (blended) {
        glEnable(GL_BLEND);
        if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // Our triangles are clockwise seen from their front; a mirroring transform turns them round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    const StencilState& s = m.stencil;
    // Writing without comparing still needs the test switched on, since GL changes the stencil
    // only while it is.
    if (s.compare == StencilCompare::Disabled && !s.write) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(StencilFunc(s.compare), std::clamp(s.reference, 0, 255), 0xff);
        // The reference is written only where both the stencil and the depth test pass.
        glStencilOp(GL_KEEP, GL_KEEP, s.write ? GL_REPLACE : GL_KEEP);
        glStencilMask(s.write ? 0xff : 0x00);
    }
}

void GlRenderer::DrawMeshBatch(const Command& c, uint32_t firstInstance, uint32_t count) {
    GlProgram& p = *c.program;
    const Material& m = *c.material;
    glUseProgram(p.Id());
    // After glUseProgram, and before ApplyMaterial: a new pass forgets the applied material, which
    // is then sent again.
    ApplyPassUniforms(p);
    ApplyMaterial(p, m);
    ApplyRenderState(m, c.blended, c.mirrored);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.MainTexture()));
    // Clamping keeps a sprite's edge from mixing in the opposite side of its picture when
    // filtered.
    glBindSampler(0, m.shader == "Sprite" ? samplerClamp_ : samplerRepeat_);

    glBindVertexArray(c.mesh->vao);
    // The pointers below record the buffer bound at that moment, so this has to come first. The
    // mesh's vertex array is shared by its batches, hence they are set anew for each.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint k = 0; k < 4; ++k) {
        const GLuint loc = kInstanceRow0 + k;
        glEnableVertexAttribArray(loc);
        // The offset picks the batch's first instance: row 1 of instance 10 starts at 10 *
        // sizeof(InstanceData) + 16 bytes.
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(firstInstance * sizeof(InstanceData) + k * sizeof(glm::vec4)));
        glVertexAttribDivisor(loc, 1);
    }
    const GpuMesh::Range& r = c.mesh->submeshes[c.submesh];
    // Ranges count in indices and GL wants bytes: a submesh starting at index 300 begins at byte
    // 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.meshInstances += static_cast<int>(count);
    // 36 indices drawn 10 times count as 120 triangles.
    stats_.triangles += static_cast<int>(r.count / 3 * count);
}

// [particles and lines] --------------------------------------------------------------------------
void GlRenderer::DrawParticles(const ParticleSystem& system, glm::vec3 eye) {
    GlProgram* p = Program("Particles");
    if (!p) return;
    const std::vector<Particle>& ps = system.Particles();
    // Indices are sorted because the system's own particles are read-only here.
    order_.resize(ps.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Added light gives the same sum in any order, so only normal blending needs the far ones
    // first. Squared distances sort alike and save the root.
    if (!system.additive) {
        auto far = [&](uint32_t a, uint32_t b) {
            return glm::dot(ps[a].position - eye, ps[a].position - eye) > glm::dot(ps[b].position - eye, ps[b].position - eye);
        };
        std::sort(order_.begin(), order_.end(), far);
    }
    stream_.clear();
    for (uint32_t i : order_) {
        const Particle& q = ps[i];
        stream_.insert(stream_.end(), {q.position.x, q.position.y, q.position.z, q.size, q.color.r, q.color.g, q.color.b, q.color.a});
    }
    glUseProgram(p->Id());
    ApplyPassUniforms(*p);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
    ApplyRenderState(DefaultMaterial(), true, false, system.additive);
    // Has to follow ApplyRenderState, which may have switched culling on; the quads are to show
    // whichever way they wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(order_.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.particles += static_cast<int>(order_.size());
}

void GlRenderer::DrawLine(const LineRenderer& line, glm::vec3 eye) {
    GlProgram* p = Program("Lines");
    if (!p) return;
    stream_.clear();
    const size_t n = line.PositionCount();
    // Four points make three segments, or four when the loop closes from the last back to the
    // first.
    const size_t segments = line.loop ? n : n - 1;
    const float half = std::max(0.0f, line.width) * 0.5f;
    for (size_t s = 0; s < segments; ++s) {
        const glm::vec3 a = line.WorldPoint(s), b = line.WorldPoint((s + 1) % n);
        // At right angles to both the segment and the direction to the eye from its middle, so the
        // flat strip turns its width to the camera.
        const glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
        const float len = glm::length(side);
        // The length is zero when two points coincide or the segment points straight at the eye.
        // It has no visible width then, and dividing would give invalid numbers.
        if (len <= 1e-8f) continue;
        const glm::vec3 off = side / len * half;
        // The colour runs by segment number and not by length: of four segments the second goes
        // from 0.25 to 0.5, however long it is.
        const float ta = static_cast<float>(s) / static_cast<float>(std::max<size_t>(segments, 1));
        const float tb = static_cast<float>(s + 1) / static_cast<float>(std::max<size_t>(segments, 1));
        const glm::vec4 ca = glm::mix(line.color, line.endColor, ta), cb = glm::mix(line.color, line.endColor, tb);
        // Two triangles that share the corners a - off and b + off.
        const glm::vec3 v[6] = {a - off, a + off, b + off, a - off, b + off, b - off};
        const glm::vec4 col[6] = {ca, ca, cb, ca, cb, cb};
        for (int k = 0; k < 6; ++k)
            stream_.insert(stream_.end(), {v[k].x, v[k].y, v[k].z, col[k].r, col[k].g, col[k].b, col[k].a});
    }
    // Each segment may have been skipped, which leaves nothing to draw.
    if (stream_.empty()) return;
    glUseProgram(p->Id());
    ApplyPassUniforms(*p);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(), GL_STREAM_DRAW);
    ApplyRenderState(DefaultMaterial(), true, false);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(lineVao_);
    // Seven floats make a vertex: three segments give 126 floats, or 18 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size() / 7));
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

// [3D text] --------------------------------------------------------------------------------------
GlRenderer::TextEntry& GlRenderer::TextFor(const Text3D& text) {
    // Creates an empty entry on first sight, which the test below takes as changed because it has
    // no material.
    TextEntry& e = texts_[text.Id()];
    const glm::vec4 face = text.FaceColor();
    const int anchor = static_cast<int>(text.anchor);
    // Rendering is costly, so it is repeated only when something that shows in the picture
    // differs. Size and sorting order are not compared, as BuildCommands applies them itself. The
    // owner is checked too, in case the entry was made for another object.
    if (e.owner != &text || !e.material || e.text != text.text || e.font != text.font || e.face != face ||
        e.outline != text.outlineColor || e.outlineWidth != text.outlineWidth || e.anchor != anchor) {
        e.owner = Ref<Text3D>(const_cast<Text3D*>(&text));
        e.text = text.text;
        e.font = text.font;
        e.face = face;
        e.outline = text.outlineColor;
        e.outlineWidth = text.outlineWidth;
        e.anchor = anchor;
        // The outline width is a fraction of the line height: 0.1 * 64 = 6.4 gives 6 pixels, and
        // 32 is the most.
        const int outlinePixels = std::clamp(static_cast<int>(std::lround(text.outlineWidth * kTextPixels)), 0, kTextPixels / 2);
        e.picture = fonts_.Render(text.text, text.font, kTextPixels, face, text.outlineColor, outlinePixels, text.anchor);
        e.material = std::make_shared<Material>("Sprite");
        e.material->queue = kTransparentQueue;
        // Text stays visible from behind instead of being culled.
        e.material->doubleSided = true;
        e.material->SetMainTexture(e.picture.texture);
    }
    // Keeps the entry from being swept by OnFrameEnd while it is still drawn.
    e.usedFrame = frame_;
    return e;
}

// [output] ---------------------------------------------------------------------------------------
std::shared_ptr<Texture> GlRenderer::CaptureLastFrame() {
    if (!hasGpu_ || frame_ == 0) return nullptr;
    // A frame drawn into the offscreen target is still there, and is read below without drawing
    // again.
    if (drewToWindow_) {
        // The window has shown that frame and may have let it go: the same scene again, offscreen.
        // The window still shows its own, so the capture leaves the last frame's figures alone.
        const RenderStats shown = stats_;
        const bool drawn = Engine::CurrentOrNull() && DrawFrame(false);
        stats_ = shown;
        // DrawFrame(false) has cleared this. It is put back because the window still shows the
        // last frame, so another capture draws the scene afresh.
        drewToWindow_ = true;
        if (!drawn) return nullptr;
    }
    if (!target_.Valid()) return nullptr;
    std::vector<uint8_t> pixels;
    target_.ReadPixels(pixels);
    // The window shows colour alone; the framebuffer's alpha (low where an opaque surface wrote a
    // picture's clear parts) would make the picture differ from the screen wherever it is shown.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    const glm::ivec2 size = target_.Size();
    // GL counts rows from the bottom, while the returned picture starts at the top.
    FlipRows(pixels, size.x, size.y);
    return std::make_shared<Texture>(size.x, size.y, std::move(pixels));
}

void GlRenderer::Finish() const {
    // Waits until GL has carried out all commands given so far.
    if (hasGpu_) glFinish();
}

bool GlRenderer::SavePng(const std::string& path) {
    const std::shared_ptr<Texture> frame = CaptureLastFrame();
    if (!frame) {
        Log::Error("screenshot ", path, ": nothing has been drawn");
        return false;
    }
    const Bytes png = EncodePng(*frame);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A stream that did not open fails in write as well, so an empty encoding, a bad path and a
    // failed write share this one message.
    if (png.empty() || !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error("screenshot ", path, ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace tp
