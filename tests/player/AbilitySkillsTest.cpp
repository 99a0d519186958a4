// The fire wall and the fire cannon: what starts them, their cooldowns and dials, where the
// fires land and how long they burn, where the shell flies.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "SkillScene.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/input/Input.h"

namespace ff::test {
namespace {

// Drives the fire wall and the cannon in a running scene, by button presses and for the cannon
// also by calling SkillStart, then inspects the clones left in the world. Fires and shells are
// found by clone name plus component, so renaming a template empties those lists. thrown() and
// fired() are running totals across presses, which is why a second throw expects 58 and not 29.
// Arm must come before a successful shot, because the cannon needs a held weapon and follows its
// aim.
class Abilities : public SkillScene {
protected:
    /// Holds the input button `name` for one frame (a key, a pad or an on-screen button alike).
    void Press(const char* name) {
        // Each call uses two frames: one sees the button down, the next sees it up, so that a
        // following Press counts as a new first frame.
        Input& in = t.engine().Service<Input>();
        in.SetVirtualButton(name, true);
        t.Step();
        in.SetVirtualButton(name, false);
        t.Step();
    }
    void PressThirdShoot() { Press("ThirdShoot"); }
    std::vector<Entity*> Fires() { return Live<Health>("FireWallFlame(Clone)"); }
    std::vector<Entity*> Shells() { return Live<Projectile>("FireCannonShell(Clone)"); }
    void Arm() {
        const Template* w = t.templates().Load("Weapons/M_1_1_W");
        ASSERT_NE(w, nullptr);
        hand->ChangeWeapon(w, "M_1_1_W");
        t.Step();
        ASSERT_NE(hand->CurrentWeapon(), nullptr);
    }
};

// 29 is the number of tile offsets with di * di + dj * dj <= 9: 7 in the middle row, 5 in each of
// the four rows next to it, 1 in each row three away, so 7 + 20 + 2.
TEST_F(Abilities, TheFireWallThrows29FiresOntoTheDiscOfThreeTilesAndTheyBurnOut) {
    PressThirdShoot();
    ASSERT_EQ(fireWall->thrown(), 29);
    t.StepSeconds(0.55f);  // every fire has landed
    // The set drops duplicates, so 29 entries that all pass the distance check mean that no tile
    // of the disc is missed or hit twice.
    std::set<std::pair<int, int>> cells;
    const Vec2i c = TileMapAStar::V3ToV3Int(hero->position());
    for (Entity* f : Fires()) {
        Vec2 p = f->position();
        Vec2i cell = TileMapAStar::V3ToV3Int(p);
        EXPECT_NEAR(p.x, cell.x + 0.5f, 1e-3f) << "on the centre of its tile";
        EXPECT_NEAR(p.y, cell.y + 0.5f, 1e-3f);
        int di = cell.x - c.x, dj = cell.y - c.y;
        EXPECT_LE(di * di + dj * dj, 9);
        cells.insert({cell.x, cell.y});
    }
    EXPECT_EQ(cells.size(), 29u) << "one fire on every tile of the disc";
    // Brings the waiting to 3.45 s, which with the two frames of the press still ends just short
    // of 3.5 s.
    t.StepSeconds(3.5f - 0.55f - 0.05f);
    EXPECT_EQ(Fires().size(), 29u) << "none burns out before 3.5 s";
    t.StepSeconds(1.1f);
    EXPECT_TRUE(Fires().empty()) << "all gone by 4.5 s";
}

TEST_F(Abilities, TheFireWallFiresOnlyOnTheButtonsFirstFrameWithItsCooldownReadyAndWhenNormal) {
    Input& in = t.engine().Service<Input>();
    in.SetVirtualButton("ThirdShoot", true);
    t.Step();
    EXPECT_EQ(fireWall->thrown(), 29);
    t.StepSeconds(9.f);  // held on past the cooldown
    EXPECT_EQ(fireWall->thrown(), 29) << "a held button throws once";
    in.SetVirtualButton("ThirdShoot", false);
    t.Step();
    PressThirdShoot();
    EXPECT_EQ(fireWall->thrown(), 58) << "ready again after the refill";
    t.StepSeconds(2.f);
    PressThirdShoot();
    EXPECT_EQ(fireWall->thrown(), 58) << "cooling down";
    EXPECT_LT(gui->barY->fillAmount, 1.f) << "the dial shows the charge coming back";
    t.StepSeconds(7.f);
    EXPECT_FLOAT_EQ(gui->barY->fillAmount, 1.f);
    // The dial is full at this point, so only the frozen state can be what refuses the throw. The
    // same press works right after UnFreeze, so the refused one cost no charge.
    hero->GetComponent<Character>()->Freeze();
    PressThirdShoot();
    EXPECT_EQ(fireWall->thrown(), 58) << "not while frozen";
    hero->GetComponent<Character>()->UnFreeze();
    PressThirdShoot();
    EXPECT_EQ(fireWall->thrown(), 87);
}

TEST_F(Abilities, FiresHurtEnemiesInTheirReach) {
    Entity* slime = t.AddCharacter("Slime", {2.5f, 0.5f}, CharacterTypes::AI, 100);
    t.Step();
    PressThirdShoot();
    t.StepSeconds(1.f);
    EXPECT_LT(slime->GetComponent<MyHealth>()->currentHealth, 100);
    EXPECT_EQ(health->currentHealth, 50) << "never the player";
}

TEST_F(Abilities, TheCannonShootsOneShellAlongTheAimOnItsButtonThenCoolsDown) {
    Arm();
    auto* aim = hand->CurrentWeapon()->entity()->GetComponentInChildren<WeaponAim>(true);
    ASSERT_NE(aim, nullptr);
    aim->SetCurrentAim({0, 3});
    Press("Cannon");
    ASSERT_EQ(cannon->fired(), 1);
    std::vector<Entity*> shells = Shells();
    ASSERT_EQ(shells.size(), 1u);
    // Taken after the shell has already flown for a frame or so; the checks compare displacement
    // only, not the place where the shell appears.
    Vec2 p0 = shells[0]->position();
    t.StepSeconds(0.3f);
    Vec2 moved = shells[0]->position() - p0;
    EXPECT_GT(moved.y, 1.f) << "up, along the aim";
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_EQ(shells[0]->GetComponent<Projectile>()->owner(), hero);

    Press("Cannon");
    EXPECT_EQ(cannon->fired(), 1) << "cooling down";
    t.StepSeconds(4.5f);
    Press("Cannon");
    EXPECT_EQ(cannon->fired(), 2);
}

TEST_F(Abilities, TheCannonNeedsAHeldWeaponAndAZeroAimShootsRight) {
    // Has to run before Arm, while the hand is still empty.
    EXPECT_FALSE(cannon->SkillStart()) << "no weapon";
    EXPECT_TRUE(Shells().empty());
    Arm();
    hand->CurrentWeapon()->entity()->GetComponentInChildren<WeaponAim>(true)->SetCurrentAim({0, 0});
    // Called directly, without a frame in between, so the shell must exist as soon as SkillStart
    // returns.
    ASSERT_TRUE(cannon->SkillStart());
    Entity* shell = Shells().at(0);
    Vec2 p0 = shell->position();
    t.StepSeconds(0.2f);
    EXPECT_GT(shell->position().x - p0.x, 0.5f);
    t.StepSeconds(3.f);
    EXPECT_TRUE(Shells().empty()) << "a spent shell does not stay behind";
}

}  // namespace
}  // namespace ff::test
