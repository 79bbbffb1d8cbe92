#pragma once
// The interface pass: lays out every active canvas (rects, grids, scroll positions), collects
// the pointer targets in draw order, and builds the draw list for the renderer. PointerEvents
// runs it before its hit tests; it runs again after the late update for drawing (add it before
// the renderer). Anyone may run it between frames to read fresh rects.

#include <array>
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTarget.h"

namespace tp {

class GameObject;
class UiCanvas;
class UiScroll;
class UiGrid;
class UiRect;
struct UiCollectState;
struct UiLayoutState;
struct UiParts;

class UiSystem : public Subsystem {
public:
    UiSystem();                                       // takes in the canvases already enabled
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current();                       // the current engine's, or null

    // The pass
    void Layout();                                    // rects and pointer targets
    void Refresh();                                   // rects, pointer targets and the draw list
    const UiDrawList& DrawList() const { return drawList_; }
    const std::vector<UiHitTarget>& HitTargets() const { return hitTargets_; }  // draw order
    long long PassCount() const { return passCount_; }

    // Hit tests against the last pass: the topmost target under a screen point, null for none
    GameObject* TopmostAt(glm::vec2 screenPoint, bool includePassThrough = true) const;
    static bool Contains(const UiHitTarget& target, glm::vec2 screenPoint);

    // Canvases (their enabled and disabled hooks)
    void Register(UiCanvas& canvas);
    void Unregister(UiCanvas& canvas);

    // Frame loop
    void OnAfterLateUpdate() override { Refresh(); }
    void OnSceneUnloading() override;

private:
    void Run(bool draw);
    static UiParts& PartsOf(GameObject& object, UiRect* rect, UiParts& scratch);
    // Layout: where every rect stands, walked again when a scroll view moves its content
    void Place(GameObject& object, const UiLayoutState& parent, UiCanvas* root);
    void PlaceCells(GameObject& grid, const UiGrid& layout, float width);
    // Collect: what takes the pointer and what is drawn, from the rects laid out
    void Collect(GameObject& object, const UiCollectState& parent);
    void CollectGraphics(GameObject& object, const UiRect& rect, const UiParts& parts, const UiCollectState& state,
                         const std::array<glm::vec2, 4>& corners);

    std::vector<Ref<UiCanvas>> canvases_;             // enabled canvases, in the order they came
    std::vector<UiCanvas*> ordered_;                  // scratch: the roots by sort order
    std::vector<UiScroll*> scrolls_;                  // scratch: scroll views met in the pass
    std::vector<UiHitTarget> hitTargets_;
    UiDrawList drawList_;
    bool drawing_ = false;
    long long passCount_ = 0;
};

}  // namespace tp
