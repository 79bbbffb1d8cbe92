#pragma once
// The toy set-up every popping scene shares (the popping scene, quick play and the endless run):
// taking a toy's template from the resources or from its category's packed file, creating it with
// the model rotation, counting its bubbles, and painting default colours, a sticker or a
// projection shader on it. The two games of random toys add the random pick and the decoration
// by the toy's mode, with the sticker or shader treatment that every third toy may get.

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Texture.h"

namespace tp {

class GameObject;
class Material;
class Object;
class PackedAssetFile;
class Random;

struct ToyPick {
    int category = 0;
    int model = 0;
};

inline constexpr int kProjectionShaderCount = 20;  // "ProjectionShaders/0" to "ProjectionShaders/19"

// Loading
// Categories of GlobalValues.AssetCreated come from the packed file "prefabs<c>", kept open in
// `bundle` (every other packed file is released first); the rest from "Prefabs/<c>/<m>". Null,
// with one log line, when the file or the toy is missing.
std::shared_ptr<GameObject> LoadToyTemplate(ToyPick toy, std::shared_ptr<PackedAssetFile>& bundle);
GameObject& CreateToy(const GameObject& tpl);  // in the scene, the model rotation attached
int CountBubbles(const GameObject& model);     // the bubbles are the grandchildren
// A toy of the games of random toys: a draw of a packed category (6, 7, 8) turns into category 1.
ToyPick RandomToy(Random& random);

// Painting: group i's bubbles take entry i; `rings`: their first children (the rings) too
void PaintBubbles(GameObject& model, const std::vector<std::shared_ptr<Material>>& materials, bool rings);
// Fresh copies of `base`, one per material slot of the toy's own mesh, coloured by its colour
// list, on the bubbles, the rings (when attached) and the mesh. Empty for a toy without a mesh.
std::vector<std::shared_ptr<Material>> PaintDefaultColours(GameObject& model, const Material& base);
// White copies of `base` showing `sticker`, on the bubbles only.
std::vector<std::shared_ptr<Material>> PaintSticker(GameObject& model, const Material& base,
                                                    const std::shared_ptr<Texture>& sticker);

// Bubbles of the random toys: the pop's sound (the soft one for a toy flagged
// isSimpleDimpleSound) and vibration, then the 0.45 s bouncing squash on the bubble, whose value
// goes to `step` and whose end calls `done`, both skipped once `owner` is gone.
void PopFeedback(const GameObject* model);
void StartSquash(GameObject& bubble, Object& owner, std::function<void(float)> step, std::function<void()> done);

// The look of the toys of quick play and the endless run.
struct ToyDecoration {
    // Decoration by the toy's colour list mode: All gets default colours and the random
    // treatment t of 0 to 2, ColorsAndStickers default colours and treatment 1, ColorOnly and
    // SimpleDimple default colours, Nothing and Glow none. `softByGallery`: quick play's rule
    // that the category last chosen in the gallery being 6 or 8 gives the soft pop instead.
    void Decorate(GameObject& model, bool softByGallery, Random& random);
    // The treatment, only while IsSkin is set, which it clears: 0 a random projection shader on
    // everything, 1 a random sticker on the bubbles, 2 a shader on the rings and the mesh with a
    // sticker on the bubbles.
    void SetStickersOrShader(int n, GameObject& model, Random& random);

    std::shared_ptr<Material> material;                 // base of colours and stickers (scene)
    std::shared_ptr<Material> ShadeMaterial;
    std::vector<std::shared_ptr<Material>> materials;   // applied now, one per material slot
    std::shared_ptr<Texture> Sticker;
    bool IsSkin = false;                                // the next toy gets a treatment
};

}  // namespace tp
