// Sections:
//   [Curves]     punch and shake offsets, mixing, option checks
//   [Starting]   one function per kind
//   [Handles]    stop, pause, queries, per object
//   [Stepping]   the frame step: begin, apply, complete
//   [Storage]    slots, kills and their release
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tp {
namespace {

// A finished pass is recognised this close to its end, so float frame steps that sum to just
// under the time do not add a frame.
constexpr double kEndSlack = 1e-5;

// --- [Curves] ------------------------------------------------------------------------------------

float Mix(float a, float b, float e) { return a * (1.0f - e) + b * e; }  // exact at both ends
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float e) { return a * (1.0f - e) + b * e; }

// Both ends return the input itself, so rounding in the interpolation cannot leave a finished
// rotation slightly off its target.
glm::quat Slerp(glm::quat a, glm::quat b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    return glm::slerp(a, b, e);  // follows the great circle past either end for overshooting curves
}

// Half-waves that die away linearly; the backswings are scaled by give.
float PunchOffset(float p, int shakes, float give) {
    // There are as many half-waves as shakes. With 10 shakes, p = 0.05 is the first crest and
    // gives 0.95; p = 0.15 is the first backswing and gives -0.85 times give.
    float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(shakes) * p);
    if (s < 0.0f) s *= give;
    return (1.0f - p) * s;
}

// The result depends on the input alone, with unsigned wrap-around, so a shake can recompute its
// keys at every step instead of storing them.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Key k of a shake: alternating sides with a random reach, shrinking towards the end.
glm::vec3 ShakeKey(int k, int shakes, uint32_t seed, glm::vec3 strength) {
    // The first and last keys are zero, so a shake starts and ends at rest. Only keys 1 to shakes
    // - 1 move, which means a shake of 1 stays still.
    if (k <= 0 || k >= shakes) return glm::vec3(0.0f);
    const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(shakes);
    glm::vec3 key(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const uint32_t h = Hash(seed ^ Hash(static_cast<uint32_t>(k * 3 + axis)));
        // The low 16 bits become a reach from 0.4 to 1. For key 5 of 10 the fade is 0.5, so a
        // strength of 10 gives a size between 2 and 5, negative on x and positive on y.
        const float reach = 0.4f + 0.6f * static_cast<float>(h & 0xffffu) / 65535.0f;
        const float side = (k + axis) % 2 == 0 ? 1.0f : -1.0f;
        key[axis] = strength[axis] * fade * reach * side;
    }
    return key;
}

glm::vec3 ShakeOffset(float p, int shakes, uint32_t seed, glm::vec3 strength) {
    const float x = p * static_cast<float>(shakes);
    const int k = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(k);
    // Smoothstep between neighbouring keys has zero slope at both, so the motion slows into each
    // key and turns without a kink.
    const float s = f * f * (3.0f - 2.0f * f);
    return Mix(ShakeKey(k, shakes, seed, strength), ShakeKey(k + 1, shakes, seed, strength), s);
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(glm::vec3 v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// The starting functions call this before Start, so a refused value takes no slot and the caller
// gets an empty id.
bool Usable(glm::vec3 v, const char* what) {
    if (Finite(v)) return true;
    Log::Warn("Tweens: ", what, " with a value that is not a number was not started");
    return false;
}

// Bad numbers come from content and code alike; each gets one line and a harmless value.
void CheckOptions(TweenOptions& o) {
    if (!Finite(o.time) || o.time < 0.0f) {
        Log::Warn("Tweens: time ", o.time, " is not a duration; the tween ends at its first step");
        o.time = 0.0f;
    }
    if (!Finite(o.delay) || o.delay < 0.0f) {
        Log::Warn("Tweens: delay ", o.delay, " is not a duration; the tween starts at once");
        o.delay = 0.0f;
    }
    if (o.loop == Loop::None) return;
    if (o.loops == 0) {
        Log::Warn("Tweens: a loop of 0 passes plays once");
        o.loops = 1;
    } else if (o.loops < -1) {
        Log::Warn("Tweens: loops ", o.loops, " is not a count; the loop runs without end");
        o.loops = -1;
    }
    // Step divides by the time to find the current pass, and passes of no length have no such
    // number. A loop already limited to one pass needs no change.
    if (o.time == 0.0f && o.loops != 1) {
        Log::Warn("Tweens: a loop needs a time above 0; it plays once");
        o.loop = Loop::None;
    }
}

// "x", "y" or "z" (either case); anything else turns about z, the models' usual axis.
glm::vec3 AxisNamed(std::string_view name) {
    if (name == "x" || name == "X") return {1, 0, 0};
    if (name == "y" || name == "Y") return {0, 1, 0};
    if (name == "z" || name == "Z") return {0, 0, 1};
    Log::Warn("Tweens: unknown axis \"", name, "\"; using z");
    return {0, 0, 1};
}

long long FrameNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetTime().frame : 0;
}

}  // namespace

// The one place callbacks run: skipped once their owner is gone, contained if they throw.
template <class F, class... A>
void Tweens::Invoke(Tween& t, const F& fn, A... args) {
    // An owner that was not set does not block the call; one that was set and has died does.
    // Setters, onUpdate and onComplete all come through here.
    if (!fn || (t.owner.IsSet() && !t.owner.Alive())) return;
    // A throwing callback must not unwind the frame loop; its tween ends instead.
    try {
        fn(args...);
    } catch (const std::exception& e) {
        Log::Error("Tweens: a tween callback threw (", e.what(), "); the tween stops");
        Kill(t);
    } catch (...) {
        Log::Error("Tweens: a tween callback threw; the tween stops");
        Kill(t);
    }
}

// --- [Starting] ----------------------------------------------------------------------------------

Tweens& Tweens::Current() { return Engine::Current().Get<Tweens>(); }

// Takes a slot and resets it to the defaults of a fresh tween; the calling function then fills in
// what its kind needs. Returns null when the target is already being destroyed. The options are
// corrected in place and their callbacks moved out, so the caller must not rely on them
// afterwards.
Tweens::Tween* Tweens::Start(GameObject& target, Kind kind, TweenOptions& o) {
    if (target.IsDestroying()) return nullptr;
    CheckOptions(o);

    uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back().index = index;
    }
    // The generation is left as Kill raised it, so handles to the slot's previous tween do not
    // match the new one.
    Tween& t = slots_[index];
    t.phase = Phase::Live;
    t.kind = kind;
    t.paused = false;
    t.begun = false;
    t.target = Ref<GameObject>(target);
    t.owner = o.callbackOwner;
    // Serials rise with each start and tell Begin which of two conflicting tweens is newer. Slot
    // indices cannot, since slots are reused.
    t.serial = nextSerial_++;
    t.createdFrame = FrameNow();
    t.elapsed = 0.0;
    t.time = o.time;
    t.delay = o.delay;
    t.ease = o.ease;
    t.loop = o.loop;
    // From here on passes alone tells how long the tween runs: 1 without a loop, otherwise the
    // loop count, with -1 for endless.
    t.passes = o.loop == Loop::None ? 1 : o.loops;
    t.from = t.to = glm::vec3(0.0f);
    t.fromRotation = t.toRotation = glm::quat(1, 0, 0, 0);
    t.applied = 0.0f;
    t.degrees = 0.0f;
    t.shakes = 10;
    t.give = 1.0f;
    // Seeding from the serial gives two shakes started together different motions, while one shake
    // keeps its keys from step to step.
    t.seed = Hash(static_cast<uint32_t>(t.serial) ^ 0x5eedu);
    t.onUpdate = std::move(o.onUpdate);
    t.onComplete = std::move(o.onComplete);
    order_.push_back(IdOf(t));
    return &t;
}

TweenId Tweens::Value(GameObject& target, float from, float to, std::function<void(float)> setter, TweenOptions o) {
    if (!Usable(glm::vec3(from), "Value") || !Usable(glm::vec3(to), "Value")) return {};
    Tween* t = Start(target, Kind::Float, o);
    if (!t) return {};
    t->from.x = from;
    t->to.x = to;
    t->setFloat = std::move(setter);
    return IdOf(*t);
}

TweenId Tweens::Value(GameObject& target, glm::vec3 from, glm::vec3 to, std::function<void(glm::vec3)> setter,
                      TweenOptions o) {
    if (!Usable(from, "Value") || !Usable(to, "Value")) return {};
    Tween* t = Start(target, Kind::Vec3, o);
    if (!t) return {};
    t->from = from;
    t->to = to;
    t->setVec3 = std::move(setter);
    return IdOf(*t);
}

// The meaning of the value depends on the kind: a destination for the To kinds, an offset for the
// By kinds and MoveAlong. Where a start value is needed, Begin reads it from the transform once
// the delay has passed, not here.
TweenId Tweens::StartVector(GameObject& target, Kind kind, glm::vec3 value, TweenOptions& o, const char* what) {
    if (!Usable(value, what)) return {};
    Tween* t = Start(target, kind, o);
    if (!t) return {};
    t->to = value;
    return IdOf(*t);
}

TweenId Tweens::MoveTo(GameObject& target, glm::vec3 worldPosition, TweenOptions o) {
    return StartVector(target, Kind::MoveTo, worldPosition, o, "MoveTo");
}

TweenId Tweens::LocalMoveTo(GameObject& target, glm::vec3 localPosition, TweenOptions o) {
    return StartVector(target, Kind::LocalMoveTo, localPosition, o, "LocalMoveTo");
}

TweenId Tweens::MoveBy(GameObject& target, glm::vec3 worldOffset, TweenOptions o) {
    return StartVector(target, Kind::MoveBy, worldOffset, o, "MoveBy");
}

TweenId Tweens::LocalMoveBy(GameObject& target, glm::vec3 localOffset, TweenOptions o) {
    return StartVector(target, Kind::LocalMoveBy, localOffset, o, "LocalMoveBy");
}

TweenId Tweens::MoveAlong(GameObject& target, glm::vec3 ownAxesOffset, TweenOptions o) {
    return StartVector(target, Kind::MoveAlong, ownAxesOffset, o, "MoveAlong");
}

TweenId Tweens::ScaleTo(GameObject& target, glm::vec3 scale, TweenOptions o) {
    return StartVector(target, Kind::ScaleTo, scale, o, "ScaleTo");
}

TweenId Tweens::MoveAlong(GameObject& target, std::string_view axis, float distance, TweenOptions o) {
    return MoveAlong(target, AxisNamed(axis) * distance, std::move(o));
}

// The present scale becomes the end value, and the start scale is set at once, so the object
// already shows it during a delay and in the frame of the call. Begin therefore has nothing to
// read for this kind.
TweenId Tweens::ScaleFrom(GameObject& target, glm::vec3 startScale, TweenOptions o) {
    if (!Usable(startScale, "ScaleFrom")) return {};
    Tween* t = Start(target, Kind::ScaleFrom, o);
    if (!t) return {};
    t->from = startScale;
    t->to = target.GetTransform().LocalScale();
    target.GetTransform().SetLocalScale(startScale);
    return IdOf(*t);
}

// Here to holds the size of the swing, not a destination; Begin records the resting scale in from.
// A give of 0 removes the backswings, 1 keeps them in full, and a give that is not a finite number
// counts as 1.
TweenId Tweens::Punch(GameObject& target, glm::vec3 amount, TweenOptions o, int shakes, float give) {
    if (!Usable(amount, "Punch")) return {};
    Tween* t = Start(target, Kind::Punch, o);
    if (!t) return {};
    t->to = amount;
    t->shakes = std::max(1, shakes);
    t->give = Finite(give) ? std::clamp(give, 0.0f, 1.0f) : 1.0f;
    return IdOf(*t);
}

TweenId Tweens::RotateAdd(GameObject& target, std::string_view axis, float degrees, TweenOptions o) {
    return RotateAdd(target, AxisNamed(axis), degrees, std::move(o));
}

// Here to holds the unit axis, and the angle is kept apart in degrees. Apply turns by small
// increments, so an angle of 720 really makes two full turns.
TweenId Tweens::RotateAdd(GameObject& target, glm::vec3 localAxis, float degrees, TweenOptions o) {
    if (!Usable(localAxis, "RotateAdd") || !Usable(glm::vec3(degrees), "RotateAdd")) return {};
    if (glm::dot(localAxis, localAxis) < 1e-12f) {
        Log::Warn("Tweens: RotateAdd about a zero axis; using z");
        localAxis = {0, 0, 1};
    }
    Tween* t = Start(target, Kind::RotateAdd, o);
    if (!t) return {};
    t->to = glm::normalize(localAxis);
    t->degrees = degrees;
    return IdOf(*t);
}

// Both ends are quaternions and the interpolation takes the shorter arc, so a target 270 degrees
// away is reached by turning 90 degrees the other way. RotateAdd is the one to use for longer
// turns.
TweenId Tweens::RotateTo(GameObject& target, glm::vec3 worldEuler, TweenOptions o) {
    if (!Usable(worldEuler, "RotateTo")) return {};
    Tween* t = Start(target, Kind::RotateTo, o);
    if (!t) return {};
    t->toRotation = Transform::FromEuler(worldEuler);
    return IdOf(*t);
}

TweenId Tweens::LocalRotateTo(GameObject& target, glm::vec3 localEuler, TweenOptions o) {
    if (!Usable(localEuler, "LocalRotateTo")) return {};
    Tween* t = Start(target, Kind::LocalRotateTo, o);
    if (!t) return {};
    t->toRotation = Transform::FromEuler(localEuler);
    return IdOf(*t);
}

TweenId Tweens::ShakeRotation(GameObject& target, glm::vec3 strength, TweenOptions o, int shakes) {
    if (!Usable(strength, "ShakeRotation")) return {};
    Tween* t = Start(target, Kind::Shake, o);
    if (!t) return {};
    t->to = strength;
    t->shakes = std::max(1, shakes);
    return IdOf(*t);
}

// --- [Handles] -----------------------------------------------------------------------------------

Tweens::Tween* Tweens::Find(TweenId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    Tween& t = slots_[id.index];
    return t.generation == id.generation && (t.phase == Phase::Live || t.phase == Phase::Finishing) ? &t : nullptr;
}

const Tweens::Tween* Tweens::Find(TweenId id) const { return const_cast<Tweens*>(this)->Find(id); }

// Without complete the tween ends where it is and onComplete does not run. With complete it jumps
// to its final value and then runs onUpdate and onComplete before returning. A target that is gone
// or being destroyed turns the second case into the first.
void Tweens::Stop(TweenId id, bool complete) {
    Tween* t = Find(id);
    if (!t) return;
    if (t->phase == Phase::Finishing) {
        if (!complete) Kill(*t);  // its completion is due this frame; stopping cancels it
        return;
    }
    GameObject* target = t->target.Get();
    if (!complete || !target || target->IsDestroying()) {
        Kill(*t);
        return;
    }
    ++busy_;
    // A tween still in its delay has no start values yet, so they are read now. Conflicts are left
    // alone: this tween is about to end and does not take the property over from others.
    if (!t->begun) Begin(*t, false);
    Apply(*t, target->GetTransform(), FinalFraction(*t));
    // The phase is checked again after each callback, because a setter or onUpdate may have
    // stopped this tween or thrown, and completion must not follow then.
    if (t->phase == Phase::Live) Invoke(*t, t->onUpdate);
    if (t->phase == Phase::Live) {
        t->phase = Phase::Finishing;
        Complete(*t);
    }
    --busy_;
    Flush();
}

void Tweens::Pause(TweenId id) {
    if (Tween* t = Find(id)) t->paused = true;
}

void Tweens::Resume(TweenId id) {
    if (Tween* t = Find(id)) t->paused = false;
}

// A paused or delayed tween counts as running. One that has reached its end and waits for its
// completion does not, although Find still returns it.
bool Tweens::IsRunning(TweenId id) const {
    const Tween* t = Find(id);
    return t && t->phase == Phase::Live && t->target.Alive() && !t->target->IsDestroying();
}

bool Tweens::IsPaused(TweenId id) const { return IsRunning(id) && Find(id)->paused; }

void Tweens::PauseAll(const GameObject& target) {
    for (const TweenId id : order_)
        if (Tween* t = Find(id); t && t->target.GetHandle() == target.GetHandle()) t->paused = true;
}

void Tweens::ResumeAll(const GameObject& target) {
    for (const TweenId id : order_)
        if (Tween* t = Find(id); t && t->target.GetHandle() == target.GetHandle()) t->paused = false;
}

void Tweens::StopAll(const GameObject& target, bool complete) {
    // By index: completions may start tweens (on this object too; those keep running).
    const size_t count = order_.size();
    // Raising busy_ puts off the sweep of order_, which would otherwise shift the entries under
    // the index while tweens are being killed.
    ++busy_;
    for (size_t i = 0; i < count; ++i)
        if (const Tween* t = Find(order_[i]); t && t->target.GetHandle() == target.GetHandle()) Stop(order_[i], complete);
    --busy_;
    Flush();
}

int Tweens::Count(const GameObject& target) const {
    int n = 0;
    for (const TweenId id : order_)
        if (IsRunning(id) && Find(id)->target.GetHandle() == target.GetHandle()) ++n;
    return n;
}

bool Tweens::IsTweening(const GameObject& target) const { return Count(target) > 0; }

int Tweens::Count() const {
    int n = 0;
    for (const TweenId id : order_)
        if (IsRunning(id)) ++n;
    return n;
}

// --- [Stepping] ----------------------------------------------------------------------------------

void Tweens::OnAfterUpdate() { Advance(Time::Delta()); }

// Runs in two rounds: the first steps the live tweens in the order they were started and collects
// those that reached their end, the second runs the completions. A completion callback thus sees
// the other tweens' values for this frame.
void Tweens::Advance(float seconds) {
    // Written as a negation so that NaN also becomes 0. With 0 seconds the tweens still apply
    // their current value.
    if (!(seconds > 0.0f)) seconds = 0.0f;
    const long long frame = FrameNow();
    ++busy_;
    // Tweens started by callbacks of this step join the order behind `count` and wait.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // The id is copied because a callback may start a tween and grow order_ during the step.
        const TweenId id = order_[i];
        Tween* t = Find(id);
        if (!t || t->phase != Phase::Live) continue;
        GameObject* target = t->target.Get();
        if (!target || target->IsDestroying()) {
            Kill(*t);
            continue;
        }
        // A tween takes its first step in the frame after it was created, so the time of its
        // creation frame is not counted. Elapsed time stands still during a pause, including
        // within the delay.
        if (t->paused || t->createdFrame >= frame) continue;
        if (Step(*t, target->GetTransform(), seconds) && t->phase == Phase::Live) {
            t->phase = Phase::Finishing;
            finishing_.push_back(id);
        }
    }
    // Every value of the frame is in place before the first completion runs.
    for (size_t i = 0; i < finishing_.size(); ++i)
        if (Tween* t = Find(finishing_[i]); t && t->phase == Phase::Finishing) Complete(*t);
    finishing_.clear();
    --busy_;
    Flush();
}

// Returns true when the last pass is over, and leaves completion to the caller. Time beyond the
// delay is not lost: with a delay of 0.1 and 0.112 elapsed, the first pass starts at 0.012.
bool Tweens::Step(Tween& t, Transform& tr, float seconds) {
    t.elapsed += seconds;
    if (t.elapsed + kEndSlack < t.delay) return false;
    if (!t.begun) {
        Begin(t, true);
        // Begin kills this tween if a newer one already drives the same property; no value may be
        // applied then.
        if (t.phase != Phase::Live) return false;
    }
    const double active = std::max(0.0, t.elapsed - t.delay);
    const double time = t.time;
    // An endless loop has passes of -1 and so does not end here. The final value comes from
    // FinalFraction rather than the clock, so a long frame cannot carry it past the end.
    if (time <= 0.0 || (t.passes > 0 && active + kEndSlack >= time * t.passes)) {
        Apply(t, tr, FinalFraction(t));
        if (t.phase == Phase::Live) Invoke(t, t.onUpdate);
        return true;
    }
    // For a time of 1 and 1.25 active seconds, pass is 1 and local is 0.25. Restart applies 0.25;
    // PingPong runs odd passes backwards and applies 0.75. The easing is evaluated on that
    // fraction, so the way back retraces the same curve.
    const double pass = std::floor(active / time);
    const float local = static_cast<float>(active / time - pass);
    const bool forward = t.loop != Loop::PingPong || (static_cast<long long>(pass) & 1) == 0;
    Apply(t, tr, forward ? local : 1.0f - local);
    if (t.phase == Phase::Live) Invoke(t, t.onUpdate);
    return false;
}

// The time fraction at which the tween comes to rest: a PingPong of 2 passes ends at 0, one of 3
// at 1.
float Tweens::FinalFraction(const Tween& t) const {
    if (t.loop != Loop::PingPong) return 1.0f;
    if (t.passes > 0) return t.passes % 2 == 0 ? 0.0f : 1.0f;
    // Endless: the end of the pass under way.
    const double active = std::max(0.0, t.elapsed - t.delay);
    const double pass = t.time > 0.0f ? std::floor(active / t.time) : 0.0;
    return (static_cast<long long>(pass) & 1) == 0 ? 1.0f : 0.0f;
}

// Reads the start values at the moment the tween really starts, so movement during the delay is
// taken into account. When asked to, it then settles conflicts: of two begun tweens that set the
// same property of one target, the newer survives.
void Tweens::Begin(Tween& t, bool resolveConflicts) {
    Transform& tr = t.target->GetTransform();
    switch (t.kind) {
        case Kind::MoveTo: t.from = tr.Position(); break;
        case Kind::LocalMoveTo: t.from = tr.LocalPosition(); break;
        case Kind::MoveAlong: t.to = tr.Rotation() * t.to; break;  // the own axes as they stand now
        case Kind::ScaleTo:
        case Kind::Punch: t.from = tr.LocalScale(); break;
        case Kind::RotateTo: t.fromRotation = tr.Rotation(); break;
        case Kind::LocalRotateTo:
        case Kind::Shake: t.fromRotation = tr.LocalRotation(); break;
        default: break;
    }
    t.begun = true;
    t.applied = 0.0f;

    bool outright = false;
    const Channel channel = ChannelOf(t.kind, outright);
    if (!resolveConflicts || !outright) return;
    for (const TweenId id : order_) {
        Tween* other = Find(id);
        // Tweens still in their delay are passed over; they make their own check when they begin.
        if (!other || other == &t || other->phase != Phase::Live || !other->begun) continue;
        if (other->target.GetHandle() != t.target.GetHandle()) continue;
        bool otherOutright = false;
        if (ChannelOf(other->kind, otherOutright) != channel || !otherOutright) continue;
        // This happens when an older tween with a long delay begins after a newer one has started.
        if (other->serial > t.serial) {  // a newer tween already owns the property
            Kill(t);
            return;
        }
        // The transform may be in mid-swing now. If the resting scale is 1 and the running punch
        // stands at 1.2, this one must settle at 1, so it inherits the recorded rest value. Shakes
        // do the same below.
        if (other->kind == t.kind && t.kind == Kind::Punch) t.from = other->from;
        if (other->kind == t.kind && t.kind == Kind::Shake) t.fromRotation = other->fromRotation;
        Kill(*other);
    }
}

Tweens::Channel Tweens::ChannelOf(Kind kind, bool& setsOutright) {
    // The by-kinds share a channel with the others but add up, so they never conflict.
    setsOutright = true;
    switch (kind) {
        case Kind::MoveBy:
        case Kind::LocalMoveBy:
        case Kind::MoveAlong: setsOutright = false; return Channel::Position;
        case Kind::MoveTo:
        case Kind::LocalMoveTo: return Channel::Position;
        case Kind::ScaleTo:
        case Kind::ScaleFrom:
        case Kind::Punch: return Channel::Scale;
        case Kind::RotateAdd: setsOutright = false; return Channel::Rotation;
        case Kind::RotateTo:
        case Kind::LocalRotateTo:
        case Kind::Shake: return Channel::Rotation;
        case Kind::Float:
        case Kind::Vec3: break;
    }
    // Float and Vec3 values go to a setter, so there is no property to compete for.
    setsOutright = false;
    return Channel::None;
}

// Writes the value for time fraction p. Punch and Shake use p directly with their own curve; the
// other kinds ease it first.
void Tweens::Apply(Tween& t, Transform& tr, float p) {
    const bool ownCurve = t.kind == Kind::Punch || t.kind == Kind::Shake;
    const float e = ownCurve ? p : Evaluate(t.ease, p);
    switch (t.kind) {
        case Kind::Float: Invoke(t, t.setFloat, Mix(t.from.x, t.to.x, e)); break;
        case Kind::Vec3: Invoke(t, t.setVec3, Mix(t.from, t.to, e)); break;
        case Kind::MoveTo: tr.SetPosition(Mix(t.from, t.to, e)); break;
        case Kind::LocalMoveTo: tr.SetLocalPosition(Mix(t.from, t.to, e)); break;
        case Kind::MoveBy:
        // Adds just the progress made since the last step, so other movement of the object is
        // kept. With an offset of 10, going from 0.25 to 0.4 adds 1.5. When a Restart loop wraps,
        // the difference is negative and takes the offset back.
        case Kind::MoveAlong: tr.SetPosition(tr.Position() + t.to * (e - t.applied)); break;
        case Kind::LocalMoveBy: tr.SetLocalPosition(tr.LocalPosition() + t.to * (e - t.applied)); break;
        case Kind::ScaleTo:
        case Kind::ScaleFrom: tr.SetLocalScale(Mix(t.from, t.to, e)); break;
        case Kind::Punch:
            tr.SetLocalScale(p <= 0.0f || p >= 1.0f ? t.from : t.from + t.to * PunchOffset(p, t.shakes, t.give));
            break;
        case Kind::RotateAdd:
            // Multiplying on the right turns about the object's own axis as it stands at this
            // step.
            tr.SetLocalRotation(tr.LocalRotation() * glm::angleAxis(glm::radians(t.degrees * (e - t.applied)), t.to));
            break;
        case Kind::RotateTo: tr.SetRotation(Slerp(t.fromRotation, t.toRotation, e)); break;
        case Kind::LocalRotateTo: tr.SetLocalRotation(Slerp(t.fromRotation, t.toRotation, e)); break;
        case Kind::Shake:
            tr.SetLocalRotation(p <= 0.0f || p >= 1.0f
                                    ? t.fromRotation
                                    : t.fromRotation * Transform::FromEuler(ShakeOffset(p, t.shakes, t.seed, t.to)));
            break;
    }
    // The next step of the By kinds, MoveAlong and RotateAdd measures its increment from here.
    t.applied = e;
}

void Tweens::Complete(Tween& t) {
    // The caller must hold busy_ above 0. Otherwise Kill would flush at once and clear onComplete
    // before the next line calls it.
    Kill(t);  // ended before its callback runs: IsRunning is false inside it
    Invoke(t, t.onComplete);
}

// --- [Storage] -----------------------------------------------------------------------------------

void Tweens::Kill(Tween& t) {
    // Killing twice is harmless, which Invoke relies on when onComplete throws after Complete has
    // already killed the tween.
    if (t.phase == Phase::Free || t.phase == Phase::Dead) return;
    ++t.generation;  // every handle to it is stale from here on
    t.phase = Phase::Dead;
    // Counts entries of order_ that no longer lead to a tween; Flush decides by it when to sweep.
    ++stale_;
    dead_.push_back(t.index);
    if (busy_ == 0) Flush();
}

void Tweens::Clear() {
    for (const TweenId id : order_)
        if (Tween* t = Find(id)) Kill(*t);
    Flush();
}

void Tweens::Flush() {
    // The busy_ sections nest, as when a callback stops another tween, and the outermost one to
    // end does the release.
    if (busy_ > 0) return;
    // Releasing drops the callbacks' captures, which must not happen while one of them runs.
    for (const uint32_t index : dead_) {
        Tween& t = slots_[index];
        t.phase = Phase::Free;
        t.target.Reset();
        t.owner.Reset();
        t.setFloat = nullptr;
        t.setVec3 = nullptr;
        t.onUpdate = nullptr;
        t.onComplete = nullptr;
        // The slot may be reused while its old id is still in order_: that id carries the old
        // generation, so Find rejects it.
        free_.push_back(index);
    }
    dead_.clear();
    // Stale entries are skipped cheaply, so the order is swept only once they are half of it.
    if (stale_ * 2 < order_.size()) return;
    std::erase_if(order_, [this](TweenId id) { return Find(id) == nullptr; });
    stale_ = 0;
}

}  // namespace tp
