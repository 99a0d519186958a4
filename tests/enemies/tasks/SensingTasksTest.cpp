// The enemies' senses and conditions on a real scene: sight that a wall blocks but that still
// names what it saw, the player's distance band, tile-path reachability searched at most once
// per 1.1 s, the line of fire from the muzzle cast at most every half second, the enemy's own
// state and health, and whether the player and the target live.
#include "SensingFixture.h"

#include "enemies/tasks/LayerMaskPort.h"
#include "enemies/tasks/MyCanReachTarget.h"
#include "enemies/tasks/MyCanShootReachTarget.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeLibrary.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

constexpr BehaviorStatus S = BehaviorStatus::Success;
constexpr BehaviorStatus F = BehaviorStatus::Failure;
constexpr BehaviorStatus R = BehaviorStatus::Running;

using Sensing = SensingFixture;

// --- Layer masks in tree files ----------------------------------------------------------------

TEST(LayerMaskPortTest, ReadsLayerNamesSeparatedBySemicolons) {
    struct Case {
        const char* text;
        LayerMask mask;
    };
    const LayerMask player = Layers::Mask(Layers::Player), obstacles = Layers::Mask(Layers::Obstacles);
    const Case cases[] = {
        {"Player", player},
        {"Player;Obstacles", player | obstacles},
        {" Obstacles ; Player ", player | obstacles},
        {"Ignore Raycast", Layers::Mask(Layers::IgnoreRaycast)},
        {"", 0},
        {";;", 0},
        {"Nowhere;Player", player},
        {"player", 0},  // names are exact
    };
    for (const Case& c : cases) EXPECT_EQ(LayerMaskPort::Parse(c.text), c.mask) << '"' << c.text << '"';
}

TEST_F(Sensing, AnUnknownLayerIsLoggedOnceForATreeFileHoweverManyEnemiesBuildIt) {
    LogCapture log;
    auto asset = Asset(R"(<MyDetectTargetRadius2D TargetLayer="Player;Nowhere"/>)");
    ASSERT_TRUE(asset);
    Entity* second = t.AddCharacter("Enemy2", {5, 5}, CharacterTypes::AI);
    auto a = BehaviorTreeInstance::Build(asset, enemy);
    auto b = BehaviorTreeInstance::Build(asset, second);
    int lines = 0;
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Error && l.text.find("\"Nowhere\"") != std::string::npos) {
            ++lines;
            EXPECT_NE(l.text.find(kFile), std::string::npos) << l.text;
            EXPECT_NE(l.text.find("TargetLayer"), std::string::npos) << l.text;
        }
    EXPECT_EQ(lines, 1);
    // The known name still counts.
    AddPlayer({1, 0});
    EXPECT_EQ(TickAt(*b, 0), F);  // the second enemy stands too far away
    EXPECT_EQ(TickAt(*a, 0), S);
}

// --- MyDetectTargetRadius2D ---------------------------------------------------------------------

TEST_F(Sensing, SightFindsWhatIsInsideTheCircleAndAWallBlocksItButNotTheTarget) {
    struct Case {
        const char* name;
        Vec2 player;
        bool wall;  // a wall across the line at x = 1.5
        const char* ports;
        BehaviorStatus expect;
        bool targetSet;
    };
    const Case cases[] = {
        {"clear, 2.9 away", {2.9f, 0}, false, "", S, true},
        {"behind a wall", {2.9f, 0}, true, "", F, true},
        {"behind a wall, walls ignored", {2.9f, 0}, true, R"(ObstacleDetection="false")", S, true},
        {"behind a wall not on the mask", {2.9f, 0}, true, R"(ObstacleMask="Hazard")", S, true},
        {"body beyond the radius", {3.4f, 0}, false, "", F, false},
        {"a wider radius", {4.5f, 0}, false, R"(Radius="5")", S, true},
        {"another target layer", {2.9f, 0}, false, R"(TargetLayer="Hazard")", F, false},
        {"diagonal, in range", {2.f, 2.f}, false, "", S, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* player = AddPlayer(c.player);
        Entity* wall = c.wall ? t.Wall({1.5f, 0}, {0.2f, 3.f}) : nullptr;
        auto tree = Tree("<MyDetectTargetRadius2D " + std::string(c.ports) + "/>");
        ASSERT_TRUE(tree);
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        EXPECT_EQ(Target(*tree), c.targetSet ? player : nullptr);
        t.scene().DestroyImmediate(player);
        if (wall) t.scene().DestroyImmediate(wall);
    }
}

TEST_F(Sensing, SightWithABoxSeesOnlyThroughGapsTheEnemyFits) {
    struct Case {
        float gap;
        bool box;
        BehaviorStatus expect;
    };
    // The enemy is 0.6 wide; the gap is centred on the line of sight.
    const Case cases[] = {{0.4f, false, S}, {0.4f, true, F}, {1.0f, true, S}, {0.f, false, F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << (c.box ? " box" : " ray"));
        Entity* player = AddPlayer({2.9f, 0});
        const float half = c.gap * 0.5f;
        Entity* upper = t.Wall({1.5f, half + 1.f}, {0.2f, 2.f});
        Entity* lower = t.Wall({1.5f, -half - 1.f}, {0.2f, 2.f});
        auto tree = Tree(c.box ? R"(<MyDetectTargetRadius2D UseBoxCastDetect="true"/>)" : "<MyDetectTargetRadius2D/>");
        ASSERT_TRUE(tree);
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        EXPECT_EQ(Target(*tree), player);
        for (Entity* e : {player, upper, lower}) t.scene().DestroyImmediate(e);
    }
}

TEST_F(Sensing, SightLooksFromTheCentreOfTheEnemysColliderAndKeepsTheLastTarget) {
    // The collider sits 2 to the right of the entity: the player 4 away from the entity is 2
    // away from the collider's centre.
    enemy->GetComponent<CircleCollider2D>()->SetOffset({2.f, 0});
    Entity* player = AddPlayer({4.f, 0});
    auto tree = Tree("<MyDetectTargetRadius2D/>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickAt(*tree, 0), S);
    EXPECT_EQ(Target(*tree), player);
    // Out of sight again: failure, and the target stays what was seen last.
    player->SetPosition({9.f, 0});
    EXPECT_EQ(TickAt(*tree, 0.1), F);
    EXPECT_EQ(Target(*tree), player);
}

// --- MyDetectPlayer -----------------------------------------------------------------------------

TEST_F(Sensing, DetectPlayerSucceedsStrictlyInsideItsDistanceBand) {
    struct Case {
        float distance;
        const char* ports;
        BehaviorStatus expect;
    };
    const Case cases[] = {
        {9.9f, "", S},
        {10.f, "", F},
        {0.5f, "", S},
        {1.5f, R"(minimumRange="2")", F},
        {2.f, R"(minimumRange="2")", F},
        {2.5f, R"(minimumRange="2")", S},
        {3.9f, R"(range="4")", S},
        {4.f, R"(range="4")", F},
        {9.9f, R"(checkDistance="0")", S},  // a literal 0 also falls back to the range
        {5.f, R"(checkDistance="6")", S},
        {6.5f, R"(checkDistance="6")", F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.ports);
        // Away from the axes: the distance is measured in the plane, not along one axis.
        Entity* player = AddPlayer({c.distance * 0.6f, c.distance * 0.8f});
        auto tree = Tree("<MyDetectPlayer " + std::string(c.ports) + "/>");
        ASSERT_TRUE(tree);
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        EXPECT_EQ(Target(*tree), player);
        t.scene().DestroyImmediate(player);
    }
}

TEST_F(Sensing, DetectPlayerTakesTheRangeOnlyWhileTheChaseDistanceIsUnset) {
    AddPlayer({6.f, 0});
    auto tree = Tree(R"(<MyDetectPlayer range="8"/>)");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetVariable<float>("ChaseDistance"), 8.f);
    EXPECT_EQ(TickAt(*tree, 0), S);
    // The weapon in hand sets a shorter chase distance.
    tree->SetVariable("ChaseDistance", 5.f);
    EXPECT_EQ(TickAt(*tree, 0.1), F);
    tree->SetVariable("ChaseDistance", 7.f);
    EXPECT_EQ(TickAt(*tree, 0.2), S);

    // A chase distance set before the tree wakes is kept.
    auto asset = Asset(R"(<MyDetectPlayer range="8"/>)");
    auto unwoken = BehaviorTreeInstance::Build(asset, enemy, false);
    unwoken->SetVariable("ChaseDistance", 3.f);
    unwoken->Wake();
    EXPECT_EQ(unwoken->GetVariable<float>("ChaseDistance"), 3.f);
    EXPECT_EQ(TickAt(*unwoken, 0), F);
}

TEST_F(Sensing, DetectPlayerMeasuresToATargetAlreadySetAndFailsWithoutAnyone) {
    auto tree = Tree("<MyDetectPlayer/>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickAt(*tree, 0), F);  // nobody in the scene
    EXPECT_EQ(Target(*tree), nullptr);

    Entity* player = AddPlayer({20.f, 0});
    Entity* decoy = AddCrate({3.f, 0});
    tree->SetVariable("target", Ref<Entity>(decoy));
    EXPECT_EQ(TickAt(*tree, 0.1), S);
    EXPECT_EQ(Target(*tree), decoy);
    // The decoy gone, the player is looked up again, and is too far.
    t.scene().DestroyImmediate(decoy);
    EXPECT_EQ(TickAt(*tree, 0.2), F);
    EXPECT_EQ(Target(*tree), player);
}

// --- MyCanReachTarget ---------------------------------------------------------------------------

TEST_F(Sensing, ReachSearchesAtMostOncePerIntervalAndAnswersFromTheLastSearch) {
    AStarManager* grid = Corridor(8);
    enemy->SetPosition({0.5f, 0.5f});
    Entity* player = AddPlayer({6.5f, 0.5f});
    auto tree = Tree("<MyCanReachTarget/>");
    ASSERT_TRUE(tree);
    tree->SetVariable("target", Ref<Entity>(player));
    auto* task = Task<MyCanReachTarget>(*tree);
    ASSERT_TRUE(task);

    struct Step {
        double at;
        bool corridorOpen;  // the middle cell walkable before this tick
        BehaviorStatus expect;
        int searches;
    };
    const Step steps[] = {
        {0.0, true, S, 1},    // the first ask searches, even at game time 0
        {0.0, true, S, 1},    // and time 0 is no reason to search again
        {0.5, false, S, 1},   // blocked meanwhile: the old path still answers
        {1.09, false, S, 1},
        {1.12, false, F, 2},  // more than 1.1 s later: searched again, no path
        {1.6, true, F, 2},    // open again, but not searched yet
        {2.3, true, S, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        if (s.corridorOpen) grid->mapWalkDic.insert({3, 0});
        else grid->mapWalkDic.erase({3, 0});
        EXPECT_EQ(TickAt(*tree, s.at), s.expect);
        EXPECT_EQ(task->searchCount(), s.searches);
    }
}

TEST_F(Sensing, ReachFailsWithoutTargetOrGrid) {
    auto tree = Tree("<MyCanReachTarget/>");
    ASSERT_TRUE(tree);
    auto* task = Task<MyCanReachTarget>(*tree);
    Corridor(8);
    enemy->SetPosition({0.5f, 0.5f});
    EXPECT_EQ(TickAt(*tree, 0), F);
    EXPECT_EQ(task->searchCount(), 0);  // nobody to search for

    Entity* player = AddPlayer({5.5f, 0.5f});
    tree->SetVariable("target", Ref<Entity>(player));
    EXPECT_EQ(TickAt(*tree, 0.1), S);
    // The room's grid goes: the next search finds nothing.
    t.scene().DestroyImmediate(AStarManager::Instance->entity());
    EXPECT_EQ(TickAt(*tree, 1.5), F);
    EXPECT_EQ(task->searchCount(), 2);
}

// --- MyCanShootReachTarget ----------------------------------------------------------------------

class LineOfFire : public SensingFixture {
protected:
    std::unique_ptr<BehaviorTreeInstance> Aiming(Entity* target, bool attackWhenSeeTarget = true) {
        auto tree = Tree("<MyCanShootReachTarget/>");
        tree->SetVariable("target", Ref<Entity>(target));
        tree->SetVariable("AttackWhenSeeTarget", attackWhenSeeTarget);
        return tree;
    }
};

TEST_F(LineOfFire, APillarBlocksTheShotUnlessTheEnemyFiresWithoutLooking) {
    struct Case {
        bool pillar;
        bool attackWhenSeeTarget;
        BehaviorStatus expect;
    };
    const Case cases[] = {{false, true, S}, {true, true, F}, {true, false, S}, {false, false, S}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pillar " << c.pillar << " look " << c.attackWhenSeeTarget);
        Entity* player = AddPlayer({5.f, 0});
        Entity* pillar = c.pillar ? t.Wall({2.5f, 0}, {1.f, 1.f}) : nullptr;
        auto tree = Aiming(player, c.attackWhenSeeTarget);
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        t.scene().DestroyImmediate(player);
        if (pillar) t.scene().DestroyImmediate(pillar);
    }
}

TEST_F(LineOfFire, OnlyThePlayerCountsAsReached) {
    Entity* player = AddPlayer({5.f, 0});
    // A target that is not the player (no collider): the ray meets nothing.
    auto tree = Aiming(AddCrate({0, 4.f}));
    EXPECT_EQ(TickAt(*tree, 0), F);
    // Another enemy in the way is no obstacle to the line of fire.
    t.AddCharacter("Friend", {2.5f, 0}, CharacterTypes::AI);
    auto shot = Aiming(player);
    EXPECT_EQ(TickAt(*shot, 0), S);
}

TEST_F(LineOfFire, TheRayStartsAtTheMuzzleOfTheWeaponInHand) {
    struct Case {
        const char* name;
        Vec2 muzzle;  // in the weapon's space; the weapon sits on the enemy at (0, 0)
        Vec2 player;
        Vec2 pillarCentre, pillarSize;
        BehaviorStatus expect;
    };
    const Case cases[] = {
        // The line from the body passes the pillar's lower part, the muzzle's line runs above it.
        {"pillar below the muzzle line", {0, 1.5f}, {6.f, 1.5f}, {3.f, 0.75f}, {1.f, 0.5f}, S},
        {"pillar on the muzzle line", {0, 1.5f}, {6.f, 1.5f}, {3.f, 1.5f}, {1.f, 0.5f}, F},
        // The muzzle pokes through a thin wall: the ray starts half a unit behind it.
        {"muzzle through a wall", {0.8f, 0}, {5.f, 0}, {0.5f, 0}, {0.1f, 2.f}, F},
        {"wall behind the back-off", {0.8f, 0}, {5.f, 0}, {0.15f - 0.5f, 0}, {0.1f, 2.f}, S},
    };
    ProjectileWeapon* gun = Arm({0, 0});
    ASSERT_TRUE(gun);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gun->projectileSpawnOffset = c.muzzle;
        gun->DetermineSpawnPosition();
        ASSERT_NEAR(gun->spawnPosition().x, c.muzzle.x, 1e-5f);
        ASSERT_NEAR(gun->spawnPosition().y, c.muzzle.y, 1e-5f);
        Entity* player = AddPlayer(c.player);
        Entity* pillar = t.Wall(c.pillarCentre, c.pillarSize);
        auto tree = Aiming(player);
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        t.scene().DestroyImmediate(player);
        t.scene().DestroyImmediate(pillar);
    }
}

TEST_F(LineOfFire, TheCastRunsAtMostEveryWaitAndTheLastResultAnswersInBetween) {
    Entity* player = AddPlayer({5.f, 0});
    auto tree = Aiming(player);
    auto* task = Task<MyCanShootReachTarget>(*tree);
    ASSERT_TRUE(task);
    Entity* pillar = nullptr;

    struct Step {
        double at;
        bool pillar;  // standing before this tick
        BehaviorStatus expect;
        int casts;
    };
    const Step steps[] = {
        {0.0, false, S, 1},  {0.25, true, S, 1}, {0.45, true, S, 1},  {0.55, true, F, 2},
        {0.7, false, F, 2},  {1.0, false, F, 2}, {1.1, false, S, 3},
        {4.0, true, F, 4},  // asked again after a long pause: the old answer is stale, cast anew
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "at " << s.at);
        if (s.pillar && !pillar) pillar = t.Wall({2.5f, 0}, {1.f, 1.f});
        if (!s.pillar && pillar) {
            t.scene().DestroyImmediate(pillar);
            pillar = nullptr;
        }
        EXPECT_EQ(TickAt(*tree, s.at), s.expect);
        EXPECT_EQ(task->castCount(), s.casts);
    }
}

TEST_F(LineOfFire, ANewTargetIsCastForAtOnceAndAWaitOfZeroCastsEveryTick) {
    Entity* player = AddPlayer({5.f, 0});
    Entity* crate = AddCrate({0, 5.f});
    auto tree = Aiming(player);
    EXPECT_EQ(TickAt(*tree, 0), S);
    tree->SetVariable("target", Ref<Entity>(crate));
    EXPECT_EQ(TickAt(*tree, 0.1), F);
    tree->SetVariable("target", Ref<Entity>(player));
    EXPECT_EQ(TickAt(*tree, 0.2), S);

    auto eager = Tree(R"(<MyCanShootReachTarget checkTimeWaitTime="0"/>)");
    eager->SetVariable("target", Ref<Entity>(player));
    eager->SetVariable("AttackWhenSeeTarget", true);
    auto* task = Task<MyCanShootReachTarget>(*eager);
    for (int i = 0; i < 3; ++i) TickAt(*eager, 0.01 * i);
    EXPECT_EQ(task->castCount(), 3);
}

// --- State and flag conditions ------------------------------------------------------------------

TEST_F(Sensing, FlagConditionsFollowTheirTreeVariables) {
    struct Case {
        const char* task;
        const char* variable;
    };
    const Case cases[] = {{"MyCharacterStateIsAttack", "AttackState"},
                          {"MyConditionAttackWhenSeeTarget", "AttackWhenSeeTarget"},
                          {"MyConditionalUseAstar", "UseAStar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        auto tree = Tree("<" + std::string(c.task) + "/>");
        ASSERT_TRUE(tree);
        EXPECT_EQ(TickAt(*tree, 0), F);  // unset reads false
        tree->SetVariable(c.variable, true);
        EXPECT_EQ(TickAt(*tree, 0.1), S);
        tree->SetVariable(c.variable, false);
        EXPECT_EQ(TickAt(*tree, 0.2), F);
    }
}

TEST_F(Sensing, FrozenOnlyWhileTheFreezeStateSaysSo) {
    auto tree = Tree("<MyCharacterStateIsFrozen/>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickAt(*tree, 0), F);
    enemy->GetComponent<CharacterSkillState>()->SetFrozen(1.f);
    EXPECT_EQ(TickAt(*tree, 0.1), S);
    t.StepSeconds(1.2f);  // thawed
    EXPECT_EQ(TickAt(*tree, 1.3), F);

    auto crateTree = Tree("<MyCharacterStateIsFrozen/>", AddCrate({3, 3}));
    EXPECT_EQ(TickAt(*crateTree, 0), F);
}

TEST_F(Sensing, HealthCheckComparesStrictlyOrExactly) {
    struct Case {
        const char* check;
        int limit;
        int current;
        BehaviorStatus expect;
    };
    const Case cases[] = {
        {"greater", 5, 5, F}, {"greater", 5, 6, S}, {"greater", 5, 4, F}, {"less", 5, 4, S},
        {"less", 5, 5, F},    {"less", 5, 6, F},    {"equal", 5, 5, S},   {"equal", 5, 4, F},
        {"equal", 0, 0, S},
    };
    auto* health = enemy->GetComponent<MyHealth>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.check << " " << c.limit << " at " << c.current);
        auto tree = Tree("<MyHealthCheck check=\"" + std::string(c.check) + "\" health=\"" +
                         std::to_string(c.limit) + "\"/>");
        ASSERT_TRUE(tree);
        health->currentHealth = c.current;
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
    }
    auto crateTree = Tree(R"(<MyHealthCheck check="less" health="100"/>)", AddCrate({3, 3}));
    EXPECT_EQ(TickAt(*crateTree, 0), F);
}

TEST_F(Sensing, AnUnknownHealthCheckIsRefusedWhenTheTreeLoads) {
    LogCapture log;
    auto asset = BehaviorTreeAsset::Parse(OneTree(R"(<MyHealthCheck check="more" health="1"/>)"), kFile,
                                          t.engine().Service<BehaviorTaskRegistry>());
    EXPECT_FALSE(asset);
    EXPECT_TRUE(log.Contains("greater, less, equal", LogLevel::Error));
}

TEST_F(Sensing, HealthFullOnlyAtTheMaximum) {
    auto* health = enemy->GetComponent<MyHealth>();
    auto tree = Tree("<MyHealthFull/>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickAt(*tree, 0), S);
    health->currentHealth = health->maximumHealth - 1;
    EXPECT_EQ(TickAt(*tree, 0.1), F);
    health->maximumHealth = health->currentHealth;
    EXPECT_EQ(TickAt(*tree, 0.2), S);
    auto crateTree = Tree("<MyHealthFull/>", AddCrate({3, 3}));
    EXPECT_EQ(TickAt(*crateTree, 0), F);
}

// --- Alive checks -------------------------------------------------------------------------------

TEST_F(Sensing, PlayerIsAliveWaitsForAPlayerAndFollowsItsHealth) {
    auto tree = Tree("<MyPlayerIsAlive/>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(TickAt(*tree, 0), R);
    EXPECT_EQ(Target(*tree), nullptr);

    Entity* player = AddPlayer({4, 0});
    EXPECT_EQ(TickAt(*tree, 0.1), S);
    EXPECT_EQ(Target(*tree), player);

    // Written every tick: a target changed by another task is put back.
    tree->SetVariable("target", Ref<Entity>(enemy));
    auto* health = player->GetComponent<MyHealth>();
    health->currentHealth = 0;
    EXPECT_EQ(TickAt(*tree, 0.2), F);
    EXPECT_EQ(Target(*tree), player);

    // A hidden player is no player; a new one is found.
    player->SetActive(false);
    EXPECT_EQ(TickAt(*tree, 0.3), R);
    EXPECT_EQ(Target(*tree), nullptr);
    Entity* next = AddPlayer({2, 0});
    EXPECT_EQ(TickAt(*tree, 0.4), S);
    EXPECT_EQ(Target(*tree), next);
}

TEST_F(Sensing, TargetIsAliveNeedsATargetWithHealthLeft) {
    struct Case {
        const char* name;
        int kind;  // 0 none, 1 player, 2 crate without health
        int health;
        BehaviorStatus expect;
    };
    const Case cases[] = {{"no target", 0, 0, F},
                          {"player with health", 1, 3, S},
                          {"player at 1", 1, 1, S},
                          {"player at 0", 1, 0, F},
                          {"player below 0", 1, -2, F},
                          {"no health component", 2, 0, F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* target = nullptr;
        if (c.kind == 1) {
            target = AddPlayer({3, 0});
            target->GetComponent<MyHealth>()->currentHealth = c.health;
        } else if (c.kind == 2) {
            target = AddCrate({3, 0});
        }
        auto tree = Tree("<MyTargetIsAlive/>");
        ASSERT_TRUE(tree);
        tree->SetVariable("target", Ref<Entity>(target));
        EXPECT_EQ(TickAt(*tree, 0), c.expect);
        if (target) t.scene().DestroyImmediate(target);
    }
}

// --- A tree the enemy runs itself ---------------------------------------------------------------

TEST_F(Sensing, AnEnemysOwnTreeSeesThePlayerComeAroundAWall) {
    // Seen: within 4 with a clear view, and a clear line of fire from the body.
    t.engine().Service<BehaviorTreeLibrary>().Put(
        "Behaviors/Watcher", OneTree(R"(<Sequence><MyDetectTargetRadius2D Radius="4"/><MyCanShootReachTarget/></Sequence>)"));
    auto* behavior = enemy->AddComponent<BehaviorTree>();
    behavior->behavior = "Behaviors/Watcher";
    Entity* player = AddPlayer({3.f, 0});
    t.Wall({1.5f, 0}, {0.2f, 3.f});
    t.Step();
    ASSERT_TRUE(behavior->Instance());
    behavior->SetVariable("AttackWhenSeeTarget", true);
    t.StepSeconds(0.6f);
    EXPECT_EQ(behavior->Instance()->status(), F);
    EXPECT_EQ(behavior->GetVariable<Ref<Entity>>("target").value_or(nullptr).get(), player);

    // Round the wall's end: in view at once, and in the line of fire after the next cast.
    player->SetPosition({0.f, 3.f});
    t.StepSeconds(0.6f);
    EXPECT_EQ(behavior->Instance()->status(), S);
}

}  // namespace
}  // namespace ff::test
