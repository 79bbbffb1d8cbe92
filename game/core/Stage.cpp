/*
 * Assembles the scenery that toy scenes share: camera and light, backdrop with snow, and burst
 * emitters as roots in the current engine's world, plus a back button on the caller's canvas. The
 * look structs carry what varies between scenes, and the builders copy them into components. The
 * results point into the world's objects and own nothing.
 */
#include "game/core/Stage.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/UiKit.h"

namespace tp {
namespace {

// Sets the look but not the start: playOnStart is left untouched here, whereas FallingSnow turns
// it on.
ParticleSystem& Burst(GameObject& parent, const char* name, const BurstLook& look, glm::vec3 position, glm::vec4 a,
                      glm::vec4 b) {
    GameObject& o = parent.AddChild(name);
    o.GetTransform().SetLocalPosition(position);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.additive = look.additive;
    ps.count = look.count;
    ps.startSpeed = look.speed;
    ps.startLifetime = look.lifetime;
    ps.startSize = look.size;
    ps.coneAngle = look.cone;
    return ps;
}

}  // namespace

StageCamera BuildCameraAndLight(float distance, glm::vec4 clear) {
    World& world = Engine::Current().GetWorld();
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    // The camera stands on the negative z side: with a distance of 12 it is at z = -12, and the
    // backdrop at z = 25 is 37 away.
    cameraObject.GetTransform().SetPosition({0, 0, -distance});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 40.0f;
    camera.clearColor = clear;
    GameObject& light = world.CreateRoot("Directional Light");
    light.GetTransform().SetEulerAngles({35, 30, 0});
    return {&cameraObject, &light.AddComponent<Light>()};
}

GameObject& BuildBackdrop(const WallLook& look) {
    GameObject& backdrop = Engine::Current().GetWorld().CreateRoot("Backdrop");
    backdrop.GetTransform().SetPosition({0, 0, 25});
    backdrop.GetTransform().SetLocalScale({60, 100, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    // Each backdrop gets a material of its own, so these colours and this scale do not reach
    // another wall.
    auto material = std::make_shared<Material>(look.material);
    material->SetColor("_Color", look.colors[0]);
    material->SetColor("_Color2", look.colors[1]);
    material->SetColor("_Color3", look.colors[2]);
    material->SetFloat("_Scale", look.scale);
    wall.SetMaterial(material);
    GameObject& snow = backdrop.AddChild("Snow");
    // The offset is in the wall's scaled space: 0.45 × 100 puts the snow 45 units up, and -0.5 × 1
    // puts it half a unit in front of the wall.
    snow.GetTransform().SetLocalPosition({0, 0.45f, -0.5f});
    FallingSnow(snow, look.snow);
    return backdrop;
}

ParticleSystem& FallingSnow(GameObject& object, const SnowLook& look) {
    ParticleSystem& snow = object.AddComponent<ParticleSystem>();
    snow.startColor = snow.startColor2 = look.color;
    snow.count = look.already;
    // Rate times lifetime gives the steady number of flakes: 12 × 9 = 108 by default. With
    // `already` at 0 the air starts empty and takes about nine seconds to fill.
    snow.rate = look.rate;
    // In seconds this is over 31 years, so the emission does not run out during a scene.
    snow.duration = 1e9f;
    snow.startSpeed = look.speed;
    snow.startLifetime = look.lifetime;
    // Gravity and drag balance where the speed is about fall / drag: 0.6 / 1.0 = 0.6 by default,
    // so flakes drift down evenly instead of speeding up.
    snow.gravity = {0, -look.fall, 0};
    snow.drag = look.drag;
    snow.shapeRadius = look.radius;
    snow.startSize = look.size;
    snow.endSizeFactor = look.endSize;
    snow.fadeOut = false;
    snow.playOnStart = true;
    return snow;
}

StageBursts BuildBursts(const BurstLook& look, glm::vec4 a1, glm::vec4 b1, glm::vec4 a2, glm::vec4 b2) {
    GameObject& effects = Engine::Current().GetWorld().CreateRoot("Effects");
    StageBursts bursts;
    bursts.PSa = &Burst(effects, "PSa", look, {-3, -4, -1}, a1, b1);
    bursts.PSb = &Burst(effects, "PSb", look, {3, -4, -1}, a2, b2);
    return bursts;
}

UiButton& BuildBackButton(GameObject& canvas, std::function<void()> onClick, glm::vec2 position) {
    GameObject& back = ui::Node(canvas, "BackBtn", {0.0f, 1.0f}, position, {150, 150});
    UiButton& button = ui::Button(back, "CircleRed", ui::kWhite, "", 0, std::move(onClick));
    // The icon lies over the button, so it is taken out of hit testing to let presses reach the
    // circle beneath.
    ui::Image(ui::Node(back, "Icon", {0.5f, 0.5f}, {-4, 4}, {96, 96}), ui::KitSprite("ArrowLeft")).hitTarget = false;
    return button;
}

}  // namespace tp
