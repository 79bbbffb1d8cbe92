#pragma once
// What the word, count and match puzzles share: the stage their builders put up (camera, light,
// festive backdrop, celebration effects, praise picture and the mini-game frame), the toy of the
// level with its row colours, the labels and hint markers that sit on the bubbles' domes, the
// wrong-tap shake, the squash, and the celebration of a finished level.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "game/core/MiniGameFrame.h"

namespace tp {

class Camera;
class Component;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;

// The puzzles' hint broadcasts: no arguments, no result.
using Hint = Event<>;

// [stage] ------------------------------------------------------------------------------------------
struct PuzzleStageLook {
    MiniGameFrameLook frame;
    glm::vec4 wall{0.1f, 0.32f, 0.2f, 1.0f};       // backdrop colour behind the snowflakes
    glm::vec4 flakes{0.93f, 0.96f, 1.0f, 1.0f};
    glm::vec4 glow{0.2f, 0.45f, 0.3f, 1.0f};
};

struct PuzzleStage {
    GameObject& camera;      // "Main Camera": the controller goes here
    GameObject& canvas;      // "Canvas"
    MiniGameFrame& frame;
    ParticleSystem& PSa;
    ParticleSystem& PSb;
};

PuzzleStage BuildPuzzleStage(const PuzzleStageLook& look);

// Templates and materials the builders hand to the controllers.
std::unique_ptr<GameObject> MakeLabelTemplate();   // "TextMP": outlined 3D text
std::unique_ptr<GameObject> MakeHintTemplate();    // "Hint": a glowing ring at base scale kHintScale
std::shared_ptr<Material> MakeBubbleMaterial();    // glossy silicone
std::shared_ptr<Material> MakeFontMaterial();      // the labels' colour carrier

inline constexpr float kHintScale = 0.04f;         // the marker pulses from here to 0.05
inline constexpr float kHintPulseScale = 0.05f;

// [level] ------------------------------------------------------------------------------------------
// Loads "Prefabs/" + name and creates it; null (with a log line) when the toy is missing.
GameObject* CreatePuzzleModel(const std::string& name);
// Frames the toy between the shares of the screen kept for the bars at the top and the bottom.
void FramePuzzleModel(Camera& camera, const GameObject& model, float bottomShare, float topShare);

int TotalBubbles(const GameObject& model);         // the children of the rows, summed
std::vector<GameObject*> BubblesInRowOrder(const GameObject& model);
int RowOf(const GameObject& bubble);               // its row's name as a number; 0 when not one
MeshRenderer* BaseMesh(const GameObject& model);
glm::vec4 RowColor(const std::vector<std::shared_ptr<Material>>& materials, size_t row);  // white past the end

// materials[i] = a copy of `base` in colour i of the toy's colour list, one per base mesh slot.
std::vector<std::shared_ptr<Material>> RowMaterials(const GameObject& model, const Material& base);
// Every bubble of row r and its ring take materials[r]; the base's slots take the whole list.
void PaintRows(GameObject& model, const std::vector<std::shared_ptr<Material>>& materials);

// [bubbles] ----------------------------------------------------------------------------------------
// Puts an object just in front of the bubble's raised dome, facing the camera.
void SitOnDome(const GameObject& bubble, GameObject& object);
float BubbleRadius(const GameObject& bubble);      // local units of the bubble
// The labels' materials, one per row: the row's colour paled towards white. A letter in the
// bubble's own colour would vanish into the bubble; a pale face in a deep outline of the same
// hue reads at a glance on every colour.
std::vector<std::shared_ptr<Material>> LabelMaterials(const GameObject& model, const Material& base);
inline constexpr float kLabelPaleness = 0.8f;      // share of white in the face
inline constexpr float kLabelOutlineDepth = 0.55f; // the outline: (row colour - 0.2) times this
// A label of the bubble: its text and font material, outlined in a deep shade of its row.
void DressLabel(GameObject& label, const GameObject& bubble, const std::string& text,
                const std::shared_ptr<Material>& fontMaterial, glm::vec4 rowColor);
// Shows (creating at first use) the bubble's hint marker and starts its pulse.
GameObject& PulseHint(GameObject& bubble, Ref<GameObject>& marker, const GameObject& hintTemplate);
void HideHintMarker(const Ref<GameObject>& marker);

// The squash of a popped bubble: 0 to 100 in 0.3 s, ease-out-bounce, each step handed to the
// bubble's PopAnimation. `onDone` may be empty.
void Squash(Component& bubble, std::function<void(float)> popAnimation, std::function<void()> onDone = {});
// The wrong-tap tremble: 1.5 degrees about x and y for 0.5 s.
void ShakeModel(const Ref<GameObject>& model);

// [completion] -------------------------------------------------------------------------------------
// Fanfare, the toy's pulse to 1.1 times and back (`onPulseTop` when it is at the top), the praise
// picture, 5 coins and both bursts.
void CelebrateLevel(Component& controller, const Ref<GameObject>& model, const Ref<ParticleSystem>& a,
                    const Ref<ParticleSystem>& b, std::function<void()> onPulseTop);
void PulseBack(const Ref<GameObject>& model, glm::vec3 restScale);
void LoadWordOrCountLevel();                       // build index 4 or 5, each with even chance
void BackToGallery();                              // click, then "Gallery"

}  // namespace tp
