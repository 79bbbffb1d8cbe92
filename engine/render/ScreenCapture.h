#pragma once
// The frame on screen as a picture, for screenshots, scripts and sharing. The renderer of the
// desktop backend provides it; headless runs have none (Current() is null) and say so.

#include <memory>
#include <string>

#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"

namespace tp {

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // The last frame drawn, RGBA with rows top-down; null when nothing has been drawn. Not const:
    // a frame the window alone had may be drawn again for it.
    virtual std::shared_ptr<Texture> CaptureLastFrame() = 0;
    // The last frame as a PNG file; false (and a log line) when it cannot be written.
    virtual bool SavePng(const std::string& path) = 0;

    // The current engine's capture, or null.
    static ScreenCapture* Current() {
        Engine* e = Engine::CurrentOrNull();
        return e ? e->Find<ScreenCapture>() : nullptr;
    }
};

}  // namespace tp
