#pragma once
// A small world for interface and pointer tests: an engine with input, pointer events, the UI
// pass and physics; helpers that build canvases, rects, pictures and collider boxes; feeding
// that runs a frame; and a handler that writes every pointer event it hears to a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/DragHandler.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/PointerHandler.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace tp::test {

using Journal = std::vector<std::string>;

// Notes "<object> <event>" for every pointer event its object gets.
class Recorder : public Cloneable<Recorder>, public PointerHandler {
public:
    explicit Recorder(Journal* journal = nullptr) : journal_(journal) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) {
        if (journal_) journal_->push_back(Owner().Name() + " " + what);
    }
    Journal* journal_ = nullptr;
};

// Notes drags the same way.
class DragRecorder : public Cloneable<DragRecorder>, public DragHandler {
public:
    explicit DragRecorder(Journal* journal = nullptr) : journal_(journal) {}
    void OnBeginDrag(const PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(const PointerEventData&) override { Note("drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("end-drag"); }

private:
    void Note(const char* what) {
        if (journal_) journal_->push_back(Owner().Name() + " " + what);
    }
    Journal* journal_ = nullptr;
};

class UiWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit UiWorld(glm::vec2 screen = {1080.0f, 1920.0f}) { engine.SetScreenSize(screen); }

    Engine engine;
    Input& input = engine.Emplace<Input>();
    PointerEvents& pointers = engine.Emplace<PointerEvents>();
    PhysicsWorld& physics = engine.Emplace<PhysicsWorld>();
    UiSystem& ui = engine.Emplace<UiSystem>();
    World& world = engine.GetWorld();
    Journal journal;

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    // Feeding, each followed by one frame
    void Down(glm::vec2 p, int id = 0) { input.PointerDown(id, p); Frames(); }
    void Move(glm::vec2 p, int id = 0) { input.PointerMove(id, p); Frames(); }
    void Up(glm::vec2 p, int id = 0) { input.PointerUp(id, p); Frames(); }
    void Tap(glm::vec2 p, int id = 0) { Down(p, id); Up(p, id); }

    GameObject& Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& c = world.CreateRoot(name);
        c.AddComponent<UiRect>();
        c.AddComponent<UiCanvas>().sortOrder = sortOrder;
        return c;
    }

    // A rect placed by its centre, relative to the parent's centre.
    GameObject& Rect(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        GameObject& o = parent.AddChild(name);
        o.AddComponent<UiRect>().Place(glm::vec2(0.5f), centre, size);
        return o;
    }

    // A raycast-target picture that records its pointer events.
    GameObject& Panel(GameObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
        GameObject& o = Rect(parent, name, centre, size);
        o.AddComponent<UiImage>();
        o.AddComponent<Recorder>(&journal);
        return o;
    }

    // A main camera ten units in front of the origin, looking along +z.
    Camera& MainCamera() {
        GameObject& o = world.CreateRoot("Main Camera");
        o.SetTag(kMainCameraTag);
        o.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        return o.AddComponent<Camera>();
    }

    // A recording collider box.
    GameObject& Bubble(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        GameObject& o = world.CreateRoot(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize(size);
        o.AddComponent<Recorder>(&journal);
        return o;
    }

    glm::vec2 ScreenOf(glm::vec3 worldPoint) const {
        Camera* cam = Camera::Main();
        return cam ? glm::vec2(cam->WorldToScreenPoint(worldPoint)) : glm::vec2(0.0f);
    }

    // Screen point of a canvas point given from the screen centre (reference canvas, scale 1).
    static glm::vec2 Centre(glm::vec2 fromCentre = glm::vec2(0.0f)) { return glm::vec2(540.0f, 960.0f) + fromCentre; }
};

}  // namespace tp::test
