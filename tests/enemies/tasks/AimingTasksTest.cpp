// The aiming and shooting tasks: the counted burst, facing the target, the aim frozen during a
// wind-up, aims that follow a weapon change, and the wind-up warning.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/MyWeaponWarning.h"
#include "enemies/AttackScene.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/ProjectileWeapon.h"

namespace ff::test {
namespace {

class AimingTasks : public ::testing::Test {
protected:
    /// An enemy running `tree` (once, when `restart` is false) with its first weapon in hand.
    Entity* Armed(const std::string& name, const std::string& tree, bool restart = true) {
        // The name serves for both the tree and the enemy. Tests that arm several enemies number
        // their names, so each case has a tree of its own.
        s.PutTree(name, tree);
        Entity* e = s.Enemy(name, {0, 0}, name, {}, restart);
        // This is EXPECT because GoogleTest's ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(e->GetComponent<MyEnemyWeaponChange>()->ChangeWeaponIfCan());
        return e;
    }
    static Vec2 Aim(Entity* enemy) { return AttackScene::Held(enemy)->weaponAim()->AimDirection(); }

    AttackScene s;
};

TEST_F(AimingTasks, ABurstStartsExactlyItsShotsAndEndsAtTheFirstIdleTickAfterTheLast) {
    struct Case {
        int shots;
        float between;  // the weapon's time between uses
    };
    const Case cases[] = {{1, 0.f}, {3, 0.f}, {5, 0.f}, {1, 0.2f}, {3, 0.2f}, {5, 0.2f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shots) + " shots " + std::to_string(c.between) + " apart");
        // The tree runs once, so it stays finished and the frame of its end can be read.
        Entity* enemy = Armed("Shoot" + std::to_string(n++), "<MyShoot2D/>", false);
        auto* weapon = static_cast<ProjectileWeapon*>(s.Held(enemy));
        weapon->timeBetweenUses = c.between;
        // The task has no shootTimes attribute here, and the length of the burst comes from this
        // variable.
        s.Tree(enemy).SetVariable("ShootTimesContinue", c.shots);
        std::vector<long> shotFrames;
        long finishedAt = -1;
        // The limit of 300 steps ends the loop even if the burst never finishes; finishedAt then
        // stays at -1 and the checks below fail.
        for (int i = 0; i < 300 && finishedAt < 0; ++i) {
            int before = weapon->useCount();
            s.Step();
            // One entry is stored per use counted during the step. Two shots in a single step
            // would store the same frame twice and fail the gap check below.
            for (int k = before; k < weapon->useCount(); ++k) shotFrames.push_back(s.time().frameCount);
            if (enemy->GetComponent<BehaviorTree>()->finished()) finishedAt = s.time().frameCount;
        }
        ASSERT_EQ(int(shotFrames.size()), c.shots);
        // Each shot put one projectile into play, and none has returned to the pool yet.
        EXPECT_EQ(weapon->pool().activeCount(), c.shots);
        EXPECT_EQ(s.Tree(enemy).status(), BehaviorStatus::Success);
        // Shots are a use cycle apart, and the burst waits for the last one's cycle too.
        const long cycle = c.between > 0.f ? long(c.between / TestScene::kFrame + 0.5f) : 0;
        // A gap may exceed the use cycle by up to two frames of tick rounding. With no time
        // between uses the cycle is 0, and the gap must be one or two frames.
        for (size_t k = 1; k < shotFrames.size(); ++k) {
            EXPECT_GE(shotFrames[k] - shotFrames[k - 1], std::max(cycle, 1L));
            EXPECT_LE(shotFrames[k] - shotFrames[k - 1], cycle + 2);
        }
        EXPECT_GE(finishedAt - shotFrames.back(), std::max(cycle, 1L));
        EXPECT_LE(finishedAt - shotFrames.back(), cycle + 2);
        if (c.between == 0.f) {
            // Without a cycle to wait for, the end is exact: the tick right after the last shot
            // finds the weapon idle and succeeds.
            EXPECT_EQ(finishedAt, shotFrames.back() + 1);
        }
    }
}

TEST_F(AimingTasks, ABurstOfNoCountFiresUntilStopped) {
    // A count of zero means no limit, so the task keeps running and never reports success by
    // itself.
    Entity* enemy = Armed("Endless", "<MyShoot2D shootTimes=\"0\"/>", false);
    Weapon* weapon = s.Held(enemy);
    s.StepSeconds(2.f);
    // Rifle: 0.2 s between uses, so about ten shots in two seconds.
    EXPECT_GE(weapon->useCount(), 8);
    // The range leaves room for frame rounding around the expected ten.
    EXPECT_LE(weapon->useCount(), 11);
    EXPECT_FALSE(enemy->GetComponent<BehaviorTree>()->finished());
    EXPECT_EQ(s.Tree(enemy).status(), BehaviorStatus::Running);
}

TEST_F(AimingTasks, AimingAndShootingFailWithoutAWeapon) {
    for (const char* tree : {"<MyShoot2D shootTimes=\"3\"/>", "<MyAimTarget/>", "<MyAimDirection2D/>"}) {
        SCOPED_TRACE(tree);
        std::string name = std::string("Unarmed") + tree[3];
        s.PutTree(name, tree);
        // Unlike Armed, this does not ask for a weapon change, so the enemy's hand stays empty.
        Entity* enemy = s.Enemy(name, {0, 0}, name, {}, false);
        s.Player({3, 0});
        // The target is valid, so a failure cannot be blamed on a missing one.
        s.Tree(enemy).SetVariable("target", Ref<Entity>(s.scene().FindWithTag("Player")));
        s.Step();
        EXPECT_EQ(s.Tree(enemy).status(), BehaviorStatus::Failure);
        EXPECT_FALSE(s.Held(enemy));
    }
}

TEST_F(AimingTasks, TheShooterFacesItsTargetWhenAsked) {
    struct Case {
        float targetX;
        bool faceTarget;
        bool facingRight;
    };
    // In the third case the target is on the left but facing was not asked for, so the enemy keeps
    // looking right as it did at the start.
    const Case cases[] = {{-3.f, true, false}, {3.f, true, true}, {-3.f, false, true}};
    int n = 0;
    for (const Case& c : cases) {
        Entity* target = s.scene().CreateEntity("Mark");
        target->SetPosition({c.targetX, 1.f});
        // An unlimited burst keeps the task running for the three steps below.
        std::string tree = std::string("<MyShoot2D shootTimes=\"0\" FaceTarget=\"") + (c.faceTarget ? "true" : "false") + "\"/>";
        Entity* enemy = Armed("Facing" + std::to_string(n++), tree);
        s.Tree(enemy).SetVariable("target", Ref<Entity>(target));
        s.Step(3);
        EXPECT_EQ(enemy->GetComponent<CharacterOrientation2D>()->isFacingRight(), c.facingRight)
            << c.targetX << " " << c.faceTarget;
    }
}

// Half a second aiming at the player, a second of wind-up with the aim maybe frozen, then aiming again.
constexpr const char* kWindUp = R"(
<Sequence>
  <Parallel success_count="1"><MyAimTarget/><Wait seconds="0.5"/></Parallel>
  <Parallel success_count="1"><MyActionPauseAim/><MyAimTarget/><Wait seconds="1"/></Parallel>
  <MyAimTarget/>
</Sequence>)";

TEST_F(AimingTasks, TheAimHoldsStillDuringAWindUpThatStopsIt) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "aim stops" : "aim follows");
        // Each pass builds its own scene, so the second does not inherit the moved player or the
        // first tree's variables.
        AttackScene scene;
        // The height of 0.2 matches the weapon's, so the aim starts exactly level.
        Entity* player = scene.Player({5, 0.2f});
        scene.PutTree("WindUp", kWindUp);
        Entity* enemy = scene.Enemy("Grunt", {0, 0}, "WindUp");
        ASSERT_TRUE(enemy->GetComponent<MyEnemyWeaponChange>()->ChangeWeaponIfCan());
        BehaviorTreeInstance& tree = scene.Tree(enemy);
        tree.SetVariable("target", Ref<Entity>(player));
        tree.SetVariable("BeforeUseAimStop", stop);
        auto aim = [&] { return AttackScene::Held(enemy)->weaponAim()->AimDirection(); };

        scene.StepSeconds(0.4f);
        EXPECT_NEAR(aim().x, 1.f, 1e-4f);
        scene.StepSeconds(0.3f);  // in the wind-up now; the player walks round to the enemy's top
        for (int i = 1; i <= 20; ++i) {
            // The angle grows from 4.5 degrees to 90 in twenty steps, around a centre at the
            // weapon's height. The player ends at (0, 5.2), straight above the weapon.
            float a = float(i) / 20.f * 1.5707964f;
            player->SetPosition(Vec2{5.f * std::cos(a), 5.f * std::sin(a) + 0.2f});
            scene.Step();
            if (stop) {
                EXPECT_NEAR(aim().x, 1.f, 1e-4f) << i;
            }
        }
        EXPECT_EQ(tree.GetVariable<bool>("pauseAim"), stop);
        if (stop) {
            // The frozen aim is kept as the offset from weapon to target when the pause began, not
            // as a unit vector: (5, 0.2) minus (0, 0.2) gives (5, 0).
            EXPECT_NEAR(tree.GetVariable<Vec2>("pauseAimVector")->x, 5.f, 1e-3f);
            EXPECT_NEAR(tree.GetVariable<Vec2>("pauseAimVector")->y, 0.f, 1e-3f);
        } else {
            // With the aim free, it has followed the player to the top.
            EXPECT_NEAR(aim().y, 1.f, 1e-3f);
        }
        scene.StepSeconds(0.8f);  // the wind-up is over
        // The end of the wind-up clears the pause, so the last aiming task can turn the weapon to
        // where the player stands now, even after a frozen aim.
        EXPECT_EQ(tree.GetVariable<bool>("pauseAim"), false);
        EXPECT_NEAR(aim().y, 1.f, 1e-3f);
    }
}

TEST_F(AimingTasks, AnAimGoneWithItsWeaponIsReplacedByTheNewWeaponsAim) {
    for (const char* tree : {"<MyAimTarget/>", "<MyAimDirection2D/>"}) {
        SCOPED_TRACE(tree);
        AttackScene scene;
        Entity* player = scene.Player({0, 5.2f});  // straight above the weapon
        scene.PutTree("Aim", tree);
        Entity* enemy = scene.Enemy("Grunt", {0, 0}, "Aim");
        auto* change = enemy->GetComponent<MyEnemyWeaponChange>();
        ASSERT_TRUE(change->ChangeWeaponIfCan());
        scene.Tree(enemy).SetVariable("target", Ref<Entity>(player));
        // One tree aims at the target and the other by direction. With the target above and the
        // walk upward, both must end up pointing straight up.
        enemy->GetComponent<CharacterMovement>()->SetMovement({0, 1});  // walking up as well

        scene.Step(2);
        // This reference turns false once the aim it points to is destroyed, which is how the test
        // sees the old weapon go.
        Ref<WeaponAim> old = AttackScene::Held(enemy)->weaponAim();
        ASSERT_TRUE(old);
        EXPECT_NEAR(old->AimDirection().y, 1.f, 1e-3f);

        // A change is refused soon after the last one, so that time is moved far into the past to
        // make the next change due at once.
        change->lastWeaponChangeTime = -1000.0;
        Weapon* next = change->ChangeWeaponIfCan();
        ASSERT_TRUE(next);
        Ref<WeaponAim> fresh = next->weaponAim();
        // The new aim starts to the right, so finding it upward two steps later proves that the
        // running task has picked it up.
        EXPECT_NEAR(fresh->AimDirection().x, 1.f, 1e-4f);  // a new weapon points right
        scene.Step(2);
        EXPECT_FALSE(old) << "the old weapon's aim outlived the change";
        ASSERT_TRUE(fresh);
        EXPECT_NEAR(fresh->AimDirection().y, 1.f, 1e-3f);
        EXPECT_EQ(scene.Tree(enemy).status(), BehaviorStatus::Running);
    }
}

TEST_F(AimingTasks, TheWarningBlinksForTheWindUpTime) {
    struct Case {
        float warningTime;
        int blinks;
    };
    // A warning time of zero gives no blink at all, while even 0.05 s gives one.
    const Case cases[] = {{0.f, 0}, {0.05f, 1}, {0.5f, 3}};
    int n = 0;
    for (const Case& c : cases) {
        Entity* enemy = Armed("Warn" + std::to_string(n++), "<MyActionWeaponColor/>");
        s.Tree(enemy).SetVariable("BeforeUseTime", c.warningTime);
        // One second covers the longest warning time in the table, 0.5 s.
        s.StepSeconds(1.f);
        // The warning component sits on the weapon's entity, not on the enemy's.
        auto* warning = s.Held(enemy)->entity()->GetComponent<MyWeaponWarning>();
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->blinkCount(), c.blinks) << c.warningTime;
    }
}

}  // namespace
}  // namespace ff::test
