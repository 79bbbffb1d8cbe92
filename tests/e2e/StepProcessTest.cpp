// The real game binary plays the step game's first level from a script: three steps cleared by
// sliding across their bubbles in order, then the finish line; the level's coins and the next
// level's keys are what it leaves in the data folder.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/GameRun.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

class StepProcess : public e2e::GameRun {
protected:
    StepProcess() : GameRun("step-e2e") {}

    int Play(const std::string& script, std::string& output) {
        return Run(script, "--headless --seed 7 --scene PopitStep", output);
    }
};

TEST_F(StepProcess, AScriptClearsTheFirstLevelAndTheNextLevelIsSaved) {
    // Each step becomes poppable once the camera has glided to it (1 s); the finish line after
    // the rise from the last one. Hierarchy order is popping order: sequences run in order and
    // the rows of a row step top to bottom.
    const std::string script =
        "1.0 slide-objects Obstacles/1/*/*/*:popIt\n"
        "3.0 slide-objects Obstacles/2/*/*/*:popIt\n"
        "5.0 slide-objects Obstacles/3/*/*/*:popIt\n"
        "7.0 slide-objects last/*/*/*:popIt\n"
        "10.5 dump " + (dir / "tree.json").string() + "\n"
        "11.0 quit\n";
    std::string output;
    ASSERT_EQ(Play(script, output), 0) << output;
    EXPECT_EQ(SavedInt("coinsValue", -1), 210) << output;
    EXPECT_EQ(SavedInt("StepPuzzlelevel", -1), 2);
    EXPECT_EQ(SavedInt("spwanlimit", -1), 6);
    EXPECT_EQ(SavedInt("endmodelCounter", -1), 2);
    // The next level is on screen: six steps.
    std::ifstream tree(dir / "tree.json");
    const std::string text((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Obstacles/6\""), std::string::npos);
    EXPECT_EQ(text.find("\"Obstacles/7\""), std::string::npos);
}

}  // namespace
}  // namespace tp
