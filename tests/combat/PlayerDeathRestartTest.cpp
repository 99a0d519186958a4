// The player's death in the trace: one line with the floor, the difficulty, the kind of enemy
// that killed (the shooter of a shot, the owner of an enemy's touch, the enemy itself) and what
// the last hit was; a hit from no enemy names what it was.
#include "CombatScene.h"

#include "combat/PlayerDeathRestart.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/Projectile.h"

namespace ff::test {
namespace {

struct DeathCase {
    friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.what; }
    const char* what;
    /// Builds what deals the last hit, next to `enemy` (an enemy "M_2_3(Clone)").
    std::function<Entity*(CombatScene&, Entity& enemy)> hitter;
    const char* killer;
    const char* by;
};

class PlayerDeathLine : public ::testing::TestWithParam<DeathCase> {};

TEST_P(PlayerDeathLine, NamesTheKindOfWhatKilled) {
    const DeathCase& c = GetParam();
    CombatScene t;
    FakeAds* ads = t.Managers(3);
    ads->available = false;  // no revive offer: the hit kills
    t.scene().CreateEntity("Restart")->AddComponent<PlayerDeathRestart>();
    Entity* player = t.AddCharacter("Player(Clone)", {0, 0}, CharacterTypes::Player, 4);
    Entity* enemy = t.AddCharacter("M_2_3(Clone)", {5, 0}, CharacterTypes::AI, 10);
    Entity* hitter = c.hitter(t, *enemy);
    t.Step();
    t.OpenTrace();
    auto* health = player->GetComponent<MyHealth>();
    health->currentHealth = 4;  // the start gave it the talents' full health
    health->Damage(1, nullptr, 0, 0);  // an earlier hit from nothing known: the last one counts
    health->Damage(10, hitter, 0, 0);
    ASSERT_EQ(health->currentHealth, 0);
    auto deaths = t.TraceLines("death");
    ASSERT_EQ(deaths.size(), 1u) << c.what;
    EXPECT_EQ(deaths[0]["killer"], c.killer) << c.what;
    EXPECT_EQ(deaths[0]["by"], c.by) << c.what;
    EXPECT_EQ(deaths[0]["level"], 3) << c.what;
}

Entity* Shot(CombatScene& t, Entity* owner) {
    Entity* shot = t.scene().CreateEntity("EnemyOrb(Clone)");
    shot->SetLayer(Layers::Projectile);
    auto* p = shot->AddComponent<Projectile>();
    p->speed = 0;
    if (owner) p->SetOwner(owner);
    return shot;
}

INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerDeathLine,
    ::testing::Values(
        DeathCase{"an enemy's shot", [](CombatScene& t, Entity& e) { return Shot(t, &e); }, "M_2_3", "EnemyOrb"},
        DeathCase{"the touch of an enemy's body part, tagged as an enemy itself",
                  [](CombatScene& t, Entity& e) {
                      Entity* touch = t.scene().CreateEntity("Touch", &e);
                      touch->SetLayer(Layers::Hazard);
                      touch->SetTag("Enemy");
                      touch->AddComponent<DamageOnTouch>();
                      return touch;
                  },
                  "M_2_3", "Touch"},
        DeathCase{"a part deep in a tagged group without a character",
                  [](CombatScene& t, Entity&) {
                      Entity* group = t.scene().CreateEntity("Swarm(Clone)");
                      group->SetTag("Enemy");
                      Entity* part = t.scene().CreateEntity("Sting", group);
                      part->SetTag("Enemy");
                      part->AddComponent<DamageOnTouch>();
                      return part;
                  },
                  "Swarm", "Sting"},
        DeathCase{"a hazard an enemy left",
                  [](CombatScene& t, Entity& e) {
                      Entity* pool = t.scene().CreateEntity("Poison(Clone)");
                      pool->AddComponent<DamageOnTouch>()->owner = &e;
                      return pool;
                  },
                  "M_2_3", "Poison"},
        DeathCase{"the enemy's body", [](CombatScene&, Entity& e) { return &e; }, "M_2_3", "M_2_3"},
        DeathCase{"a spike of the room",
                  [](CombatScene& t, Entity&) {
                      Entity* spike = t.scene().CreateEntity("Spike(Clone)");
                      spike->AddComponent<DamageOnTouch>();
                      return spike;
                  },
                  "Spike", "Spike"},
        DeathCase{"a shot whose shooter is gone", [](CombatScene& t, Entity&) { return Shot(t, nullptr); },
                  "EnemyOrb", "EnemyOrb"}));

}  // namespace
}  // namespace ff::test
