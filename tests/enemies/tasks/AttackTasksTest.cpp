// The attack-phase tasks: the phase task on waking and starting, the phase condition, the
// standing wind-up, and the weapon setting task that changes weapons and copies their figures
// into the tree's variables.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/AttackScene.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

using States = AttackScene::States;

class AttackTasks : public ::testing::Test {
protected:
    AttackScene s;
};

TEST_F(AttackTasks, PhaseTasksSetTheirPhaseOnWakingTheLastOneWins) {
    s.PutTree("Two", R"(<Sequence><MyActionAttackState state="Use"/><MyActionAttackState state="AfterUse"/></Sequence>)");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Two");
    s.Tree(enemy);  // builds and wakes it
    EXPECT_EQ(s.Phase(enemy).CurrentState(), States::AfterUse);
    // The firing task's waking already asked for the firing line.
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogAttack), 1);
    s.Step();  // the first task starts and holds its phase
    EXPECT_EQ(s.Phase(enemy).CurrentState(), States::Use);
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogAttack), 2);
}

TEST_F(AttackTasks, AnEnemyWithoutAttackPhaseGetsOneFromTheFirstTaskThatNeedsIt) {
    struct Case {
        const char* tree;
        std::optional<States> afterWaking;  // none: no component yet
        States afterFirstTick;
    };
    const Case cases[] = {
        // Added on waking, in Ready; the task sets its phase when it starts.
        {R"(<MyActionAttackState state="CoolDown"/>)", States::Ready, States::CoolDown},
        // The condition adds it; the phase task, waking next, finds it and sets its phase.
        {R"(<Sequence><MyConditionalAttackState state="Ready"/><MyActionAttackState state="Use"/></Sequence>)",
         States::Use, States::Use},
        // The standing wind-up has no waking step: it adds one when it starts.
        {R"(<MyActionBeforeUse/>)", std::nullopt, States::BeforeUse},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        std::string name = "T" + std::to_string(n++);
        s.PutTree(name, c.tree);
        Entity* enemy = s.Enemy(name, {0, 0}, name);
        // This enemy is to have none: the template's one goes before the tree is built.
        s.scene().Destroy(enemy->GetComponent<MyCharacterAttackState>());
        s.Tree(enemy);
        auto* added = enemy->GetComponent<MyCharacterAttackState>();
        EXPECT_EQ(added != nullptr, c.afterWaking.has_value());
        if (added && c.afterWaking) {
            EXPECT_TRUE(added->initialised());
            EXPECT_EQ(added->CurrentState(), *c.afterWaking);
        }
        s.Step();
        ASSERT_EQ(enemy->GetComponents<MyCharacterAttackState>().size(), 1u);
        EXPECT_EQ(enemy->GetComponent<MyCharacterAttackState>()->CurrentState(), c.afterFirstTick);
    }
}

TEST_F(AttackTasks, PhaseConditionMatchesOnlyTheCurrentPhase) {
    s.PutTree("Check", R"(<MyConditionalAttackState state="AfterUse"/>)");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Check");
    BehaviorTreeInstance& tree = s.Tree(enemy);
    const States all[] = {States::Ready, States::BeforeUse, States::Use, States::AfterUse, States::CoolDown, States::Death};
    for (States phase : all) {
        s.Phase(enemy).ChangeState(phase);
        EXPECT_EQ(tree.Tick(s.time().time, 0.f),
                  phase == States::AfterUse ? BehaviorStatus::Success : BehaviorStatus::Failure)
            << int(phase);
    }
}

TEST_F(AttackTasks, StandingWindUpStopsWalkingUntilItEnds) {
    s.PutTree("Stand", R"(<Parallel success_count="1"><MyActionBeforeUse/><Wait seconds="0.5"/></Parallel>)");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Stand", {}, false);
    auto* movement = enemy->GetComponent<CharacterMovement>();
    LogCapture log;
    s.Step(2);
    EXPECT_EQ(s.Phase(enemy).CurrentState(), States::BeforeUse);
    EXPECT_EQ(movement->MovementSpeed(), 0.f);
    EXPECT_TRUE(log.Contains("stop"));
    EXPECT_TRUE(log.Contains("speed0"));
    EXPECT_FALSE(log.Contains("resume"));
    s.StepSeconds(0.6f);
    EXPECT_TRUE(enemy->GetComponent<BehaviorTree>()->finished());
    EXPECT_FLOAT_EQ(movement->MovementSpeed(), movement->walkSpeed);
    EXPECT_TRUE(log.Contains("resume"));
    // The wind-up phase stays: the next phase is some other task's to set.
    EXPECT_EQ(s.Phase(enemy).CurrentState(), States::BeforeUse);
}

/// The twelve figure variables of a tree, as text, in the order the task sets them.
std::vector<std::string> FigureVariables(BehaviorTreeInstance& t) {
    auto b = [&](const char* n) { return std::string(n) + "=" + (t.GetVariable<bool>(n).value_or(false) ? "1" : "0"); };
    auto f = [&](const char* n) { return std::string(n) + "=" + std::to_string(t.GetVariable<float>(n).value_or(-1.f)); };
    auto i = [&](const char* n) { return std::string(n) + "=" + std::to_string(t.GetVariable<int>(n).value_or(-1)); };
    return {b("UseAStar"), b("AttackWhenSeeTarget"), f("ChaseDistance"), i("ShootTimesContinue"),
            f("BeforeUseTime"), f("AfterUseTime"), f("CoolDownTime"), f("BeforeUseTimeSpeedMultiplier"),
            f("AttackTimeSpeedMultiplier"), f("AfterUseTimeSpeedMultiplier"), f("CoolDownTimeSpeedMultiplier"),
            b("BeforeUseAimStop")};
}

/// The same list made from a weapon's figures.
std::vector<std::string> FiguresOf(const MyEnemyWeapon& w) {
    auto b = [](const char* n, bool v) { return std::string(n) + "=" + (v ? "1" : "0"); };
    auto f = [](const char* n, float v) { return std::string(n) + "=" + std::to_string(v); };
    return {b("UseAStar", w.useAStar), b("AttackWhenSeeTarget", w.attackWhenSeeTarget), f("ChaseDistance", w.chaseDistance),
            std::string("ShootTimesContinue=") + std::to_string(w.shootTimesContinue),
            f("BeforeUseTime", w.beforeUseTime), f("AfterUseTime", w.afterUseTime), f("CoolDownTime", w.coolDownTime),
            f("BeforeUseTimeSpeedMultiplier", w.beforeUseTimeSpeedMultiplier),
            f("AttackTimeSpeedMultiplier", w.attackTimeSpeedMultiplier),
            f("AfterUseTimeSpeedMultiplier", w.afterUseTimeSpeedMultiplier),
            f("CoolDownTimeSpeedMultiplier", w.coolDownTimeSpeedMultiplier), b("BeforeUseAimStop", w.beforeUseAimStop)};
}

TEST_F(AttackTasks, WeaponSettingCopiesTheHeldWeaponsFiguresHalvedInHellMode) {
    struct Case {
        游戏难度 difficulty;
        float beforeUse, afterUse, coolDown;
    };
    const Case cases[] = {{游戏难度::普通, 1.f, 0.5f, 2.f}, {游戏难度::困难, 0.5f, 0.25f, 1.f}};
    s.PutTree("Setting", "<Sequence><MyActionWeaponSetting/><Wait seconds=\"100\"/></Sequence>");
    int n = 0;
    for (const Case& c : cases) {
        PlayerDataUtility::当前游戏难度 = c.difficulty;
        Entity* enemy = s.Enemy("Grunt" + std::to_string(n++), {0, 0}, "Setting");
        s.Step();
        Weapon* held = s.Held(enemy);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->entity()->name(), "Rifle(Clone)");
        BehaviorTreeInstance& tree = s.Tree(enemy);
        EXPECT_EQ(FigureVariables(tree), FiguresOf(*held->entity()->GetComponent<MyEnemyWeapon>()));
        EXPECT_EQ(tree.GetVariable<float>("BeforeUseTime"), c.beforeUse);
        EXPECT_EQ(tree.GetVariable<float>("AfterUseTime"), c.afterUse);
        EXPECT_EQ(tree.GetVariable<float>("CoolDownTime"), c.coolDown);
        EXPECT_EQ(tree.GetVariable<int>("ShootTimesContinue"), 3);
        EXPECT_EQ(tree.GetVariable<float>("ChaseDistance"), 9.f);
        EXPECT_EQ(tree.GetVariable<bool>("UseAStar"), true);
        EXPECT_EQ(tree.GetVariable<bool>("BeforeUseAimStop"), true);
    }
}

TEST_F(AttackTasks, WeaponSettingWithoutAChangeDueLeavesTheVariablesAlone) {
    s.PutTree("Setting", "<MyActionWeaponSetting/>");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Setting");
    BehaviorTreeInstance& tree = s.Tree(enemy);
    EXPECT_EQ(tree.Tick(s.time().time, 0.f), BehaviorStatus::Success);  // Rifle in hand
    tree.SetVariable("ChaseDistance", 99.f);
    s.time().time += 5.0;  // exactly five seconds later: too soon
    EXPECT_EQ(tree.Tick(s.time().time, 0.f), BehaviorStatus::Success);
    EXPECT_EQ(tree.GetVariable<float>("ChaseDistance"), 99.f);
    EXPECT_EQ(s.Held(enemy)->entity()->name(), "Rifle(Clone)");
    s.time().time += 0.01;
    EXPECT_EQ(tree.Tick(s.time().time, 0.f), BehaviorStatus::Success);
    EXPECT_EQ(s.Held(enemy)->entity()->name(), "Pistol(Clone)");
    EXPECT_EQ(tree.GetVariable<float>("ChaseDistance"), 6.5f);
    EXPECT_EQ(tree.GetVariable<bool>("AttackWhenSeeTarget"), true);
}

TEST_F(AttackTasks, ATreeThatSetsEveryCycleChangesAtTheFirstCycleMoreThanFiveSecondsOn) {
    s.PutTree("Every2", "<Sequence><MyActionWeaponSetting/><Wait seconds=\"2\"/></Sequence>");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Every2");
    std::vector<std::pair<std::string, double>> changes;
    Ref<Weapon> seen;
    double start = -1;
    for (int i = 0; i < int(13.f / TestScene::kFrame); ++i) {
        s.Step();
        if (start < 0) start = s.time().time;
        if (Weapon* w = s.Held(enemy); w && !(seen == w)) {
            changes.push_back({w->entity()->name(), s.time().time - start});
            seen = w;
        }
    }
    // Cycles start about 0, 2, 4, 6, 8, 10, 12 s in: 4 is too soon after 0, 6 is not.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, "Rifle(Clone)");
    EXPECT_EQ(changes[1].first, "Pistol(Clone)");
    EXPECT_EQ(changes[2].first, "Rifle(Clone)");
    EXPECT_NEAR(changes[1].second, 6.0, 0.1);
    EXPECT_NEAR(changes[2].second, 12.0, 0.2);
}

}  // namespace
}  // namespace ff::test
