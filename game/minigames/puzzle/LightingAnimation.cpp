#include "game/minigames/puzzle/LightingAnimation.h"

#include <cassert>

#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace tp {
namespace {

constexpr const char* kEmission = "_EMISSION";

// Each step falls due a fixed time after the previous one was due, not after the frame that
// happened to resume it, so a pattern keeps its rhythm at any frame rate. After a long stall
// the timeline restarts from now instead of racing through the steps it missed.
class Timeline {
public:
    detail::WaitAwaiter After(float seconds) {
        due_ += seconds;
        const double now = Time::Now();
        if (due_ < now) due_ = now;
        // A hair early, so a step due exactly on a frame is not put off to the next by rounding.
        return Wait(static_cast<float>(due_ - now) - 1e-4f);
    }

private:
    double due_ = Time::Now();
};

}  // namespace

std::string_view LightingAnimation::SequenceName(int identifier) {
    switch (identifier) {
        case 1: return "firstPattern";
        case 2: return "secondPattern";
        case 3: return "fourthPattern";
        case 4: return "fifthPattern";
        case 5: return "eightPattern";
        case 6: return "NinePattern";
        default: return {};
    }
}

void LightingAnimation::colorMaterialListInitialization(std::vector<std::shared_ptr<Material>> list) {
    for ([[maybe_unused]] const auto& m : list) assert(m && "a glowing row without its material");
    colorMaterialList = std::move(list);
    darkKeywords_.rows.clear();
    darkKeywords_.rows.resize(colorMaterialList.size());
    patternSelection();
}

void LightingAnimation::patternSelection() {
    const std::string name(SequenceName(identifier));
    switch (identifier) {
        case 1: StartSequence(name, firstPattern()); break;
        case 2: StartSequence(name, secondPattern()); break;
        case 3: StartSequence(name, fourthPattern()); break;
        case 4: StartSequence(name, fifthPattern()); break;
        case 5: StartSequence(name, eightPattern()); break;
        case 6: StartSequence(name, NinePattern()); break;
        default: assert(false && "identifier runs from 1 to 6");
    }
}

void LightingAnimation::patternSelectionByUser() {
    StopSequence(SequenceName(identifier));  // 5 and 6 have finished already
    const int old = identifier;
    identifier = old % 6 + 1;
    if (old % 6 > 2) {
        enableEmissionofAllMaterials();
    } else {
        disableEmissionofAllMaterials();
    }
    patternSelection();
}

// Rows ------------------------------------------------------------------------------------------
// Only a change touches the material: a row lit twice stays as it was. The keyword's node moves
// between the material and this player, and the material's own call then marks it changed.
void LightingAnimation::enableEmission(int i) {
    assert(i >= 0 && i < Rows() && "no such glowing row");
    Material& m = *colorMaterialList[static_cast<size_t>(i)];
    if (m.IsKeywordEnabled(kEmission)) return;
    auto& spare = darkKeywords_.rows[static_cast<size_t>(i)];
    if (spare) m.keywords.insert(std::move(spare));
    m.EnableKeyword(kEmission);
}

void LightingAnimation::disableEmission(int i) {
    assert(i >= 0 && i < Rows() && "no such glowing row");
    Material& m = *colorMaterialList[static_cast<size_t>(i)];
    if (!m.IsKeywordEnabled(kEmission)) return;
    darkKeywords_.rows[static_cast<size_t>(i)] = m.keywords.extract(kEmission);
    m.DisableKeyword(kEmission);
}

bool LightingAnimation::IsLit(int i) const {
    assert(i >= 0 && i < Rows() && "no such glowing row");
    return colorMaterialList[static_cast<size_t>(i)]->IsKeywordEnabled(kEmission);
}

void LightingAnimation::enableEmissionofAllMaterials() {
    for (int i = 0; i < Rows(); ++i) enableEmission(i);
}

void LightingAnimation::disableEmissionofAllMaterials() {
    for (int i = 0; i < Rows(); ++i) disableEmission(i);
}

// Patterns --------------------------------------------------------------------------------------
Sequence LightingAnimation::firstPattern() {
    Timeline time;
    for (;;) {
        enableEmissionofAllMaterials();
        co_await time.After(0.5f);
        disableEmissionofAllMaterials();
        co_await time.After(0.5f);
    }
}

Sequence LightingAnimation::secondPattern() {
    Timeline time;
    for (;;) {
        for (int i = 0; i < Rows(); ++i) {
            enableEmission(i);
            co_await time.After(0.2f);
        }
        for (int i = 0; i < Rows(); ++i) {
            disableEmission(i);
            co_await time.After(0.1f);
        }
        if (Rows() == 0) co_await WaitFrames(1);  // nothing waited on: no spinning within the frame
    }
}

Sequence LightingAnimation::fourthPattern() {
    Timeline time;
    for (;;) {
        for (int i = 0; i < Rows(); ++i) {
            if (i % 2 == turn) {
                enableEmission(i);
            } else {
                disableEmission(i);
            }
        }
        co_await time.After(0.6f);
        turn = (turn + 1) % 2;
    }
}

Sequence LightingAnimation::fifthPattern() {
    Timeline time;
    for (;;) {
        const int half = Rows() / 2;
        const int from = turn == 0 ? 0 : half;
        const int to = turn == 0 ? half : Rows();
        for (int i = from; i < to; ++i) {
            enableEmission(i);
            co_await time.After(0.12f);
        }
        co_await time.After(1.0f);
        for (int i = from; i < to; ++i) {
            disableEmission(i);
            co_await time.After(0.12f);
        }
        co_await time.After(0.5f);
        turn = (turn + 1) % 2;
    }
}

Sequence LightingAnimation::eightPattern() {
    disableEmissionofAllMaterials();
    co_return;
}

Sequence LightingAnimation::NinePattern() {
    enableEmissionofAllMaterials();
    co_return;
}

}  // namespace tp
