// Health: hits lower it and are told to listeners and the bus; invulnerable and dead targets
// ignore hits; the lethal hit kills once (the character dead, collisions off); invincibility
// after a hit lasts its time; healing stops at the maximum.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterFixture.h"

namespace ff::test {
namespace {

class Hurting : public ::testing::Test {
protected:
    // Deaths are counted twice over, through the bus and through the component's own listener, so
    // a test can check both routes. The bus listeners do not filter by target; that works because
    // the slime has the one Health in the scene.
    void SetUp() override {
        slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI);
        health = slime->GetComponent<Health>();
        health->initialHealth = 10;
        health->maximumHealth = 10;
        t.engine().events().Listen<HealthDamageEvent>(nullptr, [this](const HealthDamageEvent& e) { hits.push_back(e); });
        t.engine().events().Listen<HealthDeathEvent>(nullptr, [this](const HealthDeathEvent&) { ++busDeaths; });
        health->OnDeath(nullptr, [this] { ++deaths; });
        t.Step();
    }
    CharacterScene t;
    Entity* slime = nullptr;
    Health* health = nullptr;
    std::vector<HealthDamageEvent> hits;
    int deaths = 0, busDeaths = 0;
};

TEST_F(Hurting, AHitLowersHealthAndIsReportedWithTheBeforeAndAfter) {
    Entity* bullet = t.scene().CreateEntity("Bullet");
    // The last argument is the invincibility time that follows the hit; 0 leaves the target open
    // to the next one.
    health->Damage(3, bullet, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 7);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].previousHealth, 10);
    EXPECT_EQ(hits[0].currentHealth, 7);
    EXPECT_EQ(hits[0].damage, 3);
    EXPECT_EQ(hits[0].instigator, bullet);
    EXPECT_EQ(hits[0].character, slime->GetComponent<Character>());
    EXPECT_EQ(deaths, 0);
}

TEST_F(Hurting, TheLethalHitKillsOnceAndTheDeadIgnoreHits) {
    // 25 against 10 would give -15. The lethal hit is still reported as damage, which is why
    // `hits` holds one entry at the end, while the later hit on the dead slime adds none.
    health->Damage(25, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 0) << "clamped at 0";
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(busDeaths, 1);
    EXPECT_EQ(slime->GetComponent<Character>()->condition(), CharacterConditions::Dead);
    // The entity itself stays alive; it is the collider being off that takes the body out of
    // collisions.
    EXPECT_FALSE(slime->GetComponent<CircleCollider2D>()->enabled());
    health->Damage(5, nullptr, 0.f, 0.f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hits.size(), 1u);
    t.Step(5);
    EXPECT_TRUE(slime->IsAlive()) << "bodies stay unless the template asks for removal";
}

TEST_F(Hurting, InvulnerableTargetsIgnoreHits) {
    health->invulnerable = true;
    health->Damage(5, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 10);
    EXPECT_TRUE(hits.empty());
}

TEST_F(Hurting, InvincibilityAfterAHitLastsItsTimeOnGameTime) {
    health->Damage(1, nullptr, 0.f, 0.5f);
    // Ignored, since the first hit protects for 0.5 seconds: health stays at 9. Its own time of 0
    // does not cut the running protection short either.
    health->Damage(1, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 9);
    t.time().timeScale = 0.f;  // paused: the time does not run out
    t.StepSeconds(1.f);
    EXPECT_TRUE(health->invulnerable);
    t.time().timeScale = 1.f;
    // Game time now stands at 0.4 of the 0.5 seconds; the next 0.15 brings it to 0.55 and past the
    // end.
    t.StepSeconds(0.4f);
    EXPECT_TRUE(health->invulnerable);
    t.StepSeconds(0.15f);
    EXPECT_FALSE(health->invulnerable);
    health->Damage(1, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 8);
}

TEST_F(Hurting, HealingStopsAtTheMaximum) {
    health->Damage(6, nullptr, 0.f, 0.f);
    health->GetHealth(4, nullptr);
    EXPECT_EQ(health->currentHealth, 8);
    // From 10 down to 4, then up to 8; another 4 would make 12, so the maximum cuts it to 10.
    health->GetHealth(4, nullptr);
    EXPECT_EQ(health->currentHealth, 10);
}

TEST_F(Hurting, ATargetMadeForRemovalGoesAfterItsDelay) {
    health->destroyOnDeath = true;
    health->delayBeforeDestruction = 0.5f;
    health->Kill();
    t.StepSeconds(0.3f);
    EXPECT_TRUE(slime->IsAlive());
    t.StepSeconds(0.3f);
    // By now 0.6 seconds have passed, more than the delay of 0.5. The slime is looked up by name
    // because the old pointer may no longer be used once the entity is gone.
    EXPECT_EQ(t.scene().Find("Slime"), nullptr);
}

TEST_F(Hurting, HitListenersOfADestroyedOwnerAreDropped) {
    Entity* watcher = t.scene().CreateEntity("Watcher");
    int heard = 0;
    health->OnHit(watcher, [&] { ++heard; });
    health->Damage(1, nullptr, 0.f, 0.f);
    t.scene().Destroy(watcher);
    t.Step();
    // The earlier hit left no invincibility, so this one does land; `heard` stays at 1 because the
    // listener went with its owner, not because the hit was ignored.
    health->Damage(1, nullptr, 0.f, 0.f);
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace ff::test
