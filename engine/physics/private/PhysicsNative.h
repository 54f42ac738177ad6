#pragma once
// Private to the physics module: the Bullet objects behind the components
// and the simulation that owns them. Only the module's own sources include
// this file (Bullet's headers are on no other target's path, and
// scripts/check-layers.sh names any other includer); game code sees the
// component headers only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class HingeJoint;
class RigidBody;
class Transform;
struct BodyNative;
struct ColliderNative;

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// What the user pointer of every Bullet collision object we create leads to.
struct NativeTag {
    BodyNative* body = nullptr;          // the body this object is, or the body a trigger rides on
    ColliderNative* collider = nullptr;  // the one collider when the shape is not a compound
    const btCompoundShape* compound = nullptr;  // else: children lead to colliders by their user pointers
};

struct ColliderNative {
    uint32_t id = 0;
    Collider* owner = nullptr;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Data a height field or triangle mesh reads in place.
    std::vector<float> heights;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    btTransform offset = btTransform::getIdentity();  // object origin to shape, metres
    float innerRadius = 0.0f;  // the largest sphere inside the shape, for swept collision
    bool concave = false;      // height fields and meshes can only be static
    BodyNative* body = nullptr;  // the body it moves with: a compound child or a riding trigger
    bool inBody = false;         // part of the body's own shape
    std::unique_ptr<btCollisionObject> object;  // a static collider or a trigger
    NativeTag tag;
    uint32_t stamp = 0;  // transform change stamp the object's pose was taken at
    int layer = 0;
    uint32_t matrixRevision = 0;
    std::vector<uint32_t> pairs;  // slots of the contact pairs it is in
    bool pending = true;  // to be (re)built at the next flush
};

struct BodyNative {
    RigidBody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderNative*> colliders;  // the solid colliders that make its shape
    NativeTag tag;
    btTransform previous = btTransform::getIdentity();  // poses of the last two steps, for interpolation
    btTransform current = btTransform::getIdentity();
    btVector3 velocityBefore{0, 0, 0};
    uint32_t stamp = 0;
    int depth = 0;
    uint32_t matrixRevision = 0;
    uint32_t layerBits = 0;
    bool inWorld = false;
    bool kinematic = false;
    bool wasActive = false;
    bool pending = true;
};

struct JointNative {
    HingeJoint* owner = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyNative* a = nullptr;  // the joint's own body
    BodyNative* b = nullptr;  // the connected body, or null for the world
    bool inWorld = false;
    bool pending = true;
};

// The simulation: the Bullet world and the records of every component in it.
struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Registration, from the components' onEnable/onDisable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(ColliderNative& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void bodyStructureChanged(BodyNative& body);
    void applySettings(BodyNative& body);
    void addJoint(HingeJoint& joint);
    void removeJoint(HingeJoint& joint);
    void jointChanged(JointNative& joint);
    void applyLimits(JointNative& joint);

    // Builds whatever was registered or changed since the last flush.
    void flush() {
        if (pending) flushPending();
    }
    void flushPending();

    void step();
    void interpolate(double alpha);
    void showTruePoses();

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t layerMask, bool hitTriggers);
    std::vector<Collider*> overlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, bool hitTriggers);
    std::optional<RaycastHit> boxCast(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                                      bool hitTriggers, const RigidBody* ignore);

    bool collide(int a, int b) const { return (collidesWith[static_cast<size_t>(a)] >> b) & 1u; }
    static ColliderNative* colliderAt(const NativeTag& tag, int childIndex);
    static ColliderNative* colliderOf(const btCollisionObjectWrapper& wrapper);

    // Internals of building and stepping.
    void resolveCollider(ColliderNative& c);
    void buildShape(ColliderNative& c);
    void detachCollider(ColliderNative& c);
    void removeStandalone(ColliderNative& c);
    void buildBody(BodyNative& b);
    void takeOutOfWorld(BodyNative& b);
    void buildJoint(JointNative& j);
    void dropJointsOf(BodyNative& b);
    void dropPairsOf(ColliderNative& collider);
    void refilter(BodyNative& body);
    void syncFromTransforms();
    void syncToTransforms();
    void findContacts();
    void deliverContacts();
    BodyNative* bodyFor(const Collider& collider) const;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::vector<std::unique_ptr<ColliderNative>> colliders;
    std::vector<std::unique_ptr<BodyNative>> bodies;  // parents before children once sorted
    std::vector<std::unique_ptr<JointNative>> joints;
    std::array<uint32_t, 32> collidesWith{};
    uint32_t matrixRevision = 1;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t nextColliderId = 1;
    bool pending = false;
    bool unsorted = false;
    bool stepping = false;

    // Contact pairs of colliders, in slots that each collider lists, so that
    // a pair is found by walking the shorter of its two colliders' lists.
    enum class PairKind : uint8_t { Collision, Trigger };
    struct Pair {
        ColliderNative* first = nullptr;  // the collider with the smaller id
        ColliderNative* second = nullptr;
        const btPersistentManifold* manifold = nullptr;
        uint64_t seenAtStep = 0;
        PairKind kind = PairKind::Collision;
        bool touching = false;
        bool alive = false;
    };
    uint32_t findPair(const ColliderNative& a, const ColliderNative& b) const;
    uint32_t addPair(ColliderNative& a, ColliderNative& b, PairKind kind);
    void erasePair(uint32_t slot);
    std::vector<Pair> pairSlots;
    std::vector<uint32_t> freePairSlots;
    std::vector<btPersistentManifold*> staleTriggerManifolds;
    uint64_t stepCount = 0;
    double stepSeconds = Time::kFixedStep;  // the engine's fixed step the bodies' damping is set for
    size_t interpolatedBodies = 0;
    bool showingInterpolated = false;  // some objects show poses between steps

    struct ContactEvent {
        PairKind kind;
        bool enter;
        Ref<Collider> a;
        Ref<Collider> b;
        std::vector<ContactPoint> points;  // seen from a: normals towards a
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
        glm::vec3 impulseOnA{0.0f};
    };
    std::vector<ContactEvent> events;
    std::vector<Ref<Component>> receivers;
};

}  // namespace engine
