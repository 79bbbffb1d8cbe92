// Scene registry and loading: persistent objects stay, the rest goes, the event comes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace tp {
namespace {

// Loads scenes through an engine's scene registry and checks what survives, what is torn down and
// in which order. The fixture's constructor registers two scenes whose builders note their run in
// the shared order list and create one root each, and a sceneLoaded handler notes how many scene
// roots exist at that moment. A test asks for a load and then runs a frame to carry it out, so the
// list shows how event and build follow each other.
class Scenes_ : public ::testing::Test {
protected:
    Scenes_() {
        Log::SetEcho(false);
        scenes.Register("Home", 0, [this] {
            order.push_back("build Home");
            world.CreateRoot("HomeRoot");
        });
        scenes.Register("Gallery", 1, [this] {
            order.push_back("build Gallery");
            world.CreateRoot("GalleryRoot");
        });
        scenes.sceneLoaded.Add(this, [this](const SceneInfo& s) {
            order.push_back("loaded " + s.name + " roots=" + std::to_string(world.SceneRoots().size()));
        });
    }
    ~Scenes_() override { Log::SetEcho(true); }
    Engine engine;
    // These references point into engine, so engine has to stay declared above them: members are
    // initialised in declaration order.
    World& world = engine.GetWorld();
    Scenes& scenes = engine.GetScenes();
    std::vector<std::string> order;
};

TEST_F(Scenes_, LoadHappensAtFrameEndKeepingPersistentObjects) {
    ASSERT_TRUE(scenes.Load("Home"));
    EXPECT_EQ(world.FindRoot("HomeRoot"), nullptr);  // not before the frame ends
    engine.Frame(0.016f);
    ASSERT_NE(world.FindRoot("HomeRoot"), nullptr);
    GameObject& music = world.CreateRoot("Music");
    world.MakePersistent(music);
    GameObject& child = world.FindRoot("HomeRoot")->AddChild("button");
    // The Ref can still be asked about the child after the frame that destroys it, when the plain
    // reference must no longer be used.
    Ref<GameObject> childRef(child);

    ASSERT_TRUE(scenes.Load(1));
    engine.Frame(0.016f);
    EXPECT_EQ(scenes.Active().name, "Gallery");
    EXPECT_EQ(scenes.Active().buildIndex, 1);
    EXPECT_EQ(world.FindRoot("HomeRoot"), nullptr);
    EXPECT_FALSE(childRef.Alive());
    EXPECT_NE(world.FindRoot("Music"), nullptr);
    EXPECT_NE(world.FindRoot("GalleryRoot"), nullptr);
    // The event comes after teardown and before the new scene is built.
    EXPECT_EQ(order, (std::vector<std::string>{"loaded Home roots=0", "build Home", "loaded Gallery roots=0",
                                               "build Gallery"}));
}

TEST_F(Scenes_, UnknownSceneLogsAndKeepsCurrent) {
    scenes.Load("Home");
    engine.Frame(0.016f);
    LogCapture log;
    EXPECT_FALSE(scenes.Load("Nowhere"));
    EXPECT_FALSE(scenes.Load(42));
    // A frame runs after the two refused loads to show that neither left a scene change pending.
    engine.Frame(0.016f);
    EXPECT_EQ(scenes.Active().name, "Home");
    EXPECT_NE(world.FindRoot("HomeRoot"), nullptr);
    EXPECT_EQ(log.Count("no such scene"), 2);
}

TEST_F(Scenes_, LookupByNameAndIndex) {
    EXPECT_TRUE(scenes.Exists("Gallery"));
    EXPECT_TRUE(scenes.Exists(0));
    EXPECT_FALSE(scenes.Exists(5));
    EXPECT_EQ(scenes.Lookup(1)->name, "Gallery");
    EXPECT_EQ(scenes.Lookup("Home")->buildIndex, 0);
}

}  // namespace
}  // namespace tp
