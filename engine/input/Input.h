#pragma once
// Pointers and keys. The mouse and the fingers are all pointers, each named by a small id (the
// backend gives the mouse id 0 and each finger the lowest free id, so while fingers go down in
// order an id is also its index among the touches). Whatever feeds input (the backend, the test
// harness, a script) calls the feeding operations between frames; OnFrameBegin latches what was
// fed, so "went down this frame" holds for exactly one frame, and a down and an up fed before the
// same frame still give a down frame and then an up frame.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace tp {

class Input : public Subsystem {
public:
    static Input* Current();             // the current engine's input, or null

    // Feeding (takes effect at the next frame begin); pointer ids are 0 or more
    void PointerDown(int id, glm::vec2 position);
    void PointerMove(int id, glm::vec2 position);  // without a held pointer: the mouse hovering
    void PointerUp(int id, glm::vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void ReleaseAll();                   // focus lost: every held pointer and key goes up

    // Touches: the pointers held this frame and those that went up this frame, by ascending id
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;            // asserts 0 <= index < TouchCount()
    const Touch* FindTouch(int id) const;              // null when that pointer is not down
    const std::vector<Touch>& Touches() const { return touches_; }

    // Primary pointer: the one that went down while nothing else was held
    bool PointerWentDown() const { return primaryWentDown_; }
    bool PointerHeld() const { return primaryId_ >= 0 && !primaryWentUp_; }
    bool PointerWentUp() const { return primaryWentUp_; }
    glm::vec2 PointerPosition() const { return pointerPosition_; }  // last known, hovering too
    int PrimaryId() const { return primaryId_; }       // -1 when no pointer is down

    // Multi-touch: off, only the first finger exists and others are ignored until they lift
    bool MultiTouch() const { return multiTouch_; }
    void SetMultiTouch(bool enabled);

    // Keys
    bool KeyWentDown(Key key) const { return keys_[Index(key)].wentDown; }
    bool KeyHeld(Key key) const { return keys_[Index(key)].held; }
    bool KeyWentUp(Key key) const { return keys_[Index(key)].wentUp; }
    bool AnyKeyWentDown() const;
    static std::optional<Key> KeyFromName(std::string_view name);  // "escape", "left", "w", ...
    static std::string_view KeyName(Key key);

    // Frame loop
    void OnFrameBegin() override;

private:
    enum class FedKind : uint8_t { Down, Move, Up, KeyDown, KeyUp };
    struct Fed {
        FedKind kind = FedKind::Move;
        int id = 0;                      // pointer id, or the key's index
        glm::vec2 position{0.0f};
    };
    struct KeyState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
        bool changed = false;            // changed in the frame being latched
    };
    static size_t Index(Key key) { return static_cast<size_t>(key); }
    bool Apply(const Fed& e);            // false: the event belongs to the next frame
    Touch* FindMutable(int id);
    bool Ignored(int id) const;
    static bool ValidId(int id);         // ids are 0 or more

    std::vector<Fed> queue_;             // fed since the last frame begin
    std::vector<Fed> carried_;           // spill-over kept for the following frame
    std::vector<Fed> work_;              // the batch being latched
    std::vector<Touch> touches_;         // sorted by id
    std::vector<int> ignored_;           // extra fingers while multi-touch is off
    std::vector<int> deferred_;          // pointers (id) and keys (-1 - key) whose rest waits a frame
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
    glm::vec2 pointerPosition_{0.0f};
    int primaryId_ = -1;
    bool primaryWentDown_ = false;
    bool primaryWentUp_ = false;
    bool multiTouch_ = true;
};

}  // namespace tp
