// [SECTION] Stage: camera, light, backdrop, effects, praise, the mini-game frame
// [SECTION] Templates and materials
// [SECTION] Level: the toy and its rows
// [SECTION] Bubbles: labels and hint markers on the domes, the squash, the shake
// [SECTION] Completion

#include "game/minigames/puzzle/PuzzleFrame.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"
#include "game/core/Buttons.h"
#include "game/core/Celebration.h"
#include "game/core/ColorList.h"
#include "game/core/SceneTable.h"
#include "game/core/Stage.h"
#include "game/core/UiKit.h"
#include "game/menus/Main.h"
#include "game/popping/ToyStage.h"
#include "game/popping/PoppingScene.h"

namespace tp {

// ---------------------------------------------------------------------------------------------
// [SECTION] Stage
// ---------------------------------------------------------------------------------------------
namespace {

constexpr BurstLook kBursts{.count = 70, .speed = 7.0f, .lifetime = 1.3f, .size = 0.3f, .cone = 50.0f};

}  // namespace

// The result holds plain references to objects of the scene, so use it while setting the scene up
// and do not keep it beyond their life.
PuzzleStage BuildPuzzleStage(const PuzzleStageLook& look) {
    World& world = Engine::Current().GetWorld();

    // Camera and light
    GameObject& cameraObject = *BuildCameraAndLight(12.0f, look.wall).camera;

    // Backdrop: a wall of snowflakes behind the toy
    GameObject& backdrop = world.CreateRoot("Backdrop");
    // The camera looks along +z, so z 25 puts the wall behind the snow centred at z 12.
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto wallMaterial = std::make_shared<Material>("Projection/snowflakes");
    wallMaterial->SetColor("_Color", look.wall);
    wallMaterial->SetColor("_Color2", look.flakes);
    wallMaterial->SetColor("_Color3", look.glow);
    wallMaterial->SetFloat("_Scale", 0.12f);
    wall.SetMaterial(wallMaterial);

    // Snow drifting down between the wall and the toy
    GameObject& snowObject = world.CreateRoot("Snow");
    snowObject.GetTransform().SetPosition({0, 4, 12});  // flakes start all over the screen
    FallingSnow(snowObject, {.color = {1, 1, 1, 0.9f}, .already = 160, .rate = 10.0f, .speed = 0.8f, .lifetime = 16.0f,
                             .fall = 1.2f, .drag = 0.4f, .radius = 20.0f, .size = 0.3f, .endSize = 1.0f});

    // Celebration bursts on either side of the toy
    const StageBursts bursts = BuildBursts(kBursts, ui::kGold, {1, 1, 1, 1}, ui::kRed, ui::kGreen);

    // Interface: the frame, then the praise picture above everything
    GameObject& canvas = ui::Canvas("Canvas");
    MiniGameFrame& frame = BuildMiniGameFrame(canvas, look.frame);
    BuildSettingsDropDown(canvas);
    BuildPraise(canvas, {0, 380});

    // The values are matched to PuzzleStage's members by position. PSa and PSb have the same type,
    // so swapping them would still compile.
    return {cameraObject, canvas, frame, *bursts.PSa, *bursts.PSb};
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Templates and materials
// ---------------------------------------------------------------------------------------------

std::unique_ptr<GameObject> MakeLabelTemplate() {
    auto label = GameObject::MakeTemplate("TextMP");
    Text3D& text = label->AddComponent<Text3D>();
    text.font = "Comfortaa-Bold";
    text.outlineWidth = 0.16f;
    text.sortingOrder = 2;  // over the hint marker on the same dome
    return label;
}

std::unique_ptr<GameObject> MakeHintTemplate() {
    auto hint = GameObject::MakeTemplate("Hint");
    // The root carries the pulsing scale and the child ring carries the picture. That lets
    // PulseHint fit the ring to its bubble once, while the tween changes the root's scale alone.
    hint->GetTransform().SetLocalScale(kHintScale);
    GameObject& ring = hint->AddChild("Ring");
    MeshRenderer& mesh = ring.AddComponent<MeshRenderer>();
    mesh.mesh = MakeQuadMesh();
    auto glow = std::make_shared<Material>("Sprite");
    glow->queue = kTransparentQueue;
    glow->doubleSided = true;
    glow->SetMainTexture(Assets::Get().Load<Texture>("Puzzle/HintRing"));
    mesh.SetMaterial(glow);
    return hint;
}

std::shared_ptr<Material> MakeBubbleMaterial() {
    // Only the gloss is set here; a row's colour arrives when RowMaterials copies a base material
    // and tints the copy.
    auto m = std::make_shared<Material>("Standard");
    m->SetFloat("_Gloss", 0.75f);
    return m;
}

std::shared_ptr<Material> MakeFontMaterial() { return std::make_shared<Material>("Sprite"); }

// ---------------------------------------------------------------------------------------------
// [SECTION] Level
// ---------------------------------------------------------------------------------------------

GameObject* CreatePuzzleModel(const std::string& name) {
    // Callers must check the result for null, since a missing toy is logged and does not stop the
    // level from loading.
    const std::shared_ptr<GameObject> tpl = Assets::Get().Load<GameObject>("Prefabs/" + name);
    if (!tpl) {
        Log::Error("puzzle: toy ", name, " could not be loaded; the level has no board");
        return nullptr;
    }
    return &Spawn(*tpl);
}

void FramePuzzleModel(Camera& camera, const GameObject& model, float bottomShare, float topShare) {
    FrameModel(camera, model, 0.84f, bottomShare, topShare);
}

// The tree is read as toy, rows, bubbles: rows of 4, 5 and 4 bubbles give 13. Rings, labels and
// markers hang one level deeper and are not counted.
int TotalBubbles(const GameObject& model) {
    int total = 0;
    for (size_t i = 0; i < model.ChildCount(); ++i) total += static_cast<int>(model.Child(i)->ChildCount());
    return total;
}

std::vector<GameObject*> BubblesInRowOrder(const GameObject& model) {
    // Rows come in child order, and so do the bubbles within a row. The pointers own nothing and
    // go stale when the toy is destroyed.
    std::vector<GameObject*> out;
    for (size_t r = 0; r < model.ChildCount(); ++r)
        for (size_t b = 0; b < model.Child(r)->ChildCount(); ++b) out.push_back(model.Child(r)->Child(b));
    return out;
}

// A row named "3" gives 3; "Row3", "-2" or a bubble without a parent gives 0. HangLabel picks
// label colours by this number, while PaintRows goes by the row's child position, so the two agree
// only when the row at position r is also named r.
int RowOf(const GameObject& bubble) {
    const GameObject* row = bubble.Parent();
    if (!row) return 0;
    const std::string& name = row->Name();
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() && value >= 0 ? value : 0;
}

MeshRenderer* BaseMesh(const GameObject& model) { return model.GetComponent<MeshRenderer>(); }

// A row past the end takes the last material's colour: with 3 materials, row 5 reads index 2.
// White is returned only for an empty list, which must be ruled out first because size() - 1 would
// wrap around.
glm::vec4 RowColor(const std::vector<std::shared_ptr<Material>>& materials, size_t row) {
    if (materials.empty()) return glm::vec4(1.0f);
    return materials[std::min(row, materials.size() - 1)]->Color();
}

std::vector<std::shared_ptr<Material>> RowMaterials(const GameObject& model, const Material& base) {
    const MeshRenderer* mesh = BaseMesh(model);
    const ColorList* list = model.GetComponent<ColorList>();
    // The count follows the base mesh's material slots, or the number of rows when the toy has no
    // base mesh. It can be 0, which PaintRows and RowColor both handle.
    std::vector<std::shared_ptr<Material>> out(mesh ? mesh->materials.size() : model.ChildCount());
    for (size_t i = 0; i < out.size(); ++i) {
        // Each entry is a separate copy, so tinting one row leaves `base` and the other rows
        // alone. Entries beyond the toy's colour list, or without a list, become white.
        out[i] = base.Copy();
        out[i]->SetColor(list && i < list->colors.size() ? list->colors[i] : glm::vec4(1.0f));
    }
    return out;
}

void PaintRows(GameObject& model, const std::vector<std::shared_ptr<Material>>& materials) {
    if (materials.empty()) return;  // a toy without colour slots keeps its own look
    for (size_t r = 0; r < model.ChildCount(); ++r) {
        // With fewer materials than rows, the remaining rows share the last one.
        const std::shared_ptr<Material>& m = materials[std::min(r, materials.size() - 1)];
        GameObject& row = *model.Child(r);
        for (size_t b = 0; b < row.ChildCount(); ++b) {
            GameObject& bubble = *row.Child(b);
            if (MeshRenderer* mesh = bubble.GetComponent<MeshRenderer>()) mesh->SetMaterial(m);
            // The ring is found by position, so it has to stay the bubble's first child, ahead of
            // any label or marker.
            if (GameObject* ring = bubble.Child(0))
                if (MeshRenderer* mesh = ring->GetComponent<MeshRenderer>()) mesh->SetMaterial(m);
        }
    }
    if (MeshRenderer* base = BaseMesh(model)) base->materials = materials;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Bubbles
// ---------------------------------------------------------------------------------------------

float BubbleRadius(const GameObject& bubble) {
    // A bubble without a sphere collider counts as 0.5. World-space callers must multiply by the
    // bubble's scale, as SitOnDome does.
    const SphereCollider* c = bubble.GetComponent<SphereCollider>();
    return c ? c->Radius() : 0.5f;
}

void SitOnDome(const GameObject& bubble, GameObject& object) {
    // The front of the dome is the nearest point of the raised bubble to the camera (-z).
    const Transform& t = bubble.GetTransform();
    // The largest float marks "no vertex seen". It survives the loop when the bubble has no mesh
    // or an empty one, and the collider radius then stands in for the dome's height.
    float front = std::numeric_limits<float>::max();
    if (const MeshRenderer* r = bubble.GetComponent<MeshRenderer>(); r && r->mesh) {
        // Vertices are taken to world space before comparing, so the toy's rotation and scale
        // count. The mesh's stored positions are read, without the blend weight of a squash.
        const glm::mat4& m = t.LocalToWorld();
        for (const glm::vec3& p : r->mesh->positions) front = std::min(front, (m * glm::vec4(p, 1.0f)).z);
    }
    const glm::vec3 centre = t.Position();
    const float radius = BubbleRadius(bubble) * t.WorldScale().x;
    if (front == std::numeric_limits<float>::max()) front = centre.z - radius;
    // The small gap keeps the object from lying in the dome's surface. Without a mesh, centre z 0,
    // radius 0.5 and scale 2 give a front of -1 and a final z of -1.04.
    object.GetTransform().SetPosition({centre.x, centre.y, front - 0.04f * radius});
    // This is the identity rotation (w comes first), so a tilted bubble does not tilt its label.
    object.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

std::vector<std::shared_ptr<Material>> LabelMaterials(const GameObject& model, const Material& base) {
    std::vector<std::shared_ptr<Material>> out = RowMaterials(model, base);
    for (const std::shared_ptr<Material>& m : out) {
        // A channel of 0.5 becomes 0.5 * 0.2 + 0.8 = 0.9, and alpha is kept. RowMaterials returned
        // fresh copies, so the bubbles' own materials do not turn pale.
        const glm::vec4 c = m->Color();
        m->SetColor(glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1.0f), kLabelPaleness), c.a));
    }
    return out;
}

void DressLabel(GameObject& label, const GameObject& bubble, const std::string& text,
                const std::shared_ptr<Material>& fontMaterial, glm::vec4 rowColor) {
    Text3D* t = label.GetComponent<Text3D>();
    assert(t && "the label template has no Text3D");
    t->text = text;
    t->material = fontMaterial;
    // A two-digit number must stay inside the dome, a letter may fill more of it.
    t->size = BubbleRadius(bubble) * (text.size() > 1 ? 1.3f : 1.75f);
    // A channel of 0.9 ends as (0.9 - 0.2) * 0.55 = 0.385. The clamp is needed for dark channels:
    // 0.1 would otherwise go negative, and becomes 0.
    const glm::vec3 shade = glm::clamp(glm::vec3(rowColor) - glm::vec3(0.2f), glm::vec3(0.0f), glm::vec3(1.0f));
    t->outlineColor = glm::vec4(shade * kLabelOutlineDepth, rowColor.a);
    SitOnDome(bubble, label);
}

// `marker` is the caller's own slot: it is filled at the first hint and reused afterwards, so a
// bubble keeps a single marker.
GameObject& PulseHint(GameObject& bubble, Ref<GameObject>& marker, const GameObject& hintTemplate) {
    GameObject* m = marker.Get();
    if (!m) {
        m = &Spawn(hintTemplate, &bubble);
        marker = Ref<GameObject>(*m);
        // Placement and ring size are set only at creation. For radius 0.5 the ring's scale is 0.5
        // * 2.7 / 0.04 = 33.75, which under the root's 0.04 comes to 1.35 in the bubble's units.
        SitOnDome(bubble, *m);
        // The ring's picture spans the bubble and its silicone rim whatever the toy's size.
        if (GameObject* ring = m->Child(0)) ring->GetTransform().SetLocalScale(BubbleRadius(bubble) * 2.7f / kHintScale);
    }
    m->SetActive(true);
    // An earlier pulse may have left the marker at any scale up to 0.05, so it goes back to the
    // base before the new tween starts.
    m->GetTransform().SetLocalScale(kHintScale);
    Tweens::Current().ScaleTo(*m, kHintPulseScale, TweenOptions{.time = 0.8f, .ease = Ease::Linear, .loop = Loop::PingPong});
    return *m;
}

// A bubble that was never hinted has an empty marker, so callers need not check first. The marker
// is only switched off, ready for the next PulseHint.
void HideHintMarker(const Ref<GameObject>& marker) {
    if (GameObject* m = marker.Get()) {
        // The ping-pong pulse has no end of its own and has to be stopped here.
        Tweens::Current().StopAll(*m);
        m->SetActive(false);
    }
}

// Returns at once; the tween delivers the steps later. They are absolute amounts, and the bounce
// can come near 100 and fall back before settling, so the end of a squash must be taken from
// `onDone`, not from the amount.
void Squash(Component& bubble, std::function<void(float)> popAnimation, std::function<void()> onDone) {
    Tweens::Current().Value(bubble.Owner(), 0.0f, 100.0f, std::move(popAnimation),
                            TweenOptions{.time = 0.3f, .ease = Ease::OutBounce, .onComplete = std::move(onDone),
                                         .callbackOwner = Ref<Object>(&bubble)});
}

void ShakeModel(const Ref<GameObject>& model) {
    if (GameObject* m = model.Get()) Tweens::Current().ShakeRotation(*m, {1.5f, 1.5f, 0.0f}, TweenOptions{.time = 0.5f});
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Completion
// ---------------------------------------------------------------------------------------------

void CelebrateLevel(Component& controller, const Ref<GameObject>& model, const Ref<ParticleSystem>& a,
                    const Ref<ParticleSystem>& b, std::function<void()> onPulseTop) {
    // The target is 1.1 times the current scale, so the controller needs the rest scale from
    // before this call to give to PulseBack. If the toy is gone, `onPulseTop` is not called, but
    // the cheer still runs.
    if (GameObject* m = model.Get())
        Tweens::Current().ScaleTo(*m, m->GetTransform().LocalScale() * 1.1f,
                                  TweenOptions{.time = 0.25f, .ease = Ease::Linear, .onComplete = std::move(onPulseTop),
                                               .callbackOwner = Ref<Object>(&controller)});
    Cheer(5, a, b);
}

void PulseBack(const Ref<GameObject>& model, glm::vec3 restScale) {
    // The target is an absolute scale, so the toy returns exactly to rest however far the first
    // pulse got.
    if (GameObject* m = model.Get()) Tweens::Current().ScaleTo(*m, restScale, TweenOptions{.time = 0.25f, .ease = Ease::Linear});
}

void LoadWordOrCountLevel() {
    Engine& engine = Engine::Current();
    // Range leaves out its upper bound, hence the + 1 that lets the count puzzle be drawn. The two
    // scene indices must stay adjacent, with the word puzzle first.
    engine.GetScenes().Load(engine.GetRandom().Range(static_cast<int>(kWordPuzzleIndex), kCountPuzzleIndex + 1));
}

void BackToGallery() {
    Click();
    Engine::Current().GetScenes().Load(kGalleryScene);
}

}  // namespace tp
