#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "escape", "space", "enter", "backspace", "tab", "left", "right", "up", "down", "w", "a", "s", "d"};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

Input* Input::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<Input>() : nullptr;
}

// Feeding ----------------------------------------------------------------------------------------

bool Input::ValidId(int id) {
    if (id >= 0) return true;
    if (Log::FirstTime("Input.negativePointerId")) Log::Warn("Input: pointer ids start at 0; ignoring pointer ", id);
    return false;
}

void Input::PointerDown(int id, glm::vec2 position) {
    if (ValidId(id)) queue_.push_back({FedKind::Down, id, position});
}
void Input::PointerMove(int id, glm::vec2 position) {
    if (ValidId(id)) queue_.push_back({FedKind::Move, id, position});
}
void Input::PointerUp(int id, glm::vec2 position) {
    if (ValidId(id)) queue_.push_back({FedKind::Up, id, position});
}
void Input::KeyDown(Key key) {
    if (key < Key::Count) queue_.push_back({FedKind::KeyDown, static_cast<int>(key), {}});
}
void Input::KeyUp(Key key) {
    if (key < Key::Count) queue_.push_back({FedKind::KeyUp, static_cast<int>(key), {}});
}

void Input::ReleaseAll() {
    // What was fed but not latched never happened; what is held goes up where it stands.
    queue_.clear();
    carried_.clear();
    ignored_.clear();
    for (const Touch& t : touches_)
        if (t.phase != PointerPhase::Ended) queue_.push_back({FedKind::Up, t.id, t.position});
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k].held) queue_.push_back({FedKind::KeyUp, static_cast<int>(k), {}});
}

void Input::SetMultiTouch(bool enabled) { multiTouch_ = enabled; }

// Queries ----------------------------------------------------------------------------------------

const Touch& Input::GetTouch(int index) const {
    assert(index >= 0 && index < TouchCount() && "touch index out of range: check TouchCount() first");
    return touches_[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::FindMutable(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::Ignored(int id) const { return std::find(ignored_.begin(), ignored_.end(), id) != ignored_.end(); }

bool Input::AnyKeyWentDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.wentDown; });
}

std::optional<Key> Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (SameName(name, kKeyNames[i])) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view Input::KeyName(Key key) { return key < Key::Count ? kKeyNames[Index(key)] : std::string_view{}; }

// Latching ---------------------------------------------------------------------------------------

bool Input::Apply(const Fed& e) {
    switch (e.kind) {
    case FedKind::KeyDown:
    case FedKind::KeyUp: {
        KeyState& k = keys_[static_cast<size_t>(e.id)];
        const bool down = e.kind == FedKind::KeyDown;
        if (k.held == down) return true;  // key repeat, or an up without a down
        if (k.changed) return false;      // a second change waits for the next frame
        k.held = down;
        k.changed = true;
        (down ? k.wentDown : k.wentUp) = true;
        return true;
    }
    case FedKind::Down: {
        if (Ignored(e.id)) return true;
        if (Touch* t = FindMutable(e.id)) {
            if (t->phase == PointerPhase::Ended) return false;  // up and down again: next frame
            t->position = e.position;                          // a repeated down of a held pointer
            return true;
        }
        const bool anyHeld = std::any_of(touches_.begin(), touches_.end(),
                                         [](const Touch& t) { return t.phase != PointerPhase::Ended; });
        if (!multiTouch_ && anyHeld) {
            ignored_.push_back(e.id);
            return true;
        }
        // A new primary must not share its down frame with the old one's up frame.
        if (!anyHeld && primaryWentUp_) return false;
        if (!multiTouch_ && !touches_.empty()) return false;
        Touch t;
        t.id = e.id;
        t.position = e.position;
        t.delta = e.position;  // the previous position, resolved after latching
        t.pressPosition = e.position;
        t.phase = PointerPhase::Began;
        t.pressTime = Engine::CurrentOrNull() ? Time::Now() : 0.0;
        auto at = std::lower_bound(touches_.begin(), touches_.end(), e.id,
                                   [](const Touch& a, int id) { return a.id < id; });
        touches_.insert(at, t);
        if (primaryId_ < 0) {
            primaryId_ = e.id;
            primaryWentDown_ = true;
        }
        return true;
    }
    case FedKind::Move: {
        if (Ignored(e.id)) return true;
        Touch* t = FindMutable(e.id);
        if (!t) {
            if (primaryId_ < 0) pointerPosition_ = e.position;  // hovering moves the mouse only
            return true;
        }
        if (t->phase == PointerPhase::Ended) return false;
        t->position = e.position;
        return true;
    }
    case FedKind::Up: {
        if (auto it = std::find(ignored_.begin(), ignored_.end(), e.id); it != ignored_.end()) {
            ignored_.erase(it);
            return true;
        }
        Touch* t = FindMutable(e.id);
        if (!t || t->phase == PointerPhase::Ended) return true;  // an up without a down
        if (t->phase == PointerPhase::Began) return false;       // the down gets its own frame first
        t->position = e.position;
        t->phase = PointerPhase::Ended;
        if (e.id == primaryId_) primaryWentUp_ = true;
        return true;
    }
    }
    return true;
}

void Input::OnFrameBegin() {
    // Pointers that went up last frame are gone now.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == PointerPhase::Ended; });
    if (primaryWentUp_) primaryId_ = -1;
    primaryWentDown_ = false;
    primaryWentUp_ = false;
    if (primaryId_ >= 0 && !FindMutable(primaryId_)) primaryId_ = -1;

    if (!multiTouch_ && touches_.size() > 1) {
        // Switched off while several fingers were down: the first one stays, the others are ignored.
        const int keep = primaryId_ >= 0 ? primaryId_ : touches_.front().id;
        for (const Touch& t : touches_)
            if (t.id != keep) ignored_.push_back(t.id);
        std::erase_if(touches_, [keep](const Touch& t) { return t.id != keep; });
    }

    // delta holds the previous position until the events are latched.
    for (Touch& t : touches_) {
        t.phase = PointerPhase::Stationary;
        t.delta = t.position;
    }
    for (KeyState& k : keys_) k.wentDown = k.wentUp = k.changed = false;

    // Spill-over from the last frame goes first; anything after a deferred event of the same
    // pointer or key waits too, so each keeps its order.
    work_.clear();
    work_.insert(work_.end(), carried_.begin(), carried_.end());
    work_.insert(work_.end(), queue_.begin(), queue_.end());
    carried_.clear();
    queue_.clear();
    deferred_.clear();
    for (const Fed& e : work_) {
        const bool isKey = e.kind == FedKind::KeyDown || e.kind == FedKind::KeyUp;
        const int tag = isKey ? -1 - e.id : e.id;  // keys and pointers share the deferred list
        const bool waiting = std::find(deferred_.begin(), deferred_.end(), tag) != deferred_.end();
        if (waiting || !Apply(e)) {
            if (!waiting) deferred_.push_back(tag);
            carried_.push_back(e);
        }
    }

    for (Touch& t : touches_) {
        if (t.phase == PointerPhase::Began) {
            t.delta = glm::vec2(0.0f);
            continue;
        }
        t.delta = t.position - t.delta;
        if (t.phase != PointerPhase::Ended)
            t.phase = t.delta != glm::vec2(0.0f) ? PointerPhase::Moved : PointerPhase::Stationary;
    }
    if (const Touch* p = primaryId_ >= 0 ? FindTouch(primaryId_) : nullptr) pointerPosition_ = p->position;
}

}  // namespace tp
