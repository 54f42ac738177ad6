// The simulation behind the physics components.
//
// Components register on enable and leave on disable; the Bullet objects are
// built lazily, at the next flush (before each step, each query, and each
// body call that needs them), so that a scene of many objects is assembled
// once, whatever order its bodies and colliders were enabled in.
//
// A body's shape is its one collider when that collider sits at the body's
// origin, else a compound of all the solid colliders on its object and below
// it. Triggers are always objects of their own (a compound cannot mix solid and
// trigger parts); a trigger below a body follows its object's pose. Colliders
// on different layers can share a body: the broadphase filters by the union
// of their layers and the compound callbacks filter child by child.
//
// One step: build what is pending; move the bodies and static colliders whose
// transforms game code changed (their change stamps differ from the stamps we
// recorded when we last wrote or read them); step Bullet once by the fixed
// step; write the poses of moving bodies back, parents before children; then
// compare the touching collider pairs with those of the previous step and
// deliver the enter and exit callbacks. A pair touches while Bullet keeps a
// contact point for it: from a little before the shapes meet (a fraction of
// the smaller one's size, so that the step whose solver stops a falling body
// is the step that reports it) until they are that far apart again, so
// resting contacts do not flicker in and out.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/private/PhysicsNative.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {

// Takes rotation and position alone: a btTransform has no scale, so buildShape works the object's
// scale into the shape sizes and offsets instead.
btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

// The user pointer of a collision object is a NativeTag, while that of a shape is a
// ColliderNative; casting one as the other would read the wrong struct. Null for an object that
// was given no tag, such as the probe in overlapSphere.
const NativeTag* tagOf(const btCollisionObject* object) {
    return static_cast<const NativeTag*>(object->getUserPointer());
}

// What findPair returns when two colliders share no pair slot.
constexpr uint32_t kNoPair = UINT32_MAX;

// Bullet scales a velocity by (1 − damping)^seconds each step; our drag
// scales it by (1 − drag × step), so pick the damping that does that at the
// fixed step.
float dampingForDrag(float drag, double step) {
    // Drag 1 at a step of 0.02 s keeps 0.98 of the speed per step; 0.98^50 is about 0.364, so the
    // damping is about 0.636, and Bullet's (1 − 0.636)^0.02 gives 0.98 again. Negative drag counts
    // as 0.
    const double perStep = 1.0 - std::max(0.0, static_cast<double>(drag)) * step;
    // Drag 60 at 0.02 s would keep −0.2 of the speed. Full damping stops the body instead, and
    // std::pow is spared a negative base, which can give NaN.
    if (perStep <= 0.0) return 1.0f;
    return static_cast<float>(1.0 - std::pow(perStep, 1.0 / step));
}

// 0 for an object without a parent, 1 for its child, and so on. flushPending sorts the bodies by
// it so that parents come before children.
int hierarchyDepth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Colliders of one compound body on layers that do not collide.
bool childPairCollides(const btCollisionShape* a, const btCollisionShape* b) {
    // Bullet calls this through a global function pointer that carries no context, so the layer
    // matrix is reached through the collider's own world pointer. buildShape sets these user
    // pointers; a shape without one is let through.
    const auto* ca = static_cast<const ColliderNative*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderNative*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return ca->world->collide(ca->layer, cb->layer);
}

// Pairs the broadphase may create: the layers collide, at least one side moves
// (two static colliders never report anything), and the two are not parts of
// one body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // A filter callback takes the place of Bullet's own group and mask test, so that test has
        // to be made here, and in both directions.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const NativeTag* t0 = tagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const NativeTag* t1 = tagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!t0 || !t1) return true;
        // The body is null in the tag of a static collider or of a trigger that rides on no body.
        // A trigger riding on a body carries that body in its tag, so the comparison below also
        // keeps it from reporting the body it belongs to.
        if (!t0->body && !t1->body) return false;
        return t0->body != t1->body;
    }
};

// Bullet's world with a speed limit on turning, which it does not have per body.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    EngineDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                        btCollisionConfiguration* configuration, PhysicsWorld::Impl& impl)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), impl_(impl) {}

protected:
    // After the solver, before the poses move: the velocities are final here.
    void integrateTransforms(btScalar timeStep) override {
        for (const auto& b : impl_.bodies) {
            // Kinematic bodies take their motion from their transforms and sleeping ones do not
            // turn, so neither is limited.
            if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
            const float limit = b->owner->maxAngularVelocity();
            const btVector3& w = b->body->getAngularVelocity();
            const btScalar speed2 = w.length2();
            // Scales the vector and keeps its axis: with a limit of 7, a spin of (0, 14, 0) has a
            // square of 196, above 49, and is multiplied by 7 / 14 to give (0, 7, 0). The square
            // is above limit × limit here, so the root is not zero.
            if (speed2 > limit * limit) b->body->setAngularVelocity(w * (limit / std::sqrt(speed2)));
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }

private:
    PhysicsWorld::Impl& impl_;
};

}  // namespace

// ---------------------------------------------------------------------------
// The simulation

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), dispatcher(&configuration) {
    // The world gets a reference to this Impl and reads its list of bodies in every step, so the
    // Impl has to outlive it and must not be moved.
    world = std::make_unique<EngineDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration, *this);
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders get their bounds updated when they move, not every step.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(toBt(gravity));
    // Every layer starts out colliding with every layer; ignoreLayerCollision clears single bits.
    collidesWith.fill(0xffffffffu);
    // Both are global to the process. A second PhysicsWorld sets them to the same function, which
    // finds the right matrix through the colliders it is given.
    gCompoundChildShapePairCallback = &childPairCollides;
    gCompoundCompoundChildShapePairCallback = &childPairCollides;
}

// Takes things apart in order of dependence: constraints before the bodies they refer to,
// everything out of the Bullet world before it is destroyed, and the world itself last. Components
// may outlive this object, so their native_ and world_ are cleared and no component is left with a
// pointer to a dead record.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        if (j->constraint && j->inWorld) world->removeConstraint(j->constraint.get());
        j->owner->native_ = nullptr;
        j->owner->world_ = nullptr;
    }
    joints.clear();
    for (auto& b : bodies) {
        if (b->inWorld) world->removeRigidBody(b->body.get());
        b->owner->native_ = nullptr;
        b->owner->world_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->object) world->removeCollisionObject(c->object.get());
        c->owner->native_ = nullptr;
        c->owner->world_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
    world.reset();
}

BodyNative* PhysicsWorld::Impl::bodyFor(const Collider& collider) const {
    // The nearest body on the collider's object or above it.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        auto* rb = t->gameObject().getComponent<RigidBody>();
        // A body that is disabled or belongs to another world is passed over and the search goes
        // on upwards, so a collider below a disabled body can join an enabled one higher up.
        if (rb && rb->world_ == &owner && rb->native_ && rb->isActiveAndEnabled()) return rb->native_;
    }
    return nullptr;
}

// childIndex comes from Bullet and matters only for a compound; an object with a single shape
// answers with its collider whatever the index is. Null for a compound index out of range, −1
// included, and for a body without colliders, whose tag holds neither.
ColliderNative* PhysicsWorld::Impl::colliderAt(const NativeTag& tag, int childIndex) {
    if (!tag.compound) return tag.collider;
    if (childIndex < 0 || childIndex >= tag.compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderNative*>(tag.compound->getChildShape(childIndex)->getUserPointer());
}

ColliderNative* PhysicsWorld::Impl::colliderOf(const btCollisionObjectWrapper& wrapper) {
    // Our shapes carry their collider; a triangle of a mesh does not, but
    // meshes are always objects of their own.
    if (auto* c = static_cast<ColliderNative*>(wrapper.getCollisionShape()->getUserPointer())) return c;
    const NativeTag* tag = tagOf(wrapper.getCollisionObject());
    return tag ? tag->collider : nullptr;
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::Impl::addCollider(Collider& collider) {
    auto record = std::make_unique<ColliderNative>();
    record->id = nextColliderId++;
    record->owner = &collider;
    record->world = this;
    collider.native_ = record.get();
    collider.world_ = &owner;
    colliders.push_back(std::move(record));
    pending = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& collider) {
    ColliderNative* c = collider.native_;
    if (!c) return;
    // Must come before the pairs are dropped, because detachCollider wakes the touching bodies by
    // way of c.pairs. The pairs then go without an exit event.
    detachCollider(*c);
    dropPairsOf(*c);
    collider.native_ = nullptr;
    collider.world_ = nullptr;
    auto it = std::find_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == c; });
    if (it != colliders.end()) colliders.erase(it);
}

// Detaches first, since a body or collision object still points at the shape, and frees the shape
// before the mesh data it reads. The pairs stay: a contact that is found again in the next step
// carries on without an exit and a new enter.
void PhysicsWorld::Impl::colliderChanged(ColliderNative& c) {
    detachCollider(c);
    c.shape.reset();
    c.mesh.reset();
    c.pending = true;
    pending = true;
}

void PhysicsWorld::Impl::detachCollider(ColliderNative& c) {
    // Whatever rests on it must notice that it went, even asleep.
    for (uint32_t slot : c.pairs) {
        // A pair stores its sides by id, so this collider can be either of them.
        const Pair& p = pairSlots[slot];
        const ColliderNative* other = p.first == &c ? p.second : p.first;
        if (other->body && other->body->body) other->body->body->activate(true);
    }
    // A solid part of a body: the body leaves the world before it loses the shape and is rebuilt
    // at the next flush. A trigger riding on a body has c.body set but inBody false, so it skips
    // this and loses just its own object below.
    if (c.inBody && c.body) {
        BodyNative& b = *c.body;
        takeOutOfWorld(b);
        b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), &c), b.colliders.end());
        b.pending = true;
        pending = true;
    }
    c.inBody = false;
    c.body = nullptr;
    removeStandalone(c);
}

void PhysicsWorld::Impl::removeStandalone(ColliderNative& c) {
    if (!c.object) return;
    // The world holds a raw pointer to the object, so it is taken out before it is destroyed.
    world->removeCollisionObject(c.object.get());
    c.object.reset();
}

void PhysicsWorld::Impl::addBody(RigidBody& rb) {
    auto record = std::make_unique<BodyNative>();
    record->owner = &rb;
    record->tag.body = record.get();
    rb.native_ = record.get();
    rb.world_ = &owner;
    // Lets interpolate return at once when no body asks for it; removeBody counts down again, so
    // both must see the same mode or a change of mode must adjust the count.
    if (rb.interpolation() == RigidBodyInterpolation::Interpolate) ++interpolatedBodies;
    bodies.push_back(std::move(record));
    unsorted = true;
    pending = true;
    // The colliders below may belong to this body now.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
        // Detaching also pulls a collider out of a body further up that it belonged to until now;
        // resolveCollider then looks for the nearest body again and finds this one first, unless a
        // nearer one lies between.
        if (!c->native_ || c->world_ != &owner) continue;
        detachCollider(*c->native_);
        c->native_->pending = true;
    }
    // A joint without a constraint may have been waiting for this very body, as its own or as the
    // connected one. Nothing else would make buildJoint look at it again.
    for (auto& j : joints)
        if (!j->constraint) j->pending = true;
}

// Undoes all that refers to the record before erasing it. takeOutOfWorld removes the constraints
// from the world, and they are then destroyed here because each holds a reference to the
// btRigidBody that dies with the record.
void PhysicsWorld::Impl::removeBody(RigidBody& rb) {
    BodyNative* b = rb.native_;
    if (!b) return;
    takeOutOfWorld(*b);
    // Joints on this body end with it; they are made again if it returns.
    for (auto& j : joints) {
        if (j->a != b && j->b != b) continue;
        j->constraint.reset();
        j->a = j->b = nullptr;
        j->inWorld = false;
        j->pending = true;
    }
    // The solid parts go back to pending, so the next flush gives them to another body above or
    // makes them static colliders of their own.
    for (ColliderNative* c : b->colliders) {
        c->inBody = false;
        c->body = nullptr;
        c->pending = true;
    }
    b->colliders.clear();
    // What still names this body after the loop above are the triggers riding on it: they are not
    // in b->colliders, and their objects carry the body in their tags.
    for (auto& c : colliders) {
        if (c->body != b) continue;
        removeStandalone(*c);
        c->body = nullptr;
        c->pending = true;
    }
    pending = true;
    if (rb.interpolation() == RigidBodyInterpolation::Interpolate) --interpolatedBodies;
    // buildBody starts a new Bullet body with these two values, so the speed from before the
    // removal must not be left in them.
    rb.velocity_ = glm::vec3(0.0f);
    rb.angularVelocity_ = glm::vec3(0.0f);
    rb.native_ = nullptr;
    rb.world_ = nullptr;
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == b; });
    if (it != bodies.end()) bodies.erase(it);
}

// Only the membership in the world ends here. The btRigidBody stays in the record, so its velocity
// and the constraints made on it last until buildBody puts it back.
void PhysicsWorld::Impl::bodyStructureChanged(BodyNative& b) {
    takeOutOfWorld(b);
    b.pending = true;
    pending = true;
}

void PhysicsWorld::Impl::takeOutOfWorld(BodyNative& b) {
    if (!b.inWorld) return;
    // Joints go first, because a constraint must not stay in the world while one of its bodies is
    // out of it.
    dropJointsOf(b);
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::dropJointsOf(BodyNative& b) {
    // The constraint keeps its frames, so the hinge angle keeps its zero
    // when the body comes back.
    for (auto& j : joints) {
        if ((j->a != &b && j->b != &b) || !j->inWorld) continue;
        world->removeConstraint(j->constraint.get());
        j->inWorld = false;
        j->pending = true;
        pending = true;
    }
}

void PhysicsWorld::Impl::addJoint(HingeJoint& joint) {
    auto record = std::make_unique<JointNative>();
    record->owner = &joint;
    joint.native_ = record.get();
    joint.world_ = &owner;
    joints.push_back(std::move(record));
    pending = true;
}

void PhysicsWorld::Impl::removeJoint(HingeJoint& joint) {
    JointNative* j = joint.native_;
    if (!j) return;
    // The world has a raw pointer to the constraint, and erasing the record below destroys it.
    if (j->constraint && j->inWorld) world->removeConstraint(j->constraint.get());
    joint.native_ = nullptr;
    joint.world_ = nullptr;
    auto it = std::find_if(joints.begin(), joints.end(), [&](const auto& p) { return p.get() == j; });
    if (it != joints.end()) joints.erase(it);
}

// Destroys the constraint, where dropJointsOf keeps it. buildJoint then makes new frames from the
// poses the bodies have at that time, so the hinge angle counts from there.
void PhysicsWorld::Impl::jointChanged(JointNative& j) {
    if (j.constraint && j.inWorld) world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.inWorld = false;
    j.pending = true;
    pending = true;
}

// Each erasePair takes its slot out of this collider's list, which is what ends the loop. No exit
// event is made.
void PhysicsWorld::Impl::dropPairsOf(ColliderNative& collider) {
    while (!collider.pairs.empty()) erasePair(collider.pairs.back());
}

// Walks the shorter of the two lists: for a crate with 2 pairs on a terrain with 200, two slots
// are looked at. The order of the arguments does not matter.
uint32_t PhysicsWorld::Impl::findPair(const ColliderNative& a, const ColliderNative& b) const {
    const ColliderNative& shorter = a.pairs.size() <= b.pairs.size() ? a : b;
    const ColliderNative* other = &shorter == &a ? &b : &a;
    for (uint32_t slot : shorter.pairs) {
        const Pair& p = pairSlots[slot];
        if (p.first == other || p.second == other) return slot;
    }
    return kNoPair;
}

// Takes a freed slot before growing the vector. Growing can move every Pair, so a reference or
// pointer to one must be fetched again after this call; slot numbers stay good.
uint32_t PhysicsWorld::Impl::addPair(ColliderNative& a, ColliderNative& b, PairKind kind) {
    uint32_t slot;
    if (!freePairSlots.empty()) {
        slot = freePairSlots.back();
        freePairSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(pairSlots.size());
        pairSlots.emplace_back();
    }
    Pair& p = pairSlots[slot];
    p = Pair{};
    // The lower id comes first, whichever order Bullet gave: colliders 7 and 3 are stored as 3, 7.
    // Enter and exit events of a pair thus name the same collider as A.
    p.first = a.id < b.id ? &a : &b;
    p.second = a.id < b.id ? &b : &a;
    p.kind = kind;
    p.alive = true;
    a.pairs.push_back(slot);
    b.pairs.push_back(slot);
    return slot;
}

// Slots are emptied for reuse instead of removed, because the colliders' lists refer to the others
// by number. The order within those lists means nothing, so the last entry fills the gap.
void PhysicsWorld::Impl::erasePair(uint32_t slot) {
    Pair& p = pairSlots[slot];
    for (ColliderNative* c : {p.first, p.second}) {
        auto it = std::find(c->pairs.begin(), c->pairs.end(), slot);
        if (it != c->pairs.end()) {
            *it = c->pairs.back();
            c->pairs.pop_back();
        }
    }
    p = Pair{};
    freePairSlots.push_back(slot);
}

// --- building ---------------------------------------------------------------

void PhysicsWorld::Impl::flushPending() {
    // The order matters: resolving a collider can mark its body pending, building a body marks the
    // joints that are out of the world, and a joint needs its bodies in the world.
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->pending) resolveCollider(*colliders[i]);
    for (auto& b : bodies)
        if (b->pending) buildBody(*b);
    for (auto& j : joints)
        if (j->pending) buildJoint(*j);
    // Comes after the building, which is what sets the depths. syncToTransforms relies on this
    // order to write parents before children.
    if (unsorted) {
        std::stable_sort(bodies.begin(), bodies.end(), [](const auto& a, const auto& b) { return a->depth < b->depth; });
        unsorted = false;
    }
    // Cleared last, because the work above raises the flag again on its way. A joint that still
    // waits is not retried at each flush; the arrival of a body marks it anew.
    pending = false;
}

// Makes the Bullet shape in world scale and its offset from the object's origin. Without usable
// height or triangle data it returns with c.shape still null, which resolveCollider takes as not
// ready.
void PhysicsWorld::Impl::buildShape(ColliderNative& c) {
    const Collider& collider = *c.owner;
    const ColliderShape d = collider.shape();
    const glm::vec3 scale = collider.transform().lossyScale();
    // Sizes use the absolute scale and positions the signed one: at scale −2 a half extent of 0.5
    // becomes 1, while a centre at x = 1 moves to x = −2.
    const glm::vec3 s = glm::abs(scale);
    glm::vec3 offset = collider.center() * scale;
    c.concave = false;
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            // A side scaled to nothing still gets a half extent of 0.001, so that the box keeps
            // some volume.
            glm::vec3 half = glm::max(d.halfExtents * s, glm::vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet rounds boxes by a margin inside their extents; keep it
            // small against small boxes so they stay boxes.
            float smallest = std::min({half.x, half.y, half.z});
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upwards the margin
            // is 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            // applySettings uses the inner radius to decide when a continuous body must be swept.
            c.innerRadius = smallest;
            c.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // Bullet's sphere cannot be stretched, so the largest scale counts: radius 0.5 at
            // scale (1, 2, 1) becomes 1.
            float r = std::max(d.radius * std::max({s.x, s.y, s.z}), 1e-3f);
            c.shape = std::make_unique<btSphereShape>(r);
            c.innerRadius = r;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(d.axis, 0, 2);
            // The radius follows the larger of the two scales across the axis, the height the
            // scale along it. Bullet's height leaves out the round ends: height 2 with radius 0.5
            // gives a cylinder of 1. When the ends alone are longer than the height, the cylinder
            // is 0 and a sphere remains.
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float r = std::max(d.radius * across, 1e-3f);
            float cylinder = std::max(d.height * s[axis] - 2.0f * r, 0.0f);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 1)
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            c.innerRadius = r;
            break;
        }
        case ColliderShape::Kind::HeightField: {
            // Two columns and two rows are the least that make a cell, and they keep the divisions
            // by columns − 1 and rows − 1 below from dividing by zero.
            if (!d.heights || d.columns < 2 || d.rows < 2 ||
                d.heights->size() != static_cast<size_t>(d.columns) * static_cast<size_t>(d.rows))
                return;
            // Bullet reads the heights through a pointer for as long as the shape lives, so the
            // record keeps its own copy.
            c.heights = *d.heights;
            auto [lo, hi] = std::minmax_element(c.heights.begin(), c.heights.end());
            float low = *lo, high = *hi;
            auto field = std::make_unique<btHeightfieldTerrainShape>(d.columns, d.rows, c.heights.data(), low, high, 1,
                                                                     false);
            // Columns are sample lines, not cells: 11 columns over a size of 20 have 10 gaps of 2
            // each. The heights are already in units, hence 1 for y. For a 20 by 20 field with
            // heights 0 to 4 at scale 1, the offset below adds (10, 2, 10), which puts the first
            // corner at the collider's centre point.
            glm::vec3 cell(d.size.x / static_cast<float>(d.columns - 1), 1.0f, d.size.y / static_cast<float>(d.rows - 1));
            field->setLocalScaling(toBt(cell * s));
            // Bullet centres a height field on the middle of its bounds.
            offset += glm::vec3(d.size.x * 0.5f, (low + high) * 0.5f, d.size.y * 0.5f) * s;
            c.shape = std::move(field);
            c.concave = true;
            c.innerRadius = 0.0f;
            break;
        }
        case ColliderShape::Kind::TriangleMesh: {
            if (!d.vertices || !d.indices || d.indices->size() < 3) return;
            c.vertices.clear();
            c.vertices.reserve(d.vertices->size() * 3);
            for (const glm::vec3& v : *d.vertices) {
                // The signed scale goes straight into the vertices, so a mirrored object gets a
                // mirrored mesh.
                glm::vec3 p = v * scale;
                c.vertices.insert(c.vertices.end(), {p.x, p.y, p.z});
            }
            // Drops an incomplete last triangle: of 7 indices 6 are kept.
            c.indices.assign(d.indices->begin(), d.indices->end() - static_cast<long>(d.indices->size() % 3));
            // Refers to c.indices and c.vertices without copying them, so neither vector may
            // change or go away while the mesh and its shape exist. The strides are in bytes.
            c.mesh = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(c.indices.size() / 3), c.indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(d.vertices->size()), c.vertices.data(), static_cast<int>(3 * sizeof(float)));
            c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            c.concave = true;
            c.innerRadius = 0.0f;
            break;
        }
    }
    c.offset = btTransform(btQuaternion::getIdentity(), toBt(offset));
    // colliderAt, colliderOf and childPairCollides find the collider of a shape through this
    // pointer.
    c.shape->setUserPointer(&c);
}

// Ends in one of three ways: no part in the simulation, a shape of the body above, or a collision
// object of its own. The collider must have been detached before it was marked pending, else it
// would enter the body's list twice.
void PhysicsWorld::Impl::resolveCollider(ColliderNative& c) {
    c.pending = false;
    Collider& collider = *c.owner;
    if (!c.shape) buildShape(c);
    if (!c.shape) return;  // no data yet: it takes no part until it gets some
    BodyNative* body = bodyFor(collider);
    c.layer = collider.gameObject().layer();
    c.matrixRevision = matrixRevision;
    // The pending mark is already cleared, so the error is logged once and not at each flush,
    // until something marks the collider again.
    if (body && c.concave) {
        Log::error(collider.className() + " on '" + collider.gameObject().name() +
                   "' cannot move with the RigidBody on '" + body->owner->gameObject().name() +
                   "': terrain and mesh colliders are static only");
        return;
    }
    if (body && !collider.isTrigger()) {
        c.body = body;
        c.inBody = true;
        body->colliders.push_back(&c);
        // The set of shapes changes, so the body leaves the world now; flushPending builds the
        // bodies right after the colliders, and several colliders of one body cost a single
        // rebuild.
        takeOutOfWorld(*body);
        body->pending = true;
        return;
    }
    // A static collider, or a trigger (riding on `body` when there is one).
    c.body = body;
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *c.object;
    object.setCollisionShape(c.shape.get());
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // With this flag Bullet still finds contacts but the solver does not act on them, which is how
    // a trigger reports without pushing.
    if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Static colliders sleep so that sleeping bodies on them cost nothing;
    // a trigger that rides on a body stays awake with it.
    object.setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The tag lives in the record, so the pointer given to Bullet is good for as long as the
    // object is.
    c.tag = NativeTag{body, &c, nullptr};
    object.setUserPointer(&c.tag);
    object.setWorldTransform(poseOf(collider.transform()) * c.offset);
    c.stamp = collider.transform().changeStamp();
    // The group is the single bit of the layer, 8 for layer 3, and the mask is that layer's row of
    // the matrix.
    world->addCollisionObject(&object, static_cast<int>(1u << c.layer),
                              static_cast<int>(collidesWith[static_cast<size_t>(c.layer)]));
}

// Serves both the first build and each rebuild. A rebuild keeps the btRigidBody, and with it the
// velocity and the constraints that refer to it, and replaces shape, mass, flags and filter bits.
void PhysicsWorld::Impl::buildBody(BodyNative& b) {
    b.pending = false;
    RigidBody& rb = *b.owner;
    takeOutOfWorld(b);
    Transform& t = rb.transform();
    // Keep the body's own pose unless the game placed the object since: an
    // interpolating object shows a pose slightly behind the body's.
    btTransform pose = (b.body && t.changeStamp() == b.stamp) ? b.body->getWorldTransform() : poseOf(t);

    btCollisionShape* shape = nullptr;
    // Until the new shape is set below, an existing Bullet body may point at the compound freed
    // here; it is out of the world, so nothing reads it in between.
    b.compound.reset();
    b.tag = NativeTag{&b, nullptr, nullptr};
    if (b.colliders.empty()) {
        // A Bullet body needs some shape, so one without colliders gets an empty one and can still
        // fall and be pushed.
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (b.colliders.size() == 1 && &b.colliders[0]->owner->gameObject() == &rb.gameObject() &&
               b.colliders[0]->offset.getOrigin().length2() < 1e-12f) {
        shape = b.colliders[0]->shape.get();
        b.tag.collider = b.colliders[0];
    } else {
        // Above 8 children Bullet gets a bounding tree for the compound; with fewer it tests them
        // one by one.
        b.compound = std::make_unique<btCompoundShape>(b.colliders.size() > 8, static_cast<int>(b.colliders.size()));
        // Turns world poses into poses relative to the body: with the body at x = 10 and a
        // collider's object at x = 12 with an offset of 0.5, both unrotated, the child sits at x =
        // 2.5.
        const btTransform toBody = pose.inverse();
        for (ColliderNative* c : b.colliders)
            b.compound->addChildShape(toBody * poseOf(c->owner->transform()) * c->offset, c->shape.get());
        b.tag.compound = b.compound.get();
        shape = b.compound.get();
    }

    // Read before the flag is overwritten, because the velocities are cleared both when a body
    // becomes kinematic and when it stops being so.
    const bool wasKinematic = b.kinematic;
    b.kinematic = rb.isKinematic();
    // Mass 0 tells Bullet that nothing can push the body, which is right for a kinematic one. A
    // dynamic body is kept at 0.000001 or more so that it is not taken for immovable.
    const float mass = b.kinematic ? 0.0f : std::max(rb.mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // An empty shape has no size to work an inertia from. For a solid ball it is 2/5 × mass ×
        // radius²; with radius 0.5 that is 0.1 × mass.
        if (b.colliders.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // as a solid ball of 0.5 m radius
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b.tag);
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    // Read after the mass was set, because setting the mass also changes Bullet's static flag.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    if (b.kinematic || wasKinematic) {
        // A kinematic body has only the motion its placing gave it; released,
        // it starts from rest.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (b.kinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // The forced form is needed: the plain setActivationState leaves a body in
        // DISABLE_DEACTIVATION as it is, so a body released from being kinematic could not sleep
        // again.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.setWorldTransform(pose);
    // Bullet measures the motion of a kinematic body from this pose to its world transform. With
    // both equal, putting the body in place gives it no velocity.
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    applySettings(b);

    b.layerBits = 0;
    uint32_t mask = 0;
    if (b.colliders.empty()) b.layerBits = 1u << rb.gameObject().layer();
    // Colliders on layers 2 and 5 give the bits 4 + 32 = 36, and the mask is the union of rows 2
    // and 5. That lets too much through, for example what only layer 2 may touch against the
    // collider on layer 5; childPairCollides sorts it out for a compound.
    for (ColliderNative* c : b.colliders) b.layerBits |= 1u << c->layer;
    for (int layer = 0; layer < 32; ++layer)
        if (b.layerBits & (1u << layer)) mask |= collidesWith[static_cast<size_t>(layer)];
    b.matrixRevision = matrixRevision;
    world->addRigidBody(&body, static_cast<int>(b.layerBits), static_cast<int>(mask));
    b.inWorld = true;
    // Marks the current placing as known, so the next syncFromTransforms does not take it for a
    // move by the game. With both poses set to this one, interpolate has no older pose to blend
    // from.
    b.stamp = t.changeStamp();
    b.previous = b.current = pose;
    int depth = hierarchyDepth(t);
    if (depth != b.depth) unsorted = true;
    b.depth = depth;
    // Joints that lost their place with this body, or were waiting for it, get another try;
    // flushPending builds joints after bodies.
    for (auto& j : joints)
        if (!j->inWorld) j->pending = true;
}

// Copies the component's settings to the Bullet body. Can be called again at any time; it does
// nothing before the body is built, because buildBody calls it itself.
void PhysicsWorld::Impl::applySettings(BodyNative& b) {
    if (!b.body) return;
    const RigidBody& rb = *b.owner;
    btRigidBody& body = *b.body;
    body.setDamping(dampingForDrag(rb.drag(), stepSeconds), dampingForDrag(rb.angularDrag(), stepSeconds));
    // Without this flag Bullet would give the body the world's gravity when it is added or when
    // that gravity changes, and override useGravity.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet turns the acceleration into a force with the mass it knows now, so the mass has to be
    // set before this.
    body.setGravity(rb.useGravity() && !b.kinematic ? toBt(gravity) : btVector3(0, 0, 0));
    const RigidBodyConstraints c = rb.constraints();
    // A frozen axis gets factor 0 and a free one 1. The factors hold back later pushes, and
    // multiplying the present velocity stops a motion already under way: (3, 4, 0) with y frozen
    // becomes (3, 0, 0).
    auto free = [&](RigidBodyConstraints axis) { return any(c & axis) ? 0.0f : 1.0f; };
    btVector3 linear(free(RigidBodyConstraints::FreezePositionX), free(RigidBodyConstraints::FreezePositionY),
                     free(RigidBodyConstraints::FreezePositionZ));
    btVector3 angular(free(RigidBodyConstraints::FreezeRotationX), free(RigidBodyConstraints::FreezeRotationY),
                      free(RigidBodyConstraints::FreezeRotationZ));
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    body.setLinearVelocity(body.getLinearVelocity() * linear);
    body.setAngularVelocity(body.getAngularVelocity() * angular);
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && !b.kinematic) {
        float r = 0.0f;
        // Takes the smallest inner radius, with 0 standing for none seen yet: a sphere of 0.3 and
        // a box of 0.1 give 0.1, hence a swept sphere of 0.09. Without colliders 0.05 is used.
        for (ColliderNative* col : b.colliders) r = (r == 0.0f) ? col->innerRadius : std::min(r, col->innerRadius);
        if (r <= 0.0f) r = 0.05f;
        // Sweep whenever a step moves the body further than its inner radius.
        body.setCcdMotionThreshold(r);
        body.setCcdSweptSphereRadius(r * 0.9f);
    } else {
        // A threshold of 0 turns Bullet's sweep off, which matters when a body goes back from
        // continuous detection.
        body.setCcdMotionThreshold(0.0f);
    }
}

void PhysicsWorld::Impl::buildJoint(JointNative& j) {
    // Cleared even if the joint has to wait below; addBody and buildBody mark it again when a body
    // arrives.
    j.pending = false;
    if (j.constraint) {
        // A constraint kept by dropJointsOf goes back as it was, once its body, and the connected
        // one if there is one, are in the world. The true passed to addConstraint turns off
        // collisions between the two joined bodies.
        if (!j.inWorld && j.a && j.a->inWorld && (!j.b || j.b->inWorld)) {
            world->addConstraint(j.constraint.get(), true);
            j.inWorld = true;
        }
        return;
    }
    HingeJoint& hinge = *j.owner;
    auto* own = hinge.getComponent<RigidBody>();
    BodyNative* a = own && own->world_ == &owner ? own->native_ : nullptr;
    if (!own) {
        Log::error("HingeJoint on '" + hinge.gameObject().name() + "' needs a RigidBody on the same object");
        return;
    }
    if (!a || !a->inWorld) return;  // waits for its body
    RigidBody* other = hinge.connectedBody();
    BodyNative* b = other && other->world_ == &owner ? other->native_ : nullptr;
    if (other && (!b || !b->inWorld)) return;  // waits for the connected body

    glm::vec3 axisLocal = hinge.axis();
    // Normalizing a zero axis would give NaN, so the default axis stands in for it.
    if (glm::length(axisLocal) < 1e-6f) axisLocal = glm::vec3(1, 0, 0);
    btVector3 axis = toBt(glm::normalize(axisLocal));
    btVector3 p, q;
    // Gives two unit vectors at right angles to the axis. For the axis (1, 0, 0) p is (0, 1, 0)
    // and q is (0, 0, 1). The matrix takes its values row by row, so p, q and axis end up as its
    // columns.
    btPlaneSpace1(axis, p, q);
    // Bullet's hinge turns about the z column of its frames.
    btMatrix3x3 basis(p.x(), q.x(), axis.x(), p.y(), q.y(), axis.y(), p.z(), q.z(), axis.z());
    // The body's transform has no scale, so the anchor is scaled here: (0, 1, 0) on an object of
    // scale 2 becomes (0, 2, 0).
    btTransform frameA(basis, toBt(hinge.anchor() * hinge.transform().lossyScale()));
    if (b) {
        // Expresses the same world frame in the connected body's space. Both frames coincide at
        // this moment, which makes the present pose angle 0.
        btTransform frameB = b->body->getWorldTransform().inverse() * a->body->getWorldTransform() * frameA;
        j.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        j.constraint = std::make_unique<btHingeConstraint>(*a->body, frameA);
    }
    // Set before applyLimits, which wakes the bodies through these two. dropJointsOf and
    // removeBody also find the joints of a body by them.
    j.a = a;
    j.b = b;
    applyLimits(j);
    world->addConstraint(j.constraint.get(), true);
    j.inWorld = true;
}

void PhysicsWorld::Impl::applyLimits(JointNative& j) {
    if (!j.constraint) return;
    const HingeJoint& hinge = *j.owner;
    if (hinge.useLimits()) {
        const JointLimits l = hinge.limits();
        j.constraint->setLimit(glm::radians(l.min), glm::radians(l.max));
    } else {
        j.constraint->setLimit(1.0f, -1.0f);  // a lower limit above the upper one frees the hinge
    }
    // A sleeping body would not be solved, so a door at rest outside its new limits would stay
    // there until something touched it.
    if (j.a && j.a->body) j.a->body->activate(true);
    if (j.b && j.b->body) j.b->body->activate(true);
}

// Brings the filter bits up to date in place, without rebuilding the body. The bits are written
// into the proxy before the refresh, because Bullet replaces the proxy by a new one made with the
// bits of the old; the proxy pointer is stale afterwards.
void PhysicsWorld::Impl::refilter(BodyNative& b) {
    uint32_t bits = 0;
    if (b.colliders.empty()) bits = 1u << b.owner->gameObject().layer();
    for (ColliderNative* c : b.colliders) bits |= 1u << c->layer;
    uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (bits & (1u << layer)) mask |= collidesWith[static_cast<size_t>(layer)];
    b.layerBits = bits;
    b.matrixRevision = matrixRevision;
    btBroadphaseProxy* proxy = b.body->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = static_cast<int>(bits);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    world->refreshBroadphaseProxy(b.body.get());
}

// --- stepping ---------------------------------------------------------------

void PhysicsWorld::Impl::syncFromTransforms() {
    // Static colliders and triggers follow their objects; every collider
    // notices a change of its object's layer or of the collision matrix.
    for (auto& cp : colliders) {
        ColliderNative& c = *cp;
        const GameObject& object = c.owner->gameObject();
        if (object.layer() != c.layer || c.matrixRevision != matrixRevision) {
            c.layer = object.layer();
            c.matrixRevision = matrixRevision;
            if (c.object && c.object->getBroadphaseHandle()) {
                btBroadphaseProxy* proxy = c.object->getBroadphaseHandle();
                proxy->m_collisionFilterGroup = static_cast<int>(1u << c.layer);
                proxy->m_collisionFilterMask = static_cast<int>(collidesWith[static_cast<size_t>(c.layer)]);
                world->refreshBroadphaseProxy(c.object.get());
            } else if (c.inBody && c.body) {
                c.body->matrixRevision = 0;  // refiltered with its body below
            }
        }
        // Solid parts of a body have no object of their own and move with the body.
        if (!c.object) continue;
        const Transform& t = object.transform();
        // A trigger riding on a body is moved here too: syncToTransforms wrote the body's pose
        // after the last step, which moved the objects below it and changed their stamps.
        if (t.changeStamp() == c.stamp) continue;
        c.object->setWorldTransform(poseOf(t) * c.offset);
        // The constructor turned off the update of all bounds in each step, so a sleeping static
        // object would otherwise keep its old ones and be missed at its new place.
        world->updateSingleAabb(c.object.get());
        c.stamp = t.changeStamp();
    }
    for (auto& bp : bodies) {
        BodyNative& b = *bp;
        if (!b.inWorld) continue;
        if (b.matrixRevision != matrixRevision ||
            (b.colliders.empty() && b.layerBits != 1u << b.owner->gameObject().layer()))
            refilter(b);
        btRigidBody& body = *b.body;
        const Transform& t = b.owner->transform();
        if (t.changeStamp() != b.stamp) {
            const btTransform pose = poseOf(t);
            body.setWorldTransform(pose);
            // A kinematic body keeps its last pose as the start of this
            // step's motion, so that it pushes what it moves into.
            if (!b.kinematic) body.setInterpolationWorldTransform(pose);
            // A sleeping body that was moved may now hang in the air or overlap something, so it
            // has to be simulated again.
            body.activate(true);
            b.stamp = t.changeStamp();
        }
        const glm::vec3 localDrag = b.owner->localDrag();
        if (!b.kinematic && localDrag != glm::vec3(0.0f)) {
            const btQuaternion q = body.getWorldTransform().getRotation();
            // Works in the body's own axes and turns the result back: with localDrag.x = 5 and a
            // step of 0.02 s, a sideways speed of 10 keeps 0.9 of itself and becomes 9. From 50
            // upwards the factor is held at 0, so drag stops the motion but does not reverse it.
            const btVector3 local = quatRotate(q.inverse(), body.getLinearVelocity());
            const btScalar dt = static_cast<btScalar>(stepSeconds);
            const btVector3 kept(std::max<btScalar>(0, 1 - localDrag.x * dt), std::max<btScalar>(0, 1 - localDrag.y * dt),
                                 std::max<btScalar>(0, 1 - localDrag.z * dt));
            body.setLinearVelocity(quatRotate(q, local * kept));
        }
        // Taken before the step: syncToTransforms needs it to write the last pose of a body that
        // falls asleep during the step, and an enter event reports the speed from before the
        // solver stopped or bounced the body.
        b.wasActive = body.isActive();
        b.velocityBefore = body.getLinearVelocity();
        if (interpolatedBodies && b.owner->interpolation() == RigidBodyInterpolation::Interpolate)
            b.previous = body.getWorldTransform();
    }
}

void PhysicsWorld::Impl::syncToTransforms() {
    // Parents first: writing a parent moves its children's transforms, and a
    // child body then puts its own pose over that.
    for (auto& bp : bodies) {
        BodyNative& b = *bp;
        // A kinematic body follows its transform, so nothing is written back to it.
        if (!b.inWorld || b.kinematic) continue;
        const btRigidBody& body = *b.body;
        if (!b.wasActive && !body.isActive()) continue;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = b.owner->transform();
        t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Recorded after the write, so that our own change is not read as a move by the game in
        // the next step.
        b.stamp = t.changeStamp();
        b.current = pose;
    }
}

void PhysicsWorld::Impl::step() {
    flush();
    syncFromTransforms();
    stepping = true;
    // With 0 substeps Bullet advances by exactly the time given, without collecting time of its
    // own; the caller decides how many steps run.
    world->stepSimulation(static_cast<btScalar>(stepSeconds), 0, static_cast<btScalar>(stepSeconds));
    stepping = false;
    // Raised before findContacts, which uses the number to tell pairs seen in this step from older
    // ones. The poses are written back first too, so the callbacks see objects where the step left
    // them.
    ++stepCount;
    syncToTransforms();
    findContacts();
    deliverContacts();
}

// Between steps an interpolating object shows a pose behind its body's; in
// the fixed update, where game code pushes and places bodies, it shows the
// body's own pose again, so that placing it there loses none of its motion.
void PhysicsWorld::Impl::showTruePoses() {
    // Several fixed steps can run without an interpolate in between; then the true poses are still
    // shown and there is nothing to put back.
    if (!showingInterpolated) return;
    showingInterpolated = false;
    for (auto& bp : bodies) {
        BodyNative& b = *bp;
        if (!b.inWorld || b.kinematic || b.owner->interpolation() != RigidBodyInterpolation::Interpolate) continue;
        Transform& t = b.owner->transform();
        if (t.changeStamp() != b.stamp) continue;  // placed by the game since
        const btTransform& pose = b.body->getWorldTransform();
        t.setPositionAndRotation(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        b.stamp = t.changeStamp();
    }
}

// Blends from the pose before the last step to the one after it: with alpha 0.25, a body that went
// from x = 1 to x = 2 is shown at 1.25. This touches the transform and not the Bullet body.
void PhysicsWorld::Impl::interpolate(double alpha) {
    if (interpolatedBodies == 0) return;
    showingInterpolated = true;
    const btScalar f = static_cast<btScalar>(std::clamp(alpha, 0.0, 1.0));
    for (auto& bp : bodies) {
        BodyNative& b = *bp;
        if (!b.inWorld || b.kinematic || b.owner->interpolation() != RigidBodyInterpolation::Interpolate) continue;
        Transform& t = b.owner->transform();
        if (t.changeStamp() != b.stamp) continue;  // placed by the game: it shows where it was put
        const btVector3 origin = b.previous.getOrigin().lerp(b.current.getOrigin(), f);
        const btQuaternion rotation = b.previous.getRotation().slerp(b.current.getRotation(), f);
        t.setPositionAndRotation(toGlm(origin), toGlm(rotation));
        // With the stamp recorded, syncFromTransforms and buildBody do not mistake the blended
        // pose for a placing. If game code moves the object after this, the stamps differ and its
        // pose wins.
        b.stamp = t.changeStamp();
    }
}

// --- contacts ---------------------------------------------------------------

void PhysicsWorld::Impl::findContacts() {
    const uint64_t now = stepCount;
    auto isDynamic = [](const ColliderNative* c) { return c->inBody && c->body && !c->body->kinematic; };
    auto emit = [&](Pair& pair, bool enter) {
        // Holds Refs instead of plain pointers, because a callback delivered earlier in the batch
        // may destroy either collider.
        ContactEvent e{pair.kind, enter, Ref<Collider>(pair.first->owner), Ref<Collider>(pair.second->owner), {}, {},
                       {}, {}};
        auto velocityOf = [&](const ColliderNative* c) {
            if (!c->body || !c->body->body) return glm::vec3(0.0f);
            // An enter event uses the speed from before the step, since the solver has already
            // changed the present one; an exit event uses the present speed.
            return toGlm(enter ? c->body->velocityBefore : c->body->body->getLinearVelocity());
        };
        e.velocityA = velocityOf(pair.first);
        e.velocityB = velocityOf(pair.second);
        if (enter && pair.kind == PairKind::Collision && pair.manifold) {
            const btPersistentManifold& m = *pair.manifold;
            const NativeTag* t0 = tagOf(m.getBody0());
            const NativeTag* t1 = tagOf(m.getBody1());
            for (int k = 0; k < m.getNumContacts(); ++k) {
                const btManifoldPoint& p = m.getContactPoint(k);
                const ColliderNative* c0 = colliderAt(*t0, p.m_index0);
                const ColliderNative* c1 = colliderAt(*t1, p.m_index1);
                // A manifold between compounds can hold points of several child pairs, so only
                // those of this pair are taken. Bullet may list the two in the other order than
                // the pair does.
                bool firstIsBody0 = c0 == pair.first && c1 == pair.second;
                if (!firstIsBody0 && !(c0 == pair.second && c1 == pair.first)) continue;
                // Bullet's normal points from body 1 to body 0.
                glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (firstIsBody0 ? 1.0f : -1.0f);
                glm::vec3 point = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
                e.points.push_back(ContactPoint{point, normal, p.getDistance(), pair.first->owner, pair.second->owner});
                e.impulseOnA += normal * p.getAppliedImpulse();
            }
        }
        events.push_back(std::move(e));
    };

    std::vector<btPersistentManifold*>& stale = staleTriggerManifolds;
    stale.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold can exist while only the bounds overlap; without points there is no contact.
        if (points == 0) continue;
        const NativeTag* t0 = tagOf(m->getBody0());
        const NativeTag* t1 = tagOf(m->getBody1());
        if (!t0 || !t1) continue;
        // Nothing pushes a body out of a trigger, so a point Bullet made on the
        // way in can outlive the overlap (its drift along the normal is never
        // checked). Trigger pairs start each step without points; those the
        // narrowphase finds again are the ones that still overlap. A pair of
        // sleeping objects is not looked at again, so it keeps its points.
        const bool trigger =
            ((m->getBody0()->getCollisionFlags() | m->getBody1()->getCollisionFlags()) &
             btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        if (trigger && (m->getBody0()->isActive() || m->getBody1()->isActive())) stale.push_back(m);
        Pair* last = nullptr;
        const ColliderNative* last0 = nullptr;
        const ColliderNative* last1 = nullptr;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderNative* c0 = colliderAt(*t0, p.m_index0);
            ColliderNative* c1 = colliderAt(*t1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Points of the same two children that follow each other need no second lookup. `last`
            // is tested for null only and not read through, since addPair may have moved the
            // slots.
            if (last && c0 == last0 && c1 == last1) continue;
            PairKind kind;
            // The trigger test comes first, so a pair with a trigger is of that kind whether or
            // not a body in it is dynamic.
            if (c0->owner->isTrigger() || c1->owner->isTrigger())
                kind = PairKind::Trigger;
            else if (isDynamic(c0) || isDynamic(c1))
                kind = PairKind::Collision;
            else
                continue;  // a kinematic body against a static collider reports nothing
            uint32_t slot = findPair(*c0, *c1);
            if (slot == kNoPair) slot = addPair(*c0, *c1, kind);
            Pair* pair = &pairSlots[slot];
            if (pair->kind != kind) {
                // A body turned kinematic or a collider into a trigger: the
                // old contact ends and a new kind may begin.
                if (pair->touching) emit(*pair, false);
                pair = &pairSlots[slot];
                // The second pass then finds a marked pair that is not touching and makes the
                // enter event of the new kind.
                pair->touching = false;
                pair->kind = kind;
            }
            pair->seenAtStep = now;
            pair->manifold = m;
            last = pair;
            last0 = c0;
            last1 = c1;
        }
    }

    // Erasing during the walk is fine here: erasePair empties a slot but does not shrink or
    // reorder the vector, so references and later slot numbers hold.
    for (uint32_t slot = 0; slot < pairSlots.size(); ++slot) {
        Pair& pair = pairSlots[slot];
        if (!pair.alive) continue;
        if (pair.seenAtStep == now) {
            if (!pair.touching) {
                pair.touching = true;
                emit(pair, true);
            }
        } else {
            if (pair.touching) emit(pair, false);
            erasePair(slot);
        }
    }
    // Clears the contact points and not our pairs. A trigger pair stays touching by its mark from
    // this step, and goes on doing so only if the next step finds points again.
    for (btPersistentManifold* m : stale) m->clearManifold();
}

void PhysicsWorld::Impl::deliverContacts() {
    if (events.empty()) return;
    // The queue is swapped out first, so the callbacks below cannot change the list being walked.
    std::vector<ContactEvent> batch;
    batch.swap(events);

    // Every enabled component of an object that is active and not on its way out.
    auto callOn = [this](GameObject& object, auto&& hook) {
        if (!object.activeInHierarchy() || object.isDestroying()) return;
        // The shared vector serves as a stack: a nested delivery would append after this base and
        // shrink back to it, so no list has to be allocated for each call.
        const size_t base = receivers.size();
        for (const auto& c : object.components())
            if (c->isActiveAndEnabled()) receivers.emplace_back(c.get());
        for (size_t i = base; i < receivers.size(); ++i) {
            // The components are gathered first and checked again one by one, because a hook may
            // destroy, disable or add components. The Ref is copied, as the vector may move its
            // contents while the hook runs.
            Ref<Component> ref = receivers[i];
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) hook(*c);
        }
        receivers.resize(base);
    };
    auto alive = [](const Ref<Collider>& ref) {
        Collider* c = ref.get();
        // A collider that was disabled or removed since the step has no native_ and gets no
        // callback, even though it still exists.
        return c && c->native_ ? c : nullptr;
    };

    for (ContactEvent& e : batch) {
        // Each event is told twice, first to the object of A and then to that of B. Both colliders
        // are looked up again for each side, because the handlers of the first may have removed
        // one.
        for (int side = 0; side < 2; ++side) {
            Collider* self = alive(side == 0 ? e.a : e.b);
            Collider* other = alive(side == 0 ? e.b : e.a);
            if (!self || !other) break;
            GameObject& selfObject = self->gameObject();
            // When the collider sits below its body, the body's object is told as well. Null when
            // both are the same object, which would otherwise be called twice.
            GameObject* bodyObject =
                self->native_->body ? &self->native_->body->owner->gameObject() : nullptr;
            if (bodyObject == &selfObject) bodyObject = nullptr;

            if (e.kind == PairKind::Trigger) {
                auto hook = [&](Component& c) {
                    if (e.enter)
                        c.onTriggerEnter(*other);
                    else
                        c.onTriggerExit(*other);
                };
                callOn(selfObject, hook);
                if (bodyObject && alive(side == 0 ? e.b : e.a)) callOn(*bodyObject, hook);
                continue;
            }

            Collision collision;
            collision.gameObject = &other->gameObject();
            collision.collider = other;
            collision.rigidBody = other->native_->body ? other->native_->body->owner : nullptr;
            const float sign = side == 0 ? 1.0f : -1.0f;
            // Velocity of the other side minus our own: for a crate falling at −5 onto a still
            // floor, the crate is told +5 and the floor −5.
            collision.relativeVelocity = (side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB);
            collision.impulse = e.impulseOnA * sign;
            collision.contacts.reserve(e.points.size());
            // The stored points are seen from A, so B gets the normal reversed and the two
            // colliders swapped.
            for (const ContactPoint& p : e.points)
                collision.contacts.push_back(side == 0 ? p
                                                       : ContactPoint{p.point, -p.normal, p.separation,
                                                                      p.otherCollider, p.thisCollider});
            auto hook = [&](Component& c) {
                if (e.enter)
                    c.onCollisionEnter(collision);
                else
                    c.onCollisionExit(collision);
            };
            callOn(selfObject, hook);
            if (bodyObject && alive(side == 0 ? e.b : e.a)) callOn(*bodyObject, hook);
        }
    }
}

// --- queries ----------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                      float maxDistance, uint32_t layerMask, bool hitTriggers) {
    // Builds what is pending, so a collider enabled just before the query can already be hit.
    flush();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    float reach = maxDistance;
    if (!std::isfinite(reach)) {
        // Far enough to leave the bounds of everything in the world.
        if (world->getNumCollisionObjects() == 0) return std::nullopt;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        const glm::vec3 centre = toGlm((lo + hi) * 0.5f);
        // Distance to the middle of the bounds, plus half their diagonal, plus 1: from 30 units
        // away, bounds of 20 on each side give 30 + 17.3 + 1 = 48.3. Bullet needs a finite end
        // point for the ray.
        reach = glm::length(origin - centre) + glm::length(toGlm(hi - lo)) * 0.5f + 1.0f;
    }
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * reach);

    struct Callback : btCollisionWorld::RayResultCallback {
        uint32_t mask = 0;
        bool triggers = true;
        const ColliderNative* best = nullptr;
        btVector3 normal{0, 0, 0};

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // A body's group is the union of its colliders' layers, so this is a first sieve;
            // addSingleResult checks the layer of the very collider that was hit.
            if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return triggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const NativeTag* tag = tagOf(r.m_collisionObject);
            if (!tag) return m_closestHitFraction;
            // For a compound Bullet puts the number of the child in this field, for a mesh that of
            // the triangle. colliderAt ignores it unless the object is a compound.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const ColliderNative* c = colliderAt(*tag, child);
            if (!c || !((mask >> c->layer) & 1u) || (!triggers && c->owner->isTrigger())) return m_closestHitFraction;
            // Bullet reports hits in no order of distance. Returning the best fraction so far lets
            // it skip what lies further away, and returning it unchanged rejects a hit.
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    world->rayTest(from, to, callback);
    if (!callback.best) return std::nullopt;

    RaycastHit hit;
    hit.collider = callback.best->owner;
    hit.gameObject = &hit.collider->gameObject();
    hit.rigidBody = callback.best->body ? callback.best->body->owner : nullptr;
    // The fraction is of the ray that was cast: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    const glm::vec3 n = toGlm(callback.normal);
    hit.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : -dir;
    return hit;
}

std::vector<Collider*> PhysicsWorld::Impl::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                         bool hitTriggers) {
    flush();
    std::vector<Collider*> found;
    // Turns away negative radii and NaN. A radius of 0 is let through and tested as a sphere of
    // 0.0001, so it asks what contains the point.
    if (!(radius >= 0.0f)) return found;
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is not added to the world and has no tag; it is used for this one test and must
    // outlive the call, as must the sphere.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        uint32_t mask = 0;
        bool triggers = true;
        std::vector<Collider*>* found = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return triggers || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet also reports points that are merely near; a distance above 0 means that the
            // surfaces do not meet yet.
            if (cp.getDistance() > 0.0f) return 0;
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
            const ColliderNative* c = colliderOf(*other);
            if (!c || !((mask >> c->layer) & 1u) || (!triggers && c->owner->isTrigger())) return 0;
            // One collider can give many points, for example one for each triangle of a mesh, but
            // is listed once.
            if (std::find(found->begin(), found->end(), c->owner) == found->end()) found->push_back(c->owner);
            return 0;
        }
    } callback;
    callback.probe = &probe;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    callback.found = &found;
    world->contactTest(&probe, callback);
    return found;
}

std::optional<RaycastHit> PhysicsWorld::Impl::boxCast(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                      const glm::quat& rotation, const glm::vec3& direction,
                                                      float maxDistance, uint32_t layerMask, bool hitTriggers,
                                                      const RigidBody* ignore) {
    flush();
    const float length = glm::length(direction);
    // Unlike raycast this refuses an infinite distance.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) return std::nullopt;
    const glm::vec3 dir = direction / length;
    // Bullet's box keeps its margin inside the extents; a thin box gets a thin margin.
    btBoxShape box(toBt(halfExtents));
    // A smallest half extent of 0.02 gives a margin of 0.01; from 0.08 upwards it is 0.04.
    box.setMargin(std::min(0.04f, 0.5f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    const btQuaternion q = toBt(rotation);
    const btTransform from(q, toBt(centre));
    const btTransform to(q, toBt(centre + dir * maxDistance));
    // Stays null for a body that is not in this world, and then nothing is left out of the sweep.
    const BodyNative* ignored = ignore && ignore->world_ == &owner ? ignore->native_ : nullptr;

    struct Callback : btCollisionWorld::ConvexResultCallback {
        uint32_t mask = 0;
        bool triggers = false;
        const BodyNative* ignored = nullptr;
        btVector3 motion{0, 0, 0};
        const ColliderNative* best = nullptr;
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!triggers && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
            const NativeTag* tag = tagOf(object);
            // The tag names the body for its solid parts as well as for triggers riding on it, so
            // all of them are ignored together.
            return !(ignored && tag && tag->body == ignored);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const NativeTag* tag = tagOf(r.m_hitCollisionObject);
            if (!tag) return m_closestHitFraction;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const ColliderNative* c = colliderAt(*tag, child);
            if (!c || !((mask >> c->layer) & 1u) || (!triggers && c->owner->isTrigger())) return m_closestHitFraction;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Moving away from (or along) a surface it touches: no hit.
            if (n.dot(motion) >= 0.0f) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            best = c;
            normal = n;
            point = r.m_hitPointLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = layerMask;
    callback.triggers = hitTriggers;
    callback.ignored = ignored;
    callback.motion = toBt(dir);
    world->convexSweepTest(&box, from, to, callback);
    if (!callback.best) return std::nullopt;

    RaycastHit hit;
    hit.collider = callback.best->owner;
    hit.gameObject = &hit.collider->gameObject();
    hit.rigidBody = callback.best->body ? callback.best->body->owner : nullptr;
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.point = toGlm(callback.point);
    const glm::vec3 n = toGlm(callback.normal);
    hit.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : -dir;
    return hit;
}

// ---------------------------------------------------------------------------
// The module

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    detachFromEngine();
    impl_.reset();
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

// Each body holds its own gravity, since applySettings takes it off the world's, so all of them
// are updated. They are woken because a sleeping body would not notice the change.
void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    impl_->gravity = gravity;
    impl_->world->setGravity(toBt(gravity));
    for (auto& b : impl_->bodies) {
        impl_->applySettings(*b);
        if (b->body) b->body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        Log::error("Cannot change the collision of layers " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ": layers are 0 to 31");
        return;
    }
    auto& m = impl_->collidesWith;
    const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    // The matrix is kept symmetric by changing both rows: ignoring layers 1 and 3 clears bit 8 in
    // row 1 and bit 2 in row 3.
    const uint32_t rowA = ignore ? (m[static_cast<size_t>(layerA)] & ~bitB) : (m[static_cast<size_t>(layerA)] | bitB);
    const uint32_t rowB = ignore ? (m[static_cast<size_t>(layerB)] & ~bitA) : (m[static_cast<size_t>(layerB)] | bitA);
    // Without a real change the revision stays as it is, which spares refiltering every collider
    // and body.
    if (rowA == m[static_cast<size_t>(layerA)] && rowB == m[static_cast<size_t>(layerB)]) return;
    m[static_cast<size_t>(layerA)] = rowA;
    m[static_cast<size_t>(layerB)] = rowB;
    // The next syncFromTransforms sees the new number and updates the filter bits of whatever was
    // filtered under an older one.
    ++impl_->matrixRevision;
}

// Looks up both names first, so one unknown name leaves the matrix untouched.
bool PhysicsWorld::ignoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore) {
    const int a = Layers::nameToLayer(layerA);
    const int b = Layers::nameToLayer(layerB);
    if (a < 0 || b < 0) {
        Log::error("Cannot change the collision of layers '" + std::string(layerA) + "' and '" + std::string(layerB) +
                   "': no layer is named '" + std::string(a < 0 ? layerA : layerB) + "'");
        return false;
    }
    ignoreLayerCollision(a, b, ignore);
    return true;
}

// Out-of-range layers answer false, which also keeps the matrix from being read past its end.
bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
    return impl_->collide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
    return impl_->raycast(origin, direction, maxDistance, layerMask, triggers == QueryTriggers::Collide);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
    return impl_->overlapSphere(centre, radius, layerMask, triggers == QueryTriggers::Collide);
}

std::optional<RaycastHit> PhysicsWorld::boxCast(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                                                const RigidBody* ignore) {
    return impl_->boxCast(centre, halfExtents, rotation, direction, maxDistance, layerMask,
                          triggers == QueryTriggers::Collide, ignore);
}

void PhysicsWorld::buildPending() { impl_->flush(); }

void PhysicsWorld::sceneLoaded(Engine&) { impl_->flush(); }

// Counts registered components, including those whose Bullet objects are not built yet.
size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void PhysicsWorld::beforeFixedUpdate(Engine&) { impl_->showTruePoses(); }

void PhysicsWorld::fixedStep(Engine& engine) {
    const double step = engine.time().fixedStep();
    // Must be settled before the step runs, because damping, local drag and the simulated time all
    // use stepSeconds.
    if (step != impl_->stepSeconds) {
        // Drag is turned into Bullet damping for one step length.
        impl_->stepSeconds = step;
        for (auto& b : impl_->bodies) impl_->applySettings(*b);
    }
    impl_->step();
}

void PhysicsWorld::afterInput(Engine& engine) {
    const Time& time = engine.time();
    // The share of a step that has passed since the last fixed one: at time 1.03 with the fixed
    // time at 1.02 and a step of 0.02 it is 0.5, and bodies are shown half way between their last
    // two poses.
    impl_->interpolate((time.time() - time.fixedTime()) / time.fixedStep());
}

}  // namespace engine
