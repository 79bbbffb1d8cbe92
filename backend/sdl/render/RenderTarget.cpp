/*
 * Makes and binds the framebuffers that a frame passes through. Ensure fixes size and sample
 * count, Prepare then chooses the frame's route, and the two Bind methods follow that choice. With
 * samples, the buffers are made in Ensure and Resolve copies their colour out at the end; without,
 * Prepare makes each buffer on first need and later frames reuse it. A GL name of 0 means "not
 * there" throughout, and a refused buffer is set back to 0 so that the next decision sees it.
 */
#include "backend/sdl/render/RenderTarget.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace tp {
namespace {

// A colour picture of the frame's size, drawn into and read from one pixel to one pixel.
uint32_t FramePicture(glm::ivec2 size) {
    uint32_t texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

bool RenderTarget::Ensure(glm::ivec2 size, int samples, bool filterEdges) {
    // A size of 0 x 600 becomes 1 x 600, since a framebuffer needs at least one pixel each way.
    size = glm::max(size, glm::ivec2(1));
    filterEdges = filterEdges && samples == 0;
    // Without samples the buffers may rightly not exist yet, so Valid is asked only with samples;
    // there it makes a call after a refusal try again.
    if (size == size_ && samples == samples_ && filterEdges == filterEdges_ && (samples == 0 || Valid())) return true;
    Release();
    size_ = size;
    samples_ = samples;
    filterEdges_ = filterEdges;
    // A new size or setting gives the filter's picture another chance.
    worldRefused_ = false;
    if (samples_ == 0) return true;  // the rest comes as frames need it

    bool ok = MakeResolved();
    if (ok) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) Log::Error("render target of ", size.x, " x ", size.y, " with ", samples, " samples is not supported");
    }
    if (!ok) Release();
    return ok;
}

// Call it after Ensure and before binding, once a frame, because the route flags hold for one
// frame only.
bool RenderTarget::Prepare(bool world, bool masks, bool window) {
    filterThisFrame_ = false;
    toWindow_ = false;
    if (msaaFbo_) return true;  // the multisampled buffer has its depth already
    if (world && !resolveDepth_) MakeDepth();
    // The depth buffer must come first, as MakeWorldPicture attaches it. After one refusal
    // worldRefused_ stops further tries until Ensure starts again.
    if (world && filterEdges_ && resolveDepth_ && !worldFbo_ && !worldRefused_) MakeWorldPicture();
    filterThisFrame_ = world && worldFbo_ != 0;
    // The window has no depth or stencil of its own: a world drawn unfiltered and interface masks
    // need the resolved frame's.
    toWindow_ = window && !masks && (!world || filterThisFrame_);
    if (toWindow_) return true;
    if (!resolveFbo_ && !MakeResolved()) return false;
    if (masks && !resolveDepth_) MakeDepth();
    return true;
}

// Depth is attached here if it already exists; otherwise MakeDepth attaches it later, so the two
// can run in either order.
bool RenderTarget::MakeResolved() {
    resolveColor_ = FramePicture(size_);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor_, 0);
    if (resolveDepth_)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::Error("render target of ", size_.x, " x ", size_.y, " is not supported");
        glDeleteFramebuffers(1, &resolveFbo_);
        glDeleteTextures(1, &resolveColor_);
        resolveFbo_ = resolveColor_ = 0;
    }
    return ok;
}

bool RenderTarget::MakeDepth() {
    glGenRenderbuffers(1, &resolveDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    bool ok = true;
    // One depth buffer serves both framebuffers, which works because they have the same size.
    for (const uint32_t fbo : {resolveFbo_, worldFbo_}) {
        if (!fbo) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
        ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
        // Deleting a renderbuffer detaches it only from the bound framebuffer, so it is taken off
        // both by hand first.
        for (const uint32_t fbo : {resolveFbo_, worldFbo_}) {
            if (!fbo) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        }
        glDeleteRenderbuffers(1, &resolveDepth_);
        resolveDepth_ = 0;
        if (Log::FirstTime("render target depth"))
            Log::Error("render target: no depth and stencil buffer of ", size_.x, " x ", size_.y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool RenderTarget::MakeWorldPicture() {
    worldColor_ = FramePicture(size_);
    glGenFramebuffers(1, &worldFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, worldFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, worldColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Drawn straight into the resolved frame instead, edges as they come.
        glDeleteFramebuffers(1, &worldFbo_);
        glDeleteTextures(1, &worldColor_);
        worldFbo_ = worldColor_ = 0;
        worldRefused_ = true;
        if (Log::FirstTime("render target world"))
            Log::Error("render target: no picture of ", size_.x, " x ", size_.y, " for the edge filter");
    }
    return ok;
}

void RenderTarget::BindForDrawing() const {
    // Multisampling wins over the filter's picture, and that over the resolved frame, which is 0,
    // the window, when toWindow_ is set.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : filterThisFrame_ ? worldFbo_ : ResolvedFramebuffer());
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::BindForInterface() const {
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : ResolvedFramebuffer());
    glViewport(0, 0, size_.x, size_.y);
}

void RenderTarget::Resolve() const {
    if (!msaaFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // Only colour is copied; both rectangles are equal, as a multisampled blit requires.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::ReadPixels(std::vector<uint8_t>& out) const {
    // Four bytes a pixel: 1080 x 1920 gives 8,294,400. Without a resolved frame the buffer is
    // still resized, but no pixels are read into it.
    out.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4u);
    if (!Valid()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    // Names of 0 are skipped, and zeroing the fields afterwards makes a second Release harmless.
    // The size and sample count stay as they were.
    const uint32_t buffers[3] = {msaaColor_, msaaDepth_, resolveDepth_};
    for (uint32_t b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    if (resolveColor_) glDeleteTextures(1, &resolveColor_);
    if (worldFbo_) glDeleteFramebuffers(1, &worldFbo_);
    if (worldColor_) glDeleteTextures(1, &worldColor_);
    msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    worldFbo_ = worldColor_ = 0;
    filterThisFrame_ = false;
    toWindow_ = false;
}

}  // namespace tp
