/*
 * Prepares toys for the popping scenes: it loads and spawns them, counts and paints their bubbles,
 * and gives random ones a look. A toy is a tree of groups holding bubbles, with a bubble's first
 * child as its ring; a group's index also picks its slot in the material lists. The slot count of
 * the toy's own MeshRenderer sets the length of those lists. Decorate lays down default colours
 * first, and SetStickersOrShader then covers some or all of them. PopFeedback and StartSquash
 * serve a bubble being popped.
 */
#include "game/popping/ModelSetup.h"

#include <cassert>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/PackedAssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/core/ColorList.h"
#include "game/core/GameMode.h"
#include "game/core/GlobalValues.h"
#include "game/core/MusicManager.h"
#include "game/popping/cameraFollow.h"

namespace tp {
namespace {

template <class Fn>
void ForEachBubble(GameObject& model, Fn&& fn) {
    for (size_t g = 0; g < model.ChildCount(); ++g) {
        GameObject& group = *model.Child(g);
        for (size_t b = 0; b < group.ChildCount(); ++b) fn(g, *group.Child(b));
    }
}

void Paint(GameObject& object, const std::shared_ptr<Material>& material) {
    if (MeshRenderer* r = object.GetComponent<MeshRenderer>()) r->SetMaterial(material);
}

void PaintRing(GameObject& bubble, const std::shared_ptr<Material>& material) {
    if (GameObject* ring = bubble.Child(0)) Paint(*ring, material);
}

// A toy without a ColorList counts as having its rings attached.
bool RingsAttached(const GameObject& model) {
    const ColorList* list = model.GetComponent<ColorList>();
    return !list || list->IsRingAttached;
}

size_t MaterialSlots(const GameObject& model) {
    const MeshRenderer* mesh = model.GetComponent<MeshRenderer>();
    return mesh ? mesh->materials.size() : 0;
}

}  // namespace

// --- Loading -------------------------------------------------------------------------------------

std::shared_ptr<GameObject> LoadToyTemplate(ToyPick toy, std::shared_ptr<PackedAssetFile>& bundle) {
    // For category 3 and model 12, a packed category opens prefabs3 and loads 312 from it;
    // otherwise the path is Prefabs/3/12. Packed files are released before the new one opens. In
    // the unpacked case the caller's bundle is left as it was.
    const std::string c = std::to_string(toy.category);
    const std::string m = std::to_string(toy.model);
    if (GlobalValues.IsAssetCreated(toy.category)) {
        PackedAssetFile::ReleaseAll();
        bundle = PackedAssetFile::Open("prefabs" + c);
        if (!bundle) return nullptr;
        return bundle->Load<GameObject>(c + m);
    }
    return Assets::Get().Load<GameObject>("Prefabs/" + c + "/" + m);
}

GameObject& CreateToy(const GameObject& tpl) {
    GameObject& model = Spawn(tpl);
    model.AddComponent<cameraFollow>();
    return model;
}

int CountBubbles(const GameObject& model) {
    int total = 0;
    for (size_t i = 0; i < model.ChildCount(); ++i) total += static_cast<int>(model.Child(i)->ChildCount());
    return total;
}

// A packed category is replaced by 1, which makes 1 more frequent: if 2 of 10 categories are
// packed and 1 is not, it takes 3 of the 10 outcomes. A category beyond the totalModels table
// counts as having 0 models.
ToyPick RandomToy(Random& random) {
    ToyPick toy;
    toy.category = random.Range(0, static_cast<int>(GlobalValues.categories.size()));
    if (GlobalValues.IsAssetCreated(toy.category)) toy.category = 1;
    const size_t c = static_cast<size_t>(toy.category);
    const int models = c < GlobalValues.totalModels.size() ? GlobalValues.totalModels[c] : 0;
    toy.model = random.Range(0, models);
    return toy;
}

// --- Painting ------------------------------------------------------------------------------------

void PaintBubbles(GameObject& model, const std::vector<std::shared_ptr<Material>>& materials, bool rings) {
    ForEachBubble(model, [&](size_t group, GameObject& bubble) {
        if (group >= materials.size()) return;
        Paint(bubble, materials[group]);
        if (rings) PaintRing(bubble, materials[group]);
    });
}

// Copies the base once per mesh slot, so colouring a slot leaves the base alone. Slots past the
// end of the colour list turn white: with 4 slots and 3 colours, slot 3 is white. Bubbles, mesh
// and caller share the resulting materials, so a later change to one shows wherever it is used.
std::vector<std::shared_ptr<Material>> PaintDefaultColours(GameObject& model, const Material& base) {
    MeshRenderer* mesh = model.GetComponent<MeshRenderer>();
    if (!mesh) return {};
    const ColorList* list = model.GetComponent<ColorList>();
    std::vector<std::shared_ptr<Material>> materials(mesh->materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        materials[i] = base.Copy();
        materials[i]->SetColor(list && i < list->colors.size() ? list->colors[i] : glm::vec4(1.0f));
    }
    PaintBubbles(model, materials, RingsAttached(model));
    mesh->materials = materials;
    return materials;
}

// Only the bubbles change; rings and the toy's body keep their materials, which leaves the default
// colours visible around the stickers.
std::vector<std::shared_ptr<Material>> PaintSticker(GameObject& model, const Material& base,
                                                    const std::shared_ptr<Texture>& sticker) {
    std::vector<std::shared_ptr<Material>> materials(MaterialSlots(model));
    for (std::shared_ptr<Material>& m : materials) {
        m = base.Copy();
        m->SetColor(glm::vec4(1.0f));
        m->SetMainTexture(sticker);
    }
    PaintBubbles(model, materials, false);
    return materials;
}

// --- Bubbles of the random toys ------------------------------------------------------------------

void PopFeedback(const GameObject* model) {
    MusicManager* music = MusicManager::controller.Get();
    if (!music) return;
    const ColorList* list = model ? model->GetComponent<ColorList>() : nullptr;
    if (list && list->isSimpleDimpleSound) music->simpleDimpleSound();
    else music->popSound();
    music->Vibration();
}

// Runs from 0 to 100, the amount a bubble adds to or takes from its blend shape weight. OutBounce
// falls back before it settles, so step must accept values that go down as well as up.
void StartSquash(GameObject& bubble, Object& owner, std::function<void(float)> step, std::function<void()> done) {
    Tweens::Current().Value(bubble, 0.0f, 100.0f, std::move(step),
                            TweenOptions{.time = 0.45f,
                                         .ease = Ease::OutBounce,
                                         .onComplete = std::move(done),
                                         .callbackOwner = Ref<Object>(owner)});
}

// --- Decoration of the random toys ---------------------------------------------------------------

void ToyDecoration::Decorate(GameObject& model, bool softByGallery, Random& random) {
    const int gallery = GlobalValues.currentCategory;
    if (softByGallery && (gallery == 6 || gallery == 8)) {
        // PopFeedback reads the sound flag from the toy's own ColorList, so one is added when
        // missing. These toys return before any painting: they keep their template's materials,
        // and IsSkin isn't used up.
        ColorList* list = model.GetComponent<ColorList>();
        if (!list) list = &model.AddComponent<ColorList>();
        list->isSimpleDimpleSound = true;
        return;
    }
    const ColorList* list = model.GetComponent<ColorList>();
    const GameMode mode = list ? list->gameMode : GameMode::Nothing;
    assert(material && "the scene builder forgot the base material");
    switch (mode) {
        case GameMode::All:
            materials = PaintDefaultColours(model, *material);
            // Draws 0, 1 or 2: shader, sticker, or both.
            SetStickersOrShader(random.Range(0, 3), model, random);
            break;
        case GameMode::ColorsAndStickers:
            materials = PaintDefaultColours(model, *material);
            SetStickersOrShader(1, model, random);
            break;
        case GameMode::ColorOnly:
        case GameMode::SimpleDimple: materials = PaintDefaultColours(model, *material); break;
        case GameMode::Nothing:
        case GameMode::Glow: break;
    }
}

void ToyDecoration::SetStickersOrShader(int n, GameObject& model, Random& random) {
    if (!IsSkin) return;
    // Spent even if a load below fails, so further calls change nothing until IsSkin is set again.
    IsSkin = false;
    MeshRenderer* mesh = model.GetComponent<MeshRenderer>();
    const auto loadShader = [&]() -> bool {
        const int k = random.Range(0, kProjectionShaderCount);
        ShadeMaterial = Assets::Get().Load<Material>("ProjectionShaders/" + std::to_string(k));
        if (!ShadeMaterial) Log::Warn("toy decoration: projection shader ", k, " is missing; the toy keeps its look");
        return ShadeMaterial != nullptr;
    };
    const auto loadSticker = [&] {
        const int s = random.Range(0, GlobalValues.TotalStickers);
        Sticker = Assets::Get().Load<Texture>("Stickers/" + std::to_string(s));
        if (!Sticker) Log::Warn("toy decoration: sticker ", s, " is missing; the bubbles go plain white");
    };
    switch (n) {
        case 0: {
            if (!loadShader()) return;
            materials.assign(MaterialSlots(model), ShadeMaterial);
            const bool rings = RingsAttached(model);
            ForEachBubble(model, [&](size_t, GameObject& bubble) {
                Paint(bubble, ShadeMaterial);
                if (rings) PaintRing(bubble, ShadeMaterial);
            });
            if (mesh) mesh->materials = materials;
            break;
        }
        case 1:
            loadSticker();
            materials = PaintSticker(model, *material, Sticker);
            break;
        case 2:
            if (loadShader()) {
                // Rings are painted here whether or not they count as attached. The body takes the
                // shader too, while the materials member ends up holding the bubbles' sticker
                // copies, not what the body wears. Without a shader the stickers are still
                // applied.
                ForEachBubble(model, [&](size_t, GameObject& bubble) { PaintRing(bubble, ShadeMaterial); });
                if (mesh) mesh->materials.assign(mesh->materials.size(), ShadeMaterial);
            }
            loadSticker();
            materials = PaintSticker(model, *material, Sticker);
            break;
        default: break;
    }
}

}  // namespace tp
