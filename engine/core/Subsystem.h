#pragma once
// A part of the engine that takes part in the frame loop (input, physics, tweens, audio, the
// renderer) or serves the game (store, assets, platform services). The engine owns them and
// calls their hooks in the frame order below.

namespace tp {

class Subsystem {
public:
    virtual ~Subsystem() = default;

    virtual void OnFrameBegin() {}            // 1. platform events have been fed
    virtual void OnPointerEvents() {}         // 2. pointer events on UI and colliders
    virtual void OnFixedStep(float) {}        // 3. each fixed physics step
    virtual void OnAfterUpdate() {}           // 4. after the per-frame update (tweens)
    virtual void OnAfterLateUpdate() {}       // 5. after the late update (rendering)
    virtual void OnFrameEnd() {}              // 6. after destroyed objects and scene loads
    virtual void OnSceneUnloading() {}        //    the old scene is about to be torn down
};

}  // namespace tp
