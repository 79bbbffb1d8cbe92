// The Ludo scene, a block per thing the player sees:
//   [Table]     camera, light, the snowy backdrop, the die's arena and the die
//   [Effects]   the pop-effect pool, the die's sparkle, the celebration
//   [Panels]    top bar with the modes, the two player panels with the turn frame, the roll
//               controls, the palettes, the winner panel
//   [Templates] the components a Ludo template declares

#include "game/minigames/board/LudoScene.h"

#include <cassert>
#include <array>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Stage.h"
#include "game/core/UiKit.h"
#include "game/minigames/board/Board.h"
#include "game/minigames/board/Dice.h"
#include "game/minigames/board/DiceSide.h"
#include "game/minigames/board/LudoLayout.h"
#include "game/minigames/board/PopIt.h"
#include "game/minigames/board/TurnManager.h"

namespace tp {
namespace {

using namespace ludo;

// ArenaBox puts each arena collider on this layer, and TableCamera clears the same bit in its
// culling mask. Change the layer through this constant only, so that both sides stay in step.
constexpr int kArenaLayer = 9;           // the die's invisible walls: never drawn, never touched
constexpr int kPopEffects = 8;
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kPanelCream{1.0f, 0.973f, 0.882f, 0.96f};
constexpr float kPanelWidth = 760.0f;
constexpr float kPanelHeight = 180.0f;
constexpr float kPanelX = -110.0f;       // the roll control stands to the panel's right

// The board's recolourable materials, by name, in the palettes' order.
constexpr const char* kMaterialNames[] = {"Frame", "Player1", "Player2", "Tray", "Rail"};

// The five colours of a palette follow kMaterialNames: frame, player one, player two, tray, rail.
// BoardMaterials returns its materials in that same order and the two lists are matched by index,
// so reordering one without the other would paint the wrong parts. BuildLudoScene starts with
// entry 0, so the list must not be empty.
std::vector<BoardColors> Palettes() {
    // Turns byte channels into the 0 to 1 range with full opacity; 204, for example, becomes 204 /
    // 255 = 0.8.
    auto rgb = [](int r, int g, int b) { return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    return {
        {"Candy Cane", {rgb(229, 57, 53), rgb(52, 199, 89), rgb(255, 59, 48), rgb(204, 231, 247), rgb(255, 193, 7)}},
        {"Evergreen", {rgb(46, 125, 50), rgb(0, 122, 255), rgb(255, 149, 0), rgb(214, 238, 214), rgb(229, 57, 53)}},
        {"Frosty", {rgb(48, 120, 199), rgb(129, 212, 250), rgb(175, 82, 222), rgb(228, 240, 252), rgb(144, 164, 174)}},
        {"Gingerbread", {rgb(141, 85, 50), rgb(255, 204, 0), rgb(255, 45, 85), rgb(255, 236, 210), rgb(250, 250, 250)}},
    };
}

// Shows its particles each time its object is shown, and hides the object when they are gone.
class EffectShow : public Cloneable<EffectShow> {
public:
    // Playing from here lets a caller start an effect just by activating its object, without
    // knowing about the particle system.
    void OnEnabled() override {
        if (ParticleSystem* ps = Owner().GetComponent<ParticleSystem>()) ps->Play();
    }
    void OnUpdate() override {
        // Hiding the object once the burst is over is what makes it reusable: the next activation
        // is then a real change of state and runs OnEnabled again. An object without a particle
        // system is hidden at its first update.
        const ParticleSystem* ps = Owner().GetComponent<ParticleSystem>();
        if (!ps || !ps->IsPlaying()) Owner().SetActive(false);
    }
    std::string_view TypeName() const override { return "EffectShow"; }
};

// Gives the object a burst that plays when the object is activated, and leaves it hidden until
// then. The returned system lets a caller adjust values not covered by the parameters, as
// Celebration does with the lifetime, cone and gravity.
ParticleSystem& Effect(GameObject& object, glm::vec4 a, glm::vec4 b, int count, float speed, float size) {
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    ps.startColor = a;
    ps.startColor2 = b;
    ps.count = count;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startLifetime = 0.7f;
    object.AddComponent<EffectShow>();
    // Hidden last, after both components are in place, so the effect waits for its first
    // activation.
    object.SetActive(false);
    return ps;
}

using TurnAction = std::function<void(TurnManager&)>;

// Wires a button to one call on the turn manager. BackButton uses the same pattern through
// BuildBackButton. Controls with a picture for a face, such as the roll control and the palette
// swatches, pass an empty label and size 0.
UiButton& TurnButton(GameObject& object, TurnManager& turns, const std::string& sprite, const std::string& label,
                     float labelSize, TurnAction action) {
    // The click handler keeps a Ref instead of a plain reference and looks the manager up at each
    // click, so a click that finds no manager does nothing.
    const Ref<TurnManager> ref(turns);
    return ui::Button(object, sprite, ui::kWhite, label, labelSize, [ref, action] {
        if (TurnManager* t = ref.Get()) action(*t);
    });
}

// ---------------------------------------------------------------------------------------------
// [Table]
// ---------------------------------------------------------------------------------------------

Camera& TableCamera(World& world) {
    // BuildLudoScene also puts the TurnManager on this object, so the match logic lives and dies
    // with the camera.
    GameObject& cameraObject = world.CreateRoot("Main Camera");
    cameraObject.SetTag(kMainCameraTag);
    // Looking down at the board from in front of player one, steep enough for the whole board.
    constexpr float kTilt = 66.0f;
    constexpr float kDistance = 35.0f;
    const float t = glm::radians(kTilt);
    // Places the camera 35 units from its aim point along a line tilted by 66 degrees: y = -0.55 +
    // 35 * sin 66 = about 31.4 and z = -35 * cos 66 - 0.2 = about -14.4. The height and the
    // setback use the same angle as the rotation below, so the view centre stays on the board's
    // top at z = -0.2 when kTilt or kDistance changes.
    cameraObject.GetTransform().SetPosition({0, kFloorY + kDistance * std::sin(t), -kDistance * std::cos(t) - 0.2f});
    cameraObject.GetTransform().SetEulerAngles({kTilt, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 32.0f;
    camera.farClip = 80.0f;
    camera.clearColor = {0.05f, 0.25f, 0.13f, 1.0f};
    // Every layer except the arena's: the mask is all ones with bit 9 cleared.
    camera.cullingMask = ~(1u << kArenaLayer);
    GameObject& light = world.CreateRoot("Directional Light");
    // From the far top left, across the camera's view, so raised domes and popped dimples read apart.
    light.GetTransform().SetEulerAngles({42, 150, 0});
    Light& sun = light.AddComponent<Light>();
    sun.ambient = {0.42f, 0.4f, 0.44f};
    return camera;
}

void SnowyBackdrop(World& world) {
    GameObject& backdrop = world.CreateRoot("Backdrop");
    // Three units below the board's top. The slab is only 0.9 * 0.42 = 0.378 thick, so the
    // backdrop stays well clear of its underside.
    backdrop.GetTransform().SetPosition({0, kFloorY - 3.0f, 2.0f});
    // Lays the quad flat under the table; its 60 by 60 size reaches far past the board, which is
    // about 7.1 by 10.6.
    backdrop.GetTransform().SetEulerAngles({-90, 0, 0});
    backdrop.GetTransform().SetLocalScale({60, 60, 1});
    MeshRenderer& wall = backdrop.AddComponent<MeshRenderer>();
    wall.mesh = MakeQuadMesh();
    auto look = std::make_shared<Material>("Projection/snowflakes");
    look->SetColor("_Color", {0.06f, 0.3f, 0.15f, 1});
    look->SetColor("_Color2", {0.93f, 0.96f, 0.94f, 1});
    look->SetColor("_Color3", {0.16f, 0.45f, 0.24f, 1});
    look->SetFloat("_Scale", 0.12f);
    wall.SetMaterial(look);
    GameObject& snow = world.CreateRoot("Snow");
    snow.GetTransform().SetPosition({0, 8.0f, 2.0f});
    FallingSnow(snow, {.color = {1, 1, 1, 0.8f}, .rate = 10.0f, .speed = 0.4f, .lifetime = 7.0f, .fall = 1.4f,
                       .radius = 9.0f, .size = 0.16f});
}

// Adds one box collider to the arena. `at` is the box's centre and `size` its full extent, not
// half of it, which is why callers offset by half a thickness to bring a face to a given plane.
// Friction and bounce are the same for each box.
GameObject& ArenaBox(GameObject& arena, const char* name, glm::vec3 at, glm::vec3 size, bool trigger) {
    GameObject& o = arena.AddChild(name);
    o.SetLayer(kArenaLayer);
    o.GetTransform().SetLocalPosition(at);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    box.SetFriction(0.6f);
    box.SetBounciness(0.25f);
    return o;
}

// The tray's floor, four walls and a lid keep the die near the origin; the trigger under the
// floor holds the marker of the face the die lies on.
DiceSide& DieArena(World& world) {
    // The arena object stays at the origin, so the local positions given to ArenaBox are also
    // world positions, in the terms of LudoLayout.h.
    GameObject& arena = world.CreateRoot("DiceArena");
    constexpr float kWall = 0.6f;
    constexpr float kHeight = 6.0f;
    const float w = kTrayHalfWidth, d = kTrayHalfDepth;
    // The centre lies half the box's height below kFloorY, which brings its top face exactly to
    // the tray floor. It reaches one unit past the tray on each side, so it also runs under the
    // walls.
    ArenaBox(arena, "Floor", {0, kFloorY - 0.5f, 0}, {2 * w + 2, 1.0f, 2 * d + 2}, false);
    // The inner face lies on the tray's edge: the centre is at -3.15 - 0.3 and the half thickness
    // is 0.3, which gives x = -3.15. The side walls are longer than the tray by a wall's thickness
    // at both ends, closing the corners beside the near and far walls, which span only the tray's
    // width.
    ArenaBox(arena, "WallLeft", {-w - kWall / 2, kFloorY + kHeight / 2, 0}, {kWall, kHeight, 2 * d + 2 * kWall}, false);
    ArenaBox(arena, "WallRight", {w + kWall / 2, kFloorY + kHeight / 2, 0}, {kWall, kHeight, 2 * d + 2 * kWall}, false);
    ArenaBox(arena, "WallNear", {0, kFloorY + kHeight / 2, -d - kWall / 2}, {2 * w, kHeight, kWall}, false);
    ArenaBox(arena, "WallFar", {0, kFloorY + kHeight / 2, d + kWall / 2}, {2 * w, kHeight, kWall}, false);
    // The lid's underside meets the tops of the walls at kFloorY + 6, so a hard throw cannot leave
    // over them.
    ArenaBox(arena, "Lid", {0, kFloorY + kHeight + kWall / 2, 0}, {2 * w, kWall, 2 * d}, false);
    // The trigger spans from 0.33 to 0.03 below the floor's surface. The gap of 0.03 keeps it
    // apart from what merely rests on the floor, so only something reaching below the surface
    // touches it. Raising it to kFloorY or above would let it overlap the body of the die.
    GameObject& trigger = ArenaBox(arena, "FloorTrigger", {0, kFloorY - 0.18f, 0}, {2 * w, 0.3f, 2 * d}, true);
    return trigger.AddComponent<DiceSide>();
}

// Creates the die from its template, or from a plain box with a rigid body if the template fails
// to load. Both kinds then get the same start position, Dice component and sparkle, so the
// template need not bring those itself.
Dice& TheDie(World& world) {
    GameObject* die = nullptr;
    if (const auto tpl = Assets::Get().Load<GameObject>("Ludo/Dice")) {
        die = &Spawn(*tpl);
    } else {
        // A missing die leaves a plain white block: the match still needs its throws.
        Log::Error("Ludo: the die template is missing; a plain die is used");
        die = &world.CreateRoot("Dice");
        die->AddComponent<BoxCollider>().SetSize(glm::vec3(kDieSize));
        die->AddComponent<RigidBody>();
    }
    // With an edge of 1 the die's underside is at y = -0.5, which is 0.05 above the floor at
    // -0.55, so it starts without cutting into the floor collider.
    die->GetTransform().SetPosition({0, 0, 0});
    Dice& dice = die->AddComponent<Dice>();
    // As a child of the die, the sparkle appears wherever the die has come to rest.
    GameObject& sparkle = die->AddChild("Sparkle");
    Effect(sparkle, ui::kGold, {1, 1, 1, 1}, 40, 4.0f, 0.2f);
    dice.particles = Ref<GameObject>(sparkle);
    return dice;
}

// ---------------------------------------------------------------------------------------------
// [Effects]
// ---------------------------------------------------------------------------------------------

GameObject& PopEffectPool(World& world) {
    // The pool object itself stays active and only its children are hidden. They must be hidden
    // one by one, because a hidden parent would keep an activated child from showing.
    GameObject& pool = world.CreateRoot("PopParticles");
    for (int i = 0; i < kPopEffects; ++i)
        Effect(pool.AddChild("Pop " + std::to_string(i)), {1, 1, 1, 1}, ui::kGold, 14, 2.5f, 0.14f);
    return pool;
}

GameObject& Celebration(World& world) {
    GameObject& confetti = world.CreateRoot("WinParticles");
    confetti.GetTransform().SetPosition({0, kFloorY + 1.0f, 0});
    ParticleSystem& ps = Effect(confetti, ui::kRed, ui::kGold, 160, 11.0f, 0.32f);
    // Effect has already set 0.7 seconds, so this has to come after that call. The longer life
    // gives the confetti time to rise and be pulled down again by the gravity below.
    ps.startLifetime = 2.2f;
    ps.coneAngle = 50.0f;
    ps.gravity = {0, -7.0f, 0};
    ps.shapeRadius = 2.0f;
    return confetti;
}

// ---------------------------------------------------------------------------------------------
// [Panels]
// ---------------------------------------------------------------------------------------------

void BackButton(GameObject& canvas, TurnManager& turns) {
    const Ref<TurnManager> ref(turns);
    BuildBackButton(
        canvas,
        [ref] {
            if (TurnManager* t = ref.Get()) t->Back();
        },
        {40, -40});
}

struct PlayerPanel {
    GameObject* panel = nullptr;
    UiButton* button = nullptr;
    UiImage* avatar = nullptr;
    UiText* name = nullptr;
    UiText* counter = nullptr;
};

// Child 0 the avatar, 1 the name, 2 the turn frame's anchor, 3 the counter of bubbles left.
PlayerPanel PlayerCard(GameObject& canvas, const std::string& name, glm::vec2 anchor, float y, glm::vec4 accent,
                       const Sprite& avatarPicture, float frameAnchorX) {
    // Returns plain pointers for BuildLudoScene to turn into Refs at once; they are not meant to
    // be kept. Name and counter start empty, to be filled through those Refs.
    PlayerPanel p;
    p.panel = &ui::Node(canvas, name, anchor, {kPanelX, y}, {kPanelWidth, kPanelHeight});
    ui::Image(*p.panel, ui::KitSprite("Panel"), kPanelCream).type = UiImageType::Sliced;
    p.button = &p.panel->AddComponent<UiButton>();
    p.button->disabledColor = {0.8f, 0.8f, 0.82f, 0.85f};  // off turn: faded, still readable
    GameObject& avatar = ui::Node(*p.panel, "Avatar", {0.0f, 0.5f}, {18, 0}, {156, 156});
    ui::Picture(avatar, ui::KitSprite("CircleGold"), accent);
    p.avatar = &ui::Picture(ui::Node(avatar, "Face", {0.5f, 0.5f}, {0, 0}, {138, 138}), avatarPicture);
    p.name = &ui::Text(ui::Node(*p.panel, "Name", {0.0f, 0.5f}, {196, 34}, {300, 70}), "", 50, ui::kInk, 0.0f,
                       UiAlignX::Left);
    // An invisible mount for the turn frame. BuildLudoScene finds it as Child(2), so a node added
    // before it, or a change in the order of these calls, would attach the frame to the wrong
    // object.
    ui::Node(*p.panel, "FrameAnchor", {0.5f, 0.5f}, {frameAnchorX, 0}, {10, 10});
    GameObject& counter = ui::Node(*p.panel, "Counter", {0.0f, 0.5f}, {196, -36}, {300, 64});
    p.counter = &ui::Text(counter, "", 48, accent, 3.0f, UiAlignX::Left);
    p.counter->outlineColor = ui::kInk;
    return p;
}

UiButton& RollControl(GameObject& canvas, TurnManager& turns, const std::string& name, glm::vec2 anchor, float y) {
    // The x offset is -110 + 380 + 140 = 410 from the anchor. The button's half width is 105,
    // which leaves 35 units between it and the panel's right edge.
    GameObject& roll = ui::Node(canvas, name, anchor, {kPanelX + kPanelWidth / 2 + 140, y}, {210, 210});
    UiButton& button = TurnButton(roll, turns, "CircleGreen", "", 0, [](TurnManager& t) { t.RollDice(); });
    ui::Picture(ui::Node(roll, "Die", {0.5f, 0.5f}, {0, 16}, {128, 128}), ui::PictureSprite("Ludo/DieIcon"));
    ui::Text(ui::Node(roll, "Label", {0.5f, 0.0f}, {0, 22}, {200, 56}), "ROLL", 40, ui::kWhite, 4.0f);
    // Both roll controls start disabled, so the die cannot be thrown from them until the button is
    // made interactable.
    button.interactable = false;
    return button;
}

// Builds the frame that marks whose turn it is and hands back its text through `hint`. The frame
// is 40 wider and 54 higher than a player panel, so it shows around the panel's edges.
GameObject& TurnFrameWithHint(GameObject& parent, UiText*& hint) {
    GameObject& frame = ui::Node(parent, "TurnFrame", {0.5f, 0.5f}, {0, 0}, {kPanelWidth + 40, kPanelHeight + 54});
    ui::Picture(frame, ui::PictureSprite("Ludo/TurnFrame"));
    GameObject& pill = ui::Node(frame, "Hint", {1.0f, 0.5f}, {-44, 0}, {250, 130});
    hint = &ui::Text(pill, "", 42, ui::kRed, 0.0f);
    return frame;
}

// The bottom row: the two modes on the left, the board's palettes on the right.
std::array<Ref<UiButton>, 2> ModesAndPalettes(GameObject& canvas, TurnManager& turns) {
    GameObject& row = ui::Node(canvas, "BottomRow", {0.5f, 0.0f}, {0, 50}, {1040, 150});
    GameObject& vsCpu = ui::Node(row, "VsCpuBtn", {0.0f, 0.5f}, {0, 0}, {250, 124});
    UiButton& cpu = TurnButton(vsCpu, turns, "ButtonGreen", "vs CPU", 44,
                               [](TurnManager& t) { t.Mode_Selection(static_cast<int>(GameType::LudoBot)); });
    GameObject& twoPlayers = ui::Node(row, "TwoPlayersBtn", {0.0f, 0.5f}, {262, 0}, {250, 124});
    UiButton& two = TurnButton(twoPlayers, turns, "ButtonGold", "2 Players", 40,
                               [](TurnManager& t) { t.Mode_Selection(static_cast<int>(GameType::LudoLocal)); });
    GameObject& palettes = ui::Node(row, "Palettes", {1.0f, 0.5f}, {0, 0}, {500, 130});
    // One swatch for each palette, so turns.boardColors must be filled before this function runs.
    // The swatches sit 124 apart at x = 8, 132, 256 and 380; the fourth ends at 492 of the 500
    // units available, so a fifth would need a wider node or a smaller step.
    for (size_t i = 0; i < turns.boardColors.size(); ++i) {
        const BoardColors& palette = turns.boardColors[i];
        GameObject& swatch =
            ui::Node(palettes, palette.palleteNames, {0.0f, 0.5f}, {8 + 124.0f * static_cast<float>(i), 0}, {112, 112});
        // Captured by value, since the handler runs long after the loop variable is gone.
        const int index = static_cast<int>(i);
        TurnButton(swatch, turns, "CircleGold", "", 0, [index](TurnManager& t) { t.ChangeBoardColor(index); });
        // The image comes with the button made just above, so this line cannot move before that
        // call. The swatch previews its palette: the disc takes the frame colour and the two small
        // circles take the colours of players one and two.
        swatch.GetComponent<UiImage>()->color = palette.colors[0];
        ui::Picture(ui::Node(swatch, "One", {0.5f, 0.5f}, {-17, 0}, {46, 46}), ui::KitSprite("CircleGold"), palette.colors[1]);
        ui::Picture(ui::Node(swatch, "Two", {0.5f, 0.5f}, {17, 0}, {46, 46}), ui::KitSprite("CircleGold"), palette.colors[2]);
    }
    return {Ref<UiButton>(cpu), Ref<UiButton>(two)};
}

struct WinnerCard {
    GameObject* panel = nullptr;
    UiText* text = nullptr;
    UiImage* avatar = nullptr;
};

// Builds the result panel complete but hidden. The winner's name and picture stay empty here;
// BuildLudoScene passes both to the turn manager, which can fill them when a match ends.
WinnerCard WinnerPanel(GameObject& canvas, TurnManager& turns) {
    WinnerCard w;
    w.panel = &ui::Stretched(canvas, "WinnerPanel");
    ui::Image(*w.panel, Sprite{}, kDim);  // light enough for the confetti behind it
    GameObject& card = ui::Node(*w.panel, "Card", {0.5f, 0.5f}, {0, 0}, {860, 940});
    ui::Image(card, ui::KitSprite("Panel"), ui::kCream).type = UiImageType::Sliced;
    GameObject& ribbon = ui::Node(card, "Title", {0.5f, 1.0f}, {0, 50}, {700, 170});
    ui::Picture(ribbon, ui::KitSprite("Ribbon"), ui::kRed);
    ui::Text(ui::Node(ribbon, "Text", {0.5f, 0.5f}, {0, 8}, {520, 110}), "Winner!", 72, ui::kWhite, 5.0f);
    GameObject& avatar = ui::Node(card, "Avatar", {0.5f, 1.0f}, {0, -190}, {320, 320});
    ui::Picture(avatar, ui::KitSprite("CircleGold"), ui::kGold);
    w.avatar = &ui::Picture(ui::Node(avatar, "Face", {0.5f, 0.5f}, {0, 0}, {280, 280}), Sprite{});
    for (int i = 0; i < 2; ++i) {
        // The first star goes 275 units left of the middle and the second 275 right, with opposite
        // tilts of 14 degrees, so the pair is mirrored about the avatar.
        GameObject& star = ui::Node(card, "Star" + std::to_string(i), {0.5f, 1.0f}, {(i == 0 ? -1 : 1) * 275.0f, -250},
                                    {120, 120});
        ui::Picture(star, ui::KitSprite("Star"), ui::kGold);
        star.GetTransform().SetLocalEulerAngles({0, 0, i == 0 ? 14.0f : -14.0f});
    }
    w.text = &ui::Text(ui::Node(card, "WinnerText", {0.5f, 1.0f}, {0, -540}, {800, 120}), "", 76, ui::kRed, 0.0f);
    GameObject& restart = ui::Node(card, "RestartBtn", {0.5f, 0.0f}, {-190, 90}, {340, 150});
    TurnButton(restart, turns, "ButtonGreen", "Restart", 56, [](TurnManager& t) { t.Restart(); });
    GameObject& back = ui::Node(card, "BackBtn", {0.5f, 0.0f}, {190, 90}, {340, 150});
    TurnButton(back, turns, "ButtonRed", "Back", 56, [](TurnManager& t) { t.Back(); });
    w.panel->SetActive(false);
    return w;
}

// Collects the board's recolourable materials by name. The result has one entry per name in
// kMaterialNames, in that order. The entries are the template's own shared materials, not copies,
// so a colour set on them changes whatever else uses them.
std::vector<std::shared_ptr<Material>> BoardMaterials(const GameObject& board) {
    std::vector<std::shared_ptr<Material>> out;
    for (const char* name : kMaterialNames) {
        std::shared_ptr<Material> found;
        for (const MeshRenderer* r : board.FindAllInChildren<MeshRenderer>(true))
            for (const auto& m : r->materials)
                if (m && m->name == name) found = m;
        if (!found) Log::Error("Ludo: the board has no material \"", name, "\"; its palette colour is not used");
        // A missing material is stored as null instead of being left out. Skipping it would shift
        // the later entries, and the tray's colour, say, would land on the rail. Users of the list
        // must therefore check for null.
        out.push_back(found);
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The scene
// ---------------------------------------------------------------------------------------------

void BuildLudoScene() {
    // The order below matters: the turn manager needs the camera's object, the palettes must be
    // set before the swatches and the side colours are made, and the avatars must be loaded before
    // the player cards use them.
    World& world = Engine::Current().GetWorld();

    Camera& camera = TableCamera(world);
    SnowyBackdrop(world);
    DiceSide& floorTrigger = DieArena(world);
    TheDie(world);

    TurnManager& turns = camera.Owner().AddComponent<TurnManager>();
    // The trigger is built before the turn manager exists, so its link is filled in here.
    floorTrigger.Turns = Ref<TurnManager>(turns);
    turns.LudoBoard = Assets::Get().Load<GameObject>("Ludo/Board");
    // Without a board template the material list stays empty, and the colouring loop below does
    // nothing.
    if (turns.LudoBoard) turns.materials = BoardMaterials(*turns.LudoBoard);
    turns.boardColors = Palettes();
    // The board's materials outlive the scene with their template: every match starts in the first palette.
    for (size_t i = 0; i < turns.materials.size(); ++i)
        if (turns.materials[i]) turns.materials[i]->SetColor("_Color", turns.boardColors[0].colors[i]);
    turns.popParticles = Ref<GameObject>(PopEffectPool(world));
    turns.winParticles = Ref<GameObject>(Celebration(world));
    turns.cpuAvatar = ui::PictureSprite("Ludo/AvatarCpu");
    turns.friendAvatar = ui::PictureSprite("Ludo/AvatarFriend");

    GameObject& canvas = ui::Canvas("Canvas");
    BackButton(canvas, turns);

    // Player two across the table at the top, player one at the bottom, nearest the thumbs.
    const PlayerPanel two = PlayerCard(canvas, "Player2", {0.5f, 1.0f}, -290, ui::kRed, turns.friendAvatar, 70);
    const PlayerPanel one =
        PlayerCard(canvas, "Player1", {0.5f, 0.0f}, 250, ui::kGreen, ui::PictureSprite("Ludo/AvatarGuest"), -70);
    turns.Player1 = Ref<GameObject>(*one.panel);
    turns.Player2 = Ref<GameObject>(*two.panel);
    // Index 0 is player one and index 1 player two in these four arrays, although player two's
    // card is created first.
    turns.playerButtons = {Ref<UiButton>(*one.button), Ref<UiButton>(*two.button)};
    turns.avatars = {Ref<UiImage>(*one.avatar), Ref<UiImage>(*two.avatar)};
    turns.playerNames = {Ref<UiText>(*one.name), Ref<UiText>(*two.name)};
    turns.counterTexts = {Ref<UiText>(*one.counter), Ref<UiText>(*two.counter)};
    // Needs the names, counters and other panel references assigned above, as well as the
    // palettes.
    turns.ShowSideColors(turns.boardColors[0]);

    UiText* hint = nullptr;
    // The frame starts on player two's panel. The call also sets `hint`, so the pointer may be
    // read only in a later statement, as on the next line.
    turns.TurnFrame = Ref<GameObject>(TurnFrameWithHint(*two.panel->Child(2), hint));
    turns.turnHint = Ref<UiText>(*hint);

    turns.P1diceButton = Ref<UiButton>(RollControl(canvas, turns, "P1DiceBtn", {0.5f, 0.0f}, 235));
    turns.P2diceButton = Ref<UiButton>(RollControl(canvas, turns, "P2DiceBtn", {0.5f, 1.0f}, -275));
    // Only player one's roll control is visible when the scene opens.
    turns.P2diceButton.Get()->Owner().SetActive(false);

    turns.modeButtons = ModesAndPalettes(canvas, turns);
    const WinnerCard winner = WinnerPanel(canvas, turns);
    turns.winnerPanel = Ref<GameObject>(*winner.panel);
    turns.WinnerText = Ref<UiText>(*winner.text);
    turns.WinnerAvatar = Ref<UiImage>(*winner.avatar);
}

// ---------------------------------------------------------------------------------------------
// [Templates]
// ---------------------------------------------------------------------------------------------

void RegisterLudoComponents() {
    // Registers factories under the names that templates use. A factory reports bad fields by
    // filling `error` and returning null, so a faulty template is turned down with a reason
    // instead of giving a half-configured component.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Register("PopIt", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                   -> std::unique_ptr<Component> {
        const auto player = fields.is_object() ? fields.find("player") : fields.end();
        // The tests run from left to right and stop at the first failure, so `player` is read only
        // once it is known to exist and to be an integer. {"player": 1} passes, while {"player":
        // 2}, {"player": 1.0} and {"player": "1"} are refused.
        if (!fields.is_object() || player == fields.end() || !player->is_number_integer() ||
            (player->get<int>() != 0 && player->get<int>() != 1)) {
            error = "PopIt needs \"player\": 0 (player one) or 1 (player two)";
            return nullptr;
        }
        auto bubble = std::make_unique<PopIt>();
        // The check above limits the value to 0 or 1, so the cast cannot produce another player.
        bubble->player = static_cast<Player>(player->get<int>());
        return bubble;
    });
    registry.Register("Board", [](const nlohmann::json& fields, GameObject&, std::string& error)
                                   -> std::unique_ptr<Component> {
        // Fields may be absent (null) or an empty object. An array, even an empty one, or an
        // object such as {"size": 3} is an error, so a mistyped setting is reported and not
        // silently ignored.
        if (!fields.is_null() && (!fields.is_object() || !fields.empty())) {
            error = "Board takes no fields";
            return nullptr;
        }
        return std::make_unique<Board>();
    });
}

}  // namespace tp
