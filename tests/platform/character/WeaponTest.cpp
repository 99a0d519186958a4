// The framework's fight: weapons take one shot per request and wait between uses, magazines
// empty and reload; projectile weapons fan their shots, take them from a pool that reuses the
// same entities and grows only when exhausted; shots fly speed/10 per second and go back to the
// pool at the end of their lifetime; touch damage hurts only its target layers, never its owner,
// and ends a shot on its hit; the weapon-handling ability equips under its attachment and fires on
// the shoot button; health bars show after a hit and hide after their delay; aims flip left.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CharacterFixture.h"
#include "platform/character/CameraShakeEvent.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/HealthBar.h"
#include "platform/character/ObjectPool.h"
#include "platform/character/ProgressBar.h"
#include "platform/character/Projectile.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Log.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

// A shot: kinematic body, trigger circle, health 1, touch damage that dies on its hit.
Json BulletJson(float lifeTime = 5.f, float speed = 100.f) {
    // std::to_string writes six decimals, so 0.2f goes into the JSON as 0.200000 and a value below
    // half a millionth would arrive as zero. The shot has health 1 and takes 1 on each touch it
    // deals, so a single hit uses it up.
    return Json::parse(R"({
        "name": "Bullet", "layer": "Projectile",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
            {"type": "Health", "initialHealth": 1, "maximumHealth": 1},
            {"type": "Projectile", "speed": )" + std::to_string(speed) + R"(, "lifeTime": )" +
                       std::to_string(lifeTime) + R"(},
            {"type": "DamageOnTouch", "targetLayers": ["Enemies", "Obstacles"], "damageCaused": 3,
             "invincibilityDuration": 0, "damageTakenEveryTime": 1}
        ]})");
}

// Each test gets its own scene, a freshly parsed bullet and a shooter at the origin. No gun exists
// until the test calls MakeGun, so a test chooses its pool size, delay and shot there.
class Arsenal : public ::testing::Test {
protected:
    // The bullet must parse before a gun can fill its pool from it. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests need no null check of their own. The closing
    // step runs the shooter's first frame before a weapon is handed to it.
    void SetUp() override {
        LogCapture quiet;
        bullet = templates().Parse(BulletJson(), "Bullet.json");
        ASSERT_NE(bullet, nullptr);
        shooter = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        t.Step();
    }
    Templates& templates() { return t.engine().Service<Templates>(); }

    /// A projectile weapon on its own entity held by the shooter, its pool filled from `shot`.
    ProjectileWeapon* MakeGun(int poolSize, float timeBetweenUses = 0.f, const Template* shot = nullptr) {
        LogCapture quiet;  // no projectile path: the pool is filled by hand below
        Entity* e = t.scene().CreateEntity("Gun", shooter);
        // An inactive entity holds back Awake, so both components wake together at
        // SetActive(true), once the delay is set and the WeaponAim is in place. Adding them to an
        // active entity would wake the weapon before its aim existed.
        e->SetActive(false);
        auto* gun = e->AddComponent<ProjectileWeapon>();
        gun->timeBetweenUses = timeBetweenUses;
        e->AddComponent<WeaponAim>();
        e->SetActive(true);
        // A null shot falls back to the fixture's bullet. The pool must be filled before the first
        // request, since the gun has no projectile path to fill it from.
        gun->pool().Fill(t.scene(), templates(), shot ? *shot : *bullet, poolSize, "pool");
        gun->SetOwner(shooter->GetComponent<Character>(), nullptr);
        return gun;
    }

    // Members are destroyed in reverse order, so the scene outlives the template. The shooter
    // belongs to the scene; the fixture only points to it.
    CharacterScene t;
    std::unique_ptr<Template> bullet;
    Entity* shooter = nullptr;
};

TEST_F(Arsenal, OneShotPerRequestAndNoneDuringTheDelayBetweenUses) {
    ProjectileWeapon* gun = MakeGun(10, 0.5f);
    EXPECT_TRUE(gun->IsIdle());
    gun->WeaponInputStart();
    EXPECT_EQ(gun->useCount(), 1);
    EXPECT_FALSE(gun->IsIdle());
    EXPECT_EQ(gun->pool().activeCount(), 1);
    // This second request comes in the same frame as the first, well inside the 0.5 s delay. It
    // isn't queued either, as the count is still 1 when the gun turns idle again.
    gun->WeaponInputStart();
    EXPECT_EQ(gun->useCount(), 1) << "busy: the request is dropped";
    // The two waits bracket the delay: 0.4 s is still short of 0.5 s, while 0.4 + 0.15 = 0.55 s is
    // past it. The margins leave room for time advancing in whole frames.
    t.StepSeconds(0.4f);
    EXPECT_FALSE(gun->IsIdle());
    t.StepSeconds(0.15f);
    EXPECT_TRUE(gun->IsIdle());
    gun->WeaponInputStart();
    EXPECT_EQ(gun->useCount(), 2);
}

TEST_F(Arsenal, AMagazineEmptiesThenReloadsByItself) {
    ProjectileWeapon* gun = MakeGun(10);
    gun->magazineBased = true;
    gun->magazineSize = 2;
    // MakeGun has already activated the gun when these fields change, so the loaded count is set
    // by hand along with the magazine size.
    gun->currentAmmoLoaded = 2;
    gun->reloadTime = 0.5f;
    gun->WeaponInputStart();
    // With no delay between uses the gun is ready again without a frame in between, so two
    // requests in a row give two shots and take the load from 2 to 0.
    gun->WeaponInputStart();
    EXPECT_EQ(gun->useCount(), 2);
    EXPECT_EQ(gun->currentAmmoLoaded, 0);
    // The request on an empty magazine is what starts the reload: it fires nothing and moves the
    // weapon to WeaponReload.
    gun->WeaponInputStart();
    EXPECT_EQ(gun->useCount(), 2) << "empty: no shot";
    EXPECT_EQ(gun->weaponState(), WeaponStates::WeaponReload);
    // 0.55 s is just past the 0.5 s reload, which brings the load from 0 back to the magazine size
    // of 2 with no further request.
    t.StepSeconds(0.55f);
    EXPECT_TRUE(gun->IsIdle());
    EXPECT_EQ(gun->currentAmmoLoaded, 2);
}

TEST_F(Arsenal, ShotsFanAcrossTheSpreadAroundTheAim) {
    ProjectileWeapon* gun = MakeGun(10);
    // An aim of {0, 2} points at 90 degrees and has length 2, so the length check below also shows
    // that shot directions come out normalised.
    gun->GetComponent<WeaponAim>()->SetCurrentAim({0, 2});
    gun->spread = 90.f;
    struct Case {
        int total;
        std::vector<float> angles;
    };
    // A lone shot goes straight along the aim. Several shots spread evenly from edge to edge: 90
    // degrees around 90 runs from 45 to 135, so two shots sit 90 apart on the edges and three sit
    // 45 apart.
    for (const Case& c : {Case{1, {90.f}}, Case{2, {45.f, 135.f}}, Case{3, {45.f, 90.f, 135.f}}}) {
        for (int i = 0; i < c.total; ++i) {
            Vec2 d = gun->ShotDirection(i, c.total);
            EXPECT_NEAR(d.Length(), 1.f, 1e-4f);
            EXPECT_NEAR(d.AngleDegrees(), c.angles[size_t(i)], 1e-3f) << c.total << " shots, #" << i;
        }
    }
    // With a random spread the index no longer fixes the angle: shot 0 of 3 would be 45 degrees in
    // the even fan, but here it may land anywhere from 45 to 135. Only those bounds are checked,
    // with a little slack for rounding.
    gun->randomSpread = true;
    for (int i = 0; i < 50; ++i) {
        float a = gun->ShotDirection(0, 3).AngleDegrees();
        EXPECT_GE(a, 45.f - 1e-3f);
        EXPECT_LE(a, 135.f + 1e-3f);
    }
}

TEST_F(Arsenal, SpawnedShotsGetPositionDirectionAndOwnerFromTheWeapon) {
    ProjectileWeapon* gun = MakeGun(4);
    // The shooter stands at the origin, so the gun's local x of 1 plus the spawn offset of 0.5
    // puts the muzzle at 1.5.
    gun->entity()->SetLocalPosition({1, 0});
    gun->projectileSpawnOffset = {0.5f, 0};
    gun->projectilesPerShot = 2;
    gun->spread = 20.f;
    // One request sends out both projectiles of the shot. No frame is stepped afterwards, so the
    // positions read below are still the spawn positions.
    gun->WeaponInputStart();
    EXPECT_EQ(gun->pool().activeCount(), 2);
    EXPECT_NEAR(gun->spawnPosition().x, 1.5f, 1e-5f);
    for (int i = 0; i < gun->pool().size(); ++i) {
        Entity* s = gun->pool().At(i);
        // Two of the four clones are still waiting in the pool and have no shot data worth
        // checking.
        if (!s->activeSelf()) continue;
        auto* p = s->GetComponent<Projectile>();
        EXPECT_EQ(p->owner(), shooter);
        EXPECT_EQ(s->GetComponent<DamageOnTouch>()->owner.get(), shooter);
        EXPECT_NEAR(s->position().x, 1.5f, 1e-5f);
        // Two shots over a spread of 20 degrees lie at -10 and +10 around an aim of 0. The
        // absolute value accepts either one, so the order in the pool doesn't matter.
        EXPECT_NEAR(std::fabs(p->direction.AngleDegrees()), 10.f, 1e-3f);
    }
}

TEST_F(Arsenal, ThePoolHandsBackTheSameEntitiesAndGrowsOnlyWhenExhausted) {
    LogCapture quiet;
    auto shortLived = templates().Parse(BulletJson(0.2f), "Short.json");
    ProjectileWeapon* gun = MakeGun(3, 0.f, shortLived.get());
    // The clones are noted before the first shot, so the later round can be compared with exactly
    // these entities.
    std::vector<Entity*> first;
    for (int i = 0; i < 3; ++i) first.push_back(gun->pool().At(i));
    for (int i = 0; i < 3; ++i) gun->WeaponInputStart();
    EXPECT_EQ(gun->pool().activeCount(), 3);
    EXPECT_EQ(gun->pool().size(), 3);
    // 0.3 s is past the 0.2 s lifetime, so all three shots expire and are switched off without
    // being destroyed.
    t.StepSeconds(0.3f);
    EXPECT_EQ(gun->pool().activeCount(), 0) << "expired shots are back in the pool";
    for (int i = 0; i < 3; ++i) gun->WeaponInputStart();
    EXPECT_EQ(gun->pool().size(), 3) << "reused, not made anew";
    // Three new shots from a pool of three must use every clone, so each entity noted at the start
    // has to be alive and active again.
    for (Entity* e : first) {
        EXPECT_TRUE(e->IsAlive());
        EXPECT_TRUE(e->activeSelf());
    }
    // The three shots of the second round are still out because no frame has passed, which leaves
    // no idle clone and forces the pool to grow by one.
    gun->WeaponInputStart();
    EXPECT_EQ(gun->pool().size(), 4) << "a fourth shot in flight needs a fourth entity";
}

TEST_F(Arsenal, ShotsInFlightOutliveTheirWeaponAndTheRestOfThePoolGoesAtOnce) {
    // At speed 20 the shot covers 2 units per second, and its lifetime of 1 s keeps it in the air
    // when the weapon goes.
    auto slow = templates().Parse(BulletJson(1.f, 20.f), "Slow.json");
    ProjectileWeapon* gun = MakeGun(4, 0.f, slow.get());
    gun->WeaponInputStart();
    gun->WeaponInputStart();
    // Two requests took the first clones, so number 0 is in flight and number 3 is idle. The
    // handles are taken now because the gun and its pool can't be asked once the weapon is
    // destroyed.
    Ref<Entity> flying(gun->pool().At(0)), idle(gun->pool().At(3)), holder(gun->pool().holder());
    ASSERT_TRUE(flying->activeSelf());
    t.scene().Destroy(gun->entity());
    t.Step();
    EXPECT_FALSE(idle) << "a clone that was not out goes with its weapon";
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->activeSelf());
    const float x = flying->position().x;
    // 0.3 s at 2 units per second is about 0.6 units, so a gain of more than 0.4 proves flight and
    // leaves room for frame rounding.
    t.StepSeconds(0.3f);
    EXPECT_GT(flying->position().x, x + 0.4f) << "it flies on";
    // The flight has now lasted more than 1.3 s against a lifetime of 1 s. With its weapon gone,
    // the shot is destroyed instead of waiting for reuse.
    t.StepSeconds(1.f);
    EXPECT_FALSE(flying) << "gone once its flight ended";
    EXPECT_FALSE(holder) << "and the pool's holder with the last shot";
}

TEST_F(Arsenal, APoolClearedWithNothingOutGoesAtOnce) {
    ProjectileWeapon* gun = MakeGun(3);
    // The handle must be taken before Clear. The step after it lets the deferred destruction
    // happen.
    Ref<Entity> holder(gun->pool().holder());
    gun->pool().Clear();
    t.Step();
    EXPECT_FALSE(holder);
}

TEST_F(Arsenal, AShotThatHitsNothingFliesAtSpeedOverTenAndExpires) {
    auto slow = templates().Parse(BulletJson(1.f, 20.f), "Slow.json");
    ProjectileWeapon* gun = MakeGun(1, 0.f, slow.get());
    gun->WeaponInputStart();
    Entity* s = gun->pool().At(0);
    ASSERT_TRUE(s->activeSelf());
    // Half a second at 2 units per second gives x = 1.0. The tolerance of 0.1 is 0.05 s of flight,
    // enough for a few frames of difference.
    t.StepSeconds(0.5f);
    EXPECT_NEAR(s->position().x, 1.0f, 0.1f) << "20 / 10 = 2 units per second";
    EXPECT_TRUE(s->activeSelf());
    // 0.5 + 0.6 = 1.1 s passes the lifetime of 1 s. The entity is inactive yet alive, which is
    // what lets the pool hand it out again.
    t.StepSeconds(0.6f);
    EXPECT_FALSE(s->activeSelf()) << "past its lifetime it is back in the pool";
    EXPECT_TRUE(s->IsAlive());
}

TEST_F(Arsenal, TouchDamageHurtsItsTargetLayersOnlyAndEndsTheShot) {
    // The slime stands on the x axis, in the line of the first shot, and the buddy on the y axis,
    // in the line of the second. Both are 3 units away, about 0.3 s of flight at 10 units per
    // second.
    Entity* slime = t.AddCharacter("Slime", {3, 0}, CharacterTypes::AI);
    Entity* buddy = t.AddCharacter("Buddy", {0, 3}, CharacterTypes::Player);
    slime->GetComponent<Health>()->initialHealth = 10;
    buddy->GetComponent<Health>()->initialHealth = 10;
    t.Step();
    ProjectileWeapon* gun = MakeGun(2);
    gun->WeaponInputStart();
    Entity* s = gun->pool().At(0);
    t.StepSeconds(2.f);
    // 10 - 3 = 7 shows exactly one hit. The shot's lifetime is 5 s, so its being inactive after 2
    // s comes from the hit and not from expiry.
    EXPECT_EQ(slime->GetComponent<Health>()->currentHealth, 7);
    EXPECT_FALSE(s->activeSelf()) << "its own health took the hit";
    EXPECT_EQ(shooter->GetComponent<Health>()->currentHealth, 10) << "never its owner";

    // The gun now aims straight up, so the second shot meets only the buddy. Two seconds are ample
    // to reach and pass it, so its full health isn't a matter of the shot still being on its way.
    gun->GetComponent<WeaponAim>()->SetCurrentAim({0, 1});
    gun->WeaponInputStart();
    t.StepSeconds(2.f);
    EXPECT_EQ(buddy->GetComponent<Health>()->currentHealth, 10) << "the Player layer is not a target";
}

TEST_F(Arsenal, AShotEndsOnAWallWithoutHealth) {
    t.Wall({2, 0}, {0.5f, 4});
    ProjectileWeapon* gun = MakeGun(1);
    gun->WeaponInputStart();
    Entity* s = gun->pool().At(0);
    // Unhindered, the shot would be near x = 10 after 1 s and still active, as its lifetime is 5
    // s. Being inactive short of x = 2 means the wall ended it.
    t.StepSeconds(1.f);
    EXPECT_FALSE(s->activeSelf());
    EXPECT_LT(s->position().x, 2.f);
}

TEST(WeaponAimTest, TurnsTheModelAndMirrorsItWhenAimingLeft) {
    CharacterScene t;
    Entity* e = t.scene().CreateEntity("Gun");
    auto* aim = e->AddComponent<WeaponAim>();
    struct Case {
        Vec2 aim;
        float angle;
        float scaleY;
    };
    // The mirror follows the sign of the aim's x: {-1, -1} gives -135 degrees with scale y -1,
    // while {1, -1} gives -45 with scale 1. Straight up, with x = 0, stays unmirrored.
    for (const Case& c : {Case{{1, 0}, 0.f, 1.f}, Case{{0, 1}, 90.f, 1.f}, Case{{-1, 0}, 180.f, -1.f},
                          Case{{-1, -1}, -135.f, -1.f}, Case{{1, -1}, -45.f, 1.f}}) {
        aim->SetCurrentAim(c.aim);
        EXPECT_NEAR(aim->currentAngle(), c.angle, 1e-3f);
        EXPECT_NEAR(e->localScale().y, c.scaleY, 1e-6f) << c.aim.x << "," << c.aim.y;
    }
    // A zero vector has no angle. The last case aimed at {1, -1}, so -45 must remain.
    aim->SetCurrentAim({0, 0});
    EXPECT_NEAR(aim->currentAngle(), -45.f, 1e-3f) << "a zero aim keeps the last";
}

TEST(HandleWeaponTest, EquipsUnderTheAttachmentFiresOnTheShootButtonAndUnequips) {
    CharacterScene t;
    LogCapture quiet;
    auto* input = t.AddInputManager();
    Entity* hero = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    Entity* hand = t.scene().CreateEntity("WeaponAttachment", hero);
    auto* handle = hero->AddComponent<CharacterHandleWeapon>();
    handle->weaponAttachment = hand;
    t.Step();
    auto gunTemplate = t.engine().Service<Templates>().Parse(
        Json::parse(R"({"name": "Pistol", "components": [{"type": "Weapon", "timeBetweenUses": 0}]})"), "Pistol.json");
    // ChangeWeapon builds the weapon from the template at once: the checks on its parent, ID and
    // owner follow without a frame in between.
    handle->ChangeWeapon(gunTemplate.get(), "M_1_1_W");
    Weapon* w = handle->CurrentWeapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->entity()->parent(), hand);
    EXPECT_EQ(w->weaponID, "M_1_1_W");
    EXPECT_EQ(w->owner(), hero->GetComponent<Character>());

    // Pressed at the start of a frame, as the on-screen button does.
    int presses = 1;
    // The hook presses on the first frame only: presses is 1 then, and 0 or less afterwards. No
    // release is ever sent, so the button counts as held during the later frames.
    t.frameStart().hook = [&] {
        if (presses-- > 0) input->ShootButtonDown();
    };
    t.Step();
    EXPECT_EQ(w->useCount(), 1);
    // The weapon has no delay between uses, so nothing but the held button keeps these three
    // frames from adding shots.
    t.Step(3);
    EXPECT_EQ(w->useCount(), 1) << "held, not pressed again";

    // ShootStart is called directly here, without button or frame, so the frozen state alone
    // decides. The same call after UnFreeze brings the count to 2.
    hero->GetComponent<Character>()->Freeze();
    handle->ShootStart();
    EXPECT_EQ(w->useCount(), 1) << "a frozen character does not shoot";
    hero->GetComponent<Character>()->UnFreeze();
    handle->ShootStart();
    EXPECT_EQ(w->useCount(), 2);

    Ref<Entity> old = w->entity();  // a handle: reads as none once the entity is gone
    // A null template means no weapon. CurrentWeapon is empty at once, but the old entity goes
    // only with the next step, and w must not be used after that.
    handle->ChangeWeapon(nullptr, "");
    EXPECT_EQ(handle->CurrentWeapon(), nullptr);
    t.Step();
    EXPECT_FALSE(old);
}

TEST(HealthBarTest, ShowsAfterAHitAndHidesAfterItsDelayUnlessAlwaysVisible) {
    // Both modes run the same steps in a scene of their own. Before the hit and after the delay
    // the bar's visibility must equal the flag; right after the hit it must show in either mode.
    for (bool always : {false, true}) {
        CharacterScene t;
        Entity* slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI);
        auto* bar = slime->AddComponent<HealthBar>();
        bar->alwaysVisible = always;
        bar->displayDurationOnHurt = 0.5f;
        slime->GetComponent<Health>()->initialHealth = 10;
        t.Step();
        ASSERT_NE(bar->progressBar(), nullptr);
        EXPECT_EQ(bar->barEntity()->parent(), slime);
        EXPECT_EQ(bar->barVisible(), always);
        // 4 damage from 10 leaves 6, so the bar reads 6 / 10 = 0.6 straight after the call, with
        // no frame needed.
        slime->GetComponent<Health>()->Damage(4, nullptr, 0, 0);
        EXPECT_TRUE(bar->barVisible());
        EXPECT_NEAR(bar->progressBar()->progress(), 0.6f, 1e-5f);
        // 0.6 s is past the 0.5 s display time, so the bar hides again unless it is always
        // visible.
        t.StepSeconds(0.6f);
        EXPECT_EQ(bar->barVisible(), always);
    }
}

TEST(HealthBarTest, ATemplateKindWithoutTemplateLogsAndShowsNothing) {
    CharacterScene t;
    LogCapture log;
    Entity* slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI);
    auto* bar = slime->AddComponent<HealthBar>();
    // The kind asks for a template but none is set. The bar must then name its entity in a warning
    // and stay without a bar entity.
    bar->healthBarType = HealthBarTypes::Prefab;
    t.Step();
    EXPECT_TRUE(log.Contains("Slime", LogLevel::Warning));
    EXPECT_EQ(bar->barEntity(), nullptr);
    slime->GetComponent<Health>()->Damage(1, nullptr, 0, 0);  // no bar, no crash
    EXPECT_EQ(slime->GetComponent<Health>()->currentHealth, 9);
}

TEST(FeedbacksTest, RaisesACameraShakeAndHoldsTimeForTheHitStop) {
    CharacterScene t;
    Entity* e = t.scene().CreateEntity("Fx");
    auto* fb = e->AddComponent<Feedbacks>();
    fb->shakeDuration = 0.3f;
    fb->shakeAmplitude = 0.2f;
    fb->hitStopFrames = 3;
    std::vector<CameraShakeEvent> shakes;
    // The listener must be in place before PlayFeedbacks, as the shake is raised within that call
    // and counted right after it.
    t.engine().events().Listen<CameraShakeEvent>(nullptr, [&](const CameraShakeEvent& s) { shakes.push_back(s); });
    fb->PlayFeedbacks({1, 1});
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0].duration, 0.3f);
    EXPECT_FLOAT_EQ(shakes[0].amplitude, 0.2f);
    // Time stands still as soon as the call returns. The hit stop is counted in frames, so it
    // still runs out at time scale 0: five steps pass its 3 frames and bring the scale back to 1.
    EXPECT_EQ(t.time().timeScale, 0.f);
    t.Step(5);
    EXPECT_EQ(t.time().timeScale, 1.f);
}

}  // namespace
}  // namespace ff::test
