#pragma once
/// The 2D physics of one scene: a Box2D world, the bodies of its Rigidbody2D components, the
/// shapes of its colliders, contact events and queries. Made on first use with
/// `scene.System<PhysicsWorld>()`; it owns every Box2D object and lives as long as the scene
/// (the scene destroys its entities first, so colliders leave before the world goes).
///
/// Each fixed step: colliders and bodies asked to be destroyed leave (their contacts end with
/// Exit while they still exist), bodies and shapes are brought in line with the entities'
/// transforms, kinematic moves are applied, Box2D steps, dynamic bodies write their pose back,
/// and contact events go out. Queries see every transform change made before them, this frame included.
/// Queries hit triggers unless told to ignore them; layer masks select the colliders' entities'
/// layers. Results point at scene objects and are good for the current frame.
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2AABB;
struct b2FixtureProxy;

namespace ff {

class Scene;
class Entity;
class Collider2D;
class Rigidbody2D;
struct ColliderShape;
struct ConvexShape;

class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kInfinity = 1e30f;
    /// Casts longer than this are cut to it.
    static constexpr float kMaxCastDistance = 1e5f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float dt) override;

    /// World gravity (down at 9.81 by default; bodies feel it by their gravity scale, 0 unless set).
    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    /// Brings bodies and shapes in line with the transforms now. Queries do it themselves; it is
    /// cheap when nothing moved.
    void SyncTransforms() { Sync(false); }

    // --- Queries ---------------------------------------------------------------------------
    /// The nearest collider along the ray. A ray that starts inside a collider hits it at once
    /// (distance 0, normal against the ray).
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         LayerMask mask = Physics2D::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Hit);
    /// Every collider along the ray, nearest first, each once. Fills `out` (cleared) and returns the count.
    int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask, std::vector<RaycastHit2D>& out,
                   QueryTriggers triggers = QueryTriggers::Hit);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         LayerMask mask = Physics2D::DefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::Hit);

    /// A collider whose shape holds the point (edges included), or null.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = Physics2D::DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::Hit);
    int OverlapPointAll(Vec2 point, LayerMask mask, std::vector<Collider2D*>& out,
                        QueryTriggers triggers = QueryTriggers::Hit);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = Physics2D::DefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Hit);

    /// A collider that shares area with the circle (merely touching does not count), or null.
    Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask = Physics2D::DefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::Hit);
    int OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out,
                         QueryTriggers triggers = QueryTriggers::Hit);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                              LayerMask mask = Physics2D::DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Hit);

    /// A collider that shares area with the box (`size` turned by `angle` degrees), or null.
    Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angle, LayerMask mask = Physics2D::DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::Hit);
    int OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask, std::vector<Collider2D*>& out,
                      QueryTriggers triggers = QueryTriggers::Hit);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angle,
                                           LayerMask mask = Physics2D::DefaultRaycastLayers,
                                           QueryTriggers triggers = QueryTriggers::Hit);

    /// Sweeps a box from `origin` along `direction`; the first collider its surface meets. A
    /// collider the box already overlaps at the origin is hit at distance 0. Sliding flush along
    /// a wall is not a hit.
    RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                         LayerMask mask = Physics2D::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Hit);
    /// The same with a circle.
    RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                            LayerMask mask = Physics2D::DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::Hit);

    // --- Inspection ------------------------------------------------------------------------
    int bodyCount() const;
    int colliderCount() const { return colliderCount_; }
    /// Collider pairs touching after the last step.
    size_t touchingPairCount() const { return contacts_.touchingCount(); }
    bool IsTouching(const Collider2D& a, const Collider2D& b) const { return contacts_.IsTouching(a, b); }
    /// The Box2D world, for debug drawing. Do not create or destroy through it.
    const b2World& box2d() const { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class ContactTracker;
    class Filter;

    // Called by the components.
    void AddRigidbody(Rigidbody2D& rb);
    void RemoveRigidbody(Rigidbody2D& rb);
    void SetSimulated(Rigidbody2D& rb, bool on);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void MarkShapesDirty() { shapesDirty_ = true; }
    /// Said after anything that may add, remove or move a proxy of Box2D's broad phase, or switch
    /// a collider between still and moving.
    void TreeChanged() {
        leavesStale_ = true;
        stillStale_ = true;
        ownersStale_ = true;
    }
    /// Said when only bodies that move (dynamic or kinematic ones) were moved: the trigger pass's
    /// still shapes stay as they are.
    void MovingProxiesMoved() { leavesStale_ = true; }

    static int LayerOf(const b2Fixture* f);
    Collider2D* ColliderAt(int slot, uint64_t serial) const;
    Rigidbody2D* NearestRigidbody(Entity& e) const;
    void Attach(Collider2D& c, Rigidbody2D* rb);
    void Detach(Collider2D& c);
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void Sync(bool full);
    void SyncCollider(Collider2D& c, bool moved);

    void CollectSolidPairs();
    void CollectTriggerPairs();

    struct Leaf;
    bool Accepts(const Leaf& l, LayerMask mask, QueryTriggers triggers) const;
    template <class Fn> void Query(const b2AABB& box, Fn&& fn) const;
    /// The same, skipping leaves `near` turns away before their fixture is looked at.
    template <class Near, class Fn> void Query(const b2AABB& box, Near&& near, Fn&& fn) const;
    template <class Accept, class Fn> void RayCastTree(Vec2 from, Vec2 to, Accept&& accept, Fn&& fn) const;
    template <class Fn> void QueryShape(const ConvexShape& shape, LayerMask mask, QueryTriggers triggers, Fn&& fn);
    RaycastHit2D Cast(const ConvexShape& shape, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                      QueryTriggers triggers);
    bool StartsInside(const b2Fixture& f, Vec2 origin, Vec2 unitDirection) const;
    RaycastHit2D MakeHit(const b2Fixture& f, Vec2 point, Vec2 normal, float distance, float length) const;
    uint32_t NextQueryMark();

    Scene& scene_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> slots_;  // null where free
    std::vector<int> freeSlots_;
    std::vector<Collider2D*> polled_;  // colliders that watch something for shape changes
    int colliderCount_ = 0;
    uint64_t nextSerial_ = 0;
    uint64_t syncedEpoch_ = ~uint64_t(0);
    bool shapesDirty_ = false;
    uint32_t matrixVersion_ = 0;
    uint32_t queryMark_ = 0;
    ContactTracker contacts_;

    // Scratch, reused so steps and queries do not allocate.
    std::vector<ColliderShape> shapes_;
    std::vector<Collider2D*> moveColliders_;
    std::vector<Entity*> walk_;
    struct FixtureHit {
        const b2Fixture* fixture;
        float distance;
        Vec2 point, normal;
    };
    std::vector<FixtureHit> hits_;
    /// One shape of the trigger pass: its box in the world and what decides its pairs.
    struct SweepEntry {
        static constexpr uint8_t kTrigger = 1, kMoving = 2;
        float x0, x1, y0, y1;
        LayerMask meets;     // the layers its layer meets
        LayerMask layerBit;  // its own layer
        uint8_t flags;
        int slot;
        b2Fixture* fixture;
    };
    std::vector<SweepEntry> sweep_[4];  // by flags
    /// The still lists (sweep_[0] and [1]), sorted, and the slots of the moving colliders, kept
    /// from step to step; remade after TreeChanged, a layer change or a new layer matrix.
    std::vector<int> movingSlots_;
    bool stillStale_ = true;
    void AddSweepEntries(Collider2D& c, bool moving);
    /// The broad phase's leaves in the order its tree walk meets them, with their fat boxes.
    /// A query scans this flat list with the tree's own tests, so it visits the same leaves in the
    /// same order as the walk would, without the walk's many inner boxes (the tree of a room
    /// overlaps itself a lot: long walls, room-wide zones). Rebuilt when the tree has changed.
    /// With the fixture's collider and entity, so a query's layer test reads one entity.
    struct Leaf {
        float x0, y0, x1, y1;
        const b2FixtureProxy* proxy;
        b2Fixture* fixture;
        Collider2D* collider;
        const Entity* entity;
    };
    const std::vector<Leaf>& Leaves() const;
    /// Puts the leaves whose boxes meet `box` (Box2D's overlap test), in order, in `meeting_`.
    size_t FindMeeting(const b2AABB& box) const;
    /// Keeps, in order, the first `n` of `meeting_` that `near` passes; returns how many.
    template <class Near> size_t KeepNear(size_t n, Near&& near) const;
    mutable std::vector<Leaf> leaves_;
    mutable std::vector<uint32_t> meeting_;
    mutable std::vector<float> leafX0_, leafY0_, leafX1_, leafY1_;  // the boxes again, a column each
    mutable bool leavesStale_ = true;  // a hint: the tree's own counts decide (see Leaves)
    mutable int leafInsertions_ = -1, leafProxies_ = -1;  // the tree's counts at the last walk
    /// The collider and entity of each proxy id's fixture proxy, kept across walks of the tree;
    /// forgotten on TreeChanged (which every fixture made or destroyed says).
    struct LeafOwner {
        const b2FixtureProxy* proxy = nullptr;
        Collider2D* collider = nullptr;
        const Entity* entity = nullptr;
    };
    mutable std::vector<LeafOwner> owners_;
    mutable bool ownersStale_ = true;
    mutable std::vector<int> walkStack_;
};

}  // namespace ff
