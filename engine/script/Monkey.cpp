/*
 * Feeds pseudo-random input to the engine, one step per frame. Next presses at once and queues the
 * rest of the gesture in steps_; BeforeFrame runs one queued step a frame and asks for a new event
 * only once the queue is empty, so gestures never overlap. Random choices are drawn from random_,
 * in an order that must stay fixed for a seed to replay the same run.
 */
#include "engine/script/Monkey.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiSystem.h"

namespace tp {

Monkey::Monkey(Engine& engine, long long events, uint64_t seed) : engine_(engine), random_(seed), events_(events) {}

void Monkey::StayOn(int buildIndex, std::function<void()> comeBack) {
    stayOn_ = buildIndex;
    comeBack_ = std::move(comeBack);
}

void Monkey::BeforeFrame() {
    if (!steps_.empty()) {
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;
    }
    if (done_ >= events_) return;
    Scenes& scenes = engine_.GetScenes();
    // LoadPending keeps comeBack_ from being called again while a load it asked for is waiting.
    // Returning is not counted in done_.
    if (comeBack_ && scenes.Active().buildIndex != stayOn_ && !scenes.LoadPending()) {
        comeBack_();
        for (int i = 0; i < 30; ++i) steps_.push_back([] {});  // let it build and start
        return;
    }
    Next();
}

void Monkey::Next() {
    ++done_;
    const std::string& scene = engine_.GetScenes().Active().name;
    ++byScene_[scene];
    // Counts repeats: the first event on a scene gives 0, so the 601st in a row reaches the
    // kStayLimit of 600.
    stay_ = scene == lastScene_ ? stay_ + 1 : 0;
    if (stay_ == 0) lastScene_ = scene;
    Input* input = engine_.Find<Input>();
    if (!input) return;
    // A player who has played a screen a good while goes back, so a run visits every screen.
    if (stay_ >= kStayLimit) {
        stay_ = 0;
        input->KeyDown(Key::Escape);
        steps_.push_back([input] { input->KeyUp(Key::Escape); });
        return;
    }
    const glm::vec2 size = engine_.ScreenSize();
    auto point = [&] { return glm::vec2(random_.Range(0.0f, size.x - 1), random_.Range(0.0f, size.y - 1)); };
    const int kind = random_.Range(0, 100);
    if (kind < 55) {  // tap, sometimes held a while; half of them on a control, as a player aims
        glm::vec2 p = point();
        if (const UiSystem* ui = engine_.Find<UiSystem>(); ui && !ui->HitTargets().empty() && random_.Range(0, 2) == 0) {
            const auto& targets = ui->HitTargets();
            const auto& c = targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))].corners;
            // The mean of the four corners is the control's centre; clamping keeps it on the
            // screen when the control lies partly outside.
            p = glm::clamp((c[0] + c[1] + c[2] + c[3]) * 0.25f, glm::vec2(0.0f), size - 1.0f);
        }
        input->PointerDown(0, p);
        const int hold = random_.Range(1, 6);
        // A hold of 3 queues two empty steps, so the release comes three frames after the press.
        for (int i = 1; i < hold; ++i) steps_.push_back([] {});
        steps_.push_back([input, p] { input->PointerUp(0, p); });
    } else if (kind < 75) {  // slide across the screen
        glm::vec2 p = point();
        const glm::vec2 q = point();
        input->PointerDown(0, p);
        const int n = random_.Range(3, 20);
        for (int i = 1; i <= n; ++i) {
            // With n = 4 the moves lie at 1/4, 1/2, 3/4 and all of the way, so the last reaches q,
            // where the release follows.
            const glm::vec2 at = p + (q - p) * (static_cast<float>(i) / static_cast<float>(n));
            steps_.push_back([input, at] { input->PointerMove(0, at); });
        }
        steps_.push_back([input, q] { input->PointerUp(0, q); });
    } else if (kind < 90) {  // quick swipe
        const glm::vec2 p = point();
        const glm::vec2 dirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        // A fifth of the screen height in each direction, sideways too: 384 pixels on a height of
        // 1920.
        const glm::vec2 d = dirs[random_.Range(0, 4)] * (size.y * 0.2f);
        input->PointerDown(0, p);
        steps_.push_back([input, p, d] { input->PointerMove(0, p + d * 0.5f); });
        steps_.push_back([input, p, d] { input->PointerMove(0, p + d); });
        steps_.push_back([input, p, d] { input->PointerUp(0, p + d); });
    } else if (kind < 97) {  // back key
        input->KeyDown(Key::Escape);
        steps_.push_back([input] { input->KeyUp(Key::Escape); });
    } else {  // a pause: let animations and loads run
        const int wait = random_.Range(10, 90);
        for (int i = 0; i < wait; ++i) steps_.push_back([] {});
    }
}

}  // namespace tp
