#pragma once
// The tween engine: values, moves, scales, rotations, punches and shakes that run over game time.
// Tweens advance once a frame right after the per-frame update; a tween started during frame N
// takes its first step in frame N + 1. Each tween drives one object, held as a Ref: when the
// object is destroyed the tween stops silently, without further steps or callbacks. The boot adds
// it once (engine.Emplace<Tweens>()); the game reaches it through Tweens::Current().
//
// The "to" and "from" kinds (MoveTo, ScaleTo, ScaleFrom, Punch, RotateTo, ShakeRotation)
// set their property outright, so two of them on the same property of one object would fight:
// when one begins (after its delay), the older ones of that property on that object stop
// without completing, and one created earlier than an already running one gives way to it. A
// punch or shake that replaces another of its kind keeps that one's rest value, so repeated
// punches never leave the object swollen. The "by" kinds (MoveBy, MoveAlong, RotateAdd) add
// their change step by step and combine with everything. Value tweens never interfere.
//
// Completions run after every tween of the frame has applied its value, in the order the tweens
// were started. Callbacks may start and stop tweens freely; a tween stopped before its
// completion ran never completes.

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Subsystem.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace tp {

class Tweens : public Subsystem {
public:
    Tweens() { slots_.emplace_back(); }  // slot 0 stays unused, so a zero TweenId is null
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens() override = default;

    static Tweens& Current();  // of the current engine; asserts that it was added

    // Values: the setter receives the eased value at every step.
    TweenId Value(GameObject& target, float from, float to, std::function<void(float)> setter, TweenOptions options = {});
    TweenId Value(GameObject& target, glm::vec3 from, glm::vec3 to, std::function<void(glm::vec3)> setter,
                  TweenOptions options = {});

    // Position
    TweenId MoveTo(GameObject& target, glm::vec3 worldPosition, TweenOptions options = {});
    TweenId LocalMoveTo(GameObject& target, glm::vec3 localPosition, TweenOptions options = {});
    TweenId MoveBy(GameObject& target, glm::vec3 worldOffset, TweenOptions options = {});
    TweenId LocalMoveBy(GameObject& target, glm::vec3 localOffset, TweenOptions options = {});  // parent's space
    TweenId MoveAlong(GameObject& target, std::string_view axis, float distance, TweenOptions options = {});
    TweenId MoveAlong(GameObject& target, glm::vec3 ownAxesOffset, TweenOptions options = {});

    // Scale (local)
    TweenId ScaleTo(GameObject& target, glm::vec3 scale, TweenOptions options = {});
    TweenId ScaleTo(GameObject& target, float scale, TweenOptions options = {}) { return ScaleTo(target, glm::vec3(scale), std::move(options)); }
    TweenId ScaleFrom(GameObject& target, glm::vec3 startScale, TweenOptions options = {});  // jumps there now
    // Swings around the present scale by up to amount and returns exactly to it. shakes: swings
    // over the whole time; give 0..1: how far the backswings reach compared to the outswings.
    TweenId Punch(GameObject& target, glm::vec3 amount, TweenOptions options = {}, int shakes = 10,
                       float give = 1.0f);

    // Rotation (Euler degrees, z then x then y)
    TweenId RotateAdd(GameObject& target, std::string_view axis, float degrees, TweenOptions options = {});
    TweenId RotateAdd(GameObject& target, glm::vec3 localAxis, float degrees, TweenOptions options = {});
    TweenId RotateTo(GameObject& target, glm::vec3 worldEuler, TweenOptions options = {});
    TweenId LocalRotateTo(GameObject& target, glm::vec3 localEuler, TweenOptions options = {});
    // Trembles about the own axes by up to strength degrees, dying away, back exactly to rest.
    TweenId ShakeRotation(GameObject& target, glm::vec3 strength, TweenOptions options = {}, int shakes = 10);

    // One tween
    void Stop(TweenId id, bool complete = false);  // complete: jump to the end and complete
    void Pause(TweenId id);
    void Resume(TweenId id);
    bool IsRunning(TweenId id) const;  // started and not yet ended or stopped; paused counts
    bool IsPaused(TweenId id) const;

    // Per object
    void PauseAll(const GameObject& target);
    void ResumeAll(const GameObject& target);
    void StopAll(const GameObject& target, bool complete = false);
    bool IsTweening(const GameObject& target) const;
    int Count(const GameObject& target) const;
    int Count() const;

    // Frame loop
    void OnAfterUpdate() override;
    void Advance(float seconds);  // one step of every running tween; the frame hook calls it
    void Clear();                 // drops every tween without callbacks

private:
    enum class Kind : uint8_t {
        Float, Vec3,
        MoveTo, LocalMoveTo, MoveBy, LocalMoveBy, MoveAlong,
        ScaleTo, ScaleFrom, Punch,
        RotateAdd, RotateTo, LocalRotateTo, Shake,
    };
    enum class Phase : uint8_t { Free, Live, Finishing, Dead };
    enum class Channel : uint8_t { None, Position, Rotation, Scale };

    struct Tween {
        uint32_t index = 0;               // own slot
        uint32_t generation = 1;
        Phase phase = Phase::Free;
        Kind kind = Kind::Float;
        bool paused = false;
        bool begun = false;               // past the delay; start values captured
        Ref<GameObject> target;
        Ref<Object> owner;                // callbacks are skipped once it is set and gone
        uint64_t serial = 0;              // creation order
        long long createdFrame = 0;
        double elapsed = 0.0;             // seconds advanced, delay included
        float time = 1.0f;
        float delay = 0.0f;
        Ease ease = Ease::OutExpo;
        Loop loop = Loop::None;
        int passes = 1;                   // -1 endless
        glm::vec3 from{0.0f};             // start value; rest of a punch
        glm::vec3 to{0.0f};               // end value; amount of a by-tween or punch
        glm::quat fromRotation{1, 0, 0, 0};
        glm::quat toRotation{1, 0, 0, 0};
        float applied = 0.0f;             // by-tweens: eased progress already added
        float degrees = 0.0f;             // RotateAdd, about the axis in `to`
        int shakes = 10;
        float give = 1.0f;
        uint32_t seed = 0;                // shake pattern
        std::function<void(float)> setFloat;
        std::function<void(glm::vec3)> setVec3;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };

    Tween* Start(GameObject& target, Kind kind, TweenOptions& options);
    TweenId StartVector(GameObject& target, Kind kind, glm::vec3 value, TweenOptions& options, const char* what);
    static TweenId IdOf(const Tween& t) { return {t.index, t.generation}; }
    static Channel ChannelOf(Kind kind, bool& setsOutright);
    Tween* Find(TweenId id);
    const Tween* Find(TweenId id) const;
    void Begin(Tween& t, bool resolveConflicts);
    void Apply(Tween& t, Transform& transform, float fraction);
    float FinalFraction(const Tween& t) const;
    bool Step(Tween& t, Transform& transform, float seconds);  // true once it has reached its end
    void Complete(Tween& t);                    // final callback of a finishing tween
    template <class F, class... A> void Invoke(Tween& t, const F& fn, A... args);
    void Kill(Tween& t);
    void Flush();

    std::deque<Tween> slots_;                 // stable addresses: callbacks may add tweens
    std::vector<uint32_t> free_;              // slots ready for reuse
    std::vector<uint32_t> dead_;              // killed while busy; released by Flush
    std::vector<TweenId> order_;              // live tweens in start order (stale entries skipped)
    std::vector<TweenId> finishing_;          // completions of the current step
    uint64_t nextSerial_ = 0;
    int busy_ = 0;                            // > 0 while callbacks may run: slots are not reset
    size_t stale_ = 0;                        // entries of order_ whose tween has ended
};

}  // namespace tp
