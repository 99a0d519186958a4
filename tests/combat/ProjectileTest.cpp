// Shots in the game: whom they may hit follows who fired them, they hurt one body per life while
// an enemy's own body hurts on every contact, walls right next to the muzzle are passed, a raised
// shield takes the hit without damage, bodies at 0 health are ignored altogether, shots go off at
// their range (the range talent for the player's), enemy shots slow under the time necklace,
// pooled shots come back whole, bursts of frost kill or freeze, bullet wipes send shots home.
#include "CombatScene.h"

#include "combat/MyDamageOnTouch.h"
#include "combat/MyProjectile.h"
#include "combat/MyProjectileWeapon.h"
#include "combat/MyStaffHanShuangDan.h"
#include "combat/ProjectileSelfBoom.h"
#include "combat/SkillOffsetBullet.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/WeaponAim.h"
#include "player/MyCharacterSkillShield.h"

namespace ff::test {
namespace {

// Fires real shots from a pooled example gun and follows them through the scene until they hit,
// expire or return to the pool. A test arms a character with Arm, gets the live shot from Fire,
// changes its fields if needed and then steps time. Shots fly at 10 units a second, which is how
// the waiting times relate to the distances of walls and targets. Since pooled shots are used
// again, several tests follow the same entities through more than one life. The frost burst tests
// build their own scenes and need no gun.
class Shots : public ::testing::Test {
protected:
    // The scene is built on the test data because Arm loads the template of the example gun by
    // name.
    Shots() : t(CombatScene::TestData()) {}
    void SetUp() override {
        t.Managers(1);
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        t.Step();
    }
    /// Gives `who` the example gun (a pool of 4 shots) and returns it.
    MyProjectileWeapon* Arm(Entity* who) {
        auto* handle = who->GetComponent<CharacterHandleWeapon>();
        // Added only when missing, so a character can be armed again within the same test.
        if (!handle) handle = who->AddComponent<CharacterHandleWeapon>();
        const Template* gun = t.templates().Load("Weapons/TestGun");
        EXPECT_NE(gun, nullptr);
        handle->ChangeWeapon(gun, "TestGun");
        // Gives null if the weapon in hand is not a MyProjectileWeapon.
        return dynamic_cast<MyProjectileWeapon*>(handle->CurrentWeapon());
    }
    /// Fires one shot along `aim`; the shot's entity.
    Entity* Fire(MyProjectileWeapon* gun, Vec2 aim) {
        // The aim must be set before the trigger is pulled, since the shot leaves along it.
        gun->GetComponent<WeaponAim>()->SetCurrentAim(aim);
        int before = gun->useCount();
        gun->handleWeapon()->ShootStart();
        EXPECT_EQ(gun->useCount(), before + 1);
        // A fresh shot is told by being switched on with its whole lifetime left, as no step has
        // aged it yet. The exact comparison works because the value is untouched. Firing the same
        // gun twice without a step between would leave two such shots, and the first in the pool
        // would be returned.
        for (int i = 0; i < gun->pool().size(); ++i)
            if (Entity* s = gun->pool().At(i); s->activeSelf() && s->GetComponent<MyProjectile>()->lifeLeft() ==
                                                                       s->GetComponent<MyProjectile>()->lifeTime)
                return s;
        ADD_FAILURE() << "no fresh shot";
        return nullptr;
    }
    /// Steps until `shot` is back in its pool (or `seconds` pass); the seconds it took.
    float FlyUntilDone(Entity* shot, float seconds = 4.f) {
        float flown = 0;
        // The time limit keeps a shot that does not come back from looping forever; the caller
        // then sees it still active.
        while (shot->activeSelf() && flown < seconds) {
            t.Step();
            flown += TestScene::kFrame;
        }
        return flown;
    }

    CombatScene t;
    Entity* player = nullptr;
};

TEST_F(Shots, WhomAShotMayHitFollowsWhoFiredIt) {
    // Stands 5 units above the player and fires in the same direction, so the two shots travel on
    // separate lines.
    Entity* gunner = t.AddCharacter("Gunner", {0, 5}, CharacterTypes::AI);
    t.Step();
    Entity* mine = Fire(Arm(player), {1, 0});
    Entity* theirs = Fire(Arm(gunner), {1, 0});
    EXPECT_EQ(mine->GetComponent<MyDamageOnTouch>()->targetLayerMask, MyProjectileWeapon::kHitsEnemies);
    EXPECT_EQ(theirs->GetComponent<MyDamageOnTouch>()->targetLayerMask, MyProjectileWeapon::kHitsPlayer);
    EXPECT_EQ(mine->GetComponent<MyProjectile>()->owner(), player);
    EXPECT_EQ(theirs->GetComponent<MyProjectile>()->owner(), gunner);
}

TEST_F(Shots, AShotHurtsOneBodyPerLife) {
    Entity* a = t.AddCharacter("A", {2, 0}, CharacterTypes::AI, 10);
    Entity* b = t.AddCharacter("B", {3.5f, 0}, CharacterTypes::AI, 10);
    t.Step();
    Entity* shot = Fire(Arm(player), {1, 0});
    shot->GetComponent<MyDamageOnTouch>()->damageTakenEveryTime = 0;  // it would fly on after its hit
    // 0.6 s is about 6 units of flight, enough to pass both A at 2 and B at 3.5.
    t.StepSeconds(0.6f);
    EXPECT_EQ(a->GetComponent<MyHealth>()->currentHealth, 8);
    EXPECT_EQ(b->GetComponent<MyHealth>()->currentHealth, 10) << "its one body was A";
    EXPECT_TRUE(shot->GetComponent<MyDamageOnTouch>()->boomed);
    EXPECT_GT(shot->position().x, 3.5f) << "it flew through B";
}

TEST_F(Shots, AnEnemysBodyHurtsOnEveryContact) {
    // Close enough that the hitbox of radius 0.5 overlaps the player from the start and stays in
    // contact.
    Entity* brute = t.AddCharacter("Brute", {0.5f, 0}, CharacterTypes::AI, 10);
    Entity* hitbox = t.scene().CreateEntity("Hitbox", brute);
    hitbox->SetTag("Enemy");
    hitbox->SetLayer(Layers::Enemies);
    auto* zone = hitbox->AddComponent<CircleCollider2D>();
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
    auto* touch = hitbox->AddComponent<MyDamageOnTouch>();
    touch->targetLayerMask = Layers::Mask(Layers::Player);
    touch->damageCaused = 1;
    // With any invincibility the first contact would shield the player from the following ones,
    // and repeated hits could not be seen.
    touch->invincibilityDuration = 0.f;
    touch->owner = brute;
    t.Step(5);
    auto* hero = player->GetComponent<MyHealth>();
    // Five steps at 1 damage each; at least four must hurt, which leaves room for one step without
    // a contact.
    EXPECT_LE(hero->currentHealth, 50 - 4) << "hit on (nearly) every step of contact";
    EXPECT_FALSE(touch->boomed);
}

TEST_F(Shots, WallsRightNextToTheMuzzleArePassed) {
    struct Case {
        float wallNear;  // distance from the muzzle to the wall's near face
        bool stopped;
    };
    for (const Case& c : {Case{0.5f, false}, Case{1.5f, true}}) {
        // The wall is 0.1 thick, so its centre lies 0.05 behind the near face that the case names.
        Entity* wall = t.Wall({c.wallNear + 0.05f, 0}, {0.1f, 3});
        t.Step();
        Entity* shot = Fire(Arm(player), {1, 0});
        // About 5 units of flight, well past either wall if nothing stops the shot.
        t.StepSeconds(0.5f);
        if (c.stopped) {
            EXPECT_FALSE(shot->activeSelf()) << c.wallNear;
            EXPECT_LT(shot->position().x, c.wallNear + 0.2f);
        } else {
            EXPECT_TRUE(shot->activeSelf()) << c.wallNear;
            EXPECT_GT(shot->position().x, c.wallNear + 1.f);
        }
        // Removed, with a step to settle, so that the next case meets just its own wall.
        t.scene().Destroy(wall);
        t.Step();
    }
}

TEST_F(Shots, ARaisedShieldTakesTheHitWithoutDamagePushOrFreeze) {
    Entity* gunner = t.AddCharacter("Gunner", {-2, 0}, CharacterTypes::AI);
    player->AddComponent<MyCharacterSkillShield>()->skillUsing = true;
    auto* fx = player->AddComponent<Feedbacks>();
    t.Step();
    Entity* shot = Fire(Arm(gunner), {1, 0});
    auto* touch = shot->GetComponent<MyDamageOnTouch>();
    // Push and freeze are both given to the shot, so their absence on the player is the shield's
    // doing and not a lack of force.
    touch->damageCausedKnockbackForce = {5, 5};
    touch->frozenTime = 2.f;
    touch->hitDamageableFeedback = fx;
    // Some 4 units of flight, enough to cover the 2 between the gunner and the player.
    t.StepSeconds(0.4f);
    EXPECT_EQ(player->GetComponent<MyHealth>()->currentHealth, 50);
    EXPECT_EQ(player->GetComponent<TopDownController2D>()->currentImpact(), Vec2{});
    EXPECT_EQ(player->GetComponent<CharacterSkillState>()->State(), SkillStates::Normal);
    EXPECT_FALSE(shot->activeSelf()) << "the shot still takes its own damage";
    EXPECT_EQ(fx->playCount(), 1) << "and plays its hit feedback";
}

TEST_F(Shots, ABodyAtZeroHealthIsIgnoredAltogether) {
    Entity* corpse = t.AddCharacter("Corpse", {1.5f, 0}, CharacterTypes::AI, 10);
    auto* fx = corpse->AddComponent<Feedbacks>();
    t.Step();
    // Written directly, so no death handling runs. With the collider switched on as well, the body
    // is there to be hit and its 0 health is the reason it is passed over.
    corpse->GetComponent<MyHealth>()->currentHealth = 0;
    corpse->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Entity* shot = Fire(Arm(player), {1, 0});
    shot->GetComponent<MyDamageOnTouch>()->hitDamageableFeedback = fx;
    // Carries the shot about 4 units, well beyond the corpse at 1.5.
    t.StepSeconds(0.4f);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_FALSE(shot->GetComponent<MyDamageOnTouch>()->boomed);
    EXPECT_EQ(fx->playCount(), 0);
}

TEST_F(Shots, AFreezingShotFreezesWhatItCouldPushBack) {
    Entity* slime = t.AddCharacter("Slime", {1.5f, 0}, CharacterTypes::AI, 10);
    t.Step();
    Entity* shot = Fire(Arm(player), {1, 0});
    auto* touch = shot->GetComponent<MyDamageOnTouch>();
    touch->frozenTime = 2.f;
    // Both effects are set at once to show which one wins: the slime freezes and gets no push, and
    // the 2 damage still counts.
    touch->damageCausedKnockbackForce = {3, 3};
    t.StepSeconds(0.3f);
    EXPECT_EQ(slime->GetComponent<CharacterSkillState>()->State(), SkillStates::Frozen);
    EXPECT_EQ(slime->GetComponent<TopDownController2D>()->currentImpact(), Vec2{}) << "frozen instead of pushed";
    EXPECT_EQ(slime->GetComponent<MyHealth>()->currentHealth, 8);

    Entity* other = t.AddCharacter("Other", {0, 1.5f}, CharacterTypes::AI, 10);
    t.Step();
    Entity* push = Fire(Arm(player), {0, 1});
    // The same push without a freeze time moves its target, along the line of flight.
    push->GetComponent<MyDamageOnTouch>()->damageCausedKnockbackForce = {3, 3};
    t.StepSeconds(0.3f);
    EXPECT_GT(other->GetComponent<TopDownController2D>()->currentImpact().y, 0.f) << "pushed away from the shooter";
}

TEST_F(Shots, ShotsGoOffAtTheirRangeWithTheRangeTalentForThePlayers) {
    struct Case {
        bool playersShot;
        int marksman;
        float range;
    };
    // Two levels of the talent lengthen the player's range from 8 to 10. The last case keeps the
    // talent at 2 but lets an enemy fire, and the range stays 8.
    for (const Case& c : {Case{true, 0, 8.f}, Case{true, 2, 10.f}, Case{false, 2, 8.f}}) {
        MyCharacterSkillData::Set穿杨(c.marksman);
        Entity* shooter = c.playersShot ? player : t.AddCharacter("Gunner", {0, 3}, CharacterTypes::AI);
        t.Step();
        Entity* shot = Fire(Arm(shooter), {1, 0});
        Vec2 from = shot->position();
        float flew = 0;
        while (shot->activeSelf() && flew < 3.f) {
            Vec2 before = shot->position();
            t.Step();
            flew += TestScene::kFrame;
            if (!shot->activeSelf()) {
                // The position before the final step is still within range and the one after it is
                // beyond, so the shot goes off on the first step that crosses the line.
                EXPECT_LE(Vec2::Distance(before, from), c.range + 1e-3f) << c.range;
                EXPECT_GT(Vec2::Distance(shot->position(), from), c.range) << c.range;
            }
        }
        EXPECT_FALSE(shot->activeSelf()) << "range " << c.range;
        // The player serves the other cases and stays; a gunner exists for one case only.
        if (!c.playersShot) t.scene().Destroy(shooter);
        t.Step();
    }
}

TEST_F(Shots, AShotThatHitSomethingDoesNotGoOffAgainAtItsRange) {
    Entity* slime = t.AddCharacter("Slime", {1, 0}, CharacterTypes::AI, 50);
    t.Step();
    Entity* shot = Fire(Arm(player), {1, 0});
    // Without damage to itself the shot survives its hit and flies on, which it must do to reach
    // the range at all.
    shot->GetComponent<MyDamageOnTouch>()->damageTakenEveryTime = 0;
    auto* boom = shot->GetComponent<ProjectileSelfBoom>();
    t.StepSeconds(1.2f);  // 12 units: past its range of 8
    EXPECT_EQ(slime->GetComponent<MyHealth>()->currentHealth, 48);
    EXPECT_TRUE(shot->activeSelf());
    EXPECT_FALSE(boom->boomed);
    // The hit already made rules out the explosion inside SelfBoom itself, not just in the
    // distance check that leads to it.
    boom->SelfBoom();
    EXPECT_TRUE(shot->activeSelf()) << "asked directly, it still refuses";
}

TEST_F(Shots, AFloorMarkerOnTheObstaclesLayerIsNoWall) {
    // A trigger without health on the obstacles' layer marks floor kept clear (round a portal, a
    // shop): it stops no one, and no shot either; a solid wall and a pot with health still do.
    struct Case {
        const char* what;
        bool trigger;
        bool health;
        bool stopped;
    };
    for (const Case& c : {Case{"a kept-clear marker", true, false, false}, Case{"a wall", false, false, true},
                          Case{"a pot", true, true, true}}) {
        // One unit thick round 2.5, so it spans 2 to 3, and a shot beyond 3.5 has clearly passed
        // it.
        Entity* thing = t.Wall({2.5f, 0}, {1, 3});
        thing->GetComponent<BoxCollider2D>()->SetIsTrigger(c.trigger);
        if (c.health) thing->AddComponent<Health>()->initialHealth = 5;
        t.Step();
        Entity* shot = Fire(Arm(player), {1, 0});
        // Moves the range out of reach, so a shot that vanishes within the 0.5 s was stopped by
        // the obstacle.
        shot->GetComponent<ProjectileSelfBoom>()->waitDistanceToBoom = 1000.f;
        t.StepSeconds(0.5f);
        if (c.stopped) {
            EXPECT_FALSE(shot->activeSelf()) << c.what;
        } else {
            EXPECT_TRUE(shot->activeSelf()) << c.what;
            EXPECT_GT(shot->position().x, 3.5f) << c.what << ": flew on past it";
        }
        t.scene().Destroy(thing);
        t.Step();
    }
}

TEST_F(Shots, AShotThatMeetsNothingExpires) {
    Entity* shot = Fire(Arm(player), {0, 1});
    // With the range out of the way and nothing to hit, the lifetime of 3 s is all that can end
    // the flight. The 5 s limit leaves room to notice a shot that stays too long.
    shot->GetComponent<ProjectileSelfBoom>()->waitDistanceToBoom = 1000.f;
    float flew = FlyUntilDone(shot, 5.f);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_NEAR(flew, 3.f, 0.1f) << "the template's lifetime";
    EXPECT_TRUE(shot->IsAlive()) << "back in the pool, not destroyed";
}

TEST_F(Shots, EnemyShotsFlyAtHalfSpeedUnderTheTimeNecklace) {
    Entity* gunner = t.AddCharacter("Gunner", {0, 4}, CharacterTypes::AI);
    t.Step();
    MyCharacterSkillData::Set时间项链技能(true);
    Entity* theirs = Fire(Arm(gunner), {1, 0});
    Entity* mine = Fire(Arm(player), {1, 0});
    // The shots start from different places, so distances flown are compared, not positions. After
    // 0.2 s the player's has covered about 2 units and the enemy's about 1.
    Vec2 t0 = theirs->position(), m0 = mine->position();
    t.StepSeconds(0.2f);
    float theirFlight = theirs->position().x - t0.x, myFlight = mine->position().x - m0.x;
    EXPECT_NEAR(theirFlight * 2.f, myFlight, 1e-3f);
    EXPECT_NEAR(myFlight, 2.f, 0.25f) << "speed 100 is 10 units a second";
}

TEST_F(Shots, PooledShotsComeBackWholeAndHurtAgainInTheirNextLife) {
    Entity* slime = t.AddCharacter("Slime", {1.5f, 0}, CharacterTypes::AI, 50);
    t.Step();
    MyProjectileWeapon* gun = Arm(player);
    // Remembers the four entities of the pool, to show later that no further ones were made.
    std::vector<Entity*> pool;
    for (int i = 0; i < gun->pool().size(); ++i) pool.push_back(gun->pool().At(i));
    ASSERT_EQ(pool.size(), 4u);
    // Eight rounds with four shots force some of them into another life. At 2 damage a round the
    // slime goes from 50 to 34, and a hit mark left over from an earlier life would leave it
    // higher.
    for (int round = 0; round < 8; ++round) {
        Entity* shot = Fire(gun, {1, 0});
        EXPECT_NE(std::find(pool.begin(), pool.end(), shot), pool.end()) << "one of the same four";
        FlyUntilDone(shot);
    }
    EXPECT_EQ(gun->pool().size(), 4);
    EXPECT_EQ(slime->GetComponent<MyHealth>()->currentHealth, 50 - 8 * 2) << "every life hurt once";
}

TEST_F(Shots, ASlowingShotLeavesAtItsFullSpeedInEveryLife) {
    // A shot that slows as it flies (negative acceleration) must not carry the speed it ended
    // on into its next life: after a few lives it would fly backwards, at its own shooter.
    MyProjectileWeapon* gun = Arm(player);
    // Set on every shot in the pool, because any of the four may be the next one fired.
    for (int i = 0; i < gun->pool().size(); ++i) gun->pool().At(i)->GetComponent<MyProjectile>()->acceleration = -40.f;
    // Three times the pool size makes twelve lives, enough for shots to be launched again after
    // they have slowed.
    for (int round = 0; round < 3 * gun->pool().size(); ++round) {
        Entity* shot = Fire(gun, {1, 0});
        shot->GetComponent<ProjectileSelfBoom>()->waitDistanceToBoom = 1000.f;
        EXPECT_FLOAT_EQ(shot->GetComponent<MyProjectile>()->speed, 100.f) << "life " << round;
        float x0 = shot->position().x;
        t.StepSeconds(0.1f);
        EXPECT_GT(shot->position().x - x0, 0.5f) << "life " << round << ": forward";
        FlyUntilDone(shot);
        // Back in the pool the shot still holds the negative speed it ended with, so the full 100
        // seen in its next life is restored after this point, by the time Fire returns.
        EXPECT_LT(shot->GetComponent<MyProjectile>()->speed, 0.f) << "it slowed to a stop and beyond";
    }
}

TEST_F(Shots, ABulletWipeSendsShotsBackToTheirPool) {
    Entity* wipe = t.scene().CreateEntity("Wipe");
    wipe->SetPosition({2, 0});
    auto* area = wipe->AddComponent<CircleCollider2D>();
    area->SetRadius(0.5f);
    area->SetIsTrigger(true);
    wipe->AddComponent<SkillOffsetBullet>();
    t.Step();
    Entity* shot = Fire(Arm(player), {1, 0});
    // Unhindered, the shot would be about 4 units out by now. The wipe covers 1.5 to 2.5, so
    // ending below 2.6 means it was taken there, even though it is the player's own.
    t.StepSeconds(0.4f);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_LT(shot->position().x, 2.6f);
}

TEST(FrostBurst, KillsWithoutFreezingOrFreezesWhatSurvivesAndHitsEachBodyOnce) {
    struct Case {
        int health, left;
        bool frozen;
    };
    // The burst deals 10. Health 10 is killed and not frozen, 11 survives with 1 and freezes, and
    // 30 is left with 20 and freezes too.
    for (const Case& c : {Case{10, 0, false}, Case{11, 1, true}, Case{30, 20, true}}) {
        CombatScene t;
        t.Managers(1);
        Entity* slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI, c.health);
        t.Step();
        Entity* made = t.scene().CreateEntity("Burst");
        Ref<Entity> burst = made;  // a handle: reads as none once the burst is gone
        auto* area = made->AddComponent<CircleCollider2D>();
        area->SetRadius(1.f);
        area->SetIsTrigger(true);
        auto* frost = made->AddComponent<MyStaffHanShuangDan>();
        frost->dontShootTag = "Player";
        t.Step();
        EXPECT_EQ(slime->GetComponent<MyHealth>()->currentHealth, c.left) << c.health;
        EXPECT_EQ(slime->GetComponent<CharacterSkillState>()->State() == SkillStates::Frozen, c.frozen) << c.health;
        // Leaving and entering again within its tenth of a second: no second hit.
        frost->OnTriggerEnter2D(*slime->GetComponent<CircleCollider2D>());
        EXPECT_EQ(slime->GetComponent<MyHealth>()->currentHealth, c.left);
        // Just over the burst's tenth of a second, after which the handle has to read as none.
        t.StepSeconds(0.12f);
        EXPECT_FALSE(burst) << "gone a tenth of a second after it started";
    }
}

TEST(FrostBurst, SparesItsOwnSide) {
    CombatScene t;
    t.Managers(1);
    Entity* hero = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    t.Step();
    Entity* burst = t.scene().CreateEntity("Burst");
    // The spared tag is left at its default, which must already protect the player.
    auto* frost = burst->AddComponent<MyStaffHanShuangDan>();
    frost->OnTriggerEnter2D(*hero->GetComponent<CircleCollider2D>());
    EXPECT_EQ(hero->GetComponent<MyHealth>()->currentHealth, 50);
    // A spared body is not entered in the burst's list either, so that list holds no one from its
    // own side.
    EXPECT_TRUE(frost->entities.empty());
}

}  // namespace
}  // namespace ff::test
