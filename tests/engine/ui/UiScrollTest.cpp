// Scroll views: normalised positions at both ends, elastic ends that spring back, inertia,
// drags that cancel a cell's click, short content, and copies that scroll their own content.
#include <gtest/gtest.h>

#include "engine/ui/UiGrid.h"
#include "engine/ui/UiScroll.h"
#include "tests/engine/ui/UiKit.h"

namespace tp::test {
namespace {

// A 600 x 600 view in the middle of the screen over a one-column list of 100-high cells.
class UiScrollTest : public ::testing::Test {
protected:
    // Screen y grows upward here. The 600-high view is centred on y 960, so its edges lie at 1260
    // and 660, and the pointer positions in the tests are chosen against those two numbers.
    static constexpr float kViewTop = 960.0f + 300.0f;
    static constexpr float kViewBottom = 960.0f - 300.0f;

    // Members are initialised in the order they are declared, so the world has to come first and a
    // parent has to stand above what is added to it.
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& view = w.Rect(canvas, "Scroll", {0, 0}, {600, 600});
    UiScroll& scroll = view.AddComponent<UiScroll>();
    GameObject& content = view.AddChild("Content");
    int clicks = 0;

    // The content hangs from the view's top edge by its anchors and pivot, so added rows extend it
    // downward and its top edge measures the scroll offset. Its height starts at 0 and is filled
    // in by the grid through fitHeight.
    void SetUp() override {
        view.GetComponent<UiRect>()->clipChildren = true;
        auto& rect = content.AddComponent<UiRect>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.pivot = {0.5f, 1.0f};
        rect.size = {0, 0};
        auto& grid = content.AddComponent<UiGrid>();
        grid.cellSize = {600, 100};
        grid.columns = 1;
        grid.fitHeight = true;
        scroll.content = Ref<UiRect>(rect);
    }

    // With n cells the content is n * 100 high and can travel n * 100 - 600, or 0 if that is
    // negative: 20 cells give 1400, 3 cells give 0.
    void Cells(int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& cell = content.AddChild(std::to_string(i));
            cell.AddComponent<UiRect>();
            cell.AddComponent<UiImage>();
            // One counter serves all the cells, so a test learns that some cell was clicked; which
            // cell the pointer touched is read from the journal.
            cell.AddComponent<UiButton>().onClick.Add(&clicks, [this] { ++clicks; });
            cell.AddComponent<Recorder>(&w.journal);
        }
        // The frame lets the grid lay out the new cells; heights and offsets read before it would
        // still be those of the empty list.
        w.Frames();
    }

    // Corner 1 is read as an upper corner and corner 0 as a lower one, both in screen pixels.
    float ContentTop() const { return content.GetComponent<UiRect>()->ScreenCorners()[1].y; }
    float ContentBottom() const { return content.GetComponent<UiRect>()->ScreenCorners()[0].y; }

    // Holds the pointer and drags it by `by` screen pixels in equal steps, one a frame.
    void Drag(glm::vec2 from, glm::vec2 by, int steps) {
        // The pointer is still down when this returns, so a caller can look at the pulled state
        // before it calls Up itself.
        w.Down(from);
        // Positions are worked out from the start, not added up, so the last move lands exactly on
        // from + by. A drag of 300 in 10 steps moves 30 pixels a frame.
        for (int s = 1; s <= steps; ++s) w.Move(from + by * (static_cast<float>(s) / static_cast<float>(steps)));
    }
};

TEST_F(UiScrollTest, NormalisedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    Cells(20);
    EXPECT_FLOAT_EQ(scroll.MaxOffset(), 1400.0f);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(ContentTop(), kViewTop);

    struct Case {
        float set, offset;
    };
    // The offset expected is (1 - position) * 1400, so 0.25 gives 0.75 * 1400 = 1050. A value
    // outside 0 to 1 is clamped first, which makes -3 the same as 0.
    for (const Case c : {Case{0.0f, 1400.0f}, Case{0.5f, 700.0f}, Case{1.0f, 0.0f}, Case{-3.0f, 1400.0f}, Case{0.25f, 1050.0f}}) {
        SCOPED_TRACE(c.set);
        scroll.SetNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), std::clamp(c.set, 0.0f, 1.0f)) << "the value asked for until laid out";
        w.Frames();
        EXPECT_NEAR(scroll.Offset(), c.offset, 1e-3f);
        EXPECT_NEAR(scroll.NormalizedPosition(), std::clamp(c.set, 0.0f, 1.0f), 1e-5f);
        // Scrolling down moves the content up: at 0.5 its top stands 700 above the view's top.
        EXPECT_NEAR(ContentTop(), kViewTop + c.offset, 1e-3f);
    }
    scroll.SetNormalizedPosition(0.0f);
    w.Frames();
    EXPECT_NEAR(ContentBottom(), kViewBottom, 1e-3f) << "at 0 the last row sits on the view's bottom";
}

TEST_F(UiScrollTest, APositionSetWhileTheListIsFilledHoldsForTheNewContent) {
    // What a list screen does at start: fill the grid, then restore the remembered position.
    for (int i = 0; i < 10; ++i) content.AddChild(std::to_string(i)).AddComponent<UiRect>();
    // No frame has run since the cells were added, so the request has to be kept as a position and
    // turned into an offset after layout. Converted at once, it would be measured against the
    // empty list, not the 10 * 100 - 600 = 400 of travel.
    scroll.SetNormalizedPosition(0.0f);
    w.Frames();
    EXPECT_FLOAT_EQ(scroll.MaxOffset(), 400.0f);
    EXPECT_NEAR(scroll.Offset(), 400.0f, 1e-3f);
}

TEST_F(UiScrollTest, DraggedPastTheTopItGivesWayAndSpringsBack) {
    Cells(20);
    Drag({540, 1010}, {0, -300}, 10);  // from the third cell: 960..1060
    // Read while the finger is still down, since release starts the spring. Content that followed
    // the finger fully would stand at -300.
    const float pulled = scroll.Offset();
    EXPECT_LT(pulled, -50.0f);
    EXPECT_GT(pulled, -300.0f) << "content pulled past the end follows the finger less and less";
    // The offset may leave its range during a pull, but the reported position stays within 0 to 1.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1.0f);
    w.Up({540, 710});
    w.Frames(60);
    EXPECT_NEAR(scroll.Offset(), 0.0f, 0.5f);
    EXPECT_NEAR(ContentTop(), kViewTop, 0.5f);
    EXPECT_EQ(clicks, 0) << "a drag is no click on the cell it started on";
    // Comparing just the first three entries leaves later pointer events out of the check.
    EXPECT_EQ(std::vector<std::string>(w.journal.begin(), w.journal.begin() + 3), (Journal{"2 enter", "2 down", "2 up"}))
        << "the drag cancelled the press";
}

TEST_F(UiScrollTest, DraggedPastTheBottomItSpringsBackToTheEnd) {
    Cells(20);
    scroll.SetNormalizedPosition(0.0f);
    w.Frames();
    // The pull starts at the end, offset 1400, so following the finger fully would reach 1700; the
    // bounds below ask for a pull that is visible yet damped.
    Drag({540, 960}, {0, 300}, 10);
    EXPECT_GT(scroll.Offset(), 1450.0f);
    EXPECT_LT(scroll.Offset(), 1700.0f);
    w.Up({540, 1260});
    w.Frames(60);
    EXPECT_NEAR(scroll.Offset(), 1400.0f, 0.5f);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 0.0f);
    EXPECT_NEAR(ContentBottom(), kViewBottom, 0.5f);
}

TEST_F(UiScrollTest, AFlickKeepsMovingAndSlowsDown) {
    Cells(20);
    scroll.SetNormalizedPosition(0.5f);
    w.Frames();
    // Four steps of 50 pixels make a quick drag from the middle of the list, leaving speed at
    // release and room to coast.
    Drag({540, 800}, {0, 200}, 4);
    w.Up({540, 1000});
    const float released = scroll.Offset();
    EXPECT_GT(scroll.Velocity(), 100.0f);
    w.Frames(5);
    const float soon = scroll.Offset();
    EXPECT_GT(soon, released + 10.0f);
    w.Frames(600);
    // Exactly zero is expected, so the slowing has to end in a real stop and not in an ever
    // smaller speed.
    EXPECT_EQ(scroll.Velocity(), 0.0f);
    EXPECT_GT(scroll.Offset(), soon);
    EXPECT_LE(scroll.Offset(), 1400.0f + 0.5f);

    scroll.inertia = false;
    // Back to the middle, so that the content standing still below cannot be put down to having
    // reached an end.
    scroll.SetNormalizedPosition(0.5f);
    w.Frames();
    Drag({540, 800}, {0, 200}, 4);
    w.Up({540, 1000});
    const float stopped = scroll.Offset();
    w.Frames(10);
    EXPECT_FLOAT_EQ(scroll.Offset(), stopped) << "without inertia the content stops with the finger";
}

TEST_F(UiScrollTest, ATapOnACellClicksIt) {
    Cells(20);
    w.Tap({540, 1200});  // the first cell: 1160..1260
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w.journal.front(), "0 enter");
    // Cell 6 covers y 560 to 660 and would be hit at 600, but the view ends at 660 and SetUp
    // turned clipChildren on.
    w.Tap({540, 600});  // below the view: the cell there is clipped away
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollTest, ContentThatFitsStaysAtTheTop) {
    Cells(3);
    EXPECT_FLOAT_EQ(scroll.MaxOffset(), 0.0f);
    scroll.SetNormalizedPosition(0.0f);
    w.Frames();
    // With no travel there is nothing to divide by, and the position is reported as 1 even though
    // 0 was asked for.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(), 1.0f);
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3f);
    Drag({540, 1200}, {0, 200}, 5);
    // Short content still gives way to a drag; it has no range to scroll through, so the whole
    // movement counts as a pull past the end.
    EXPECT_GT(scroll.Offset(), 10.0f);
    w.Up({540, 1400});
    w.Frames(60);
    EXPECT_NEAR(scroll.Offset(), 0.0f, 0.5f);
}

TEST_F(UiScrollTest, ACopyScrollsItsOwnContent) {
    Cells(20);
    auto source = GameObject::MakeTemplate("List");
    source->AddComponent<UiRect>().Place(glm::vec2(0.5f), {0, 0}, {600, 600});
    auto& s = source->AddComponent<UiScroll>();
    GameObject& body = source->AddChild("Body");
    body.AddComponent<UiRect>().Place({0.5f, 1.0f}, {0, 0}, {600, 1000});
    s.content = Ref<UiRect>(body.GetComponent<UiRect>());
    GameObject& copy = Spawn(*source, &canvas);
    UiScroll* copied = copy.GetComponent<UiScroll>();
    ASSERT_NE(copied->content.Get(), nullptr);
    // The copied reference has to point at the copy's own Body. If it still pointed at the
    // template's, scrolling the copy would move the wrong object.
    EXPECT_EQ(&copied->content->Owner(), copy.Find("Body"));
    copied->SetNormalizedPosition(0.0f);
    w.Frames();
    // The body is 1000 high in a 600-high view, so position 0 means an offset of 400.
    EXPECT_NEAR(copied->Offset(), 400.0f, 1e-3f);
    EXPECT_NEAR(scroll.Offset(), 0.0f, 1e-3f) << "the original list did not move";
}

}  // namespace
}  // namespace tp::test
