/*
 * Plays parsed commands against the running engine. BeforeFrame hands due commands to Run, which
 * acts at once and queues in steps_ what must happen in later frames, such as a release; while
 * that queue holds anything, one step runs per frame and commands wait. The first failure is
 * stored and logged and ends the run.
 */
#include "engine/script/ScriptRunner.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/script/ObjectPath.h"
#include "engine/script/ScreenPosition.h"
#include "engine/script/TreeDump.h"
#include "engine/ui/ReferencePixels.h"

namespace tp {

ScriptRunner::ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, Screenshot screenshot)
    : engine_(engine), commands_(std::move(commands)), screenshot_(std::move(screenshot)) {}

void ScriptRunner::Down(glm::vec2 screen) {
    if (Input* in = engine_.Find<Input>()) in->PointerDown(0, screen);
    // Kept because Up gets no position: the release happens where the pointer last was.
    pointer_ = screen;
    held_ = true;
}

void ScriptRunner::Move(glm::vec2 screen) {
    if (Input* in = engine_.Find<Input>()) in->PointerMove(0, screen);
    pointer_ = screen;
}

void ScriptRunner::Up() {
    if (Input* in = engine_.Find<Input>()) in->PointerUp(0, pointer_);
    held_ = false;
}

void ScriptRunner::Fail(const ScriptCommand& c, std::string reason) {
    failure_ = ScriptError{c.line, std::move(reason)};
    Log::Error("script line ", c.line, ": ", failure_->reason);
    engine_.Quit();
}

// commands_ must be sorted by time, since the loop stops at the first one not yet due. The
// look-ahead is half a frame at 60 per second: at now = 0.495 a command for 0.5 already runs.
// Commands due during a gesture run late, once the queue is empty.
void ScriptRunner::BeforeFrame() {
    if (failure_) return;
    if (!steps_.empty()) {
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;  // a gesture under way has the pointer to itself
    }
    // Commands due by the end of the coming frame.
    const double now = engine_.GetTime().now + 1.0 / 120.0;
    while (next_ < commands_.size() && commands_[next_].time <= now && steps_.empty() && !failure_) Run(commands_[next_++]);
}

void ScriptRunner::Run(const ScriptCommand& c) {
    const glm::vec2 at = ReferenceToScreen(c.point);
    switch (c.op) {
        case ScriptOp::Down: Down(at); break;
        case ScriptOp::Move: Move(at); break;
        case ScriptOp::Up: Up(); break;
        case ScriptOp::Tap:
            Down(at);
            // Released a frame later, so that the frame between sees the pointer down.
            steps_.push_back([this] { Up(); });
            break;
        case ScriptOp::Key: {
            const std::optional<Key> key = Input::KeyFromName(c.argument);
            Input* in = engine_.Find<Input>();
            if (!key || !in) return Fail(c, "no such key \"" + c.argument + "\"");
            in->KeyDown(*key);
            steps_.push_back([in, k = *key] { in->KeyUp(k); });
            break;
        }
        case ScriptOp::TapObject: {
            const auto found = FindObjects(engine_.GetWorld(), c.argument);
            if (found.empty()) return Fail(c, "no object matches \"" + c.argument + "\"");
            // Only the first match in hierarchy order is tried, even if a later one is on the
            // screen.
            const auto p = ScreenPositionOf(*found.front());
            if (!p) return Fail(c, "\"" + c.argument + "\" is not on the screen");
            Down(*p);
            steps_.push_back([this] { Up(); });
            break;
        }
        case ScriptOp::SlideObjects: {
            const auto found = FindObjects(engine_.GetWorld(), c.argument);
            std::vector<glm::vec2> points;
            // Objects off the screen are skipped; the slide fails only when none is left.
            for (GameObject* o : found)
                if (auto p = ScreenPositionOf(*o)) points.push_back(*p);
            if (points.empty()) return Fail(c, "no object on screen matches \"" + c.argument + "\"");
            Down(points.front());
            // One object per frame; a single point leaves just a press and a release.
            for (size_t i = 1; i < points.size(); ++i) steps_.push_back([this, p = points[i]] { Move(p); });
            steps_.push_back([this] { Up(); });
            break;
        }
        case ScriptOp::Swipe: {
            const glm::vec2 centre = ReferenceToScreen(kReferenceResolution * 0.5f);
            glm::vec2 dir(0.0f);  // screen space: y up
            if (c.argument == "up") dir = {0, 1};
            if (c.argument == "down") dir = {0, -1};
            if (c.argument == "left") dir = {-1, 0};
            if (c.argument == "right") dir = {1, 0};
            // This is 400 reference pixels measured in screen pixels; subtracting two points
            // cancels any offset of the mapping. If it gives 200, the moves lie about 67, 133 and
            // 200 from the centre.
            const float length = (ReferenceToScreen({0, 0}) - ReferenceToScreen({0, 400})).y;
            Down(centre);
            for (int i = 1; i <= 3; ++i)
                steps_.push_back([this, p = centre + dir * (std::abs(length) * static_cast<float>(i) / 3.0f)] { Move(p); });
            steps_.push_back([this] { Up(); });
            break;
        }
        case ScriptOp::Dump: {
            std::ofstream out(c.argument);
            out << DumpTree(engine_.GetWorld());
            // A failed open leaves the stream in a failed state, so this one test after writing
            // covers it too.
            if (!out) return Fail(c, "cannot write " + c.argument);
            break;
        }
        case ScriptOp::Screenshot:
            if (!screenshot_) return Fail(c, "screenshots need a window (run without --headless)");
            if (!screenshot_(c.argument)) return Fail(c, "cannot write " + c.argument);
            break;
        // Commands due in the same frame still run after this, as the loop in BeforeFrame does not
        // look for a quit.
        case ScriptOp::Quit: engine_.Quit(); break;
    }
}

}  // namespace tp
