// The weapon aims itself at the nearest living enemy in sight within the aim distance; one
// nearer but behind a wall, or dead, or out of reach is passed over; with none the target is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Health.h"
#include "platform/character/Weapon.h"
#include "platform/core/Log.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterAutoAim.h"

namespace ff::test {
namespace {

// Places foes and walls around an armed hero, one table row at a time, and compares the target the
// aim picks with the foe the row names. Hero, weapon and aim component are made once and serve
// every row, so each row first destroys the foes and walls of the one before. Foes are created
// alive and given a frame before the dead ones lose their health, and one more frame lets the aim
// choose again. A row's expected index counts in the order its foes are listed.
struct Foe {
    Vec2 at;
    bool dead = false;
};

class AutoAim : public PlayerFixture {
protected:
    void SetUp() override {
        // This reach is what separates the rows: the foe at distance 9 lies beyond it, all others
        // are at 5 or less.
        PlayerDataUtility::AimDistance(8.f);
        hero = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        handle = hero->AddComponent<CharacterHandleWeapon>();
        aim = hero->AddComponent<MyCharacterAutoAim>();
        t.Step();
        gun = t.engine().Service<Templates>().Parse(
            Json::parse(R"({"name": "Pistol", "components": [{"type": "Weapon"}, {"type": "WeaponAim"}]})"),
            "Pistol.json");
        ASSERT_NE(gun, nullptr);
        handle->ChangeWeapon(gun.get(), "M_1_1_W");
        ASSERT_NE(handle->CurrentWeapon(), nullptr);
    }

    Entity* hero = nullptr;
    CharacterHandleWeapon* handle = nullptr;
    MyCharacterAutoAim* aim = nullptr;
    // ChangeWeapon is given only a raw pointer, so the fixture holds the parsed template for the
    // whole test.
    std::unique_ptr<Template> gun;
};

TEST_F(AutoAim, TheNearestLivingEnemyInSightIsTheTarget) {
    struct Case {
        const char* name;
        std::vector<Foe> foes;
        std::vector<Vec2> walls;  // 0.4 by 3 boxes
        int expected;             // index into foes; -1: none
    };
    // In the wall row the box at x = 1 stands between the hero and the foe at x = 2. Of the other
    // two, distance 4 beats distance 5, hence index 2.
    const Case cases[] = {
        {"the nearer of two in sight", {{{-5.f, 0.f}}, {{2.f, 0.f}}, {{0.f, 4.f}}}, {}, 1},
        {"the nearer one behind a wall", {{{2.f, 0.f}}, {{-5.f, 0.f}}, {{0.f, 4.f}}}, {{1.f, 0.f}}, 2},
        {"the nearer one dead", {{{-5.f, 0.f}}, {{2.f, 0.f}, true}, {{0.f, 3.f}}}, {}, 2},
        {"every one hidden or dead", {{{2.f, 0.f}}, {{-2.f, 0.f}, true}}, {{1.f, 0.f}}, -1},
        {"the only one out of reach", {{{9.f, 0.f}}}, {}, -1},
    };
    std::vector<Entity*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Entity* e : made) t.scene().Destroy(e);
        made.clear();
        std::vector<Entity*> foes;
        for (const Foe& f : c.foes) {
            Entity* e = t.AddCharacter("Slime" + std::to_string(foes.size()), f.at, CharacterTypes::AI);
            foes.push_back(e);
            made.push_back(e);
        }
        for (Vec2 w : c.walls) made.push_back(t.Wall(w, {0.4f, 3.f}));
        t.Step();
        // Health is written directly and not taken by Damage, so it is the aim's own look at the
        // health that must pass the foe over.
        for (size_t i = 0; i < c.foes.size(); ++i)
            if (c.foes[i].dead) foes[i]->GetComponent<Health>()->currentHealth = 0;
        t.Step();
        Entity* want = c.expected < 0 ? nullptr : foes[size_t(c.expected)];
        EXPECT_EQ(aim->target(), want) << (aim->target() ? aim->target()->name() : "none");
        if (want) {
            // The aim vector starts at the weapon and not at the hero, whose position may differ.
            Vec2 weaponAt = handle->CurrentWeapon()->entity()->position();
            EXPECT_EQ(aim->aim(), want->position() - weaponAt);
        }
    }
}

}  // namespace
}  // namespace ff::test
