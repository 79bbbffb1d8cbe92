#pragma once
// The desktop platform layer: an SDL2 window with a GL context, the frame clock, and the
// translation of mouse, touch and keys into the engine's input. The app makes one:
//
//   SdlBackend backend;
//   if (!backend.Init({.width = 540, .height = 960, .title = "Tinsel Pop"})) ... run headless
//   backend.InstallRenderer(engine);
//   while (!backend.PumpEvents() && !engine.QuitRequested()) {
//       engine.Frame(backend.FrameDelta());
//       backend.Present();
//   }
//   backend.Shutdown();

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <glm/glm.hpp>

#include "backend/sdl/FrameClock.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/render/ShaderLibrary.h"

struct SDL_Window;
union SDL_Event;

namespace tp {

class Engine;
class GlRenderer;
class Input;

struct BackendOptions {
    int width = 540;              // window size in screen points
    int height = 960;
    std::string title = "Tinsel Pop";
    bool hidden = false;          // no window on screen (tests, captures); drawing still works
    bool vsync = true;
    int samples = 0;              // multisampling of the renderer's frame
    bool filterEdges = true;      // without multisampling, the world's edges smoothed in a pass (see EdgeFilter)
    bool preferGles = false;      // ask for GLES 3.0 before desktop GL (as on a phone)
};

class SdlBackend {
public:
    SdlBackend() = default;
    ~SdlBackend() { Shutdown(); }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Life
    bool Init(const BackendOptions& options);   // false (logged) when no window or GL can be had
    GlRenderer& InstallRenderer(Engine& engine);  // one per engine; the engine owns it
    void KeepProgramsIn(std::string folder) { programCache_ = std::move(folder); }  // before InstallRenderer
    void Shutdown();                            // frees the renderer's GL objects, then the window
    bool Ready() const { return window_ != nullptr; }
    void MakeCurrent();                         // this window's GL context for the calling thread

    // Frame loop
    bool PumpEvents();                          // true when the player closed the window
    float FrameDelta();                         // seconds for Engine::Frame; paused time left out
    void Present();                             // the renderer's frame into the letterbox (unless drawn there), then swap

    // Window
    glm::ivec2 DrawableSize() const { return drawable_; }
    const Letterbox& Box() const { return box_; }
    ShaderDialect Dialect() const { return dialect_; }
    void SetWindowSize(int width, int height);  // as a player's resize would

    // Events as SDL reports them; PumpEvents passes every polled event here.
    void HandleEvent(const SDL_Event& event, bool& quit);

private:
    void UpdateLetterbox();
    // The frame fills the window pixel for pixel, so a frame may be drawn straight into it.
    bool WindowFitsFrame() const { return box_.origin == glm::ivec2(0) && box_.size == drawable_; }
    GlRenderer* LiveRenderer() const { return rendererAlive_.expired() ? nullptr : renderer_; }
    glm::vec2 WindowPointToScreen(float x, float y) const;   // window points to viewport pixels
    int FingerId(int64_t sdlFinger, bool create);

    GlRenderer* renderer_ = nullptr;            // the renderer installed on this context, while it lives
    std::weak_ptr<void> rendererAlive_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;                   // SDL_GLContext
    BackendOptions options_;
    std::string programCache_;                  // where the renderer keeps linked programs; empty: nowhere
    ShaderDialect dialect_ = ShaderDialect::Desktop;
    glm::ivec2 windowSize_{0, 0};               // points
    glm::ivec2 drawable_{0, 0};                 // pixels
    Letterbox box_;
    FrameClock clock_;
    bool minimised_ = false;
    bool ownsVideo_ = false;
    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;            // SDL finger id to pointer id
};

}  // namespace tp
