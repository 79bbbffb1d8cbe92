#pragma once
// What quick play and the endless run do alike with each random toy: grow it in, swell it while
// it turns to its other side, celebrate it once both sides are done, and move it out.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Ref.h"

namespace tp {

class Camera;
class GameObject;
class Object;
class ParticleSystem;
class Random;
struct ToyDecoration;

// Where the toy stands on screen: shares of the screen's height (see FrameModel).
struct ToyFraming {
    float toy = 0.8f;
    float bottom = 0.0f;
    float top = 0.0f;
};

struct GrownToy {
    GameObject* model = nullptr;
    glm::vec3 scale{1.0f};  // the template's scale, which it grows to
    int bubbles = 0;
    std::string axis;       // its own axis of its exit, "z" unless its colour list says
};

// Creates the toy of `tpl` in the scene, framed by `camera` (the owner's, when it has one),
// decorated, and growing from nothing to its scale over 0.5 s.
GrownToy GrowInToy(const GameObject& tpl, Camera* camera, ToyFraming framing, ToyDecoration& decoration,
                   bool softByGallery, Random& random);
// The toy swells by a fifth while it turns; the shared rotation flag flips for its follower.
void StartTurn(GameObject* model);
// A finished toy: 5 coins, the completion sound, both bursts.
void CelebrateToy(const Ref<ParticleSystem>& a, const Ref<ParticleSystem>& b);
// One springy half-second move of the exit along the toy's axis; `done` after it, while `owner` lives.
void MoveToyOut(GameObject& model, const std::string& axis, float distance, Object& owner, std::function<void()> done);

}  // namespace tp
