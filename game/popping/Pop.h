#pragma once
// One silicone bubble. It decides whether a touch may pop it, plays the squash and reports the
// finished pop to the scene's GameController. In the scenes of other game kinds it hands over to
// that game's bubble at creation.

#include <functional>
#include <map>

#include "engine/input/PointerHandler.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/GameTypes.h"

namespace tp {

class GameController;
class MeshRenderer;

class Pop : public Cloneable<Pop>, public PointerHandler {
public:
    // Hand-over: a game kind registers the bubble component that replaces Pop in its scenes.
    using HandOver = std::function<void(GameObject& bubble)>;
    static void RegisterHandOver(GameType type, HandOver addVariant);

    // Pointer entry points
    void OnPointerDown(const PointerEventData& data) override;   // a press on the bubble
    void OnPointerEnter(const PointerEventData& data) override;  // a held finger slides onto it

    // Squash
    void BlendAnim();
    void PopAnimation(float amount);
    void OnAnimationComplete();

    // Hooks
    void OnCreated() override;
    void OnStarted() override;
    std::string_view TypeName() const override { return "Pop"; }

    Ref<GameController> gameController;
    int side = 1;              // the side from which this bubble can be pressed next
    float weight = 0.0f;       // blend weight captured when the current pop began
    Ref<MeshRenderer> renderer;

private:
    bool CanPop() const;
    static std::map<GameType, HandOver>& HandOvers();
};

}  // namespace tp
