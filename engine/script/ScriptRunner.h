#pragma once
// Plays a parsed script into the running engine. The app calls BeforeFrame before every frame;
// commands whose time has come feed the engine's input (a tap's release, a slide's next object
// and a swipe's strokes follow on later frames). A command that cannot be carried out (an object
// pattern that matches nothing, a screenshot without a renderer) fails the run with its line.

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/script/Script.h"

namespace tp {

class Engine;

class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& path)>;  // null: no renderer

    ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, Screenshot screenshot);

    void BeforeFrame();
    bool Finished() const { return next_ >= commands_.size() && steps_.empty(); }
    const std::optional<ScriptError>& Failure() const { return failure_; }

private:
    void Run(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, std::string reason);
    void Down(glm::vec2 screen);
    void Move(glm::vec2 screen);
    void Up();

    Engine& engine_;
    std::vector<ScriptCommand> commands_;
    Screenshot screenshot_;
    size_t next_ = 0;
    std::deque<std::function<void()>> steps_;  // one a frame: the rest of a tap, slide or swipe
    glm::vec2 pointer_{0.0f};                  // screen pixels
    bool held_ = false;
    std::optional<ScriptError> failure_;
};

}  // namespace tp
