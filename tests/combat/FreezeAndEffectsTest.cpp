// Freezing and the small effects: a freeze stops the character and tints it until the thaw, a
// new one within 3 seconds of the last start is refused, bosses shrug off one in five (by the
// shared random source), death while frozen ends the ice; hurt flashes fade; weapon warnings
// blink five times a second; a boss death on the last floor waits for the room to be cleared;
// the camera shake leaves the camera where it stood; bars print their value shortest.
#include "CombatScene.h"

#include "combat/HurtLightSelf.h"
#include "combat/MyCameraShake.h"
#include "combat/MyProgressBar.h"
#include "combat/MyWeaponWarning.h"
#include "platform/character/CameraShakeEvent.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "world/RoomManager.h"

namespace ff::test {
namespace {

// Puts freezing, hurt flashes, weapon warnings, boss deaths, camera shake and bar text through
// short scenes, reading the results from states, materials and recorded hook calls. The fixture
// builds one slime with a flash-shader sprite; a freeze changes its skill state, its condition and
// its tint together. The boss tests put lambdas that fill local vectors into static hooks. They
// create the CombatScene first, because its constructor clears those hooks.
class Freeze : public ::testing::Test {
protected:
    void SetUp() override {
        t.Managers(1);
        slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI, 10);
        sprite = slime->AddComponent<SpriteRenderer>();
        sprite->SetMaterial(Material(Material::kFlashShader));
        t.Step();
        state = slime->GetComponent<CharacterSkillState>();
        character = slime->GetComponent<Character>();
    }
    CombatScene t;
    Entity* slime = nullptr;
    SpriteRenderer* sprite = nullptr;
    CharacterSkillState* state = nullptr;
    Character* character = nullptr;
};

TEST_F(Freeze, StopsTheCharacterTintsItAndThawsAfterItsTime) {
    EXPECT_EQ(state->State(), SkillStates::Normal);
    state->SetFrozen(2.f);
    EXPECT_EQ(state->State(), SkillStates::Frozen);
    EXPECT_EQ(character->condition(), CharacterConditions::Frozen);
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.6f);
    EXPECT_EQ(sprite->material().flashColor(), HurtLightSelf::kFrozenColor);
    t.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.6f) << "the tint holds while frozen";
    // The 2 s freeze is read at 1 s, still tinted, and at 2.05 s, thawed; the extra 0.05 s leaves
    // room for frame rounding. The tint then gets another half second to fade.
    t.StepSeconds(1.05f);
    EXPECT_EQ(state->State(), SkillStates::Normal);
    EXPECT_EQ(character->condition(), CharacterConditions::Normal);
    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.f) << "faded after the thaw";
}

TEST_F(Freeze, ANewFreezeWithinThreeSecondsOfTheLastStartIsRefused) {
    struct Case {
        float after;
        bool takes;
    };
    for (const Case& c : {Case{2.5f, false}, Case{3.0f, true}}) {
        // Thawed first, so the state read below comes from this case's attempt and not from an
        // earlier freeze.
        state->FrozenToNormal();
        // Moves the last start into the past instead of waiting. An age of 2.5 s is refused and
        // exactly 3.0 s is accepted, so the limit itself already allows a new freeze.
        state->lastFrozenTime = t.time().time - c.after;
        state->SetFrozen(2.f);
        EXPECT_EQ(state->State() == SkillStates::Frozen, c.takes) << c.after;
    }
}

TEST_F(Freeze, ALaterFreezeWhileStillFrozenOnlyRestartsTheCountdown) {
    state->SetFrozen(5.f);
    // At 3.1 s the repeat limit has passed, while 1.9 s of the first freeze remain. The new 1 s
    // countdown replaces that rest: still frozen after 0.9 s, thawed after 1.1 s.
    t.StepSeconds(3.1f);
    ASSERT_EQ(state->State(), SkillStates::Frozen);
    state->SetFrozen(1.f);
    t.StepSeconds(0.9f);
    EXPECT_EQ(state->State(), SkillStates::Frozen);
    t.StepSeconds(0.2f);
    EXPECT_EQ(state->State(), SkillStates::Normal) << "the new, shorter countdown ended it";
}

TEST_F(Freeze, ABossShrugsOffTheFreezesTheSharedRandomSourceSays) {
    state->IsBoss = true;
    const int seed = 1234, tries = 400;
    Random::InitState(seed);
    int expectedResists = 0;
    for (int i = 0; i < tries; ++i)
        if (Random::Range(0, 100) < 20) ++expectedResists;
    // The same seed replays the draws counted above, so the totals agree only if each attempt
    // takes one draw of the same range. No step runs in the loop, so nothing else in the scene
    // gets to draw in between.
    Random::InitState(seed);
    int resisted = 0;
    for (int i = 0; i < tries; ++i) {
        state->FrozenToNormal();
        // A start far in the past keeps the three-second rule out of the way, leaving the boss's
        // draw to decide.
        state->lastFrozenTime = -1000.0;
        state->SetFrozen(1.f);
        if (state->State() != SkillStates::Frozen) ++resisted;
    }
    EXPECT_EQ(resisted, expectedResists);
    // One in five of 400 tries is about 80; the bounds of 40 and 120 catch a boss that resists
    // nearly never or far too often.
    EXPECT_GT(resisted, tries / 10);
    EXPECT_LT(resisted, tries * 3 / 10);
}

TEST_F(Freeze, DeathWhileFrozenEndsTheIceAndStaysDead) {
    state->SetFrozen(2.f);
    slime->GetComponent<MyHealth>()->Damage(50, nullptr, 0, 0);
    EXPECT_EQ(state->State(), SkillStates::Die);
    EXPECT_EQ(character->condition(), CharacterConditions::Dead);
    // Runs past the end of the 2 s freeze, when a thaw still pending would bring the dead slime
    // back to normal.
    t.StepSeconds(2.5f);
    EXPECT_EQ(state->State(), SkillStates::Die) << "no thaw out of death";
    // With the repeat limit out of the way, only death can be the reason for the refusal.
    state->lastFrozenTime = -1000.0;
    state->SetFrozen(1.f);
    EXPECT_EQ(state->State(), SkillStates::Die);
}

TEST_F(Freeze, AHurtFlashIsWhiteAndFadesInHalfASecondButNotWhileFrozen) {
    auto* light = slime->GetComponent<HurtLightSelf>();
    light->Hurt();
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 1.f);
    EXPECT_EQ(sprite->material().flashColor(), HurtLightSelf::kHurtColor);
    t.StepSeconds(0.25f);
    // Halfway through the half-second fade the flash is at about half strength; the tolerance
    // covers the length of a frame.
    EXPECT_NEAR(sprite->material().flashAmount(), 0.5f, 0.05f);
    t.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.f);
    state->SetFrozen(2.f);
    light->Hurt();
    EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.6f) << "frozen: no white flash";
}

TEST(WeaponWarning, BlinksFiveTimesASecondForAboutTheWarningTime) {
    struct Case {
        float warning;
        int blinks;
    };
    // At five blinks a second each takes 0.2 s, and a begun blink counts in full: 0.05 s gives 1,
    // and 0.5 s is 2.5 blinks, so 3. Zero time gives none.
    for (const Case& c : {Case{0.f, 0}, Case{0.05f, 1}, Case{0.5f, 3}, Case{1.0f, 5}}) {
        CombatScene t;
        Entity* gun = t.scene().CreateEntity("Gun");
        Entity* model = t.scene().CreateEntity("Model", gun);
        Entity* gfx = t.scene().CreateEntity("GFX", model);
        auto* sprite = gfx->AddComponent<SpriteRenderer>();
        sprite->SetMaterial(Material(Material::kFlashShader));
        auto* warn = gun->AddComponent<MyWeaponWarning>();
        // Checked before the first step: the sprite two levels below the gun must be found as soon
        // as the warning is added, so the children have to exist by then.
        ASSERT_EQ(warn->spriteRenderer.get(), sprite);
        t.Step();
        int lit = 0;
        bool wasLit = false;
        warn->ShowWarning(c.warning);
        for (int frame = 0; frame < 120; ++frame) {
            bool on = sprite->material().flashAmount() > 0.5f;
            // Counts only changes from dark to lit, so a blink lasting several frames is counted
            // once.
            if (on && !wasLit) ++lit;
            wasLit = on;
            t.Step();
        }
        EXPECT_EQ(lit, c.blinks) << c.warning;
        EXPECT_EQ(warn->blinkCount(), c.blinks) << c.warning;
        EXPECT_FLOAT_EQ(sprite->material().flashAmount(), 0.f) << "ends unlit";
    }
}

TEST(BossDeath, OnTheLastFloorWaitsForTheRoomAndOtherwiseCelebrates) {
    CombatScene t;
    t.Managers(2);
    std::vector<int> barrages, cleared;
    MyHealth::BulletScreenShoot = [&](int i) { barrages.push_back(i); };
    MyEnemyDeathBullet::解锁通关 = [&](int level) { cleared.push_back(level); };
    Entity* boss = t.scene().CreateEntity("Boss");
    auto* bullet = boss->AddComponent<MyEnemyDeathBullet>();
    // On level 2, with no room to wait for, the shot succeeds at once, plays barrage 0 and reports
    // the current level as cleared.
    EXPECT_TRUE(bullet->Shoot());
    EXPECT_EQ(barrages, std::vector<int>{0});
    EXPECT_EQ(cleared, std::vector<int>{2});
}

TEST(BossDeath, OnABossTemplateItCelebratesThatBossDeathOnce) {
    CombatScene t;
    t.Managers(3);
    std::vector<int> cleared;
    MyEnemyDeathBullet::解锁通关 = [&](int level) { cleared.push_back(level); };
    Entity* boss = t.AddCharacter("Boss", {0, 0}, CharacterTypes::AI, 30);
    boss->AddComponent<MyEnemyDeathBullet>();
    Entity* other = t.AddCharacter("Other", {3, 0}, CharacterTypes::AI, 30);
    t.Step();
    other->GetComponent<MyHealth>()->Damage(100, nullptr, 0, 0);
    // Takes 10 of the boss's 30 health, so it survives and nothing may be reported yet.
    boss->GetComponent<MyHealth>()->Damage(10, nullptr, 0, 0);
    EXPECT_TRUE(cleared.empty()) << "another's death and a hit are no boss death";
    boss->GetComponent<MyHealth>()->Damage(100, nullptr, 0, 0);
    // Hits the boss when it is already dead; the single entry expected below shows that its death
    // is not reported twice.
    boss->GetComponent<MyHealth>()->Damage(100, nullptr, 0, 0);
    EXPECT_EQ(cleared, std::vector<int>{3});
}

TEST(BossDeath, OnTheLastFloorNothingHappensUntilTheRoomIsCleared) {
    CombatScene t;
    t.Managers(4);
    std::vector<int> barrages, cleared;
    MyHealth::BulletScreenShoot = [&](int i) { barrages.push_back(i); };
    MyEnemyDeathBullet::解锁通关 = [&](int level) { cleared.push_back(level); };
    Entity* rooms = t.scene().CreateEntity("RoomManager");
    auto* manager = rooms->AddComponent<RoomManager>();
    Entity* enemies = t.scene().CreateEntity("Enemies", rooms);
    // The room looks for living enemies under this entity, so the guard has to be its child to
    // hold back the celebration.
    manager->enemiesTransform = enemies;
    Entity* guard = t.AddCharacter("Guard", {0, 0}, CharacterTypes::AI, 10);
    guard->SetParent(enemies);
    t.Step();
    auto* bullet = t.scene().CreateEntity("Boss")->AddComponent<MyEnemyDeathBullet>();
    EXPECT_FALSE(bullet->Shoot());
    EXPECT_TRUE(barrages.empty());
    EXPECT_TRUE(cleared.empty());
    guard->GetComponent<MyHealth>()->Damage(5000, nullptr, 0, 0);
    // No step runs after the guard's death, so a dead enemy must stop counting at once, even
    // before the scene moves on.
    EXPECT_TRUE(bullet->Shoot());
    EXPECT_EQ(barrages, std::vector<int>{2});
    EXPECT_EQ(cleared, std::vector<int>{4});
}

TEST(BossDeath, ALastFloorBossKilledFirstCelebratesWhenTheLastGuardFalls) {
    CombatScene t;
    t.Managers(4);
    std::vector<int> barrages, cleared;
    MyHealth::BulletScreenShoot = [&](int i) { barrages.push_back(i); };
    MyEnemyDeathBullet::解锁通关 = [&](int level) { cleared.push_back(level); };
    Entity* rooms = t.scene().CreateEntity("RoomManager");
    auto* manager = rooms->AddComponent<RoomManager>();
    Entity* enemies = t.scene().CreateEntity("Enemies", rooms);
    manager->enemiesTransform = enemies;
    Entity* boss = t.AddCharacter("Boss", {0, 0}, CharacterTypes::AI, 30);
    boss->AddComponent<MyEnemyDeathBullet>();
    // The boss is itself among the room's enemies, so its own body must not keep the room from
    // counting as cleared.
    boss->SetParent(enemies);
    Entity* guard = t.AddCharacter("Guard", {3, 0}, CharacterTypes::AI, 10);
    guard->SetParent(enemies);
    t.Step();
    boss->GetComponent<MyHealth>()->Damage(5000, nullptr, 0, 0);
    // Nobody calls Shoot by hand here: the boss's death starts the wait, and these steps give it
    // the chance to celebrate too early.
    t.Step(10);
    EXPECT_TRUE(cleared.empty()) << "the guard still stands";
    guard->GetComponent<MyHealth>()->Damage(5000, nullptr, 0, 0);
    t.Step(10);
    // Barrage 2 belongs to the last floor, where level 2 played 0. A single entry after ten steps
    // shows that the wait ended with one celebration.
    EXPECT_EQ(barrages, std::vector<int>{2});
    EXPECT_EQ(cleared, std::vector<int>{4}) << "once, when the room is clear";
}

TEST(CameraShake, ShakesWithinItsAmplitudeThenStandsWhereItStood) {
    CombatScene t;
    Entity* cam = t.scene().CreateEntity("Camera");
    // Placed before the shake component is added, so this is the resting position it has to return
    // to.
    cam->SetLocalPosition({3, 4});
    cam->AddComponent<MyCameraShake>();
    t.Step();
    t.engine().events().Raise(CameraShakeEvent{0.3f, 0.5f, 30.f, false, 0});
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        t.Step();
        Vec2 off = cam->localPosition() - Vec2{3, 4};
        EXPECT_LE(off.Length(), 0.5f + 1e-4f);
        // Staying within the amplitude would also hold for a camera that never moves, so at least
        // one real offset is required.
        if (off.Length() > 1e-4f) moved = true;
    }
    EXPECT_TRUE(moved);
    t.StepSeconds(0.5f);
    EXPECT_NEAR(cam->localPosition().x, 3.f, 1e-4f);
    EXPECT_NEAR(cam->localPosition().y, 4.f, 1e-4f);
}

TEST(ProgressBarText, ShowsTheValueInItsShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers carry no decimal point, 2.5 keeps its fraction, and 1000 is written out
    // without an exponent.
    for (const Case& c : {Case{7.f, "7"}, Case{2.5f, "2.5"}, Case{0.f, "0"}, Case{1000.f, "1000"}})
        EXPECT_EQ(MyProgressBar::ShortestText(c.value), c.text);
}

}  // namespace
}  // namespace ff::test
