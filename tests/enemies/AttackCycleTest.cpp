// The attack cycle of an enemy: its phases and their lengths from the weapon's figures in a
// small tree, the wind-up and firing lines, the animator's wind-up flag, the weapon rotation,
// hell mode and the tuning summary of a weapon.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AttackScene.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/ProjectileWeapon.h"

namespace ff::test {
namespace {

// Wind-up standing still with the aim frozen and the weapon blinking, a burst, recovery and
// cooldown, each as long as the weapon in hand says.
constexpr const char* kCycle = R"(
<Sequence>
  <MyActionWeaponSetting/>
  <Parallel success_count="1">
    <MyActionBeforeUse/>
    <MyActionPauseAim/>
    <MyActionWeaponColor/>
    <MyAimTarget/>
    <Wait seconds="{BeforeUseTime}"/>
  </Parallel>
  <Parallel success_count="1">
    <MyActionAttackState state="Use"/>
    <MyAimTarget/>
    <MyShoot2D/>
  </Parallel>
  <Parallel success_count="1">
    <MyActionAttackState state="AfterUse"/>
    <Wait seconds="{AfterUseTime}"/>
  </Parallel>
  <Parallel success_count="1">
    <MyActionAttackState state="CoolDown"/>
    <Wait seconds="{CoolDownTime}"/>
  </Parallel>
</Sequence>)";

using States = AttackScene::States;

/// One stretch of a phase as seen frame by frame.
struct Span {
    States phase;
    double start = 0, end = 0;
    int shots = 0;  // uses of the weapon in hand during the stretch
    bool stoodStill = true;
    bool windUpWhile = true;   // the animator's flag was set on every frame
    bool windUpNever = true;   // ... on none
};

class AttackCycle : public ::testing::Test {
protected:
    /// Runs `seconds` and returns the phases of `enemy`, frame by frame.
    std::vector<Span> Watch(Entity* enemy, float seconds) {
        std::vector<Span> spans;
        auto* movement = enemy->GetComponent<CharacterMovement>();
        int frames = int(seconds / TestScene::kFrame);
        for (int i = 0; i < frames; ++i) {
            Weapon* held = AttackScene::Held(enemy);
            int usesBefore = held ? held->useCount() : 0;
            s.Step();
            States now = AttackScene::Phase(enemy).CurrentState();
            if (spans.empty() || spans.back().phase != now) {
                if (!spans.empty()) spans.back().end = s.time().time;
                spans.push_back({now, s.time().time});
            }
            Span& span = spans.back();
            if (held == AttackScene::Held(enemy)) span.shots += held ? held->useCount() - usesBefore : 0;
            span.stoodStill = span.stoodStill && movement->MovementSpeed() == 0.f;
            bool windUp = AttackScene::WindUp(enemy);
            span.windUpWhile = span.windUpWhile && windUp;
            span.windUpNever = span.windUpNever && !windUp;
        }
        return spans;
    }

    AttackScene s;
};

TEST_F(AttackCycle, PhasesFollowInOrderForAsLongAsTheWeaponSays) {
    s.PutTree("Cycle", kCycle);
    Entity* player = s.Player({4, 0});
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Cycle");
    s.Tree(enemy).SetVariable("target", Ref<Entity>(player));
    // The firing task woke before the recovery and cooldown ones: the newest phase is cooldown.
    EXPECT_EQ(s.Phase(enemy).CurrentState(), States::CoolDown);

    std::vector<Span> spans = Watch(enemy, 9.5f);
    ASSERT_GE(spans.size(), 9u);
    // The Rifle: wind-up 1, three shots 0.2 apart, recovery 0.5, cooldown 2.
    const States order[] = {States::BeforeUse, States::Use, States::AfterUse, States::CoolDown};
    const double lengths[] = {1.0, 0.6, 0.5, 2.0};
    // A wait ends on the first frame past its length; each shot waits for the weapon to be idle,
    // which it sees one frame after the weapon turns idle.
    const double slack = 4 * TestScene::kFrame;
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("stretch " + std::to_string(i));
        const Span& span = spans[i];
        EXPECT_EQ(span.phase, order[i % 4]);
        EXPECT_GE(span.end - span.start, lengths[i % 4] - 1e-6);
        EXPECT_LE(span.end - span.start, lengths[i % 4] + slack);
        EXPECT_EQ(span.shots, span.phase == States::Use ? 3 : 0);
        EXPECT_EQ(span.stoodStill, span.phase == States::BeforeUse);
        if (span.phase == States::BeforeUse) EXPECT_TRUE(span.windUpWhile);
        else EXPECT_TRUE(span.windUpNever);
    }
    // Walking resumes at the walk speed once the wind-up is over.
    EXPECT_FLOAT_EQ(enemy->GetComponent<CharacterMovement>()->MovementSpeed(), 3.f);
}

TEST_F(AttackCycle, EachEnemySaysItsWindUpLineOnceAndOnlyNearThePlayer) {
    s.PutTree("Cycle", kCycle);
    Entity* player = s.Player({5, 0});
    Entity* near = s.Enemy("Near", {0, 0}, "Cycle");
    Entity* far = s.Enemy("Far", {0, 12}, "Cycle");
    for (Entity* e : {near, far}) s.Tree(e).SetVariable("target", Ref<Entity>(player));

    // Counts the firing phases each enemy enters.
    int firings[2] = {0, 0};
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds / TestScene::kFrame); ++i) {
            States before[2] = {s.Phase(near).CurrentState(), s.Phase(far).CurrentState()};
            s.Step();
            Entity* both[2] = {near, far};
            for (int k = 0; k < 2; ++k)
                firings[k] += s.Phase(both[k]).CurrentState() == States::Use && before[k] != States::Use ? 1 : 0;
        }
    };
    run(9.f);  // two cycles
    EXPECT_EQ(s.LinesOf("Near", MyCharacterAttackState::kDialogBeforeAttack), 1);
    EXPECT_EQ(s.LinesOf("Far", MyCharacterAttackState::kDialogBeforeAttack), 0);

    player->SetPosition({0, 9});  // 3 from Far, 9 from Near
    run(4.5f);                    // one more cycle
    EXPECT_EQ(s.LinesOf("Near", MyCharacterAttackState::kDialogBeforeAttack), 1);
    EXPECT_EQ(s.LinesOf("Far", MyCharacterAttackState::kDialogBeforeAttack), 1);
    // The firing line is asked for at every firing phase, the first when the tree woke.
    EXPECT_GE(firings[0], 3);
    EXPECT_EQ(s.LinesOf("Near", MyCharacterAttackState::kDialogAttack), 1 + firings[0]);
    EXPECT_EQ(s.LinesOf("Far", MyCharacterAttackState::kDialogAttack), 1 + firings[1]);
}

TEST_F(AttackCycle, WindUpLineNeedsThePlayerCloserThanTen) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    struct Case {
        float distance;
        int lines;
    };
    const Case cases[] = {{3.f, 1}, {9.99f, 1}, {10.f, 0}, {14.f, 0}};
    Entity* player = s.Player({0, 0});
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Grunt" + std::to_string(n++);
        Entity* enemy = s.Enemy(name, {c.distance, 0}, "Idle");
        auto& phase = s.Phase(enemy);
        for (int round = 0; round < 3; ++round) {
            phase.ChangeState(States::BeforeUse);
            phase.ChangeState(States::CoolDown);
        }
        EXPECT_EQ(s.LinesOf(name, MyCharacterAttackState::kDialogBeforeAttack), c.lines) << c.distance;
        EXPECT_EQ(phase.beforeUseDialogShowed, c.lines == 1) << c.distance;
    }
    (void)player;
}

TEST_F(AttackCycle, AWindUpBeforeThePlayerExistsSaysNothingAndTheNextNearOneSpeaks) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Idle");
    auto& phase = s.Phase(enemy);
    phase.ChangeState(States::BeforeUse);
    phase.ChangeState(States::Ready);
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogBeforeAttack), 0);
    s.Player({2, 0});
    phase.ChangeState(States::BeforeUse);
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogBeforeAttack), 1);
}

TEST_F(AttackCycle, WindUpFlagIsSetOnlyByTheWindUp) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Idle");
    auto& phase = s.Phase(enemy);
    const States others[] = {States::Ready, States::Use, States::AfterUse, States::CoolDown, States::Death};
    for (States other : others) {
        phase.ChangeState(States::BeforeUse);
        EXPECT_TRUE(s.WindUp(enemy));
        phase.ChangeState(other);
        EXPECT_FALSE(s.WindUp(enemy)) << int(other);
    }
}

TEST_F(AttackCycle, InitActsOnceAndTheCurrentPhaseAgainRunsNoEnterAction) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    Entity* enemy = s.Enemy("Grunt", {0, 0}, "Idle");
    auto& phase = s.Phase(enemy);
    EXPECT_TRUE(phase.initialised());
    EXPECT_EQ(phase.CurrentState(), States::Ready);
    phase.Init(States::Use);  // made at creation already
    EXPECT_EQ(phase.CurrentState(), States::Ready);
    phase.ChangeState(States::Use);
    phase.ChangeState(States::Use);
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogAttack), 1);
    phase.ChangeState(States::AfterUse);
    phase.ChangeState(States::Use);
    EXPECT_EQ(s.LinesOf("Grunt", MyCharacterAttackState::kDialogAttack), 2);
}

TEST_F(AttackCycle, AWeaponChangeNeedsMoreThanFiveSecondsSinceTheLast) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    struct Case {
        double gap;
        bool changes;
    };
    const Case cases[] = {{0.5, false}, {4.99, false}, {5.0, false}, {5.01, true}, {7.0, true}};
    int n = 0;
    for (const Case& c : cases) {
        Entity* enemy = s.Enemy("Grunt" + std::to_string(n++), {0, 0}, "Idle");
        auto* change = enemy->GetComponent<MyEnemyWeaponChange>();
        s.time().time = 10.0;
        ASSERT_TRUE(change->CanChangeWeapon());  // never changed: -1000 long ago
        Weapon* first = change->ChangeWeaponIfCan();
        ASSERT_TRUE(first);
        EXPECT_EQ(change->currentIndex, 0);
        s.time().time = 10.0 + c.gap;
        EXPECT_EQ(change->CanChangeWeapon(), c.changes) << c.gap;
        Weapon* second = change->ChangeWeaponIfCan();
        EXPECT_EQ(second != nullptr, c.changes) << c.gap;
        EXPECT_EQ(s.Held(enemy)->entity()->name(), c.changes ? "Pistol(Clone)" : "Rifle(Clone)") << c.gap;
        EXPECT_EQ(change->currentIndex, c.changes ? 1 : 0);
    }
}

TEST_F(AttackCycle, WeaponsRotateInOrderAndTheOldOneIsDestroyed) {
    s.PutTree("Idle", "<Wait seconds=\"100\"/>");
    struct Case {
        std::vector<std::string> weapons;
        std::vector<std::string> held;  // after each change
    };
    const Case cases[] = {
        {{"EnemyWeapons/Rifle", "EnemyWeapons/Pistol"}, {"Rifle", "Pistol", "Rifle", "Pistol"}},
        {{"EnemyWeapons/Pistol"}, {"Pistol", "Pistol", "Pistol"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        Entity* enemy = s.Enemy("Grunt" + std::to_string(n++), {0, 0}, "Idle", c.weapons);
        auto* change = enemy->GetComponent<MyEnemyWeaponChange>();
        Ref<Entity> previous;
        double at = 20.0;
        for (const std::string& expected : c.held) {
            s.time().time = at;
            Weapon* w = change->ChangeWeaponIfCan();
            ASSERT_TRUE(w);
            EXPECT_EQ(w, s.Held(enemy));
            EXPECT_EQ(w->entity()->name(), expected + "(Clone)");
            EXPECT_EQ(change->lastWeaponChangeTime, at);
            Entity* current = w->entity();
            s.Step();  // destruction happens at the end of the frame
            EXPECT_FALSE(previous) << "the weapon held before is still there";
            EXPECT_TRUE(current->IsAlive());
            previous = current;
            at += 6.0;
        }
    }
}

TEST_F(AttackCycle, HellModeHalvesTheThreeTimesOfACreatedWeapon) {
    struct Case {
        游戏难度 difficulty;
        float beforeUse, afterUse, coolDown;
    };
    const Case cases[] = {
        {游戏难度::简单, 1.0f, 0.6f, 2.0f},
        {游戏难度::普通, 1.0f, 0.6f, 2.0f},
        {游戏难度::困难, 0.5f, 0.3f, 1.0f},
    };
    for (const Case& c : cases) {
        PlayerDataUtility::当前游戏难度 = c.difficulty;
        Entity* gun = s.templates().Instantiate("EnemyWeapons/Pistol");
        ASSERT_TRUE(gun);
        auto* w = gun->GetComponent<MyEnemyWeapon>();
        SCOPED_TRACE(int(c.difficulty));
        EXPECT_FLOAT_EQ(w->beforeUseTime, c.beforeUse);
        EXPECT_FLOAT_EQ(w->afterUseTime, c.afterUse);
        EXPECT_FLOAT_EQ(w->coolDownTime, c.coolDown);
        // Shots, distances and speeds stay as made.
        EXPECT_EQ(w->shootTimesContinue, 1);
        EXPECT_FLOAT_EQ(w->chaseDistance, 6.5f);
        EXPECT_FLOAT_EQ(w->beforeUseTimeSpeedMultiplier, 0.5f);
        EXPECT_FLOAT_EQ(w->attackTimeSpeedMultiplier, 0.75f);
        EXPECT_FLOAT_EQ(w->afterUseTimeSpeedMultiplier, 1.25f);
        EXPECT_FLOAT_EQ(w->coolDownTimeSpeedMultiplier, 1.5f);
        s.scene().Destroy(gun);
        s.Step();
    }
}

TEST_F(AttackCycle, InfoSumsUpTheFiguresTheCycleAndTheDamagePerSecond) {
    Entity* gun = s.templates().Instantiate("EnemyWeapons/Rifle");
    ASSERT_TRUE(gun);
    auto* figures = gun->GetComponent<MyEnemyWeapon>();
    auto* weapon = gun->GetComponent<ProjectileWeapon>();
    // Wind-up 1, three shots 0.2 apart, recovery 0.5, cooldown 2, shots of damage 4.
    std::string info = figures->Info(*weapon);
    const std::string head =
        " 追赶:9 寻路:True 看人:False 射次:3 攻击移速(倍):0.25 前摇:1 移速:0 后摇:0.5 移速:0.5 冷却:2 移速:1 "
        "前摇瞄准:True轮时间:3.9每秒伤害:";
    ASSERT_EQ(info.substr(0, head.size()), head) << info;
    std::string rest = info.substr(head.size());
    size_t star = rest.find('*');
    ASSERT_NE(star, std::string::npos) << info;
    EXPECT_NEAR(std::stod(rest.substr(0, star)), 4.0 / 3.9, 1e-5) << info;
    EXPECT_EQ(rest.substr(star), "*3 Rifle(Clone)");

    // A weapon whose cycle has no length reports no damage rate rather than an infinite one.
    figures->beforeUseTime = figures->afterUseTime = figures->coolDownTime = 0.f;
    figures->shootTimesContinue = 1;
    info = figures->Info(*weapon);
    EXPECT_NE(info.find("轮时间:0每秒伤害:0*1 "), std::string::npos) << info;
}

}  // namespace
}  // namespace ff::test
