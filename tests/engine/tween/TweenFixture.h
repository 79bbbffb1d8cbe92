#pragma once
// An engine with the tween subsystem and a frame step of 1/20 s, so times read as whole frames.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace tp {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.05f;

    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }

    GameObject& Make(std::string name = "Toy") { return engine.GetWorld().CreateRoot(std::move(name)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    Engine engine;
    Tweens& tweens = engine.Emplace<Tweens>();
};

}  // namespace tp
