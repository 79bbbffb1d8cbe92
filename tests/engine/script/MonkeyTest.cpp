// Robustness runs: a seed replays the same play exactly, and the run says where it wandered.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/scene/Scenes.h"
#include "engine/script/Monkey.h"

namespace tp {
namespace {

// Drives an engine with seeded input and checks that a run can be replayed and that its events are
// accounted for by scene. Play builds an engine with two scenes, steps the monkey and the engine
// together, and returns what it recorded for the tests to compare or add up. In each step the
// monkey acts first, the input state is recorded next, a scene change may be requested, and the
// engine frame runs last.
struct MonkeyRun {
    std::string trace;  // what the input showed before every frame
    std::map<std::string, long long> byScene;
    long long frames = 0;
};

// Two scenes; the back key goes from one to the other, as a menu's back button would.
MonkeyRun Play(uint64_t seed, long long events) {
    Log::SetEcho(false);
    Engine engine;
    Input& input = engine.Emplace<Input>();
    engine.GetScenes().Register("Menu", 0, [&engine] { engine.GetWorld().CreateRoot("MenuRoot"); });
    engine.GetScenes().Register("Board", 1, [&engine] { engine.GetWorld().CreateRoot("BoardRoot"); });
    engine.GetScenes().LoadNow(0);
    Monkey monkey(engine, events, seed);
    MonkeyRun run;
    std::ostringstream trace;
    // The cap of 200 frames per event ends the loop even if the monkey never finishes: 500 events
    // allow at most 100000 frames.
    while (!monkey.Finished() && run.frames < events * 200) {
        monkey.BeforeFrame();
        const glm::vec2 p = input.PointerPosition();
        trace << (input.PointerHeld() ? 'H' : '-') << (input.KeyHeld(Key::Escape) ? 'B' : '-') << p.x << ','
              << p.y << ';';
        // Reacts to the key going down, not to it being held, so one long press does not flip the
        // scene on every frame.
        if (input.KeyWentDown(Key::Escape))
            engine.GetScenes().Load(engine.GetScenes().Active().buildIndex == 0 ? 1 : 0);
        engine.Frame(1.0f / 60.0f);
        ++run.frames;
    }
    Log::SetEcho(true);
    run.trace = trace.str();
    run.byScene = monkey.EventsByScene();
    return run;
}

TEST(Monkey, SameSeedReplaysTheSamePlayAndAnotherSeedPlaysDifferently) {
    const MonkeyRun first = Play(42, 500);
    const MonkeyRun again = Play(42, 500);
    const MonkeyRun other = Play(43, 500);
    EXPECT_EQ(first.trace, again.trace);
    EXPECT_EQ(first.frames, again.frames);
    EXPECT_NE(first.trace, other.trace);
    EXPECT_NE(first.trace.find('H'), std::string::npos) << "the pointer was pressed";
    EXPECT_NE(first.trace.find('B'), std::string::npos) << "the back key was pressed";
}

TEST(Monkey, CountsEveryEventAgainstTheSceneThatReceivedIt) {
    const MonkeyRun run = Play(7, 2000);
    ASSERT_EQ(run.byScene.size(), 2u) << "the back key led to the other scene";
    EXPECT_EQ(run.byScene.at("Menu") + run.byScene.at("Board"), 2000);
    // Reaching Board once is not enough: more than 100 of the 2000 events must land there.
    EXPECT_GT(run.byScene.at("Board"), 100);
    EXPECT_GT(run.frames, 2000) << "held taps, slides and pauses take several frames";
}

}  // namespace
}  // namespace tp
