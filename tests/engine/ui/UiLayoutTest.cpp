// Layout: canvas scaling, anchors and pivots, Transform moves, grids, clipping, reference pixels,
// and what the draw list says about order, opacity and text.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/ReferencePixels.h"
#include "engine/ui/UiGrid.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiKit.h"

namespace tp::test {
namespace {

// Failures are reported at these lines and not at the caller's, so the label tells which check
// went wrong. The checks are non-fatal: both axes are compared and the test goes on.
void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

TEST(UiCanvasScaling, ScreensOfEveryShape) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 corner;  // screen bottom-left of a 200 x 100 rect pinned to the canvas's top left
    };
    const std::vector<Case> cases = {
        {{1080, 1920}, 0.5f, 1.0f, {0, 1820}},
        {{540, 960}, 0.5f, 0.5f, {0, 910}},
        {{540, 960}, 0.0f, 0.5f, {0, 910}},
        {{1920, 1080}, 0.5f, 1.0f, {0, 980}},      // landscape: width and height balance out
        {{1920, 1080}, 0.0f, 1920.0f / 1080.0f, {0, 1080 - 100 * 1920.0f / 1080.0f}},
        {{1920, 1080}, 1.0f, 1080.0f / 1920.0f, {0, 1080 - 100 * 1080.0f / 1920.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
        UiWorld w(c.screen);
        GameObject& canvas = w.Canvas();
        auto* uc = canvas.GetComponent<UiCanvas>();
        // Set before the first frame, so the pass in that frame already uses this row's value.
        uc->matchWidthOrHeight = c.match;
        GameObject& r = canvas.AddChild("TopLeft");
        // Anchor and pivot are both the top left, so the rect hangs down from the screen's top
        // edge and its lower side is at the screen height minus 100 times the scale.
        r.AddComponent<UiRect>().Place({0, 1}, {0, 0}, {200, 100});
        w.Frames();
        EXPECT_NEAR(uc->Scale(), c.scale, 1e-4f);
        // The canvas measures the screen in its own units: 1920 x 1080 at match 0 becomes 1080 x
        // 607.5.
        ExpectNear(uc->Size(), c.screen / c.scale, "canvas size");
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. Corner 1 is also this
        // rect's pivot, which the last check relies on.
        const auto corners = r.GetComponent<UiRect>()->ScreenCorners();
        ExpectNear(corners[0], c.corner, "bottom left");
        ExpectNear(corners[2], c.corner + glm::vec2(200, 100) * c.scale, "top right");
        ExpectNear(uc->CanvasToScreen(uc->ScreenToCanvas({123, 456})), {123, 456}, "round trip");
        // The rect's world position is its pivot in screen pixels.
        ExpectNear(glm::vec2(r.GetTransform().Position()), corners[1], "pivot in the world");
    }
}

TEST(UiCanvasScaling, AZeroSizedScreenLogsAndScalesByOne) {
    Log::SetEcho(false);
    Log::ForgetOnce();
    // The capture starts before the world exists, so a message logged while the screen size is set
    // is caught as well as one from the frame.
    LogCapture log;
    UiWorld w({0, 0});
    GameObject& canvas = w.Canvas();
    w.Frames();
    // The fallback is 1 and not 0, which keeps divisions by the scale finite.
    EXPECT_FLOAT_EQ(canvas.GetComponent<UiCanvas>()->Scale(), 1.0f);
    EXPECT_TRUE(log.Contains("is not a size"));
}

TEST(UiRects, AnchorsPivotsAndSizes) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, size;
        glm::vec2 laidOut, bottomLeft;  // screen, in a 1000 x 800 parent centred on the screen
    };
    // The parent spans (40, 560) to (1040, 1360). A rect's size is added to the span of its
    // anchors, so the stretched row gets 1000 - 100 by 800 - 200. The offset moves the pivot from
    // the anchor: pinned bottom right, the pivot is at (1040 - 10, 560 + 20) = (1030, 580), and a
    // width of 100 puts the left side at 930.
    const std::vector<Case> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {490, 935}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {900, 600}, {90, 660}},
        {"pinned bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 20}, {100, 50}, {100, 50}, {930, 580}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 80}, {1000, 80}, {40, 1275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w;
        GameObject& canvas = w.Canvas();
        GameObject& parent = w.Rect(canvas, "Parent", {0, 0}, {1000, 800});
        GameObject& o = parent.AddChild("R");
        auto& r = o.AddComponent<UiRect>();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.pivot = c.pivot;
        r.offset = c.position;
        r.size = c.size;
        // Layout alone is enough for sizes and corners; no frame has to run.
        w.ui.Layout();
        ExpectNear(r.Size(), c.laidOut, "size");
        ExpectNear(r.ScreenCorners()[0], c.bottomLeft, "bottom left");
        EXPECT_TRUE(r.ContainsScreenPoint(r.ScreenCenter()));
        EXPECT_FALSE(r.ContainsScreenPoint(r.ScreenCorners()[0] - glm::vec2(1)));
    }
}

TEST(UiRects, MovingTheTransformMovesTheAnchoredPosition) {
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& o = w.Rect(canvas, "R", {100, 0}, {50, 50});
    // This pass gives the Transform its laid-out position, the base to which the move below is
    // added.
    w.ui.Layout();
    // What a move tween does: it sets the Transform between passes.
    o.GetTransform().SetLocalPosition(o.GetTransform().LocalPosition() + glm::vec3(30, -20, 0));
    // The pass takes the Transform's move of (30, -20) into the offset, turning (100, 0) into
    // (130, -20). The further pass below has no new move to absorb, so adding the same one again
    // would show there.
    w.ui.Layout();
    auto* r = o.GetComponent<UiRect>();
    ExpectNear(r->offset, {130, -20}, "absorbed");
    ExpectNear(r->ScreenCenter(), UiWorld::Centre({130, -20}), "drawn there");
    w.ui.Layout();
    ExpectNear(r->offset, {130, -20}, "counted once");
    // A scale tween on a panel's content scales its children about the panel's pivot.
    GameObject& child = w.Rect(o, "Child", {20, 0}, {10, 10});
    // The child's offset of 20 shrinks to 10, measured from the panel's pivot at its centre: 130 +
    // 10 = 140.
    o.GetTransform().SetLocalScale(0.5f);
    w.ui.Layout();
    ExpectNear(child.GetComponent<UiRect>()->ScreenCenter(), UiWorld::Centre({140, -20}), "scaled about the pivot");
}

TEST(UiGrids, CellsRowByRowWithPaddingSpacingAndFit) {
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& g = canvas.AddChild("Grid");
    auto& rect = g.AddComponent<UiRect>();
    // The height of 10 is a throwaway value that fitHeight replaces during layout.
    rect.Place({0, 1}, {0, 0}, {400, 10});
    auto& grid = g.AddComponent<UiGrid>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    // The horizontal paddings are both 5; the third value, 7, is the top and the fourth, 3, the
    // bottom.
    grid.padding = {5, 5, 7, 3};
    grid.columns = 3;
    grid.fitHeight = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 8; ++i) {
        GameObject& c = g.AddChild(std::to_string(i));
        c.AddComponent<UiRect>();
        cells.push_back(&c);
    }
    // Cell 2 moves up into the second place and cell 4 into the fourth, which opens row two. The
    // checks below use these shifted places.
    cells[1]->SetActive(false);  // inactive cells take no place
    w.ui.Layout();
    // Seven active cells in three columns: three rows.
    EXPECT_FLOAT_EQ(rect.Size().y, 7 + 3 + 3 * 50 + 2 * 20);
    const glm::vec2 gridTopLeft{0, 1920};
    // Takes the index in the cells vector, not the place in the grid, and returns the upper left
    // screen corner. The screen is the reference size, so grid units equal pixels; one column step
    // is 100 + 10 and one row step 50 + 20, downwards.
    const auto topLeftOf = [&](int i) {
        const auto k = cells[static_cast<size_t>(i)]->GetComponent<UiRect>()->ScreenCorners();
        return k[1];
    };
    ExpectNear(topLeftOf(0), gridTopLeft + glm::vec2(5, -7), "first");
    ExpectNear(topLeftOf(2), gridTopLeft + glm::vec2(5 + 110, -7), "second active cell");
    ExpectNear(topLeftOf(4), gridTopLeft + glm::vec2(5, -7 - 70), "fourth active cell starts row two");
    ExpectNear(cells[7]->GetComponent<UiRect>()->Size(), {100, 50}, "cell size");

    grid.columns = 0;  // as many as fit: (390 + 10) / 110 = 3
    EXPECT_EQ(grid.ColumnsFor(400), 3);
    // The paddings leave 440, and (440 + 10) / 110 is a little over 4, rounded down.
    EXPECT_EQ(grid.ColumnsFor(450), 4);
    grid.alignX = UiAlignX::Center;
    // Three columns take 3 * 100 + 2 * 10 = 320 of the 390 units between the paddings. Half of the
    // remaining 70 goes to the left, so the first cell starts at 5 + 35 = 40.
    EXPECT_NEAR(grid.CellPosition(0, 400, 7).x, 5 + (390 - 320) / 2.0f, 1e-4f);
}

TEST(UiClipping, ChildrenOutsideAClippingRectNeitherDrawNorTakePointers) {
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& view = w.Rect(canvas, "View", {0, 0}, {400, 400});
    // The view reaches 200 units from the centre each way. Outside spans y 550 to 650 and misses
    // it; Straddling spans 150 to 250, so it answers at 190 but not at 230.
    view.GetComponent<UiRect>()->clipChildren = true;
    w.Panel(view, "Inside", {0, 0}, {100, 100});
    w.Panel(view, "Outside", {0, 600}, {100, 100});
    w.Panel(view, "Straddling", {0, 200}, {100, 100});
    w.ui.Refresh();
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre({0, 600})), nullptr);
    ASSERT_NE(w.ui.TopmostAt(UiWorld::Centre({0, 190})), nullptr);
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre({0, 190}))->Name(), "Straddling");
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre({0, 230})), nullptr) << "its part beyond the view is cut";
    const UiDrawList& list = w.ui.DrawList();
    // Outside is dropped from the list, not merely clipped, and the view has no picture of its
    // own. Both remaining items carry the view's clip in screen pixels, even Inside, which lies
    // wholly within it.
    ASSERT_EQ(list.items.size(), 2u);
    for (const UiDrawItem& item : list.items) {
        EXPECT_TRUE(item.clip.enabled);
        ExpectNear(item.clip.min, UiWorld::Centre({-200, -200}), "clip min");
        ExpectNear(item.clip.max, UiWorld::Centre({200, 200}), "clip max");
    }
}

TEST(UiDrawLists, CanvasOrderOpacityAndText) {
    // Half the reference size in both directions, so the canvas scale is 0.5 whatever the match.
    // Top is created first on purpose: its place in the list must come from the sort order and not
    // from creation.
    UiWorld w({540, 960});
    GameObject& top = w.Canvas("Top", 5);
    GameObject& bottom = w.Canvas("Bottom", -1);
    w.Panel(top, "OnTop", {0, 0}, {100, 100});
    GameObject& faded = w.Rect(bottom, "Faded", {0, 0}, {100, 100});
    // The group draws nothing itself; it multiplies the alpha of the text and the picture below
    // it.
    faded.AddComponent<UiGroup>().alpha = 0.5f;
    GameObject& label = w.Rect(faded, "Label", {0, -100}, {400, 80});
    auto& text = label.AddComponent<UiText>();
    text.text = "Play";
    text.font = "Lobster";
    text.fontSize = 60;
    text.color = {1, 1, 0, 1};
    text.outlineWidth = 4;
    text.alignX = UiAlignX::Left;
    label.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // The reference is to the picture's colour field, not to the picture, so the next line changes
    // the component in place.
    auto& img = w.Panel(faded, "Picture", {0, 100}, {50, 50}).GetComponent<UiImage>()->color;
    img = {1, 0, 0, 0.8f};
    w.Frames();

    const UiDrawList& list = w.ui.DrawList();
    ASSERT_EQ(list.items.size(), 3u);
    // The lower sort order draws first, then hierarchy order.
    EXPECT_EQ(list.items[0].kind, UiDrawKind::Text);
    EXPECT_EQ(list.items[1].kind, UiDrawKind::Image);
    EXPECT_EQ(list.items[2].kind, UiDrawKind::Image);
    const UiDrawItem& t = list.items[0];
    EXPECT_EQ(list.Text(t), "Play");
    EXPECT_EQ(list.Font(t), "Lobster");
    EXPECT_FLOAT_EQ(t.fontSize, 30.0f) << "half the reference size on a half-size screen";
    EXPECT_FLOAT_EQ(t.outlineWidth, 2.0f);
    // The text's own alpha is 1, so the group's 0.5 remains. For the picture it is 0.8 * 0.5 =
    // 0.4, while red stays at 1: the group fades alpha and leaves the colour channels alone.
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);
    EXPECT_NEAR(t.rotation, 90.0f, 1e-3f);
    EXPECT_EQ(t.alignX, UiAlignX::Left);
    const UiDrawItem& picture = list.items[1];
    ASSERT_EQ(picture.vertexCount, 6u);
    EXPECT_FLOAT_EQ(list.vertices[picture.firstVertex].color.a, 0.4f) << "picture alpha times group alpha";
    EXPECT_EQ(list.vertices[picture.firstVertex].color.r, 1.0f);

    // Steady frames reuse the list's storage.
    const auto* vertexData = list.vertices.data();
    const size_t strings = list.strings.capacity();
    w.Frames(3);
    EXPECT_EQ(list.vertices.data(), vertexData);
    EXPECT_EQ(list.strings.capacity(), strings);
}

TEST(ReferencePixels, TopLeftDesignPixelsToScreenPixels) {
    struct Case {
        glm::vec2 screen, reference, expected;
    };
    // Design y runs down from the top and screen y runs up from the bottom. On 540 x 960 the scale
    // is 0.5, so (540, 1200) becomes (270, 960 - 600) = (270, 360). On the landscape screen the
    // design centre lands on the screen centre.
    const std::vector<Case> cases = {
        {{1080, 1920}, {0, 0}, {0, 1920}},     {{1080, 1920}, {540, 1200}, {540, 720}},
        {{540, 960}, {540, 1200}, {270, 360}}, {{540, 960}, {1080, 1920}, {540, 0}},
        {{1920, 1080}, {540, 960}, {960, 540}},
    };
    for (const Case& c : cases) {
        ExpectNear(ReferenceToScreen(c.reference, c.screen), c.expected, "to screen");
        ExpectNear(ScreenToReference(c.expected, c.screen), c.reference, "back");
    }
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

// Each step changes the components of objects that have already been laid out, so a list of parts
// kept from an earlier pass would give the wrong answer in the next check.
TEST(UiParts, ComponentsAddedRemovedOrCopiedAreSeenByTheNextPass) {
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& a = w.Panel(canvas, "A", {0, 0}, {100, 100});
    w.Frames();
    ASSERT_EQ(w.ui.TopmostAt(UiWorld::Centre()), &a);

    // A group added later hides it from pointers.
    a.AddComponent<UiGroup>().blocksPointers = false;
    w.ui.Layout();
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre()), nullptr);
    Destroy(*a.GetComponent<UiGroup>());
    w.Frames();  // removed at the frame's end, after its pass
    w.ui.Refresh();
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre()), &a);

    // A copy answers with its own picture, not the original's.
    GameObject& copy = Spawn(a, &canvas);
    copy.SetName("Copy");
    a.GetComponent<UiImage>()->hitTarget = false;
    w.ui.Layout();
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre()), &copy);

    // Without its picture the copy can neither draw nor be hit. The original still draws because
    // hitTarget affects pointers and not the draw list, hence one item but no topmost object.
    Destroy(*copy.GetComponent<UiImage>());
    w.Frames();
    w.ui.Refresh();
    EXPECT_EQ(w.ui.TopmostAt(UiWorld::Centre()), nullptr);
    EXPECT_EQ(w.ui.DrawList().items.size(), 1u) << "the original still draws; the copy has no picture";
}

}  // namespace
}  // namespace tp::test
