/*
 * Builds a screen's scenery from one table row per look, then keeps it moving or fitted frame by
 * frame. On a canvas, AddBackdrop stacks a still picture and two snow layers, each driven by its
 * own SnowFall from OnUpdate. In a 3D scene, DressBackdropWall swaps the wall's quad for a new
 * root object, which BackdropFit resizes in OnLateUpdate. Both paths take their picture from the
 * same row.
 */
#include "game/core/Backdrop.h"

#include <cassert>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/UiKit.h"

namespace tp {
namespace {

struct LookRow {
    BackdropLook look;
    std::string_view picture;
    float snowSpeed;   // reference pixels a second of the near layer
    float snowAlpha;   // calm looks keep their snow faint behind a busy interface
};

// Every BackdropLook needs a row here. Order is free, since RowOf searches by look, but the first
// row doubles as the fallback where asserts are compiled out.
constexpr LookRow kLooks[] = {
    {BackdropLook::Home, "Backdrop/Home", 55.0f, 0.8f},
    {BackdropLook::Gallery, "Backdrop/Gallery", 45.0f, 0.55f},
    {BackdropLook::Toy, "Backdrop/Toy", 50.0f, 0.7f},
    {BackdropLook::MiniGame, "Backdrop/MiniGame", 50.0f, 0.6f},
};

const LookRow& RowOf(BackdropLook look) {
    for (const LookRow& row : kLooks)
        if (row.look == look) return row;
    assert(false && "a backdrop look without its row");
    return kLooks[0];
}

// One layer of flakes, two pictures stacked so the wrap never shows a gap.
GameObject& SnowLayer(GameObject& parent, const std::string& name, float speed, float alpha, bool mirrored) {
    GameObject& layer = ui::Stretched(parent, name);
    SnowFall& fall = layer.AddComponent<SnowFall>();
    fall.speed = speed;
    const Sprite flakes = ui::PictureSprite("Backdrop/Snow");
    for (int i = 0; i < 2; ++i) {
        GameObject& sheet = ui::Stretched(layer, "Sheet" + std::to_string(i));
        UiImage& image = ui::Image(sheet, flakes, {1, 1, 1, alpha});
        // The sheets cover the whole screen, so they must not take the pointer from the controls.
        image.hitTarget = false;
        if (mirrored) sheet.GetTransform().SetLocalScale({-1, 1, 1});
    }
    return layer;
}

}  // namespace

std::string_view BackdropPicture(BackdropLook look) { return RowOf(look).picture; }

GameObject& AddBackdrop(GameObject& canvas, BackdropLook look) {
    const LookRow& row = RowOf(look);
    GameObject& backdrop = ui::Stretched(canvas, "Backdrop");
    backdrop.MoveToStart();
    ui::Image(backdrop, ui::PictureSprite(std::string(row.picture))).hitTarget = false;
    // A far layer, smaller-looking and slower, mirrored so its flakes do not line up with the near one
    SnowLayer(backdrop, "FarSnow", row.snowSpeed * 0.55f, row.snowAlpha * 0.5f, true);
    // For Home, the near layer falls at 55 with alpha 0.8, and the far one at 55 * 0.55 = 30.25
    // with alpha 0.4.
    SnowLayer(backdrop, "NearSnow", row.snowSpeed, row.snowAlpha, false);
    return backdrop;
}

void DressBackdropWall(GameObject& wall, BackdropLook look) {
    MeshRenderer* renderer = wall.GetComponent<MeshRenderer>();
    assert(renderer && "the backdrop wall has no quad to dress");
    // The picture is a quad of its own at the wall's depth, so that whatever hangs under the wall
    // (falling snow) keeps the wall's scale; the wall itself stops drawing.
    renderer->SetEnabled(false);
    GameObject& picture = Engine::Current().GetWorld().CreateRoot("BackdropPicture");
    picture.GetTransform().SetPosition(wall.GetTransform().Position());
    MeshRenderer& quad = picture.AddComponent<MeshRenderer>();
    quad.mesh = renderer->mesh;
    auto material = std::make_shared<Material>("Sprite");
    material->SetMainTexture(Assets::Get().Load<Texture>(std::string(RowOf(look).picture)));
    material->SetColor("_Color", glm::vec4(1.0f));
    quad.SetMaterial(std::move(material));
    // BackdropFit overwrites x, y and scale on each late update, so only the z copied from the
    // wall lasts.
    picture.AddComponent<BackdropFit>();
}

void BackdropFit::OnLateUpdate() {
    const Camera* camera = Camera::Main();
    if (!camera || camera->orthographic) return;
    Transform& transform = Owner().GetTransform();
    const glm::vec3 eye = camera->GetTransform().Position();
    // Depth is measured along world z, so the fit expects a camera looking towards +z; a quad
    // level with the camera or behind it is left alone.
    const float depth = transform.Position().z - eye.z;
    if (depth <= 0.0f) return;
    const glm::vec2 screen = Engine::Current().ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 0.5625f;
    // Height of the view at that depth: 10 units away with a 60 degree field of view, 2 * 10 *
    // tan(30) = 11.55, or about 12.01 with the 1.04 margin.
    const float height = 2.0f * depth * std::tan(glm::radians(camera->fieldOfView) * 0.5f) * margin;
    transform.SetPosition({eye.x, eye.y, transform.Position().z});
    transform.SetLocalScale({height * aspect, height, 1.0f});
}

void SnowFall::OnUpdate() {
    UiRect* rect = Owner().GetComponent<UiRect>();
    if (!rect || !rect->LaidOut()) return;
    const float height = rect->Size().y;
    // fmod by zero gives NaN, which would stay in travelled for good.
    if (height <= 0.0f) return;
    travelled = std::fmod(travelled + speed * Time::Delta(), height);
    const float drift = sway * std::sin(static_cast<float>(Time::Now()) * 0.35f * speed / 60.0f);
    // The second sheet sits one height above the first: at height 1000 and travelled 300 the
    // offsets are -300 and 700. When travelled wraps to 0, the second sheet's place is taken by
    // the first, and as both show the same picture the jump is invisible.
    for (size_t i = 0; i < Owner().ChildCount() && i < 2; ++i)
        if (UiRect* sheet = Owner().Child(i)->GetComponent<UiRect>())
            sheet->offset = {drift, -travelled + height * static_cast<float>(i)};
}

}  // namespace tp
