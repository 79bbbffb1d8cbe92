// Physics over Bullet.
//
// Sections
//   [Tuning]        constants and glm <-> Bullet conversions
//   [Slots]         how colliders and bodies appear in Bullet
//   [Shapes]        the builder that turns a collider's description into a Bullet shape
//   [Impl]          the Bullet world and its bookkeeping
//   [Membership]    entering, leaving, which body a collider moves with
//   [Sync]          bringing Bullet up to the transforms before a step or a ray
//   [Step]          forces, stepping, write-back, gathering contacts
//   [Raycasts]
//   [PhysicsWorld]  the public face
//
// Colliders of a rigid body that are solid form the body's compound shape; every other collider
// (static ones, and triggers of a body, which must not push) has a Bullet object of its own.
// Bullet objects carry the collider slot in their user index (-1 for a body's own object) and
// the body slot in their second user index (-1 for static colliders).

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/Checks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeBuilder.h"

namespace tp {
namespace {

// --- [Tuning] -------------------------------------------------------------------------------------

constexpr float kMaxRayLength = 1.0e5f;   // what an unlimited ray is cast as
constexpr float kRefineBeyond = 200.0f;   // a longer ray is cast again to just past its hit: float fractions of
                                          // a very long ray would put the point centimetres off
constexpr float kTouchDistance = 0.01f;   // solid surfaces this close count as touching
constexpr float kMinExtent = 1.0e-4f;     // smallest half extent or radius of a shape
constexpr float kMinMass = 1.0e-4f;
constexpr float kHullMargin = 0.01f;      // Bullet grows hulls by their margin; keep it thin
constexpr float kBoxMargin = 0.04f;       // inside the box, so it only rounds the edges
constexpr float kSleepLinear = 0.1f;      // a body slower than this, in m/s ...
constexpr float kSleepAngular = 0.2f;     // ... and rad/s ...
constexpr float kSleepDelay = 0.4f;       // ... for this long, falls asleep
constexpr float kDefaultStep = 0.02f;
// Bullet's pools hold 4096 contact manifolds and pair algorithms up front (megabytes, every page
// touched as the free list is laid); the busiest scene keeps a few hundred pairs, and a full pool
// falls back to the heap.
constexpr int kPooledPairs = 512;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

btVector3 Bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
btQuaternion Bt(glm::quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
glm::vec3 Glm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
glm::quat Glm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

using physics::Finite;

float Extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

// Two touching surfaces: the average of their frictions, the larger of their bouncinesses, so a
// bouncy die bounces on a dead floor.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return btScalar(0.5) * (a->getFriction() + b->getFriction());
}
btScalar LargerRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// Bullet damps by (1 - d)^dt; the game's drag slows by 1 / (1 + drag * dt) each step.
btScalar DampingFor(float drag, float step) {
    if (!(drag > 0.0f) || !std::isfinite(drag) || !(step > 0.0f)) return 0;
    const double d = 1.0 - std::pow(1.0 + static_cast<double>(drag) * step, -1.0 / step);
    return static_cast<btScalar>(std::clamp(d, 0.0, 1.0));
}

btTransform PoseOf(const Transform& t) { return btTransform(Bt(t.Rotation()), Bt(t.Position())); }

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    return btTransform(Bt(t.Rotation()), Bt(t.ToWorldPoint(c.Center())));
}

bool SamePose(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = btScalar(1e-5);
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - btScalar(1)) < eps;
}

void SetWorldPose(Transform& t, glm::vec3 position, glm::quat rotation) {
    // One change of the transform, not one for the position and one for the rotation.
    if (const Transform* parent = t.Parent()) {
        t.SetLocal(parent->ToLocalPoint(position), glm::inverse(parent->Rotation()) * rotation,
                   t.LocalScale());
    } else {
        t.SetLocal(position, rotation, t.LocalScale());
    }
}

// --- [Slots] --------------------------------------------------------------------------------------

struct ColliderSlot {
    Collider* collider = nullptr;               // null: a free slot
    int body = -1;                              // body slot it moves with
    int childOf = -1;                           // body whose compound holds the shape now
    int childIndex = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;  // what a triangle-mesh shape reads
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders, triggers of bodies
    btTransform childPose = btTransform::getIdentity();  // in the body's space, while a child
    glm::vec3 shapeScale{0.0f};                 // world scale the shape was made for
    uint64_t order = 0;                         // when it joined: orders contact reports
    bool placeDirty = false;                    // shape or place in Bullet must be made again
    bool trigger = false;                       // as placed
};

// What the sync before each step and ray walks: kept apart from the slots, in one array, because
// it is read for every collider every time.
struct Watch {
    const Transform* transform = nullptr;       // null: a free slot
    uint64_t version = 0;                       // transform version last brought over
    const GameObject* parent = nullptr;         // the object's parent then: a new one may bring a body
};

struct BodySlot {
    RigidBody* body = nullptr;                  // null: a free slot
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<int> members;                   // collider slots moving with it
    std::vector<int> children;                  // collider slots in the compound, by child index
    uint64_t version = 0;
    bool rebuild = true;                        // compound, mass or kind must be made again
    bool added = false;                         // in the Bullet world
    bool dynamic = false;                       // as built
    bool wasActive = true;                      // awake after the last step
    bool fresh = true;                          // not built yet: takes the component's velocities
};

// --- [Shapes] -------------------------------------------------------------------------------------

class BulletShapes final : public ShapeBuilder {
public:
    BulletShapes(ColliderSlot& slot, bool forBody) : slot_(slot), forBody_(forBody) {}

    void Box(glm::vec3 half) override {
        const btVector3 e(Extent(half.x), Extent(half.y), Extent(half.z));
        auto box = std::make_unique<btBoxShape>(e);
        box->setMargin(std::min<btScalar>(kBoxMargin, btScalar(0.2) * e[e.minAxis()]));
        slot_.shape = std::move(box);
    }

    void Sphere(float radius) override { slot_.shape = std::make_unique<btSphereShape>(Extent(radius)); }

    void ConvexHull(std::span<const glm::vec3> points) override {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : points)
            if (Finite(p)) hull->addPoint(Bt(p), false);
        if (hull->getNumPoints() == 0) return;
        hull->recalcLocalAabb();
        if (hull->getNumPoints() > 4) {
            hull->optimizeConvexHull();
            if (hull->getNumPoints() == 0)  // a flat or degenerate cloud: keep the raw points
                for (const glm::vec3& p : points)
                    if (Finite(p)) hull->addPoint(Bt(p), false);
        }
        hull->setMargin(kHullMargin);
        hull->recalcLocalAabb();
        slot_.shape = std::move(hull);
    }

    void TriangleMesh(std::span<const glm::vec3> points, std::span<const uint32_t> indices) override {
        if (forBody_) {
            if (Log::FirstTime("physics-moving-mesh"))
                Log::Warn("a mesh collider of a rigid body collides as its convex hull");
            ConvexHull(points);
            return;
        }
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        bool outOfRange = false;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= points.size() || b >= points.size() || c >= points.size()) {
                outOfRange = true;
                continue;
            }
            mesh->addTriangle(Bt(points[a]), Bt(points[b]), Bt(points[c]));
        }
        if (outOfRange && Log::FirstTime("physics-mesh-index"))
            Log::Warn("a mesh collider's mesh has triangle indices past its vertices; those triangles are left out");
        if (mesh->getNumTriangles() == 0) return;
        slot_.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        slot_.triangles = std::move(mesh);
    }

private:
    ColliderSlot& slot_;
    bool forBody_ = false;
};

}  // namespace

// --- [Impl] ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& self);
    ~Impl();

    // Membership
    void MarkPlace(int s);
    int FindBody(const Collider& c) const;
    void ResolveMembership();
    void Place(int s);
    void Unplace(int s);
    void Rebuild(int b);
    void DetachMembers(int b);
    void Unregister(Collider& collider);

    // Sync
    void Prepare();
    void PlacePending();
    void Moved(int s);
    void MoveStandalone(ColliderSlot& c);
    void MoveBody(int b);
    void WakeNear(const btCollisionObject& object);

    // Step
    void ApplyForces(float dt);
    void WriteBack();
    void GatherContacts();

    // Lookups
    int SlotAt(const btCollisionObject* object, int childIndex) const;
    bool RayAccepts(int s, uint32_t mask, bool triggers) const;
    bool Cast(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, RaycastHit* nearest,
              std::vector<RaycastHit>* all);

    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btEmptyShape empty;                              // shape of a body with no solid collider
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<Watch> watches;                      // by collider slot
    std::vector<int> pending;                        // collider slots waiting to be placed
    std::vector<int> freeColliders;
    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<int> freeBodies;
    ContactReporter reporter;
    size_t colliderCount = 0;
    size_t bodyCount = 0;
    int dynamicCount = 0;                            // dynamic bodies in Bullet, for waking
    uint64_t joined = 0;                             // colliders that ever joined
    float stepSeconds = kDefaultStep;
    bool membershipDirty = false;
};

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : self(owner) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(Bt(owner.gravity_));
    // Static colliders are kept asleep and brought over by hand when they move, so a maze of
    // hundreds of them costs nothing while it stands still.
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepDelay;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &LargerRestitution;
    if (Engine* e = Engine::CurrentOrNull()) stepSeconds = e->GetTime().fixedDelta;
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world still lists the objects when it is destroyed; take them out first.
    for (auto& c : colliders) {
        if (c->object) world.removeCollisionObject(c->object.get());
        if (c->collider) {
            c->collider->world_ = nullptr;
            c->collider->slot_ = -1;
        }
    }
    for (auto& b : bodies) {
        if (b->added) world.removeRigidBody(b->rigid.get());
        if (b->body) {
            b->body->world_ = nullptr;
            b->body->slot_ = -1;
        }
    }
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int b0 = o0->getUserIndex2();
    const int b1 = o1->getUserIndex2();
    if (b0 < 0 && b1 < 0) return false;  // two static colliders never meet
    if (b0 == b1) return false;          // parts of one body
    if (o0->getUserIndex() < 0 && impl->bodies[static_cast<size_t>(b0)]->children.empty()) return false;
    if (o1->getUserIndex() < 0 && impl->bodies[static_cast<size_t>(b1)]->children.empty()) return false;
    // Solids of which neither side is dynamic do not push each other and report nothing.
    return !(o0->hasContactResponse() && o1->hasContactResponse() && o0->isStaticOrKinematicObject() &&
             o1->isStaticOrKinematicObject());
}

// --- [Membership] ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::MarkPlace(int s) {
    ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    if (c.placeDirty) return;
    c.placeDirty = true;
    pending.push_back(s);
}

int PhysicsWorld::Impl::FindBody(const Collider& c) const {
    for (const GameObject* o = &c.Owner(); o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (const auto* rb = dynamic_cast<const RigidBody*>(o->ComponentAt(i)); rb && rb->world_ == &self)
                return rb->slot_;
    return -1;
}

void PhysicsWorld::Impl::ResolveMembership() {
    membershipDirty = false;
    for (auto& b : bodies) b->members.clear();
    for (size_t s = 0; s < colliders.size(); ++s) {
        ColliderSlot& c = *colliders[s];
        if (!c.collider) continue;
        const int body = FindBody(*c.collider);
        if (body != c.body) {
            c.body = body;
            MarkPlace(static_cast<int>(s));
        }
        if (body >= 0) bodies[static_cast<size_t>(body)]->members.push_back(static_cast<int>(s));
    }
}

// Takes a collider out of Bullet: its own object, or its share of a body's compound.
void PhysicsWorld::Impl::Unplace(int s) {
    ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    if (c.object) {
        if (c.body < 0) WakeNear(*c.object);  // what rested on it must fall
        world.removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (c.childOf >= 0) {
        BodySlot& b = *bodies[static_cast<size_t>(c.childOf)];
        // Bullet must not see a freed shape.
        if (c.shape) b.compound->removeChildShape(c.shape.get());
        if (b.rigid->getCollisionShape() == c.shape.get()) b.rigid->setCollisionShape(&empty);
        b.rebuild = true;
        c.childOf = -1;
        c.childIndex = -1;
    }
}

void PhysicsWorld::Impl::Place(int s) {
    Unplace(s);
    ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    const Collider& collider = *c.collider;
    const Transform& t = collider.GetTransform();
    c.placeDirty = false;
    watches[static_cast<size_t>(s)].version = t.Version();
    c.shapeScale = t.WorldScale();
    c.trigger = collider.IsTrigger();
    c.shape.reset();
    c.triangles.reset();
    const bool inBody = c.body >= 0;
    BulletShapes builder(c, inBody);
    collider.BuildShape(builder, c.shapeScale);
    if (!c.shape) {
        if (Log::FirstTime("physics-no-shape:" + collider.Owner().Path()))
            Log::Warn("collider on ", collider.Owner().Path(), " has no shape (no mesh?) and takes no part");
        return;
    }
    if (inBody && !c.trigger) {
        bodies[static_cast<size_t>(c.body)]->rebuild = true;  // joins the compound
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    int flags = inBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex(s);
    object->setUserIndex2(c.body);
    object->setFriction(collider.Friction());
    object->setRestitution(collider.Bounciness());
    object->setWorldTransform(ColliderPose(collider));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    object->forceActivationState(inBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.object = std::move(object);
    if (!inBody) WakeNear(*c.object);
}

void PhysicsWorld::Impl::Rebuild(int b) {
    BodySlot& slot = *bodies[static_cast<size_t>(b)];
    RigidBody& rb = *slot.body;
    btRigidBody& r = *slot.rigid;
    if (slot.added) {
        world.removeRigidBody(&r);
        slot.added = false;
        if (slot.dynamic) --dynamicCount;
    }
    for (int i = slot.compound->getNumChildShapes(); i-- > 0;) slot.compound->removeChildShapeByIndex(i);
    slot.children.clear();

    const btTransform pose = PoseOf(rb.GetTransform());
    const btTransform toBody = pose.inverse();
    btScalar friction = 0;
    btScalar bounce = 0;
    for (const int s : slot.members) {
        ColliderSlot& c = *colliders[static_cast<size_t>(s)];
        if (!c.collider || c.placeDirty || c.trigger || !c.shape || c.body != b) continue;
        c.childPose = toBody * ColliderPose(*c.collider);
        c.childOf = b;
        c.childIndex = static_cast<int>(slot.children.size());
        slot.compound->addChildShape(c.childPose, c.shape.get());
        slot.children.push_back(s);
        friction += c.collider->Friction();
        bounce = std::max<btScalar>(bounce, c.collider->Bounciness());
    }
    const bool solid = !slot.children.empty();
    // A body of one collider at its own origin (a ball, a die) uses that shape itself: Bullet's
    // compound pairs allocate as they meet, plain shapes do not.
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(slot.compound.get()) : &empty;
    if (slot.children.size() == 1) {
        const ColliderSlot& only = *colliders[static_cast<size_t>(slot.children[0])];
        if (SamePose(only.childPose, btTransform::getIdentity())) shape = only.shape.get();
    }
    r.setCollisionShape(shape);
    r.setFriction(solid ? friction / static_cast<btScalar>(slot.children.size()) : btScalar(0.6));
    r.setRestitution(bounce);

    const bool dynamic = !rb.kinematic_;
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    if (dynamic) {
        const btScalar mass = std::max(rb.mass_, kMinMass);
        btVector3 inertia(0, 0, 0);
        if (solid) shape->calculateLocalInertia(mass, inertia);
        r.setMassProps(mass, inertia);
        r.forceActivationState(ACTIVE_TAG);
    } else {
        r.setMassProps(0, btVector3(0, 0, 0));
        r.forceActivationState(DISABLE_DEACTIVATION);
    }
    r.setDamping(DampingFor(rb.drag_, stepSeconds), DampingFor(rb.angularDrag_, stepSeconds));
    r.setSleepingThresholds(kSleepLinear, kSleepAngular);
    r.setFlags(rb.useGravity_ ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!rb.useGravity_ || !dynamic) r.setGravity(btVector3(0, 0, 0));

    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    slot.motion->setWorldTransform(pose);
    r.updateInertiaTensor();
    if (slot.fresh) {
        slot.fresh = false;
        r.setLinearVelocity(dynamic ? Bt(rb.velocity_) : btVector3(0, 0, 0));
        r.setAngularVelocity(dynamic ? Bt(rb.angularVelocity_) : btVector3(0, 0, 0));
    }
    r.setInterpolationLinearVelocity(r.getLinearVelocity());
    r.setInterpolationAngularVelocity(r.getAngularVelocity());
    world.addRigidBody(&r);
    if (!rb.useGravity_ || !dynamic) r.setGravity(btVector3(0, 0, 0));
    slot.added = true;
    slot.dynamic = dynamic;
    slot.wasActive = true;
    slot.rebuild = false;
    slot.version = rb.GetTransform().Version();
    if (dynamic) ++dynamicCount;
}

// The body's colliders lose their place in it: they become static, or join a body further up,
// at the next sync.
void PhysicsWorld::Impl::DetachMembers(int b) {
    BodySlot& slot = *bodies[static_cast<size_t>(b)];
    for (const int s : slot.members) {
        ColliderSlot& c = *colliders[static_cast<size_t>(s)];
        if (!c.collider || c.body != b) continue;
        if (c.object) {
            world.removeCollisionObject(c.object.get());
            c.object.reset();
        }
        if (c.childOf == b) {
            if (c.shape) slot.compound->removeChildShape(c.shape.get());
            c.childOf = -1;
            c.childIndex = -1;
        }
        c.body = -1;
        MarkPlace(s);
    }
    slot.members.clear();
    slot.children.clear();
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
    const int s = collider.slot_;
    Unplace(s);
    ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    if (c.body >= 0) std::erase(bodies[static_cast<size_t>(c.body)]->members, s);
    c = ColliderSlot{};
    watches[static_cast<size_t>(s)] = Watch{};
    freeColliders.push_back(s);
    collider.world_ = nullptr;
    collider.slot_ = -1;
    --colliderCount;
}

// --- [Sync] ---------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Prepare() {
    if (membershipDirty) ResolveMembership();
    PlacePending();
    for (size_t s = 0; s < watches.size(); ++s) {
        Watch& w = watches[s];
        if (!w.transform) continue;
        const uint64_t version = w.transform->Version();
        if (version == w.version) continue;
        w.version = version;
        if (const GameObject* parent = w.transform->Owner().Parent(); parent != w.parent) {
            w.parent = parent;
            membershipDirty = true;
        }
        Moved(static_cast<int>(s));
    }
    if (membershipDirty) {  // re-parented colliders find their bodies
        ResolveMembership();
        PlacePending();
    }
    for (size_t b = 0; b < bodies.size(); ++b) {
        BodySlot& slot = *bodies[b];
        if (!slot.body) continue;
        if (slot.rebuild) {
            Rebuild(static_cast<int>(b));
        } else if (slot.body->GetTransform().Version() != slot.version) {
            MoveBody(static_cast<int>(b));
        }
    }
}

void PhysicsWorld::Impl::PlacePending() {
    for (size_t i = 0; i < pending.size(); ++i) {
        const int s = pending[i];
        if (colliders[static_cast<size_t>(s)]->collider && colliders[static_cast<size_t>(s)]->placeDirty) Place(s);
    }
    pending.clear();
}

// Game code or a tween moved the collider or something above it.
void PhysicsWorld::Impl::Moved(int s) {
    ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    if (c.collider->GetTransform().WorldScale() != c.shapeScale) {
        Place(s);
    } else if (c.object) {
        MoveStandalone(c);
    } else if (c.childOf >= 0) {
        // Moved inside its body (the whole body moving keeps the pose the same).
        BodySlot& b = *bodies[static_cast<size_t>(c.childOf)];
        const btTransform pose = PoseOf(b.body->GetTransform()).inverse() * ColliderPose(*c.collider);
        if (!SamePose(pose, c.childPose)) b.rebuild = true;
    }
}

void PhysicsWorld::Impl::MoveStandalone(ColliderSlot& c) {
    if (c.body < 0) WakeNear(*c.object);  // what rested on it where it was
    c.object->setWorldTransform(ColliderPose(*c.collider));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    world.updateSingleAabb(c.object.get());
    if (c.body < 0) WakeNear(*c.object);
}

// Game code moved the body: a kinematic body goes there over the next step (pushing what is in
// the way); a dynamic one is put there at once, keeping its velocity.
void PhysicsWorld::Impl::MoveBody(int b) {
    BodySlot& slot = *bodies[static_cast<size_t>(b)];
    btRigidBody& r = *slot.rigid;
    const btTransform pose = PoseOf(slot.body->GetTransform());
    slot.motion->setWorldTransform(pose);
    r.setWorldTransform(pose);
    if (slot.dynamic) {
        r.setInterpolationWorldTransform(pose);
        r.updateInertiaTensor();
        r.activate(true);
    }
    world.updateSingleAabb(&r);
    slot.version = slot.body->GetTransform().Version();
}

void PhysicsWorld::Impl::WakeNear(const btCollisionObject& object) {
    if (dynamicCount == 0 || !object.getBroadphaseHandle()) return;
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* r = btRigidBody::upcast(o); r && !r->isStaticOrKinematicObject()) r->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 pad(kTouchDistance, kTouchDistance, kTouchDistance);
    broadphase.aabbTest(lo - pad, hi + pad, waker);
}

// --- [Step] ---------------------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplyForces(float dt) {
    for (auto& slotPtr : bodies) {
        BodySlot& slot = *slotPtr;
        if (!slot.body) continue;
        RigidBody& rb = *slot.body;
        const glm::vec3 zero(0.0f);
        const bool pushed = rb.force_ != zero || rb.torque_ != zero || rb.impulse_ != zero || rb.angularImpulse_ != zero;
        if (pushed && slot.added && slot.dynamic) {
            btRigidBody& r = *slot.rigid;
            r.activate(true);
            r.updateInertiaTensor();
            r.setLinearVelocity(r.getLinearVelocity() + Bt(rb.force_ * dt + rb.impulse_) * r.getInvMass());
            r.setAngularVelocity(r.getAngularVelocity() +
                                 r.getInvInertiaTensorWorld() * Bt(rb.torque_ * dt + rb.angularImpulse_));
        }
        rb.force_ = rb.torque_ = rb.impulse_ = rb.angularImpulse_ = zero;
        if (slot.added && slot.dynamic && slot.rigid->isActive()) {
            btRigidBody& r = *slot.rigid;
            const btScalar speed = r.getAngularVelocity().length();
            const btScalar limit = std::max(rb.maxAngularSpeed_, 0.0f);
            if (speed > limit && speed > 0) r.setAngularVelocity(r.getAngularVelocity() * (limit / speed));
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& slotPtr : bodies) {
        BodySlot& slot = *slotPtr;
        if (!slot.body || !slot.added || !slot.dynamic) continue;
        const bool active = slot.rigid->isActive();
        if (!active && !slot.wasActive) continue;  // asleep since the step before: nothing moved
        slot.wasActive = active;
        const btTransform& pose = slot.rigid->getWorldTransform();
        Transform& t = slot.body->GetTransform();
        SetWorldPose(t, Glm(pose.getOrigin()), Glm(pose.getRotation()));
        slot.version = t.Version();
        for (const int s : slot.members) {
            ColliderSlot& c = *colliders[static_cast<size_t>(s)];
            if (!c.collider || c.placeDirty) continue;
            if (c.object) MoveStandalone(c);
            watches[static_cast<size_t>(s)].version = c.collider->GetTransform().Version();
        }
    }
}

int PhysicsWorld::Impl::SlotAt(const btCollisionObject* object, int childIndex) const {
    if (const int s = object->getUserIndex(); s >= 0) return s;
    const int b = object->getUserIndex2();
    if (b < 0) return -1;
    const std::vector<int>& children = bodies[static_cast<size_t>(b)]->children;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()) return children[static_cast<size_t>(childIndex)];
    return children.size() == 1 ? children[0] : -1;
}

void PhysicsWorld::Impl::GatherContacts() {
    reporter.BeginStep();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        int last0 = -1;
        int last1 = -1;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            const int s0 = SlotAt(m->getBody0(), pt.m_index0);
            const int s1 = SlotAt(m->getBody1(), pt.m_index1);
            if (s0 < 0 || s1 < 0 || (s0 == last0 && s1 == last1)) continue;
            ColliderSlot& c0 = *colliders[static_cast<size_t>(s0)];
            ColliderSlot& c1 = *colliders[static_cast<size_t>(s1)];
            if (!c0.collider || !c1.collider) continue;
            const bool trigger = c0.trigger || c1.trigger;
            if (pt.getDistance() > (trigger ? btScalar(0) : btScalar(kTouchDistance))) continue;
            const auto dynamicSide = [this](const ColliderSlot& c) {
                return c.body >= 0 && bodies[static_cast<size_t>(c.body)]->dynamic;
            };
            if (!trigger && !dynamicSide(c0) && !dynamicSide(c1)) continue;
            reporter.Touch(*c0.collider, c0.order, *c1.collider, c1.order, trigger);
            last0 = s0;
            last1 = s1;
        }
        // A trigger's points are not kept from step to step: a kept point of a ball that went on
        // through would still count as inside. Pairs that are both asleep are not looked at again
        // and keep theirs, so a resting die stays inside its trigger.
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if ((!o0->hasContactResponse() || !o1->hasContactResponse()) && (o0->isActive() || o1->isActive()))
            m->clearManifold();
    }
    reporter.EndStep();
}

// --- [Raycasts] -----------------------------------------------------------------------------------

bool PhysicsWorld::Impl::RayAccepts(int s, uint32_t mask, bool triggers) const {
    const ColliderSlot& c = *colliders[static_cast<size_t>(s)];
    if (!c.collider || (c.trigger && !triggers)) return false;
    const int layer = c.collider->Owner().Layer();
    const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 1u;
    return (mask & bit) != 0;
}


bool PhysicsWorld::Impl::Cast(const Ray& ray, float maxDistance, uint32_t mask, bool triggers, RaycastHit* nearest,
                              std::vector<RaycastHit>* all) {
    const float directionLength = glm::length(ray.direction);
    if (!Finite(ray.origin) || !std::isfinite(directionLength) || directionLength < 1e-12f || !(maxDistance > 0.0f))
        return false;
    const glm::vec3 direction = ray.direction / directionLength;
    Prepare();

    struct Collector : btCollisionWorld::RayResultCallback {
        const Impl* impl = nullptr;
        uint32_t mask = kAllLayers;
        bool triggers = true;
        btVector3 from;
        btVector3 to;
        float length = 0.0f;
        std::vector<RaycastHit>* all = nullptr;  // every hit, or only the nearest below
        RaycastHit nearest;
        bool found = false;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (const int s = o->getUserIndex(); s >= 0) return impl->RayAccepts(s, mask, triggers);
            const int b = o->getUserIndex2();
            if (b < 0) return false;
            for (const int s : impl->bodies[static_cast<size_t>(b)]->children)
                if (impl->RayAccepts(s, mask, triggers)) return true;
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int s = r.m_collisionObject->getUserIndex() >= 0 ? r.m_collisionObject->getUserIndex()
                                                                   : impl->SlotAt(r.m_collisionObject, child);
            if (s < 0 || !impl->RayAccepts(s, mask, triggers)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.length2() > btScalar(1e-12)) n.normalize();
            RaycastHit hit;
            hit.collider = impl->colliders[static_cast<size_t>(s)]->collider;
            hit.point = Glm(from.lerp(to, r.m_hitFraction));
            hit.normal = Glm(n);
            hit.distance = r.m_hitFraction * length;
            if (all) {
                all->push_back(hit);
                return m_closestHitFraction;  // keep looking
            }
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            nearest = hit;
            found = true;
            return r.m_hitFraction;
        }
    };

    const btVector3 from = Bt(ray.origin);
    const auto collector = [&](float length) {
        Collector c;
        c.impl = this;
        c.mask = mask;
        c.triggers = triggers;
        c.length = length;
        c.from = from;
        c.to = Bt(ray.origin + direction * length);
        c.all = all;
        return c;
    };

    const float length = std::min(maxDistance, kMaxRayLength);
    Collector first = collector(length);
    if (all) all->clear();
    world.rayTest(first.from, first.to, first);
    if (all ? all->empty() : !first.found) return false;
    if (nearest) *nearest = first.nearest;
    if (length > kRefineBeyond) {
        if (nearest) {
            // The same object once more, to just past the hit.
            Collector again = collector(std::min(length, first.nearest.distance + 1.0f));
            const btCollisionObject* o = first.m_collisionObject;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), again.from),
                                            btTransform(btQuaternion::getIdentity(), again.to),
                                            const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                            o->getWorldTransform(), again);
            if (again.found) *nearest = again.nearest;
        } else {
            float farthest = 0.0f;
            for (const RaycastHit& h : *all) farthest = std::max(farthest, h.distance);
            Collector again = collector(std::min(length, farthest + 1.0f));
            all->clear();
            world.rayTest(again.from, again.to, again);
            if (all->empty()) {  // lost at the edge of a shape: keep the long cast's hits
                Collector once = collector(length);
                world.rayTest(once.from, once.to, once);
            }
        }
    }
    if (all) {
        std::stable_sort(all->begin(), all->end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        // A triangle mesh is crossed at several triangles; a collider is hit once, where nearest.
        for (size_t i = 0; i < all->size(); ++i)
            for (size_t j = all->size(); j-- > i + 1;)
                if ((*all)[j].collider == (*all)[i].collider) all->erase(all->begin() + static_cast<long>(j));
    }
    return true;
}

// --- [PhysicsWorld] -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
    // Objects enabled before physics was added join now.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (RigidBody* b : engine->GetWorld().FindComponents<RigidBody>())
        if (b->ActiveAndEnabled() && !b->InWorld()) Enter(*b);
    for (Collider* c : engine->GetWorld().FindComponents<Collider>())
        if (c->ActiveAndEnabled() && !c->InWorld()) Enter(*c);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::Impl& PhysicsWorld::Live() {
    if (!impl_) impl_ = std::make_unique<Impl>(*this);
    return *impl_;
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->Find<PhysicsWorld>() : nullptr;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    RaycastHit found;
    if (!impl_ || !impl_->Cast(ray, maxDistance, layerMask, hitTriggers, &found, nullptr)) return false;
    hit = found;
    return true;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                                bool hitTriggers) {
    hits.clear();
    if (impl_) impl_->Cast(ray, maxDistance, layerMask, hitTriggers, nullptr, &hits);
    return hits.size();
}

glm::vec3 PhysicsWorld::Gravity() const { return gravity_; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Warn("physics: gravity must be finite; keeping ", gravity_.y);
        return;
    }
    gravity_ = gravity;
    if (!impl_) return;
    // Bullet hands the new gravity to awake bodies only: wake them all first.
    for (auto& b : impl_->bodies)
        if (b->added && b->dynamic) b->rigid->activate(true);
    impl_->world.setGravity(Bt(gravity));
}

size_t PhysicsWorld::ColliderCount() const { return impl_ ? impl_->colliderCount : 0; }
size_t PhysicsWorld::BodyCount() const { return impl_ ? impl_->bodyCount : 0; }
long long PhysicsWorld::StepCount() const { return steps_; }

void PhysicsWorld::OnFixedStep(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    ++steps_;
    if (!impl_) return;
    Impl& w = *impl_;
    w.Prepare();
    w.ApplyForces(dt);
    w.world.stepSimulation(dt, 0);
    w.WriteBack();
    w.GatherContacts();
}

void PhysicsWorld::Enter(Collider& collider) {
    if (collider.world_) return;
    Impl& w = Live();
    int s = -1;
    if (!w.freeColliders.empty()) {
        s = w.freeColliders.back();
        w.freeColliders.pop_back();
    } else {
        s = static_cast<int>(w.colliders.size());
        w.colliders.push_back(std::make_unique<ColliderSlot>());
        w.watches.emplace_back();
    }
    ColliderSlot& c = *w.colliders[static_cast<size_t>(s)];
    c = ColliderSlot{};
    c.collider = &collider;
    w.watches[static_cast<size_t>(s)] = Watch{&collider.GetTransform(), 0, collider.Owner().Parent()};
    w.MarkPlace(s);
    c.order = ++w.joined;
    c.body = w.FindBody(collider);
    if (c.body >= 0) w.bodies[static_cast<size_t>(c.body)]->members.push_back(s);
    collider.world_ = this;
    collider.slot_ = s;
    ++w.colliderCount;
}

void PhysicsWorld::Leave(Collider& collider) {
    if (collider.world_ != this) return;
    impl_->reporter.Leaving(collider);  // queued while the collider still knows its body
    impl_->Unregister(collider);
    impl_->reporter.Flush();
}

void PhysicsWorld::Drop(Collider& collider) {
    if (collider.world_ != this) return;
    impl_->reporter.Forget(collider);
    impl_->Unregister(collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
    if (collider.world_ != this) return;
    impl_->MarkPlace(collider.slot_);
}

RigidBody* PhysicsWorld::BodyOf(const Collider& collider) const {
    if (collider.world_ != this) return nullptr;
    if (impl_->membershipDirty) impl_->ResolveMembership();  // a body enabled after its colliders
    const int b = impl_->colliders[static_cast<size_t>(collider.slot_)]->body;
    return b >= 0 ? impl_->bodies[static_cast<size_t>(b)]->body : nullptr;
}

void PhysicsWorld::Enter(RigidBody& body) {
    if (body.world_) return;
    Impl& w = Live();
    int b = -1;
    if (!w.freeBodies.empty()) {
        b = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        b = static_cast<int>(w.bodies.size());
        w.bodies.push_back(std::make_unique<BodySlot>());
    }
    BodySlot& slot = *w.bodies[static_cast<size_t>(b)];
    slot = BodySlot{};
    slot.body = &body;
    slot.motion = std::make_unique<btDefaultMotionState>(PoseOf(body.GetTransform()));
    slot.compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(body.mass_, kMinMass), slot.motion.get(), &w.empty);
    slot.rigid = std::make_unique<btRigidBody>(info);
    slot.rigid->setUserIndex(-1);
    slot.rigid->setUserIndex2(b);
    body.force_ = body.torque_ = body.impulse_ = body.angularImpulse_ = glm::vec3(0.0f);
    body.world_ = this;
    body.slot_ = b;
    ++w.bodyCount;
    w.membershipDirty = true;  // colliders below it now move with it
}

void PhysicsWorld::Leave(RigidBody& body) {
    if (body.world_ != this) return;
    Impl& w = *impl_;
    const int b = body.slot_;
    BodySlot& slot = *w.bodies[static_cast<size_t>(b)];
    if (slot.added) {
        body.velocity_ = Glm(slot.rigid->getLinearVelocity());
        body.angularVelocity_ = Glm(slot.rigid->getAngularVelocity());
        w.world.removeRigidBody(slot.rigid.get());
        if (slot.dynamic) --w.dynamicCount;
    }
    w.DetachMembers(b);
    slot = BodySlot{};
    w.freeBodies.push_back(b);
    body.world_ = nullptr;
    body.slot_ = -1;
    --w.bodyCount;
    w.membershipDirty = true;
}

void PhysicsWorld::Refresh(RigidBody& body) {
    if (body.world_ != this) return;
    impl_->bodies[static_cast<size_t>(body.slot_)]->rebuild = true;
}

glm::vec3 PhysicsWorld::Velocity(const RigidBody& body, bool angular) const {
    const BodySlot& slot = *impl_->bodies[static_cast<size_t>(body.slot_)];
    if (!slot.added) return angular ? body.angularVelocity_ : body.velocity_;
    return Glm(angular ? slot.rigid->getAngularVelocity() : slot.rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(const RigidBody& body, glm::vec3 velocity, bool angular) {
    BodySlot& slot = *impl_->bodies[static_cast<size_t>(body.slot_)];
    if (!slot.added || !slot.dynamic) return;  // a body not built yet takes the component's values
    if (angular) {
        slot.rigid->setAngularVelocity(Bt(velocity));
    } else {
        slot.rigid->setLinearVelocity(Bt(velocity));
    }
    slot.rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(const RigidBody& body) const {
    const BodySlot& slot = *impl_->bodies[static_cast<size_t>(body.slot_)];
    return !slot.added || slot.rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(const RigidBody& body) {
    BodySlot& slot = *impl_->bodies[static_cast<size_t>(body.slot_)];
    if (slot.added && slot.dynamic) slot.rigid->activate(true);
}

}  // namespace tp
