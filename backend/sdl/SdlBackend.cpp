/*
 * Owns the window and its GL context, and joins them to the engine. Init opens both,
 * InstallRenderer then needs that context, and each frame runs PumpEvents, the engine's frame and
 * Present in turn. Events become pointer and key calls on the current Input, with positions
 * converted through the letterbox that resizing recomputes. The same window events pause and
 * resume the clock behind FrameDelta. Shutdown undoes it all in reverse and also cleans up after a
 * failed Init.
 */
#include "backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include "backend/sdl/render/GlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace tp {
namespace {

// Answers false and leaves key alone for a key the game does not use. Keycodes follow the keyboard
// layout, so W is the key that types w, wherever it sits.
bool ToKey(SDL_Keycode code, Key& key) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = Key::Escape; return true;
        case SDLK_SPACE: key = Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = Key::Enter; return true;
        case SDLK_BACKSPACE: key = Key::Backspace; return true;
        case SDLK_TAB: key = Key::Tab; return true;
        case SDLK_LEFT: key = Key::Left; return true;
        case SDLK_RIGHT: key = Key::Right; return true;
        case SDLK_UP: key = Key::Up; return true;
        case SDLK_DOWN: key = Key::Down; return true;
        case SDLK_w: key = Key::W; return true;
        case SDLK_a: key = Key::A; return true;
        case SDLK_s: key = Key::S; return true;
        case SDLK_d: key = Key::D; return true;
        default: return false;
    }
}

// The counter starts at an arbitrary point, so only differences between two readings mean
// anything. Double keeps those differences fine even when the counter is large.
double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Starting with Shutdown lets Init be called again on an open backend. A false answer leaves no
// window or context behind.
bool SdlBackend::Init(const BackendOptions& options) {
    Shutdown();
    options_ = options;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error("window: no video device: ", SDL_GetError());
            return false;
        }
        // Set only when video was started here, so Shutdown does not stop a subsystem that was
        // already running for someone else.
        ownsVideo_ = true;
    }
    // Touches arrive as finger events; the copies SDL would also send as mouse events are dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same in the other direction: a mouse click must not also arrive as a finger, or one
    // press would count as two pointers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Desktop GL 3.3 core first, GLES 3.0 where that is what the system has.
    struct Try {
        int profile, major, minor;
        ShaderDialect dialect;
    };
    const Try desktop{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, ShaderDialect::Desktop};
    const Try gles{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, ShaderDialect::Gles};
    const Try tries[] = {options.preferGles ? gles : desktop, options.preferGles ? desktop : gles};
    // SDL reads these attributes when it creates the window, so they are set first, and a failed
    // context means destroying the window and making a new one for the next try.
    for (const Try& t : tries) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The frame is drawn off screen with its own depth and stencil; the window only shows it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, options.width), std::max(1, options.height), flags);
        if (!window_) break;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            // Remembered because InstallRenderer must give the renderer the shader dialect that
            // matches the context obtained here.
            dialect_ = t.dialect;
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        Log::Error("window: no OpenGL 3.3 or GLES 3.0 context: ", SDL_GetError());
        Shutdown();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) Log::Warn("window: no vsync: ", SDL_GetError());
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    // A failure here is only logged: the window still opens.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("text: SDL_ttf could not start: ", TTF_GetError());
    UpdateLetterbox();
    clock_ = FrameClock{};
    // The first Tick answers 0 and only sets the starting point. Spending it here makes the first
    // FrameDelta the time since Init.
    clock_.Tick(Seconds());
    return true;
}

void SdlBackend::MakeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// Call after Init has succeeded, since the renderer works in this context. A renderer the engine
// already has is reused; only a new one receives the options and the program folder.
GlRenderer& SdlBackend::InstallRenderer(Engine& engine) {
    MakeCurrent();
    engine.SetScreenSize(glm::vec2(box_.size));
    GlRenderer* r = engine.Find<GlRenderer>();
    if (!r) {
        r = &engine.Emplace<GlRenderer>(RendererOptions{.dialect = dialect_, .samples = options_.samples,
                                                           .filterEdges = options_.filterEdges});
        r->KeepProgramsIn(programCache_);
    }
    renderer_ = r;
    // The engine holds the renderer while this class keeps a plain pointer, so the liveness token
    // is stored beside it.
    rendererAlive_ = r->Liveness();
    r->SetWindowFits(WindowFitsFrame());
    return *r;
}

// The order matters: GPU objects are released while their context is current, then the context
// goes, then the window, then SDL's video. Each step tests its own state, so a half-finished Init
// or a second call does no harm.
void SdlBackend::Shutdown() {
    if (context_) {
        MakeCurrent();
        if (GlRenderer* r = LiveRenderer()) r->ReleaseGpu();
        renderer_ = nullptr;
        rendererAlive_.reset();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    fingers_.clear();
    mouseDown_ = false;
    minimised_ = false;
    if (ownsVideo_) {
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ownsVideo_ = false;
    }
}

// The window size is in points and the drawable size in pixels; they differ on high-DPI screens.
// The box is fitted in pixels, and its size becomes the engine's screen size, so layout follows
// each resize.
void SdlBackend::UpdateLetterbox() {
    if (!window_) return;
    SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    box_ = Letterbox::Fit(drawable_);
    if (Engine* e = Engine::CurrentOrNull()) e->SetScreenSize(glm::vec2(box_.size));
    if (GlRenderer* r = LiveRenderer()) r->SetWindowFits(WindowFitsFrame());
}

void SdlBackend::SetWindowSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
    // Updated at once, so callers see the new box without waiting for the resize event to be
    // pumped.
    UpdateLetterbox();
}

glm::vec2 SdlBackend::WindowPointToScreen(float x, float y) const {
    // High-DPI windows report the mouse in points and draw in pixels.
    const glm::vec2 scale = windowSize_.x > 0 && windowSize_.y > 0
                                ? glm::vec2(drawable_) / glm::vec2(windowSize_)
                                : glm::vec2(1.0f);
    // With a 540 x 960 point window drawn at 1080 x 1920, a click at (270, 240) scales to pixel
    // (540, 480) and becomes (540, 1440) counted from the bottom.
    return box_.FromWindow(glm::vec2(x, y) * scale, drawable_);
}

// Maps SDL's 64-bit finger ids to the smallest free pointer number. If two fingers hold 0 and 1
// and the first lifts, the next touch gets 0 again. With create false, an unknown finger gives -1.
int SdlBackend::FingerId(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    for (int id = 0;; ++id) {
        // Pointer 0 belongs to the mouse while its button is down, so a touch made then starts at
        // 1.
        bool used = mouseDown_ && id == 0;
        for (const auto& [finger, taken] : fingers_) used = used || taken == id;
        if (!used) {
            fingers_[sdlFinger] = id;
            return id;
        }
    }
}

// Input may be null, so window, clock and mouse state are updated without depending on it. quit is
// only ever set to true here, so one quit event survives the rest of the queue.
void SdlBackend::HandleEvent(const SDL_Event& ev, bool& quit) {
    Input* input = Input::Current();
    switch (ev.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateLetterbox(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    clock_.Pause(Seconds());
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    // Several of these events may follow one another; Resume without a pause under
                    // way does nothing.
                    clock_.Resume(Seconds());
                    UpdateLetterbox();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The matching releases may go to another window, so everything held is let go
                    // now. With the records cleared, a late button or finger release finds no
                    // press and is ignored.
                    if (input) input->ReleaseAll();
                    mouseDown_ = false;
                    fingers_.clear();
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            if (input) input->PointerDown(0, WindowPointToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, which also drops one that follows a
            // loss of focus.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            if (input) input->PointerUp(0, WindowPointToScreen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            if (input) input->PointerMove(0, WindowPointToScreen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window.
            const glm::vec2 pixel(ev.tfinger.x * static_cast<float>(drawable_.x), ev.tfinger.y * static_cast<float>(drawable_.y));
            // Fractions are multiplied by the drawable size, so they are already pixels and skip
            // the point scaling the mouse needs.
            const glm::vec2 p = box_.FromWindow(pixel, drawable_);
            // Only a touch-down may claim a number; a motion or release from a finger not on
            // record gives -1 and is dropped below.
            const int id = FingerId(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0 || !input) break;
            if (ev.type == SDL_FINGERDOWN) input->PointerDown(id, p);
            else if (ev.type == SDL_FINGERMOTION) input->PointerMove(id, p);
            else input->PointerUp(id, p);
            // Frees the number for the next touch.
            if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = Key::Escape;
            // Repeats are dropped, so a key held down reaches the game as a single press.
            if (!input || ev.key.repeat || !ToKey(ev.key.keysym.sym, key)) break;
            if (ev.type == SDL_KEYDOWN) input->KeyDown(key);
            else input->KeyUp(key);
            break;
        }
        default: break;
    }
}

bool SdlBackend::PumpEvents() {
    // True means stop, so a loop run without a window ends at once.
    if (!window_) return true;
    bool quit = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(ev, quit);
    // Minimised, the game waits here with its clock paused instead of spinning.
    while (minimised_ && !quit && !options_.hidden)
        if (SDL_WaitEventTimeout(&ev, 100)) HandleEvent(ev, quit);
    // The wait above wakes at least every 100 ms and handles events as usual, so a restore or a
    // quit ends it. A hidden window skips that wait.
    return quit;
}

float SdlBackend::FrameDelta() { return clock_.Tick(Seconds()); }

void SdlBackend::Present() {
    if (!window_) return;
    GlRenderer* renderer = LiveRenderer();
    // Here the frame is already in the window's own buffer, and clearing or copying would
    // overwrite it, so it is only swapped.
    if (renderer && renderer->DrewToWindow()) {
        SDL_GL_SwapWindow(window_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_.x, drawable_.y);
    // A scissor box or colour mask left over from drawing would also limit glClear, and the bars
    // could keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (renderer && renderer->Target().Valid()) {
        const RenderTarget& t = renderer->Target();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.ResolvedFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The frame lands inside the letterbox and the cleared black remains as bars. Equal sizes
        // copy pixel for pixel; otherwise linear filtering smooths the scaling.
        glBlitFramebuffer(0, 0, t.Size().x, t.Size().y, box_.origin.x, box_.origin.y, box_.origin.x + box_.size.x,
                          box_.origin.y + box_.size.y, GL_COLOR_BUFFER_BIT,
                          t.Size() == box_.size ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Reached without a valid target too, in which case the window shows plain black.
    SDL_GL_SwapWindow(window_);
}

}  // namespace tp
