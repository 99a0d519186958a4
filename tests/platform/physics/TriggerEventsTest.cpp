/*
 * Checks when trigger callbacks are sent and to whom, by stepping small physics scenes and reading
 * a journal. Log components append lines such as "Zone:TriggerEnter:Mover", the hearing entity
 * first, and the tests count those lines or compare the list exactly. The cases cover a body
 * passing through a zone, contacts that end without movement, handlers that destroy or disable
 * objects during delivery, and changes to colliders that stand still. The journal is declared
 * before the scene whose logs point to it, so it is destroyed after that scene.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using namespace ff;
using ff::test::ContactLog;
using ff::test::Count;
using ff::test::PhysicsScene;

namespace {

struct CrossingCase {
    const char* name;
    RigidbodyType2D moverType;
    // Exactly one of the two colliders is a trigger in every case, since zone and mover are set up
    // with opposite flags.
    bool moverIsTrigger;  // else the zone is the trigger
};

class TriggerCrossing : public testing::TestWithParam<CrossingCase> {};

// A body pushed through a zone step by step: one Enter, a Stay for every further step inside,
// one Exit, on both sides, in that order.
TEST_P(TriggerCrossing, EnterStayExitOnBothSides) {
    const CrossingCase& k = GetParam();
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* zone = t.Box("Zone", {5, 0}, {2, 2}, Layers::Default, !k.moverIsTrigger);
    zone->AddComponent<ContactLog>(&j);
    Entity* mover = t.Circle("Mover", {0, 0}, 0.25f, Layers::Default, k.moverIsTrigger);
    auto* rb = PhysicsScene::Body(mover, k.moverType);
    mover->AddComponent<ContactLog>(&j);

    // Centre at 0.3 k: overlapping the zone [4, 6] for k = 13..20, well clear of the edges.
    for (int step = 1; step <= 30; ++step) {
        rb->MovePosition(rb->position() + Vec2{0.3f, 0});
        t.StepPhysics();
        if (step == 12) {
            // The centre is at 3.6 after 12 steps and the circle reaches 3.85, short of the zone's
            // edge at 4. One step later it reaches 4.15.
            EXPECT_TRUE(j.empty()) << "no contact before the zone";
        }
        if (step == 13) {
            EXPECT_EQ(Count(j, "Zone:TriggerEnter:Mover"), 1);
            EXPECT_EQ(Count(j, "Mover:TriggerEnter:Zone"), 1);
        }
    }
    EXPECT_NEAR(mover->position().x, 9.f, 1e-3f) << "the move is not blocked by a trigger";
    // Each string is itself the format for snprintf, with %s standing for the event, so both
    // listeners go through the same checks.
    for (const char* side : {"Zone:Trigger%s:Mover", "Mover:Trigger%s:Zone"}) {
        char enter[64], stay[64], exit[64];
        snprintf(enter, sizeof enter, side, "Enter");
        snprintf(stay, sizeof stay, side, "Stay");
        snprintf(exit, sizeof exit, side, "Exit");
        EXPECT_EQ(Count(j, enter), 1) << enter;
        // The circle overlaps while its centre lies between 3.75 and 6.25, so from 3.9 (step 13)
        // to 6.0 (step 20). That is eight steps: the first gives the Enter, the other seven a Stay
        // each, and step 21 the Exit.
        EXPECT_EQ(Count(j, stay), 7) << stay;
        EXPECT_EQ(Count(j, exit), 1) << exit;
        auto first = std::find(j.begin(), j.end(), std::string(enter));
        auto last = std::find(j.begin(), j.end(), std::string(exit));
        ASSERT_TRUE(first < last);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (*it == stay) {
                EXPECT_TRUE(it > first && it < last);
            }
    }
    EXPECT_EQ(Count(j, "Zone:CollisionEnter:Mover"), 0) << "a trigger pair is not a collision";
}

INSTANTIATE_TEST_SUITE_P(Bodies, TriggerCrossing,
                         testing::Values(CrossingCase{"KinematicIntoTriggerZone", RigidbodyType2D::Kinematic, false},
                                         CrossingCase{"DynamicIntoTriggerZone", RigidbodyType2D::Dynamic, false},
                                         CrossingCase{"KinematicTriggerThroughWall", RigidbodyType2D::Kinematic, true},
                                         CrossingCase{"DynamicTriggerThroughWall", RigidbodyType2D::Dynamic, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Leaving the world while touching ---------------------------------------------------------

enum class Leave { DisableCollider, DeactivateEntity, DestroyEntity, DestroyCollider, StopSimulating, DisableZone };

struct LeaveCase {
    const char* name;
    Leave how;
    // False where the whole entity goes, because its log component goes with it. When just the
    // collider is removed or switched off, the log lives on and must still hear the Exit.
    bool moverHearsExit;  // the mover's own components are still live afterwards
};

class TriggerLeave : public testing::TestWithParam<LeaveCase> {};

TEST_P(TriggerLeave, ExitGoesToTheSidesThatRemain) {
    const LeaveCase& k = GetParam();
    std::vector<std::string> j;
    PhysicsScene t;
    // The mover sits in the middle of the zone and is never moved, so the Exit can come from
    // nothing but the change made in the switch.
    Entity* zone = t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true);
    zone->AddComponent<ContactLog>(&j);
    Entity* mover = t.Circle("Mover", {0, 0}, 0.5f);
    auto* rb = PhysicsScene::Body(mover, RigidbodyType2D::Kinematic);
    mover->AddComponent<ContactLog>(&j);
    t.StepPhysics(3);
    ASSERT_EQ(Count(j, "Zone:TriggerEnter:Mover"), 1);
    ASSERT_EQ(Count(j, "Zone:TriggerStay:Mover"), 2);
    j.clear();

    switch (k.how) {
        case Leave::DisableCollider: mover->GetComponent<Collider2D>()->SetEnabled(false); break;
        case Leave::DeactivateEntity: mover->SetActive(false); break;
        case Leave::DestroyEntity: t.scene().Destroy(mover); break;
        case Leave::DestroyCollider: t.scene().Destroy(mover->GetComponent<Collider2D>()); break;
        case Leave::StopSimulating: rb->SetSimulated(false); break;
        case Leave::DisableZone: zone->GetComponent<Collider2D>()->SetEnabled(false); break;
    }
    // Three steps rather than one, to show that the Exit is not sent again and that no Stay
    // follows it.
    t.StepPhysics(3);
    EXPECT_EQ(Count(j, "Zone:TriggerExit:Mover"), 1);
    EXPECT_EQ(Count(j, "Mover:TriggerExit:Zone"), k.moverHearsExit ? 1 : 0);
    EXPECT_EQ(Count(j, "Zone:TriggerStay:Mover") + Count(j, "Mover:TriggerStay:Zone"), 0) << "no Stay after Exit";
    EXPECT_EQ(t.physics().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider, true},
                                         LeaveCase{"DeactivateEntity", Leave::DeactivateEntity, false},
                                         LeaveCase{"DestroyEntity", Leave::DestroyEntity, false},
                                         LeaveCase{"DestroyCollider", Leave::DestroyCollider, true},
                                         LeaveCase{"StopSimulating", Leave::StopSimulating, true},
                                         LeaveCase{"DisableZone", Leave::DisableZone, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerEvents, ReenabledColliderEntersAgain) {
    std::vector<std::string> j;
    PhysicsScene t;
    t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true)->AddComponent<ContactLog>(&j);
    Entity* mover = t.Circle("Mover", {0, 0}, 0.5f);
    PhysicsScene::Body(mover, RigidbodyType2D::Dynamic);
    t.StepPhysics(2);
    mover->SetActive(false);
    t.StepPhysics(2);
    mover->SetActive(true);
    t.StepPhysics(1);
    // Two steps give Enter and Stay, the two steps while inactive give a single Exit, and the step
    // after reactivation gives an Enter, not a Stay: the old contact is not resumed. The mover
    // carries no log, so the zone's lines are all there is.
    EXPECT_EQ(j, (std::vector<std::string>{"Zone:TriggerEnter:Mover", "Zone:TriggerStay:Mover",
                                           "Zone:TriggerExit:Mover", "Zone:TriggerEnter:Mover"}));
}

// Destroys the other component of its entity when something enters.
class DestroySibling : public Component {
public:
    Component* victim = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { scene()->Destroy(victim); }
};

TEST(TriggerEvents, ComponentDestroyedByAnEarlierHandlerIsSkipped) {
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* zone = t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true);
    // Added ahead of the log it will destroy: the test needs this handler to run first, so that
    // the log is out of play before its own turn comes.
    auto* killer = zone->AddComponent<DestroySibling>();
    killer->victim = zone->AddComponent<ContactLog>(&j);
    Entity* mover = t.Circle("Mover", {0, 0}, 0.5f);
    PhysicsScene::Body(mover, RigidbodyType2D::Kinematic);
    mover->AddComponent<ContactLog>(&j);
    t.StepPhysics(2);
    EXPECT_EQ(Count(j, "Zone:TriggerEnter:Mover"), 0);
    EXPECT_EQ(Count(j, "Mover:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(j, "Mover:TriggerStay:Zone"), 1);
}

// Destroys the entity that entered, at once, from inside the handler.
class DestroyIntruderNow : public Component {
public:
    // The entity goes while the event is still being delivered, so the delivering code must not
    // touch `other` or its entity after the handler returns.
    void OnTriggerEnter2D(Collider2D& other) override { scene()->DestroyImmediate(other.entity()); }
};

TEST(TriggerEvents, HandlerDestroyingTheOtherSideAtOnceIsSafe) {
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* zone = t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true);
    zone->AddComponent<DestroyIntruderNow>();
    zone->AddComponent<ContactLog>(&j);
    // The movers at x = -0.5, 0 and 0.5 all start inside the zone, so their Enters are due in the
    // same step and the later ones are handled after earlier movers are gone.
    for (int i = 0; i < 3; ++i) {
        Entity* m = t.Circle("Mover" + std::to_string(i), {float(i) * 0.5f - 0.5f, 0}, 0.3f);
        PhysicsScene::Body(m, RigidbodyType2D::Kinematic);
        m->AddComponent<ContactLog>(&j);
    }
    t.StepPhysics(3);
    EXPECT_EQ(t.physics().touchingPairCount(), 0u);
    EXPECT_EQ(t.physics().colliderCount(), 1);
    // A Stay needs a contact that outlives its first step, and here none may. Looking for "Stay"
    // alone covers the collision kind as well.
    for (const std::string& line : j) EXPECT_EQ(line.find("Stay"), std::string::npos) << line;
}

TEST(TriggerEvents, TwoStaticCollidersNeverMeetUntilOneGetsABody) {
    std::vector<std::string> j;
    PhysicsScene t;
    t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true)->AddComponent<ContactLog>(&j);
    Entity* crate = t.Box("Crate", {0, 0}, {1, 1});
    t.StepPhysics(3);
    EXPECT_TRUE(j.empty());
    // The crate does not move; gaining a body is enough to make the pair count, and the overlap
    // that was there all along is reported as a new Enter.
    PhysicsScene::Body(crate, RigidbodyType2D::Kinematic);
    t.StepPhysics(1);
    EXPECT_EQ(j, (std::vector<std::string>{"Zone:TriggerEnter:Crate"}));
}

TEST(TriggerEvents, ChildColliderReportsToItsBodysEntityToo) {
    std::vector<std::string> j;
    PhysicsScene t;
    t.Box("Zone", {5, 0}, {2, 2}, Layers::Default, true);
    Entity* player = t.scene().CreateEntity("Player");
    auto* rb = PhysicsScene::Body(player, RigidbodyType2D::Kinematic);
    player->AddComponent<ContactLog>(&j);
    Entity* feet = t.scene().CreateEntity("Feet", player);
    feet->SetLocalPosition({1, 0});
    feet->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    feet->AddComponent<ContactLog>(&j);
    // The child has no body of its own, so its collider must have found the one on its parent.
    EXPECT_EQ(feet->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    rb->MovePosition({3.5f, 0});  // the feet reach x = 4.5, inside the zone
    t.StepPhysics();
    EXPECT_EQ(Count(j, "Feet:TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count(j, "Player:TriggerEnter:Zone"), 1);
}

}  // namespace

namespace {

// On the zone: when `trigger` comes or goes, switches `victim`'s collider off.
class SwitchOffOnEvent : public Component {
public:
    Entity* trigger = nullptr;
    Entity* victim = nullptr;
    bool onEnter = false;
    void OnTriggerEnter2D(Collider2D& o) override {
        if (onEnter && o.entity() == trigger) victim->GetComponent<Collider2D>()->SetEnabled(false);
    }
    void OnTriggerExit2D(Collider2D& o) override {
        if (!onEnter && o.entity() == trigger) victim->GetComponent<Collider2D>()->SetEnabled(false);
    }
};

struct TwoInZone {
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* zone;
    Entity* a;
    Entity* b;
    SwitchOffOnEvent* rule;
    TwoInZone(Vec2 start) {
        zone = t.Box("Zone", {0, 0}, {4, 4}, Layers::Default, true);
        rule = zone->AddComponent<SwitchOffOnEvent>();
        zone->AddComponent<ContactLog>(&j);
        a = t.Circle("A", start, 0.3f);
        PhysicsScene::Body(a, RigidbodyType2D::Kinematic);
        a->AddComponent<ContactLog>(&j);
        b = t.Circle("B", start + Vec2{0, 0.5f}, 0.3f);
        PhysicsScene::Body(b, RigidbodyType2D::Kinematic);
        b->AddComponent<ContactLog>(&j);
        rule->trigger = a;
        rule->victim = b;
    }
};

// The rule is left on its default, so the zone's Exit for A switches B's collider off while B's
// own Exit from the same step is due. Both the lost overlap and the switching-off are reasons to
// report that Exit, yet it must reach each side once.
TEST(TriggerEvents, ExitQueuedForAColliderSwitchedOffMeanwhileIsDeliveredOnce) {
    TwoInZone s({0, 0});
    s.t.StepPhysics(2);
    s.a->SetPosition({20, 0});  // both leave in the same step
    s.b->SetPosition({20, 5});
    s.t.StepPhysics(2);
    EXPECT_EQ(Count(s.j, "Zone:TriggerExit:A"), 1);
    EXPECT_EQ(Count(s.j, "Zone:TriggerExit:B"), 1);
    EXPECT_EQ(Count(s.j, "B:TriggerExit:Zone"), 1);
}

// The zone's Enter for A disables B before B's turn, so B must leave no trace: neither an Enter
// for a collider that is already off, nor an Exit without an Enter. This depends on A's pair being
// delivered before B's.
TEST(TriggerEvents, ColliderSwitchedOffBeforeItsEnterWasDeliveredNeverEntersOrExits) {
    TwoInZone s({20, 0});
    s.rule->onEnter = true;
    s.t.StepPhysics();
    s.a->SetPosition({0, 0});  // both arrive in the same step
    s.b->SetPosition({0, 0.5f});
    s.t.StepPhysics(2);
    EXPECT_EQ(Count(s.j, "Zone:TriggerEnter:A"), 1);
    for (const std::string& line : s.j) EXPECT_EQ(line.find("B"), std::string::npos) << line;
}

}  // namespace

namespace {

// The trigger pass keeps the still shapes from step to step: each way a still collider (or the
// line between still and moving) can change after a step has seen it must show in the next one.
struct StillChange {
    const char* name;
    bool zoneOnWalker;  // the zone starts on the walker (else beside it)
    bool zoneHasStaticBody;
    // A plain function pointer, so the lambdas below cannot capture; all they need comes in as
    // arguments.
    void (*change)(PhysicsScene&, Entity* zone, Entity* walker, std::vector<std::string>& journal);
    std::vector<std::string> then;  // the zones' Enter and Exit calls after the change
};

// GoogleTest calls this to show the parameter; otherwise it would dump the raw bytes of the
// struct.
void PrintTo(const StillChange& c, std::ostream* os) { *os << c.name; }

class StillShapesKept : public testing::TestWithParam<StillChange> {
protected:
    // The collision matrix is global, so a case that changes it would affect later tests. TearDown
    // runs even when an assertion has ended the test body early.
    void TearDown() override { Physics2D::ResetCollisionMatrix(); }
};

TEST_P(StillShapesKept, FollowEveryChangeOfAStillCollider) {
    const StillChange& k = GetParam();
    std::vector<std::string> j;
    PhysicsScene t;
    Entity* zone = t.Box("Zone", {k.zoneOnWalker ? 0.f : 5.f, 0}, {2, 2}, Layers::Default, true);
    zone->AddComponent<ContactLog>(&j);
    if (k.zoneHasStaticBody) PhysicsScene::Body(zone, RigidbodyType2D::Static);
    Entity* walker = t.Circle("Walker", {0, 0}, 0.5f, Layers::Projectile);
    PhysicsScene::Body(walker, RigidbodyType2D::Kinematic);
    t.StepPhysics(2);
    ASSERT_EQ(Count(j, "Zone:TriggerEnter:Walker"), k.zoneOnWalker ? 1 : 0);

    j.clear();
    k.change(t, zone, walker, j);
    t.StepPhysics(2);
    // How many Stay lines there are depends on when the contact began or ended, so they are
    // dropped and the rest is compared whole and in order.
    std::erase_if(j, [](const std::string& s) { return s.find(":TriggerStay:") != std::string::npos; });
    EXPECT_EQ(j, k.then);
}

const std::vector<std::string> kEnter{"Zone:TriggerEnter:Walker"}, kExit{"Zone:TriggerExit:Walker"};

INSTANTIATE_TEST_SUITE_P(
    Changes, StillShapesKept,
    testing::Values(
        StillChange{"ZoneMovedOntoTheWalker", false, false,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) { z->SetPosition({0, 0}); }, kEnter},
        StillChange{"ZoneMovedOff", true, false,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) { z->SetPosition({5, 0}); }, kExit},
        StillChange{"ZoneWithAStaticBodyMovedOnto", false, true,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) { z->SetPosition({0, 0}); }, kEnter},
        StillChange{"ZoneResized", false, false,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) {
                        // The centre stays at x = 5 and a width of 12 makes the zone span -1 to
                        // 11, so it reaches the walker without having moved.
                        z->GetComponent<BoxCollider2D>()->SetSize({12, 2});
                    },
                    kEnter},
        StillChange{"ZoneOnALayerThatIgnoresShots", true, false,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) { z->SetLayer(Layers::Hazard); },
                    kExit},
        StillChange{"LayersMadeToIgnoreEachOther", true, false,
                    [](PhysicsScene&, Entity*, Entity*, std::vector<std::string>&) {
                        // Neither collider is touched here; the change is in the global matrix
                        // alone, and the kept shapes must still follow it.
                        Physics2D::IgnoreLayerCollision(Layers::Default, Layers::Projectile);
                    },
                    kExit},
        StillChange{"ZoneMadeSolid", true, false,
                    [](PhysicsScene&, Entity* z, Entity*, std::vector<std::string>&) {
                        // With no trigger left in the pair, the contact ends as a trigger contact.
                        // As the journal is compared whole, no collision call may appear in its
                        // place.
                        z->GetComponent<Collider2D>()->SetIsTrigger(false);
                    },
                    kExit},
        StillChange{"AnotherZoneAdded", false, false,
                    [](PhysicsScene& t, Entity*, Entity*, std::vector<std::string>& j) {
                        // The new zone has the same name and writes to the same journal, so its
                        // Enter matches kEnter. The first zone, still at x = 5, stays silent.
                        t.Box("Zone", {0, 0}, {2, 2}, Layers::Default, true)->AddComponent<ContactLog>(&j);
                    },
                    kEnter},
        StillChange{"AnotherWalkerAdded", false, false,
                    [](PhysicsScene& t, Entity*, Entity*, std::vector<std::string>&) {
                        PhysicsScene::Body(t.Circle("Walker", {5, 0}, 0.5f, Layers::Projectile), RigidbodyType2D::Kinematic);
                    },
                    kEnter},
        StillChange{"WalkerMadeStatic", true, false,
                    [](PhysicsScene&, Entity*, Entity* w, std::vector<std::string>&) {
                        // The zone has no body, so once the walker's is static the pair no longer
                        // counts, though the two still overlap.
                        w->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                    },
                    kExit},
        StillChange{"WalkerMadeStaticAndBack", true, false,
                    [](PhysicsScene& t, Entity*, Entity* w, std::vector<std::string>&) {
                        w->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
                        // The step in between is what brings the Exit; the return to Kinematic
                        // then has to count as a fresh Enter.
                        t.StepPhysics();
                        w->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
                    },
                    std::vector<std::string>{kExit[0], kEnter[0]}},
        StillChange{"WalkerSwitchedOffForAStep", true, false,
                    [](PhysicsScene& t, Entity*, Entity* w, std::vector<std::string>&) {
                        // The walker is out of the simulation while the rock is added and stepped,
                        // so it must be picked up again once it is switched back on.
                        w->GetComponent<Rigidbody2D>()->SetSimulated(false);
                        t.Box("Rock", {20, 0}, {1, 1});  // the still shapes are gathered again meanwhile
                        t.StepPhysics();
                        w->GetComponent<Rigidbody2D>()->SetSimulated(true);
                    },
                    std::vector<std::string>{kExit[0], kEnter[0]}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
