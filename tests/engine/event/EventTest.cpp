// Multicast delegates: duplicates, removal of one copy, order, dead owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/event/Event.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tp {
namespace {

// Checks who an Event calls, how often and in what order, with components and plain addresses as
// owners. Each call leaves id * 100 + value in a list shared by the listeners, so 201 means
// listener 2 received 1, and the list shows both order and count. The component tests need an
// Engine, because its World owns the objects and its frame finishes their destruction.
struct Listener : Cloneable<Listener> {
    std::vector<int>* seen = nullptr;
    int id = 0;
    void OnValue(int v) { seen->push_back(id * 100 + v); }
};

TEST(Event, AddedTwiceHeldTwiceRemoveTakesOne) {
    Engine engine;
    std::vector<int> seen;
    GameObject& o = engine.GetWorld().CreateRoot("o");
    Listener& a = o.AddComponent<Listener>();
    a.seen = &seen;
    a.id = 1;
    Event<int> e;
    e.Add(a, &Listener::OnValue);
    e.Add(a, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(seen, (std::vector<int>{105, 105}));
    e.Remove(a, &Listener::OnValue);
    seen.clear();
    e.Raise(6);
    EXPECT_EQ(seen, (std::vector<int>{106}));
    e.Remove(a, &Listener::OnValue);
    e.Remove(a, &Listener::OnValue);  // removing what is not there is harmless
    EXPECT_TRUE(e.Empty());
}

TEST(Event, RaisesInOrderAndDropsDeadOwners) {
    Engine engine;
    std::vector<int> seen;
    GameObject& o1 = engine.GetWorld().CreateRoot("1");
    GameObject& o2 = engine.GetWorld().CreateRoot("2");
    Listener& a = o1.AddComponent<Listener>();
    Listener& b = o2.AddComponent<Listener>();
    a.seen = b.seen = &seen;
    a.id = 1;
    b.id = 2;
    Event<int> e;
    // b goes in before a, so the order expected below is that of adding, not of creation.
    e.Add(b, &Listener::OnValue);
    e.Add(a, &Listener::OnValue);
    // The address only identifies the owner of the lambda.
    e.Add(&seen, [&](int v) { seen.push_back(v); });
    e.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{201, 101, 1}));
    Destroy(o2);
    // Destroy is followed by a frame before the event is raised again, so the owner is gone by
    // then.
    engine.Frame(0.016f);
    seen.clear();
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{102, 2}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, HandlerRemovingItselfWhileRaising) {
    Event<> e;
    int calls = 0;
    int key = 0;
    e.Add(&key, [&] {
        ++calls;
        e.Remove(&key);
    });
    e.Add(&calls, [&] { ++calls; });
    e.Raise();
    e.Raise();
    // The first raise reaches both handlers, the second only the one left: 2 + 1. Skipping the
    // neighbour of the removed handler would give 2.
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace tp
