/*
 * Turns a script's delay into a due time: 0.5 seconds asked for at game time 10 is due at 10.5.
 */
#include "engine/platform/fake/FakeScript.h"

#include "engine/core/Engine.h"

namespace tp {

void PostAnswer(MainThreadQueue& queue, const FakeScript& script, MainThreadQueue::Task task) {
    Engine* e = Engine::CurrentOrNull();
    // Without a current engine there is no clock to add to, so a delayed answer also goes to the
    // next drain.
    if (script.delay > 0.0f && e) queue.PostAt(e->GetTime().now + script.delay, std::move(task));
    else queue.Post(std::move(task));
}

}  // namespace tp
