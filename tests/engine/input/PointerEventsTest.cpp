// Pointer events: hit order among interface targets and colliders, touch enter semantics,
// sliding across colliders, selection, pass-through areas, clicks and button states.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiKit.h"

namespace tp::test {
namespace {

// Drives a simulated pointer over interface panels and 3D bubbles, then compares the lines their
// recorders wrote with the expected events. A test builds its scene in a UiWorld, steers the
// pointer with Move, Down, Up and Tap, and reads the shared journal or asks the pointer system
// what is entered or selected. The journal keeps growing through a test, so it is cleared wherever
// only the next step's lines matter. Comparing whole journals also catches events sent to the
// wrong object or in the wrong order.
bool Has(const Journal& j, const std::string& line) { return std::find(j.begin(), j.end(), line) != j.end(); }
long Count(const Journal& j, const std::string& line) { return std::count(j.begin(), j.end(), line); }

TEST(PointerHits, TopmostTargetInDrawOrderHonouringGroups) {
    struct Case {
        const char* name;
        std::function<void(UiWorld&, GameObject& canvas)> over;  // built over panel A and the bubble
        const char* expected;
    };
    // Each builder changes a scene in which panel A covers the screen centre and the bubble lies
    // behind it. The expected name is whatever the centre point reaches afterwards.
    const std::vector<Case> cases = {
        {"top sibling wins", [](UiWorld& w, GameObject& c) { w.Panel(c, "B", {0, 0}, {300, 300}); }, "B"},
        {"a blocking group hides what is under it",
         [](UiWorld& w, GameObject& c) {
             GameObject& g = w.Rect(c, "G", {0, 0}, {300, 300});
             g.AddComponent<UiGroup>();
             w.Panel(g, "B", {0, 0}, {300, 300});
         },
         "B"},
        {"a non-blocking group lets pointers through",
         [](UiWorld& w, GameObject& c) {
             GameObject& g = w.Rect(c, "G", {0, 0}, {300, 300});
             // B itself is still a hit target; only the flag on its parent group takes it out of
             // the running.
             g.AddComponent<UiGroup>().blocksPointers = false;
             w.Panel(g, "B", {0, 0}, {300, 300});
         },
         "A"},
        {"an invisible group lets pointers through",
         [](UiWorld& w, GameObject& c) {
             GameObject& g = w.Rect(c, "G", {0, 0}, {300, 300});
             // Zero alpha on a group removes its content from hits, unlike zero alpha in an
             // image's own colour, which the pass-through test below shows still taking pointers.
             g.AddComponent<UiGroup>().alpha = 0.0f;
             w.Panel(g, "B", {0, 0}, {300, 300});
         },
         "A"},
        {"a picture that is no hit target",
         [](UiWorld& w, GameObject& c) { w.Panel(c, "B", {0, 0}, {300, 300}).GetComponent<UiImage>()->hitTarget = false; },
         "A"},
        {"a text is no target by default",
         [](UiWorld& w, GameObject& c) {
             // Built from a bare rect because a panel would bring an image, which is a target. The
             // recorder is added by hand so that a wrongly delivered event would show up in the
             // journal.
             GameObject& b = w.Rect(c, "B", {0, 0}, {300, 300});
             b.AddComponent<UiText>().text = "hello";
             b.AddComponent<Recorder>(&w.journal);
         },
         "A"},
        {"an inactive panel", [](UiWorld& w, GameObject& c) { w.Panel(c, "B", {0, 0}, {300, 300}).SetActive(false); }, "A"},
        {"a panel beside the point", [](UiWorld& w, GameObject& c) { w.Panel(c, "B", {400, 0}, {300, 300}); }, "A"},
        {"no interface target: the collider under it",
         [](UiWorld&, GameObject& c) { c.Find("A")->GetComponent<UiImage>()->hitTarget = false; }, "Bubble"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new world for each case keeps panels and journal lines of one case out of the next.
        UiWorld w;
        w.MainCamera();
        w.Bubble("Bubble", {0, 0, 0});
        GameObject& canvas = w.Canvas();
        w.Panel(canvas, "A", {0, 0}, {300, 300});
        k.over(w, canvas);
        w.Frames();
        const PointerHit hit = w.pointers.Raycast(UiWorld::Centre());
        // A fatal check, because the next line dereferences the result.
        ASSERT_NE(hit.Main(), nullptr);
        EXPECT_EQ(hit.Main()->Name(), k.expected);
        w.Tap(UiWorld::Centre());
        const Journal want = {std::string(k.expected) + " enter", std::string(k.expected) + " down",
                              std::string(k.expected) + " up", std::string(k.expected) + " click",
                              std::string(k.expected) + " exit"};
        EXPECT_EQ(w.journal, want) << "only the topmost target hears the tap";
    }
}

TEST(PointerHits, RotatedAndScaledRectsAreHitWhereTheyAreDrawn) {
    UiWorld w;
    GameObject& canvas = w.Canvas();
    GameObject& a = w.Panel(canvas, "A", {0, 0}, {200, 200});
    // Half the diagonal of a 200 square is about 141, so (0, 135) is inside the diamond though
    // beyond the unturned edge at 100. (90, 90) is the reverse: 90 + 90 = 180 exceeds 141.
    a.GetTransform().SetLocalEulerAngles({0, 0, 45});
    GameObject& b = w.Panel(canvas, "B", {0, 400}, {200, 200});
    b.GetTransform().SetLocalScale(0.5f);
    // No frame runs in this test, so the layout is brought up to date by hand before the queries.
    w.ui.Layout();
    // Turns a null result into an empty name, so that a miss can be compared in the same way as a
    // hit.
    const auto hit = [&](glm::vec2 p) { GameObject* o = w.ui.TopmostAt(UiWorld::Centre(p)); return o ? o->Name() : ""; };
    EXPECT_EQ(hit({0, 135}), "A") << "the diamond's top reaches 141 above the centre";
    EXPECT_EQ(hit({90, 90}), "") << "the unturned square's corner is outside the diamond";
    EXPECT_EQ(hit({0, 400 + 45}), "B");
    EXPECT_EQ(hit({0, 400 + 70}), "") << "half the size: 50 around the centre";
}

class PointerEventsTest : public ::testing::Test {
protected:
    // Must stay above the camera, whose initializer calls into it; members are initialized in the
    // order of their declaration.
    UiWorld w;
    Camera& camera = w.MainCamera();
    std::vector<GameObject*> row;  // five bubbles along x

    // Places B0 to B4 one unit apart, from x = -2 to x = 2. Tests call it themselves because some
    // need no bubbles; At may be used only after it.
    void MakeRow() {
        for (int i = 0; i < 5; ++i)
            row.push_back(&w.Bubble("B" + std::to_string(i), {-2.0f + static_cast<float>(i), 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f}));
        w.Frames();
    }
    // Projects the bubble's current position to the screen. The index is not checked, so it must
    // be 0 to 4.
    glm::vec2 At(int i) const { return w.ScreenOf(row[static_cast<size_t>(i)]->GetTransform().Position()); }
};

TEST_F(PointerEventsTest, EnterIsReportedOnlyWhileThePointerIsHeld) {
    MakeRow();
    // Hovering over every bubble reports nothing.
    for (int i = 0; i < 5; ++i) w.Move(At(i));
    EXPECT_TRUE(w.journal.empty());

    w.Down(At(0));
    EXPECT_EQ(w.journal, (Journal{"B0 enter", "B0 down"}));
    w.journal.clear();
    w.Move(At(1));
    EXPECT_EQ(w.journal, (Journal{"B0 exit", "B1 enter"}));
    w.journal.clear();
    // The up goes to B0, where the press began, while the exit goes to B1, which the pointer is
    // over now. A click would need both to be the same object.
    w.Up(At(1));
    EXPECT_EQ(w.journal, (Journal{"B0 up", "B1 exit"})) << "released over another object: no click";
    w.journal.clear();
    w.Move(At(2));
    EXPECT_TRUE(w.journal.empty()) << "after the release the pointer only hovers again";
    EXPECT_EQ(w.pointers.Entered(0), nullptr);
}

TEST_F(PointerEventsTest, SlidingAcrossFiveCollidersEntersEachOnce) {
    MakeRow();
    // Both ends lie 0.9 beyond the outermost bubble centres, so the press and the release hit
    // nothing. The 58 moves cover 5.8 units, about 0.1 each, too fine to jump over a bubble.
    const glm::vec2 from = w.ScreenOf({-2.9f, 0.0f, 0.0f}), to = w.ScreenOf({2.9f, 0.0f, 0.0f});
    w.Down(from);
    constexpr int kSteps = 58;
    for (int s = 1; s <= kSteps; ++s) w.Move(glm::mix(from, to, static_cast<float>(s) / kSteps));
    w.Up(to);
    // Holds no down, up or click, since the press began beside the row. Each exit must come before
    // the next enter.
    Journal want;
    for (int i = 0; i < 5; ++i) {
        want.push_back("B" + std::to_string(i) + " enter");
        want.push_back("B" + std::to_string(i) + " exit");
    }
    EXPECT_EQ(w.journal, want);
}

TEST_F(PointerEventsTest, PressingASelectableSelectsItAndPressingAColliderClearsItFirst) {
    MakeRow();
    GameObject& canvas = w.Canvas();
    GameObject& button = w.Panel(canvas, "Button", {0, 700}, {300, 150});
    button.AddComponent<UiButton>();
    GameObject& locked = w.Panel(canvas, "Locked", {0, -700}, {300, 150});
    locked.AddComponent<UiButton>().interactable = false;
    // Spans x from 200 to 400, clear of Locked, which ends at 150, so each tap below reaches just
    // the one it is meant for.
    GameObject& plain = w.Panel(canvas, "Plain", {300, -700}, {200, 150});

    // What the bubble's own down handler sees of the selection.
    struct SelectionProbe : Cloneable<SelectionProbe>, PointerHandler {
        void OnPointerDown(const PointerEventData&) override { seen = PointerEvents::Current()->Selected(); seenSet = true; }
        GameObject* seen = nullptr;
        // Needed because seen starts as null, which is also the expected answer; only this flag
        // proves that the handler ran.
        bool seenSet = false;
    };
    auto& probe = row[2]->AddComponent<SelectionProbe>();

    w.Tap(UiWorld::Centre({0, 700}));
    EXPECT_EQ(w.pointers.Selected(), &button) << "the selection stays after the release";
    w.Down(At(2));
    EXPECT_EQ(w.pointers.Selected(), nullptr);
    ASSERT_TRUE(probe.seenSet);
    EXPECT_EQ(probe.seen, nullptr) << "cleared before the collider's down";
    w.Up(At(2));

    const std::vector<std::pair<glm::vec2, const char*>> clears = {
        {{0, -700}, "a control that is not interactable"}, {{300, -700}, "a plain picture"}, {{-500, 900}, "nothing"}};
    for (const auto& [p, what] : clears) {
        // Selected anew for each tap; otherwise the first clearing would let the remaining cases
        // pass without testing anything.
        w.pointers.SetSelected(&button);
        w.Tap(UiWorld::Centre(p));
        EXPECT_EQ(w.pointers.Selected(), nullptr) << what;
    }
    (void)plain;
}

TEST_F(PointerEventsTest, APassThroughFieldGetsItsEventsWhileTheBubblesUnderItGetTheirs) {
    MakeRow();
    GameObject& canvas = w.Canvas();
    GameObject& field = canvas.AddChild("Field");
    field.AddComponent<UiRect>().Stretch();
    auto& image = field.AddComponent<UiImage>();
    // Lets the field take the pointer and still leaves it to whatever lies beneath, so one press
    // reaches both the field and a bubble.
    image.passThrough = true;
    image.color.a = 0.0f;  // an invisible area still takes pointers
    field.AddComponent<Recorder>(&w.journal);
    field.AddComponent<DragRecorder>(&w.journal);
    // Added after the field and therefore drawn over it, which the last step of this test relies
    // on.
    GameObject& button = w.Panel(canvas, "Button", {0, 700}, {300, 150});
    button.AddComponent<UiButton>();
    w.Frames();

    w.Down(At(0));
    // Looks for single lines instead of comparing the whole journal, so the order between field
    // and bubble is left open.
    EXPECT_TRUE(Has(w.journal, "Field down"));
    EXPECT_TRUE(Has(w.journal, "B0 enter"));
    EXPECT_TRUE(Has(w.journal, "B0 down"));
    EXPECT_TRUE(w.pointers.IsPointerOverUi(0));
    w.journal.clear();
    // Ten small moves, of which at least five must arrive as drags, so the test does not fix how
    // many moves pass before a drag begins. The begin itself must come exactly once.
    for (int i = 1; i <= 10; ++i) w.Move(glm::mix(At(0), At(1), static_cast<float>(i) / 10.0f));
    EXPECT_TRUE(Has(w.journal, "B1 enter"));
    EXPECT_EQ(Count(w.journal, "Field begin-drag"), 1);
    EXPECT_GE(Count(w.journal, "Field drag"), 5);
    EXPECT_FALSE(Has(w.journal, "Field up")) << "the field's own drag does not cancel its press";
    w.journal.clear();
    w.Up(At(1));
    EXPECT_TRUE(Has(w.journal, "Field up"));
    EXPECT_TRUE(Has(w.journal, "Field end-drag"));
    EXPECT_TRUE(Has(w.journal, "B0 up"));

    // A control drawn over the field hides the field and the bubbles alike.
    w.journal.clear();
    w.Tap(UiWorld::Centre({0, 700}));
    EXPECT_EQ(w.journal, (Journal{"Button enter", "Button down", "Button up", "Button click", "Button exit"}));
}

TEST_F(PointerEventsTest, ButtonsClickOnReleaseOverThemAndShowTheirState) {
    GameObject& canvas = w.Canvas();
    GameObject& holder = w.Rect(canvas, "Holder", {0, 0}, {600, 600});
    auto& group = holder.AddComponent<UiGroup>();
    GameObject& o = w.Panel(holder, "Button", {0, 0}, {300, 150});
    auto& button = o.AddComponent<UiButton>();
    int clicks = 0;
    button.onClick.Add(&clicks, [&] { ++clicks; });
    auto* image = o.GetComponent<UiImage>();
    w.Frames();
    EXPECT_EQ(image->Tint(), button.normalColor);

    w.Down(UiWorld::Centre());
    w.Frames();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image->Tint(), button.pressedColor);
    // 250 above the centre is past the button's edge at 75 but still within the holder, which
    // reaches 300.
    w.Move(UiWorld::Centre({0, 250}));
    w.Frames();
    EXPECT_EQ(image->Tint(), button.normalColor) << "slid off while held";
    w.Up(UiWorld::Centre({0, 250}));
    EXPECT_EQ(clicks, 0);

    // Off centre but inside the half width of 150: a press and release anywhere on the button
    // count as a click.
    w.Tap(UiWorld::Centre({100, 0}));
    EXPECT_EQ(clicks, 1);

    // Only the parent group changes; the button's own setting is left alone, yet Interactable must
    // report false.
    group.interactable = false;
    w.Tap(UiWorld::Centre());
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the controls in it";
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(image->Tint(), button.disabledColor);
}

TEST_F(PointerEventsTest, TwoFingersPressTwoObjectsAtOnce) {
    MakeRow();
    // Both presses are fed in before a single frame, so that frame has to handle two pointers, in
    // order of their numbers.
    w.input.PointerDown(0, At(0));
    w.input.PointerDown(1, At(4));
    w.Frames();
    EXPECT_EQ(w.journal, (Journal{"B0 enter", "B0 down", "B4 enter", "B4 down"}));
    // The entered object is kept per pointer: finger 1 has B4 while finger 0 is on B0.
    EXPECT_EQ(w.pointers.Entered(1), row[4]);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

TEST(PointerCameras, RaysFollowWhicheverCameraIsMainNow) {
    UiWorld w;
    Camera& first = w.MainCamera();
    w.Bubble("Left", {-2, 0, 0});
    w.Bubble("Right", {2, 0, 0});
    w.Frames();
    const glm::vec2 centre = UiWorld::Centre();
    // The bubbles sit at x = -2 and x = 2, so a ray through the screen centre passes between them.
    EXPECT_EQ(w.pointers.Raycast(centre).collider, nullptr) << "nothing straight ahead of the first camera";

    // A second main camera in front of the right bubble takes over once the first one goes.
    GameObject& o = w.world.CreateRoot("Second Camera");
    o.SetTag(kMainCameraTag);
    // Shares x = 2 with the right bubble, so the same screen point that hit nothing before now
    // meets it.
    o.GetTransform().SetPosition({2, 0, -10});
    o.AddComponent<Camera>();
    first.Owner().SetActive(false);
    w.Tap(centre);
    EXPECT_EQ(w.journal, (Journal{"Right enter", "Right down", "Right up", "Right click", "Right exit"}));
}

}  // namespace
}  // namespace tp::test
