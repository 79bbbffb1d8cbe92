// Objects, components, lifecycle hooks, Spawn and deferred Destroy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tp {
namespace {

// Records every hook it receives into a shared journal.
struct Journal {
    // One list for all recorders that share the journal, so the order of hooks across objects can
    // be checked too.
    std::vector<std::string> lines;
    // Joins the two parts with a colon, so "a" and "created" become "a:created".
    void Add(const std::string& who, const char* what) { lines.push_back(who + ":" + what); }
};

class Recorder : public Cloneable<Recorder> {
public:
    // Takes a pointer it does not own, so the journal must outlive the recorder. Copies made by
    // Spawn write to the same journal under the same name.
    Recorder(Journal* j, std::string who) : journal(j), name(std::move(who)) {}
    void OnCreated() override { journal->Add(name, "created"); }
    void OnEnabled() override { journal->Add(name, "enabled"); }
    void OnStarted() override { journal->Add(name, "started"); }
    void OnUpdate() override { journal->Add(name, "update"); }
    void OnLateUpdate() override { journal->Add(name, "late"); }
    void OnDisabled() override { journal->Add(name, "disabled"); }
    void OnDestroyed() override { journal->Add(name, "destroyed"); }
    Journal* journal;
    std::string name;
};

// Holds a reference into its own template; Spawn must point it at the copy.
class Linker : public Cloneable<Linker> {
public:
    Ref<GameObject> target;
    Ref<GameObject> outside;               // not in the template: kept as it is
    std::vector<Ref<GameObject>> list;     // references in containers are remapped too
    std::function<GameObject*()> lookup;   // a copied capture is a reference like any other
};

class ObjectModel : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose teardown still reports hooks
    Engine engine;
    World& world = engine.GetWorld();
    void Frame() { engine.Frame(1.0f / 60.0f); }
};

TEST_F(ObjectModel, HooksRunInLifecycleOrder) {
    GameObject& o = world.CreateRoot("o");
    o.AddComponent<Recorder>(&journal, "a");
    // Both hooks have already run inside AddComponent, before any frame; started waits for the
    // first one.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:created", "a:enabled"}));
    Frame();
    Frame();
    // Only marks the object. The third frame still gives it an update and a late update, then ends
    // with disabled and destroyed, which makes three updates in all but a single started.
    Destroy(o);
    EXPECT_EQ(journal.lines.back(), "a:late");  // destroy waits for the frame's end
    Frame();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:created", "a:enabled", "a:started", "a:update",
                                                       "a:late", "a:update", "a:late", "a:update", "a:late",
                                                       "a:disabled", "a:destroyed"}));
    EXPECT_EQ(world.FindRoot("o"), nullptr);
}

TEST_F(ObjectModel, InactiveObjectDefersCreationAndGetsNoUpdates) {
    GameObject& parent = world.CreateRoot("p");
    // Switched off before the child exists, so the recorder is added under an inactive parent and
    // its created hook has to wait.
    parent.SetActive(false);
    GameObject& child = parent.AddChild("c");
    child.AddComponent<Recorder>(&journal, "c");
    Frame();
    EXPECT_TRUE(journal.lines.empty());
    // The child was never switched off itself; the inactive parent alone makes this false.
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The overdue hooks run within this call, without waiting for a frame.
    parent.SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:created", "c:enabled"}));
    // Switched off and on again before any frame has run, so started is still outstanding and must
    // come once, in the frame below.
    parent.SetActive(false);
    EXPECT_EQ(journal.lines.back(), "c:disabled");
    parent.SetActive(true);
    Frame();
    // Created only once; started before its first update.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:created", "c:enabled", "c:disabled", "c:enabled",
                                                       "c:started", "c:update", "c:late"}));
}

TEST_F(ObjectModel, ComponentCreatedDuringUpdateActsFromNextFrame) {
    struct Maker : Cloneable<Maker> {
        Journal* j = nullptr;
        // Keeps the second frame from adding another recorder.
        bool made = false;
        void OnUpdate() override {
            if (made) return;
            made = true;
            Owner().AddComponent<Recorder>(j, "late-comer");
        }
    };
    GameObject& o = world.CreateRoot("o");
    // Sets the journal after AddComponent returns, which is early enough because OnUpdate first
    // runs in the frame below.
    o.AddComponent<Maker>().j = &journal;
    Frame();
    // The recorder was added in the middle of the frame, and that frame gives it neither an update
    // nor a late update.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late-comer:created", "late-comer:enabled"}));
    Frame();
    // Entries 0 and 1 are the hooks from the first frame, so the second frame's lines begin at 2.
    EXPECT_EQ(journal.lines[2], "late-comer:started");
    EXPECT_EQ(journal.lines[3], "late-comer:update");
}

TEST_F(ObjectModel, DestroyTakesChildrenAndRefsGoNull) {
    GameObject& root = world.CreateRoot("root");
    GameObject& child = root.AddChild("child");
    GameObject& grandchild = child.AddChild("grandchild");
    grandchild.AddComponent<Recorder>(&journal, "g");
    // References to the child, the grandchild and the grandchild's component show that destroying
    // one object invalidates everything below it.
    Ref<GameObject> childRef(child), grandRef(grandchild);
    Ref<Recorder> recRef(grandchild.GetComponent<Recorder>());
    Destroy(child);
    EXPECT_TRUE(childRef.Alive());  // still there until the frame ends
    Frame();
    EXPECT_FALSE(childRef.Alive());
    EXPECT_FALSE(grandRef.Alive());
    EXPECT_FALSE(recRef.Alive());
    EXPECT_EQ(root.ChildCount(), 0u);
    EXPECT_EQ(journal.lines.back(), "g:destroyed");
}

TEST_F(ObjectModel, DestroyingAComponentLeavesItsObject) {
    GameObject& o = world.CreateRoot("o");
    Recorder& r = o.AddComponent<Recorder>(&journal, "r");
    Destroy(r);
    Frame();
    // Asks the object again instead of using r, which refers to a component that no longer exists
    // after the frame.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(world.FindRoot("o"), nullptr);
}

TEST_F(ObjectModel, SpawnCopiesTreeKeepsNamesAndRemapsInnerRefs) {
    auto tpl = GameObject::MakeTemplate("Toy");
    GameObject& group = tpl->AddChild("0");
    GameObject& bubble = group.AddChild("bubble");
    bubble.GetTransform().SetLocalPosition({1, 2, 3});
    bubble.SetTag("Bubble");
    bubble.SetLayer(7);
    tpl->AddComponent<Recorder>(&journal, "tpl");
    Linker& link = tpl->AddComponent<Linker>();
    link.target = Ref<GameObject>(bubble);
    GameObject& elsewhere = engine.GetWorld().CreateRoot("Elsewhere");
    link.outside = Ref<GameObject>(elsewhere);
    // Mixes two inner objects with one outside, so the copy must remap the first two entries and
    // leave the third as it is.
    link.list = {Ref<GameObject>(group), Ref<GameObject>(bubble), Ref<GameObject>(elsewhere)};
    // Captures the reference by value inside a std::function. After Spawn, calling the copy's
    // function must yield the copy's own group, not the template's.
    link.lookup = [r = Ref<GameObject>(group)] { return r.Get(); };
    EXPECT_TRUE(journal.lines.empty()) << "templates get no hooks";

    // Produces a live object in the world, so hooks run now although the template got none.
    GameObject& copy = Spawn(*tpl);
    EXPECT_EQ(copy.Name(), "Toy");
    // Fatal on failure, because the next line dereferences the same lookup.
    ASSERT_NE(copy.Find("0/bubble"), nullptr);
    const GameObject& copiedBubble = *copy.Find("0/bubble");
    EXPECT_EQ(copiedBubble.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copiedBubble.Tag(), "Bubble");
    EXPECT_EQ(copiedBubble.Layer(), 7);
    const Linker& copiedLink = *copy.GetComponent<Linker>();
    EXPECT_EQ(copiedLink.target.Get(), &copiedBubble);
    EXPECT_EQ(copiedLink.outside.Get(), &elsewhere);
    ASSERT_EQ(copiedLink.list.size(), 3u);
    EXPECT_EQ(copiedLink.list[0].Get(), copy.Find("0"));
    EXPECT_EQ(copiedLink.list[1].Get(), &copiedBubble);
    EXPECT_EQ(copiedLink.list[2].Get(), &elsewhere);
    EXPECT_EQ(copiedLink.lookup(), copy.Find("0"));
    // The recorder's name was copied along, so these lines come from the copy in spite of saying
    // tpl.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"tpl:created", "tpl:enabled"}));
    // The template is untouched and still detached.
    EXPECT_TRUE(tpl->IsTemplate());
    // Remapping must change the references in the copy only; the template has to stay usable for
    // further spawns.
    EXPECT_EQ(link.target.Get(), &bubble);
}

TEST_F(ObjectModel, SpawnRunsAllCreatedHooksBeforeEnabled) {
    auto tpl = GameObject::MakeTemplate("T");
    tpl->AddComponent<Recorder>(&journal, "a");
    tpl->AddChild("c").AddComponent<Recorder>(&journal, "b");
    Spawn(*tpl);
    // Every created hook in the tree, parent before child, precedes the first enabled one, so an
    // enabled hook can count on its whole tree having been created.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:created", "b:created", "a:enabled", "b:enabled"}));
}

TEST_F(ObjectModel, ChildOrderAndSiblingIndex) {
    GameObject& root = world.CreateRoot("r");
    for (const char* n : {"a", "b", "c", "d"}) root.AddChild(n);
    // Starting from abcd, moving d to index 0 gives dabc; moving a to the end then gives dbca,
    // with c at index 2.
    root.FindChild("d")->MoveToIndex(0);
    root.FindChild("a")->MoveToEnd();
    std::string order;
    for (size_t i = 0; i < root.ChildCount(); ++i) order += root.Child(i)->Name();
    EXPECT_EQ(order, "dbca");
    EXPECT_EQ(root.FindChild("c")->SiblingIndex(), 2);
    // An index past the four children yields null, so callers may probe without checking the count
    // first.
    EXPECT_EQ(root.Child(9), nullptr);
}

TEST_F(ObjectModel, ReparentKeepsWorldPose) {
    GameObject& a = world.CreateRoot("a");
    a.GetTransform().SetLocalPosition({10, 0, 0});
    a.GetTransform().SetLocalScale(2.0f);
    GameObject& b = world.CreateRoot("b");
    b.GetTransform().SetLocalPosition({1, 1, 1});
    // Without a second argument the world pose is kept and the local one recomputed: for x, (1 -
    // 10) / 2 = -4.5, as the parent sits at 10 with scale 2.
    b.SetParent(&a);
    EXPECT_NEAR(glm::distance(b.GetTransform().Position(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, -4.5f, 1e-5f);
    EXPECT_EQ(a.ChildCount(), 1u);
    // Once parented, b is no longer a scene root, which leaves just a.
    EXPECT_EQ(world.SceneRoots().size(), 1u);
}

TEST_F(ObjectModel, DisablingComponentStopsUpdates) {
    GameObject& o = world.CreateRoot("o");
    Recorder& r = o.AddComponent<Recorder>(&journal, "r");
    Frame();
    r.SetEnabled(false);
    // Cleared after the switch-off, so that whatever it logged is gone and the next frame must add
    // nothing.
    journal.lines.clear();
    Frame();
    EXPECT_TRUE(journal.lines.empty());
    r.SetEnabled(true);
    // Enabling again reports at once and repeats neither created nor started.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"r:enabled"}));
}

TEST_F(ObjectModel, DestroyedHookMayDestroyMore) {
    struct Chain : Cloneable<Chain> {
        Ref<GameObject> next;
        void OnDestroyed() override {
            // Requests another destruction while one is being carried out. The reference gives
            // null once its object is gone, so the check must come before the dereference.
            if (GameObject* n = next.Get()) Destroy(*n);
        }
    };
    GameObject& a = world.CreateRoot("a");
    GameObject& b = world.CreateRoot("b");
    a.AddComponent<Chain>().next = Ref<GameObject>(b);
    Destroy(a);
    // A single frame must remove both: b is queued only while a is being destroyed, yet it may not
    // be left for the next frame.
    Frame();
    EXPECT_EQ(world.SceneRoots().size(), 0u);
}

}  // namespace
}  // namespace tp
