/*
 * Builds the services around the queue they answer through, finds the platform through the current
 * engine, and runs due answers at each frame's start.
 */
#include "engine/platform/Platform.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace tp {

// queue_ is declared before services_, so it is already built when make receives it.
Platform::Platform(const Maker& make) : services_(make(*queue_)) {
    assert(services_.application && services_.haptics && services_.ads && services_.shareSheet &&
           services_.review && services_.packages && services_.permissions && services_.analytics &&
           "a platform needs every one of its services");
}

Platform& Platform::Get() { return Engine::Current().Get<Platform>(); }

Platform* Platform::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->Find<Platform>() : nullptr;
}

void Platform::OnFrameBegin() { queue_->Drain(Engine::Current().GetTime().now); }

}  // namespace tp
