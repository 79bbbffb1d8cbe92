// The interface pass, in sections:
//   [Canvases]  registration and the roots in sort order
//   [Pass]      the canvases in order, then two walks of each tree
//   [Layout]    rects, grid cells, scroll views: where everything stands
//   [Collect]   groups, buttons, clipping, hit targets and draw items, from the laid-out rects
//   [Hits]      point tests against the targets of the last pass
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiText.h"

namespace tp {

// What a node hands its children in the layout walk.
struct UiLayoutState {
    glm::mat3 toScreen{1.0f};            // the node's local space to screen pixels
    glm::vec2 rectMin{0.0f};             // the node's rect in its local space
    glm::vec2 rectSize{0.0f};
    UiCanvas* canvas = nullptr;
};

// What a node hands its children in the collect walk.
struct UiCollectState {
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    UiClip clip;
};

namespace {

// Translation, then the Transform's rotation and scale seen flat on the screen.
glm::mat3 Affine(glm::vec2 position, const Transform& t) {
    // Keeping only x and y of the turned axes flattens a 3D rotation: 60 degrees about the y axis
    // halves the width.
    const glm::mat3 m = glm::mat3_cast(t.LocalRotation()) * glm::mat3(glm::scale(glm::mat4(1.0f), t.LocalScale()));
    return glm::mat3(glm::vec3(m[0].x, m[0].y, 0.0f), glm::vec3(m[1].x, m[1].y, 0.0f), glm::vec3(position, 1.0f));
}

// The smallest upright box around the corners, which for a turned rect is larger than the rect
// itself.
void Bounds(const std::array<glm::vec2, 4>& c, glm::vec2& lo, glm::vec2& hi) {
    lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
}

bool OutsideClip(const UiClip& clip, const std::array<glm::vec2, 4>& corners) {
    if (!clip.enabled) return false;
    glm::vec2 lo{0.0f}, hi{0.0f};
    Bounds(corners, lo, hi);
    // Only a box wholly beyond one side is outside; touching edges still count as inside. A turned
    // rect may be kept although its visible part misses the clip.
    return hi.x < clip.min.x || lo.x > clip.max.x || hi.y < clip.min.y || lo.y > clip.max.y;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Folds missing and disabled components into null, so callers need one test.
template <class T>
T* Active(T* c) {
    return c && c->ActiveAndEnabled() ? c : nullptr;
}

// The object's rect. Asking the exact type first spares the costly cast on every node of every pass.
UiRect* FindRect(const GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (typeid(*c) == typeid(UiRect)) return static_cast<UiRect*>(c);
    }
    // Reached when no component is exactly a UiRect; it finds a derived rect.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* r = dynamic_cast<UiRect*>(object.ComponentAt(i))) return r;
    return nullptr;
}

template <class T>
void Take(Ref<T>& slot, Component* c) {
    // The first live component of each kind wins, in component order.
    if (slot.Alive()) return;
    if (auto* t = dynamic_cast<T*>(c)) slot = Ref<T>(t);
}

void Find(const GameObject& object, UiParts& parts) {
    // Take leaves a live slot alone, so the old entries must be cleared before searching.
    parts.group.Reset();
    parts.grid.Reset();
    parts.scroll.Reset();
    parts.button.Reset();
    parts.image.Reset();
    parts.text.Reset();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        Take(parts.group, c);
        Take(parts.grid, c);
        Take(parts.scroll, c);
        Take(parts.button, c);
        Take(parts.image, c);
        Take(parts.text, c);
    }
    parts.components = object.ComponentCount();
    parts.found = true;
}

bool Stale(const UiParts& p) {
    // A reference that was set and has died differs from one that was never set. This catches a
    // component removed and another added between passes, which leaves the count unchanged.
    const auto dead = [](const auto& ref) { return ref.IsSet() && !ref.Alive(); };
    return dead(p.group) || dead(p.grid) || dead(p.scroll) || dead(p.button) || dead(p.image) || dead(p.text);
}

// Counts by the same test that PlaceCells uses to give out indices; the two must agree, or the
// grid would be asked for cells beyond its count.
int CellCount(const GameObject& grid) {
    int cells = 0;
    for (size_t i = 0; i < grid.ChildCount(); ++i)
        if (const GameObject* ch = grid.Child(i); ch->ActiveSelf() && FindRect(*ch)) ++cells;
    return cells;
}

}  // namespace

// [Canvases] -------------------------------------------------------------------------------------

UiSystem::UiSystem() {
    // Picks up canvases that were active before this system existed.
    if (Engine* engine = Engine::CurrentOrNull())
        for (UiCanvas* c : engine->GetWorld().FindComponents<UiCanvas>())
            if (c->ActiveAndEnabled()) Register(*c);
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<UiSystem>() : nullptr;
}

void UiSystem::Register(UiCanvas& canvas) {
    // A canvas listed twice would be laid out and collected twice in each pass.
    for (const Ref<UiCanvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.push_back(Ref<UiCanvas>(canvas));
}

void UiSystem::Unregister(UiCanvas& canvas) {
    // Dead references are swept out on the same occasion.
    std::erase_if(canvases_, [&](const Ref<UiCanvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::OnSceneUnloading() {
    // Targets and draw items describe objects of the scene being unloaded. The canvas list stays,
    // since Run skips dead references.
    hitTargets_.clear();
    drawList_.Clear();
}

// [Pass] -----------------------------------------------------------------------------------------

void UiSystem::Layout() { Run(false); }
// Layout runs the same pass without draw items, leaving the draw list empty but the rects and hit
// targets up to date.
void UiSystem::Refresh() { Run(true); }

// Rects must be final before anything is collected, because hit targets and draw items copy their
// corners. So layout runs first, twice if a scroll view moved its content, and collecting follows
// once.
void UiSystem::Run(bool draw) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const glm::vec2 screen = engine->ScreenSize();

    ordered_.clear();
    for (const Ref<UiCanvas>& ref : canvases_) {
        UiCanvas* c = ref.Get();
        if (!c || !c->ActiveAndEnabled()) continue;
        // A canvas inside another is laid out as one of its rects.
        const GameObject* up = c->Owner().Parent();
        // When the enclosing canvas found is disabled, the inner one is treated as a root of its
        // own.
        if (up && Active(up->FindInParents<UiCanvas>())) continue;
        ordered_.push_back(c);
    }
    // A handful of canvases: an insertion sort keeps equal orders as they came, without a buffer.
    for (size_t i = 1; i < ordered_.size(); ++i)
        for (size_t j = i; j > 0 && ordered_[j - 1]->sortOrder > ordered_[j]->sortOrder; --j)
            std::swap(ordered_[j - 1], ordered_[j]);

    // A scroll view told where to stand moves its content once it knows the sizes: one more walk.
    for (int walk = 0; walk < 2; ++walk) {
        // Each walk gathers the scroll views afresh; otherwise a second walk would list them
        // twice.
        scrolls_.clear();
        for (UiCanvas* c : ordered_) {
            const float scale = c->ScaleFor(screen);
            // A 1920 x 1080 screen at scale 1.5 makes a canvas of 1280 x 720 units. Its corner
            // (640, 360) from the centre maps to pixel (1920, 1080).
            const glm::vec2 size = screen / scale;
            Transform& t = c->GetTransform();
            const glm::vec3 centre(screen * 0.5f, 0.0f);
            if (t.Position() != centre) t.SetPosition(centre);
            if (t.Rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            const Transform* parent = t.Parent();
            const glm::vec3 parentScale = parent ? parent->WorldScale() : glm::vec3(1.0f);
            // Divides out the parent's scale so that the canvas ends at its own: 1.5 under a
            // parent scaled by 2 becomes 0.75. The floor prevents division by zero.
            const glm::vec3 local = glm::vec3(scale) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
            if (t.LocalScale() != local) t.SetLocalScale(local);

            UiLayoutState root;
            root.toScreen = glm::mat3(glm::vec3(scale, 0.0f, 0.0f), glm::vec3(0.0f, scale, 0.0f), centre);
            root.rectMin = -size * 0.5f;
            root.rectSize = size;
            root.canvas = c;
            Place(c->Owner(), root, c);
        }
        bool moved = false;
        // ApplyPending stands first so that the short circuit cannot skip it: every scroll view
        // has to be measured, even after another one has moved.
        for (UiScroll* s : scrolls_) moved = s->ApplyPending() || moved;
        if (!moved) break;
    }

    drawing_ = draw;
    hitTargets_.clear();
    drawList_.Clear();
    // Canvases with a higher sort order are collected later, so their items follow in the draw
    // list and their targets are met first by TopmostAt.
    for (UiCanvas* c : ordered_) Collect(c->Owner(), UiCollectState{});
    ++passCount_;
}

// The interface components of an object, cached on its rect; a plain object has none to draw.
UiParts& UiSystem::PartsOf(GameObject& object, UiRect* rect, UiParts& scratch) {
    // Without a rect there is nowhere to keep the result, so such an object is searched again on
    // each call.
    UiParts& parts = rect ? rect->parts_ : scratch;
    if (!parts.found || parts.components != object.ComponentCount() || Stale(parts)) Find(object, parts);
    return parts;
}

// [Layout] ---------------------------------------------------------------------------------------

void UiSystem::Place(GameObject& object, const UiLayoutState& parent, UiCanvas* root) {
    // An inactive branch is skipped whole, and its rects keep the results of the last pass that
    // reached them.
    if (!object.ActiveSelf() || object.IsDestroying()) return;

    UiRect* rect = FindRect(object);
    UiParts scratch;
    UiParts& parts = PartsOf(object, rect, scratch);
    UiGrid* grid = Active(parts.grid.Get());

    UiLayoutState state = parent;
    Transform& t = object.GetTransform();
    if (root) {
        // The canvas itself: its rect is the whole screen, centred.
        if (rect) {
            // Must agree with the root's rectMin of minus half the size, since LocalMin derives
            // the corner from the pivot.
            rect->pivot = glm::vec2(0.5f);
            rect->toScreen_ = state.toScreen;
            rect->size_ = state.rectSize;
            rect->laidOut_ = true;
            rect->canvas_ = root;
        }
    } else if (rect) {
        // A tween or script that moved the Transform moved the rect.
        const glm::vec3 local = t.LocalPosition();
        // If the pass wrote x 100 and a tween has since made it 110, the offset grows by 10.
        // Before the first write there is nothing to compare with, so the Transform's initial
        // position is ignored.
        if (rect->written_ && local != rect->writtenLocal_) rect->offset += glm::vec2(local - rect->writtenLocal_);

        // Anchors become points in the parent's space: in a rect starting at -200 and 400 wide,
        // anchors 0.25 and 0.75 give -100 and 100.
        const glm::vec2 aMin = parent.rectMin + parent.rectSize * rect->anchorMin;
        const glm::vec2 aMax = parent.rectMin + parent.rectSize * rect->anchorMax;
        if (grid && grid->fitHeight) {
            const float width = std::max(0.0f, aMax.x - aMin.x + rect->size.x);
            // Size adds to the span between the anchors, so the span is taken off: a preferred
            // height of 300 over a span of 100 stores 200.
            rect->size.y = grid->PreferredHeight(width, CellCount(object)) - (aMax.y - aMin.y);
        }
        // A negative size insets the rect: a span of 200 with size -20 is 180 wide. Too large an
        // inset stops at zero.
        const glm::vec2 size = glm::max(aMax - aMin + rect->size, glm::vec2(0.0f));
        // With anchors at -100 and 100, pivot 0.5 and offset 15, the pivot lands at 15.
        const glm::vec2 place = aMin + (aMax - aMin) * rect->pivot + rect->offset;
        const glm::vec3 written(place, local.z);
        if (written != local) t.SetLocalPosition(written);
        // Remembered even when the Transform already stood there, as the next pass measures
        // outside movement from this value.
        rect->writtenLocal_ = written;
        rect->written_ = true;

        // Children are laid out in a space whose origin is this pivot, so the rect's scale and
        // rotation carry down to them.
        state.toScreen = parent.toScreen * Affine(place, t);
        state.rectMin = -rect->pivot * size;
        state.rectSize = size;
        rect->toScreen_ = state.toScreen;
        rect->size_ = size;
        rect->laidOut_ = true;
        rect->canvas_ = parent.canvas;
    } else {
        // A plain object among the interface: a point that moves and turns what is below it.
        state.toScreen = parent.toScreen * Affine(glm::vec2(t.LocalPosition()), t);
        // With no extent, every anchor of a child rect falls on this object's origin, and only the
        // child's own size gives it area.
        state.rectMin = glm::vec2(0.0f);
        state.rectSize = glm::vec2(0.0f);
    }

    // Only noted here; its content may not be placed yet, so measuring waits until the whole walk
    // is done.
    if (UiScroll* scroll = Active(parts.scroll.Get())) scrolls_.push_back(scroll);
    // Has to come before the loop below, which turns the cells' new anchors, sizes and offsets
    // into places in the same walk.
    if (grid && rect) PlaceCells(object, *grid, state.rectSize.x);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* child = object.Child(i)) Place(*child, state, nullptr);
}

// Cells hang from the grid's top left corner in child order, each keeping its own pivot.
void UiSystem::PlaceCells(GameObject& object, const UiGrid& grid, float width) {
    const int cells = CellCount(object);
    int index = 0;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* ch = object.Child(i);
        UiRect* cell = ch->ActiveSelf() ? FindRect(*ch) : nullptr;
        if (!cell) continue;
        // The index advances only for children that have a rect and are active, so hidden ones
        // leave no gap.
        const glm::vec2 at = grid.CellPosition(index++, width, cells);
        cell->anchorMin = cell->anchorMax = glm::vec2(0.0f, 1.0f);
        cell->size = grid.cellSize;
        // The grid measures y downwards while rects measure it upwards, hence the minus sign. A
        // 100 x 50 cell at (110, 0) with a centred pivot gets offset (160, -25).
        cell->offset = {at.x + cell->pivot.x * grid.cellSize.x, -(at.y + (1.0f - cell->pivot.y) * grid.cellSize.y)};
        // The grid owns the cells' places: a Transform moved meanwhile does not add to them.
        cell->written_ = false;
    }
}

// [Collect] --------------------------------------------------------------------------------------

void UiSystem::Collect(GameObject& object, const UiCollectState& parent) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;

    UiRect* rect = FindRect(object);
    UiParts scratch;
    UiParts& parts = PartsOf(object, rect, scratch);

    // Works on a copy, so what this object changes reaches its descendants but not its siblings.
    UiCollectState state = parent;
    if (UiGroup* group = Active(parts.group.Get())) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A non-finite alpha counts as fully
        // opaque.
        state.alpha *= std::clamp(std::isfinite(group->alpha) ? group->alpha : 1.0f, 0.0f, 1.0f);
        // Once an outer group has turned this off, an inner one cannot turn it on again; the same
        // holds for interactable.
        state.blocks = state.blocks && group->blocksPointers;
        state.interactable = state.interactable && group->interactable;
    }
    if (UiButton* button = Active(parts.button.Get())) {
        // Includes a group on the button's own object, which was applied just above.
        button->groupsAllow_ = state.interactable;
        UiGraphic* target = button->targetGraphic.Get();
        if (!target) target = parts.image ? static_cast<UiGraphic*>(parts.image.Get()) : parts.text.Get();
        // Set before CollectGraphics, so a button's own picture or text shows the new state colour
        // in this pass.
        if (target) target->SetTint(button->StateColor());
    }

    if (rect) {
        const std::array<glm::vec2, 4> corners = rect->ScreenCorners();
        // Runs before this rect's own clip is added, so clipChildren does not cut the object's own
        // picture or text. The children are visited even when the rect is outside, as they may
        // reach into view.
        if (!OutsideClip(state.clip, corners)) CollectGraphics(object, *rect, parts, state, corners);
        if (rect->clipChildren) {
            glm::vec2 lo{0.0f}, hi{0.0f};
            Bounds(corners, lo, hi);
            if (state.clip.enabled) {
                lo = glm::max(lo, state.clip.min);
                // Clips intersect. Should they not meet, hi is raised to lo, giving an empty box
                // instead of an inverted one: 150..200 inside 0..100 becomes 150..150.
                hi = glm::max(glm::min(hi, state.clip.max), lo);
            }
            state.clip = {lo, hi, true};
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* child = object.Child(i)) Collect(*child, state);
}

// The rect's picture and text: a hit target each when they take the pointer, and draw items.
void UiSystem::CollectGraphics(GameObject& object, const UiRect& rect, const UiParts& parts,
                               const UiCollectState& state, const std::array<glm::vec2, 4>& corners) {
    UiImage* image = Active(parts.image.Get());
    UiText* text = Active(parts.text.Get());
    // Picture first, text second: the text follows in the draw list and its target is found before
    // the picture's.
    for (UiGraphic* g : {static_cast<UiGraphic*>(image), static_cast<UiGraphic*>(text)}) {
        if (!g) continue;
        // Only the groups' alpha counts here, so a graphic whose own colour is fully transparent
        // can still take the pointer.
        if (g->hitTarget && state.blocks && state.alpha > 0.0f)
            hitTargets_.push_back({Ref<GameObject>(object), corners, state.clip, g->passThrough});
        if (!drawing_) continue;
        glm::vec4 color = g->color * g->Tint();
        color.a *= state.alpha;
        if (!(color.a > 0.0f)) continue;
        UiDrawItem item;
        item.corners = corners;
        item.clip = state.clip;
        item.stencil = g->stencil;
        const glm::mat3& toScreen = rect.LocalToScreenMatrix();
        if (g == image) {
            item.kind = UiDrawKind::Image;
            item.texture = image->sprite.texture;
            item.firstVertex = static_cast<uint32_t>(drawList_.vertices.size());
            image->AppendGeometry(drawList_, toScreen, rect.LocalMin(), rect.LocalMax(), color);
            // The count is whatever AppendGeometry added to the shared list; a picture that adds
            // nothing gets no item.
            item.vertexCount = static_cast<uint32_t>(drawList_.vertices.size()) - item.firstVertex;
            if (item.vertexCount > 0) drawList_.items.push_back(std::move(item));
            continue;
        }
        if (text->text.empty()) continue;
        // The length of the y axis is the number of pixels per local unit: at 1.5, a font size of
        // 20 is drawn at 30.
        const float scaleY = glm::length(glm::vec2(toScreen[1]));
        item.kind = UiDrawKind::Text;
        // Text and font names share one growing buffer. Offsets stay valid when it reallocates,
        // where pointers would not.
        item.textOffset = static_cast<uint32_t>(drawList_.strings.size());
        item.textLength = static_cast<uint32_t>(text->text.size());
        drawList_.strings += text->text;
        item.fontOffset = static_cast<uint32_t>(drawList_.strings.size());
        item.fontLength = static_cast<uint32_t>(text->font.size());
        drawList_.strings += text->font;
        item.fontSize = text->fontSize * scaleY;
        item.color = color;
        item.outlineColor = text->outlineColor;
        // The outline fades with the groups but does not take the tint.
        item.outlineColor.a *= state.alpha;
        item.outlineWidth = std::max(0.0f, text->outlineWidth) * scaleY;
        item.alignX = text->alignX;
        item.alignY = text->alignY;
        item.wrap = text->wrap;
        // The angle of the local x axis on screen: an axis pointing straight up gives 90 degrees.
        item.rotation = glm::degrees(std::atan2(toScreen[0].y, toScreen[0].x));
        drawList_.items.push_back(std::move(item));
    }
}

// [Hits] -----------------------------------------------------------------------------------------

bool UiSystem::Contains(const UiHitTarget& target, glm::vec2 p) {
    const UiClip& clip = target.clip;
    if (clip.enabled && (p.x < clip.min.x || p.x > clip.max.x || p.y < clip.min.y || p.y > clip.max.y)) return false;
    const auto& c = target.corners;
    // Inside a convex quad of either winding: on the same side of all four edges.
    float area = 0.0f;
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % 4];
        // The sign tells on which side of the edge the point lies; zero, a point on the edge's
        // line, counts for neither side, so borders are inside.
        const float side = Cross(b - a, p - a);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
        area += Cross(a, b);
    }
    // The sum is twice the signed area. A quad shrunk to a point gives zero for all edges and
    // would otherwise contain every point.
    if (!(std::abs(area) > 1e-6f)) return false;
    return !(anyPositive && anyNegative);
}

GameObject* UiSystem::TopmostAt(glm::vec2 screenPoint, bool includePassThrough) const {
    // Searches backwards because later targets lie on top. Targets whose object has died since the
    // pass are passed over, and null means nothing was hit.
    for (auto it = hitTargets_.rbegin(); it != hitTargets_.rend(); ++it) {
        if (it->passThrough && !includePassThrough) continue;
        GameObject* o = it->object.Get();
        if (o && Contains(*it, screenPoint)) return o;
    }
    return nullptr;
}

}  // namespace tp
