/*
 * Assembles one fixed scene in code: a camera, a light, meshes, a line and particles first, then a
 * canvas of interface objects. The registered callback runs BuildShowcaseScene, which fetches the
 * current engine's world and passes it to BuildWorld and BuildInterface in turn. Both hang named
 * children from root objects and set up components through the references AddComponent returns.
 * Meshes and the rounded sprite are generated from numbers at build time, before the objects that
 * use them.
 */
#include "backend/sdl/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProjectionLooks.h"
#include "engine/render/Shapes.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace tp {
namespace {

constexpr float kBubbleRadius = 0.36f;
// The dome is 0.55 * 0.36 = 0.198 high, and bubbles use that as their stand-off. With the slab's
// front at z = -0.25, a base lands at -0.25 - 0.198 - 0.01 = -0.458, so a dome pushed fully
// through ends at -0.26, still 0.01 in front.
constexpr float kDomeHeight = 0.55f * kBubbleRadius;
constexpr float kSlabThickness = 0.5f;
constexpr glm::vec4 kRainbow[5] = {{1.0f, 0.231f, 0.188f, 1}, {1.0f, 0.584f, 0.0f, 1}, {1.0f, 0.8f, 0.0f, 1},
                                   {0.204f, 0.78f, 0.349f, 1}, {0.0f, 0.478f, 1.0f, 1}};
constexpr glm::vec4 kGold{1.0f, 0.757f, 0.027f, 1.0f};

// Makes a new material on each call, so recolouring one object later leaves the others alone
// unless they were given the same pointer.
std::shared_ptr<Material> Lit(glm::vec4 color, float gloss = 0.8f) {
    auto m = std::make_shared<Material>("Standard");
    m->SetColor(color);
    m->SetFloat("_Gloss", gloss);
    return m;
}

// A white rounded square for sliced interface pictures: corners of `radius` pixels.
Sprite RoundedSprite(int size, int radius) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size) * 4u, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The nearest point of an inner box that runs from radius to size - radius on both
            // axes; pixels inside the box get d = 0 and stay opaque. For size 96 and radius 40 it
            // spans 40 to 56. std::clamp needs low <= high, so size must be at least twice the
            // radius.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(radius),
                                        static_cast<float>(size - radius));
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(radius),
                                        static_cast<float>(size - radius));
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Only alpha is rewritten, falling to 0 over one pixel around the arc: with radius 40,
            // d = 39.5 gives 255, d = 40 gives 127 and d = 40.5 gives 0.
            px[static_cast<size_t>(y * size + x) * 4u + 3] =
                static_cast<uint8_t>(std::clamp(static_cast<float>(radius) - d + 0.5f, 0.0f, 1.0f) * 255.0f);
        }
    Sprite s;
    s.texture = std::make_shared<Texture>(size, size, std::move(px));
    s.texture->name = "Showcase/Rounded";
    const float b = static_cast<float>(radius);
    // The border equals the corner radius, so slicing keeps the arcs whole and leaves the middle,
    // 16 pixels for 96 and 40, to stretch.
    s.border = {b, b, b, b};
    return s;
}

UiImage& Picture(GameObject& o, glm::vec4 color, const Sprite& rounded) {
    auto& image = o.AddComponent<UiImage>();
    image.sprite = rounded;
    image.type = UiImageType::Sliced;
    image.color = color;
    return image;
}

UiText& Label(GameObject& o, std::string text, float size, glm::vec4 color, std::string font = "Comfortaa-Bold") {
    auto& t = o.AddComponent<UiText>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.font = std::move(font);
    return t;
}

void BuildWorld(World& world) {
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    camera.clearColor = {0.06f, 0.1f, 0.2f, 1.0f};

    GameObject& lightObject = world.CreateRoot("Light");
    lightObject.GetTransform().LookAt(glm::vec3(0.45f, -0.6f, 0.65f));  // from the top left, in front
    lightObject.AddComponent<Light>().intensity = 1.05f;

    GameObject& root = world.CreateRoot("Showcase");

    // The toy: a slab with a row of bubbles squashed a quarter further each.
    GameObject& slab = root.AddChild("Slab");
    slab.GetTransform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    auto& slabRenderer = slab.AddComponent<MeshRenderer>();
    slabRenderer.mesh = MakeSlabMesh(4.6f, 1.5f, kSlabThickness, 0.5f, 0.18f);
    slabRenderer.SetMaterial(Lit({0.9f, 0.2f, 0.45f, 1.0f}, 0.7f));
    const auto dome = MakeDomeMesh(kBubbleRadius, kDomeHeight, 12, 40);
    const auto ring = MakeRingMesh(1.05f * kBubbleRadius, 0.12f * kBubbleRadius, 40, 10);
    // Subtracting 2 centres the row on the slab: bubble 0 sits at x = -1.7 and bubble 4 at 1.7.
    // kRainbow needs a colour for each pass.
    for (int i = 0; i < 5; ++i) {
        GameObject& bubble = slab.AddChild("Bubble" + std::to_string(i));
        // The base floats in front of the slab by the dome's height, so the pushed dome stays in view.
        bubble.GetTransform().SetLocalPosition({(static_cast<float>(i) - 2.0f) * 0.85f, 0.0f,
                                                -0.5f * kSlabThickness - kDomeHeight - 0.01f});
        auto& r = bubble.AddComponent<MeshRenderer>();
        r.mesh = dome;
        r.SetMaterial(Lit(kRainbow[i]));
        r.SetBlendShapeWeight(0, 25.0f * static_cast<float>(i));
        GameObject& ringObject = bubble.AddChild("Ring");
        auto& rr = ringObject.AddComponent<MeshRenderer>();
        rr.mesh = ring;
        rr.SetMaterial(r.GetMaterial());
    }
    // Must follow the loop: Find's result is dereferenced at once, so the name has to match a
    // bubble already added, and the letter's offset assumes that bubble's weight of 50.
    GameObject& letter = slab.Find("Bubble2")->AddChild("Letter");
    // Half pushed, the membrane is flat: the letter stands just in front of it.
    letter.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.03f});
    auto& text = letter.AddComponent<Text3D>();
    text.text = "A";
    text.size = 0.42f;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.outlineColor = {0.45f, 0.05f, 0.04f, 1.0f};
    text.outlineWidth = 0.08f;

    // Tinsel between the toy and the swatches.
    GameObject& tinsel = root.AddChild("Tinsel");
    auto& line = tinsel.AddComponent<LineRenderer>();
    // Twenty-five points run from x = -2.3 to 2.3, the slab's 4.6. A phase step of 1.3 radians
    // makes a wave about every 4.8 points, swinging y between 1.12 and 1.28.
    for (int i = 0; i <= 24; ++i) {
        const float x = -2.3f + 4.6f * static_cast<float>(i) / 24.0f;
        line.points.push_back({x, 1.2f + 0.08f * std::sin(static_cast<float>(i) * 1.3f), -0.3f});
    }
    line.width = 0.06f;
    line.color = kGold;
    line.endColor = {0.9f, 0.2f, 0.2f, 1.0f};

    GameObject& sparkles = root.AddChild("Sparkles");
    sparkles.GetTransform().SetLocalPosition({1.9f, 3.0f, -0.7f});
    auto& ps = sparkles.AddComponent<ParticleSystem>();
    ps.startColor = kGold;
    ps.startColor2 = {1.0f, 1.0f, 1.0f, 1.0f};
    ps.startSize = 0.14f;
    ps.startSpeed = 1.2f;
    ps.gravity = {0.0f, -1.0f, 0.0f};
    ps.startLifetime = 1.4f;
    ps.count = 24;
    ps.rate = 20.0f;
    ps.duration = 1.0e6f;
    ps.additive = true;
    ps.playOnStart = true;

    // Every projection look as a swatch, six to a row.
    GameObject& swatches = root.AddChild("Swatches");
    swatches.GetTransform().SetLocalPosition({0.0f, -0.7f, 0.0f});
    const auto tile = MakeSlabMesh(0.72f, 0.72f, 0.16f, 0.14f, 0.06f);
    // Integer division gives the row and the remainder the column: look 8 gets column 2, row 1, so
    // x = -0.5 * 0.82 = -0.41 and y = 1.23 - 0.82 = 0.41. The 0.82 pitch leaves 0.1 between tiles,
    // and starting at 1.23 centres four rows on the parent.
    for (size_t i = 0; i < kProjectionLooks.size(); ++i) {
        GameObject& s = swatches.AddChild(std::string(kProjectionLooks[i].name));
        const float col = static_cast<float>(i % 6), row = static_cast<float>(i / 6);
        s.GetTransform().SetLocalPosition({(col - 2.5f) * 0.82f, 1.23f - row * 0.82f, 0.0f});
        auto& r = s.AddComponent<MeshRenderer>();
        r.mesh = tile;
        // The material name is the prefix plus the look's name, so a new entry in the list gets a
        // swatch without a change here.
        auto m = std::make_shared<Material>(std::string(kProjectionPrefix) + std::string(kProjectionLooks[i].name));
        // A swatch is a fraction of a toy's size: the pattern is shrunk to show a few repeats.
        m->SetFloat("_Scale", kProjectionLooks[i].scale * 3.0f);
        r.SetMaterial(std::move(m));
    }
}

void BuildInterface(World& world) {
    GameObject& canvasObject = world.CreateRoot("Canvas");
    canvasObject.AddComponent<UiCanvas>();
    canvasObject.AddComponent<UiRect>().Stretch();
    const Sprite rounded = RoundedSprite(96, 40);

    GameObject& banner = canvasObject.AddChild("Banner");
    auto& bannerRect = banner.AddComponent<UiRect>();
    // The anchors span the top edge, so a width of 0 adds nothing to the canvas width, while 200
    // is the real height.
    bannerRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bannerRect.pivot = {0.5f, 1.0f};
    bannerRect.size = {0.0f, 200.0f};
    banner.AddComponent<UiImage>().color = kShowcaseBannerColor;
    GameObject& bannerTitle = banner.AddChild("Title");
    bannerTitle.AddComponent<UiRect>().Stretch();
    UiText& bannerText = Label(bannerTitle, "Tinsel Pop", 120.0f, {1, 1, 1, 1}, "Lobster");
    bannerText.outlineColor = {0.3f, 0.04f, 0.04f, 1.0f};
    bannerText.outlineWidth = 6.0f;

    GameObject& panel = canvasObject.AddChild("Panel");
    panel.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0.0f, 30.0f}, {1000.0f, 430.0f});
    Picture(panel, kShowcasePanelColor, rounded);
    // The group belongs to the panel, so the banner, a sibling, stays outside it and keeps its
    // full opacity.
    panel.AddComponent<UiGroup>().alpha = kShowcasePanelAlpha;

    GameObject& title = panel.AddChild("Title");
    title.AddComponent<UiRect>().Place({0.5f, 1.0f}, {0.0f, -24.0f}, {940.0f, 110.0f});
    Label(title, "Merry Popping!", 76.0f, kShowcaseTitleColor);

    GameObject& bar = panel.AddChild("Bar");
    bar.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0.0f, 20.0f}, {820.0f, 60.0f});
    Picture(bar, {0.2f, 0.2f, 0.26f, 1.0f}, rounded);
    GameObject& fill = bar.AddChild("Fill");
    auto& fillRect = fill.AddComponent<UiRect>();
    fillRect.Stretch();
    // On a stretched rect the size is a difference from the parent: 820 by 60 less 24 each way
    // leaves 796 by 36, of which the 0.65 fill covers about 517 across.
    fillRect.size = {-24.0f, -24.0f};
    auto& fillImage = fill.AddComponent<UiImage>();
    fillImage.color = kGold;
    fillImage.type = UiImageType::Filled;
    fillImage.fillMethod = UiFillMethod::Horizontal;
    fillImage.fillOrigin = UiFillOrigin::Left;
    fillImage.fillAmount = 0.65f;

    GameObject& button = panel.AddChild("PlayBtn");
    button.AddComponent<UiRect>().Place({0.5f, 0.0f}, {0.0f, 36.0f}, {440.0f, 140.0f});
    Picture(button, kShowcaseBannerColor, rounded);
    button.AddComponent<UiButton>();
    GameObject& label = button.AddChild("Label");
    label.AddComponent<UiRect>().Stretch();
    UiText& play = Label(label, "PLAY", 76.0f, {1, 1, 1, 1});
    play.outlineColor = {0.25f, 0.05f, 0.05f, 1.0f};
    play.outlineWidth = 5.0f;
}

}  // namespace

// Needs a current engine. Every object is created between BeginBuild and EndBuild, so additions to
// the scene belong inside that pair.
void BuildShowcaseScene() {
    World& world = Engine::Current().GetWorld();
    world.BeginBuild();
    BuildWorld(world);
    BuildInterface(world);
    world.EndBuild();
}

// The callback captures nothing and looks the world up when it runs, so registering builds no
// objects.
void RegisterShowcaseScene(Scenes& scenes, int buildIndex) {
    scenes.Register("showcase", buildIndex, [] { BuildShowcaseScene(); });
}

}  // namespace tp
