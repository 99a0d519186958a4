// The armour skills: the holy shield's time, blinking and immunity; the time necklace's five
// seconds of slowed enemies and enemy shots, their recovery, a second use that starts the time
// again; the skill time bar; what each worn armour starts; the boots' trail.
#include <gtest/gtest.h>

#include <cmath>

#include "SkillScene.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/Projectile.h"
#include "platform/render/SpriteLibrary.h"

namespace ff::test {
namespace {

using ArmourSkills = SkillScene;

// Samples the shield once per frame over its whole life and hits the hero on each of those frames.
// With a duration of 3 s and a flash time of 1 s, the first 3 - 1 = 2 s must be steady. The last
// second has 60 frames, half of them hidden, which gives the expected 30 for each count; the 4
// frames of tolerance absorb where the blinks fall.
TEST_F(ArmourSkills, TheShieldShowsForTwoSecondsBlinksForOneAndIsGoneJustAfterThree) {
    shield->skillDuration = 3.f;
    shield->flashTime = 1.f;
    shield->SkillStart();
    ASSERT_NE(shield->shieldSkillGO.get(), nullptr);
    EXPECT_EQ(shield->shieldSkillGO->parent(), hero);
    int hiddenBefore2 = 0, hiddenAfter2 = 0, shownAfter2 = 0;
    double start = t.time().time;
    // The 4 s limit ends the loop even if the shield never goes down; the check on lasted then
    // reports it.
    while (shield->skillUsing && t.time().time - start < 4.0) {
        t.Step();
        float since = float(t.time().time - start);
        // Leaves before sampling and before the hit, since on the frame that ends the shield a hit
        // would no longer be blocked.
        if (!shield->skillUsing) break;
        bool shown = shield->ShieldShown();
        // Frames between 1.99 s and 2.01 s are not counted, because rounding decides on which side
        // of the change they fall.
        if (since < 1.99f) hiddenBefore2 += !shown;
        else if (since > 2.01f) (shown ? shownAfter2 : hiddenAfter2) += 1;
        health->Damage(5, nullptr, 0.f, 0.f);
    }
    float lasted = float(t.time().time - start);
    EXPECT_NEAR(lasted, 3.f, 0.05f) << "down just after skillDuration";
    EXPECT_EQ(hiddenBefore2, 0) << "continuously visible for the first two seconds";
    EXPECT_NEAR(hiddenAfter2, 30, 4) << "hidden half of the last second (0.15 s of every 0.3 s)";
    EXPECT_NEAR(shownAfter2, 30, 4);
    EXPECT_EQ(health->currentHealth, 50) << "no hit landed while the shield was up";
    EXPECT_EQ(shield->shieldSkillGO.get(), nullptr);
    health->Damage(5, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, 45) << "hits land again once it is down";
}

// The second start comes at 2.5 s, while the 3 s of the first still run. At 5 s the first would be
// long over, so a shield that is still up must be counting from the second; 0.6 s later that one
// has had 3.1 s and is down.
TEST_F(ArmourSkills, StartingTheShieldAgainRestartsItsTimeAndKeepsTheClone) {
    shield->SkillStart();
    Entity* clone = shield->shieldSkillGO.get();
    t.StepSeconds(2.5f);
    shield->SkillStart();
    EXPECT_EQ(shield->shieldSkillGO.get(), clone);
    t.StepSeconds(2.5f);
    EXPECT_TRUE(shield->skillUsing) << "5 s after the first start, 2.5 s after the second";
    t.StepSeconds(0.6f);
    EXPECT_FALSE(shield->skillUsing);
}

TEST_F(ArmourSkills, TheNecklaceSlowsAnEnemysWalkAndShotForFiveSecondsThenRestoresThem) {
    Entity* slime = t.AddCharacter("Slime", {0, 6}, CharacterTypes::AI);
    auto* walk = slime->AddComponent<CharacterMovement>();
    walk->scriptDrivenInput = true;
    t.Step();
    slime->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    walk->SetMovement({1, 0});
    Entity* shotEntity = t.scene().CreateEntity("EnemyShot");
    // Kept inactive until speed, life time and owner are set, so that the projectile never runs
    // with its defaults or without an owner. The owner is what makes it an enemy's shot.
    shotEntity->SetActive(false);
    shotEntity->SetPosition({0, -6});
    auto* shot = shotEntity->AddComponent<Projectile>();
    shot->speed = 40.f;
    shot->lifeTime = 100.f;
    shot->SetOwner(slime);
    shotEntity->SetActive(true);
    t.Step(5);
    // Distance along x over 30 frames, which is half a second, doubled to units per second. Every
    // call moves the scene on by that half second, and the wait further down has to allow for it.
    auto pace = [&](Entity* e) {
        float x0 = e->position().x;
        t.Step(30);
        return (e->position().x - x0) * 2.f;
    };
    // Measured in the same scene before the necklace starts, so the slowed and the restored pace
    // are compared with real values and not with the configured speeds: the shot's speed of 40
    // gives 4 units per second.
    const float walkSpeed = pace(slime), shotSpeed = pace(shotEntity);
    ASSERT_NEAR(walkSpeed, 5.f, 0.3f);
    ASSERT_NEAR(shotSpeed, 4.f, 0.2f);

    Wear("TimeNecklace", 6);
    armor->SkillStart();
    EXPECT_TRUE(armor->necklaceRunning());
    t.Step(2);
    // Walking drops to 0.3 of its pace, about 1.5 units per second, while shots drop only to half,
    // about 2.
    EXPECT_NEAR(pace(slime), walkSpeed * 0.3f, 0.3f);
    EXPECT_NEAR(pace(shotEntity), shotSpeed * 0.5f, 0.2f);
    // Subtracts the 2 frames stepped and the 1 s used by the two pace calls, then stops 0.1 s
    // early: 4.9 s after the start. The next 0.2 s cross the end at 5 s.
    t.StepSeconds(5.f - 2.f / 60.f - 1.f - 0.1f);
    EXPECT_TRUE(EnemySlowdown::时间项链技能()) << "still within the five seconds";
    t.StepSeconds(0.2f);
    EXPECT_FALSE(EnemySlowdown::时间项链技能());
    EXPECT_FALSE(armor->necklaceRunning());
    EXPECT_EQ(armor->necklaceSound(), nullptr) << "the looped sound has stopped";
    t.Step(2);
    EXPECT_NEAR(pace(slime), walkSpeed, 0.3f);
    EXPECT_NEAR(pace(shotEntity), shotSpeed, 0.2f);
}

// The last check for a running skill is 7.8 s after the first start but 4.8 s after the second. An
// end left over from the first use would have cleared the flag at 5 s, only 2 s into the second.
TEST_F(ArmourSkills, ASecondNecklaceUseWithinFiveSecondsLastsItsOwnFiveSeconds) {
    Wear("TimeNecklace", 6);
    armor->SkillStart();
    t.StepSeconds(3.f);
    armor->SkillStart();
    t.StepSeconds(4.8f);
    EXPECT_TRUE(EnemySlowdown::时间项链技能()) << "the first use's end does not cut the second short";
    t.StepSeconds(0.3f);
    EXPECT_FALSE(EnemySlowdown::时间项链技能());
}

TEST_F(ArmourSkills, TheTimeBarShowsTheRunningSkillsIconAndEmptiesOverItsDuration) {
    const Sprite* necklaceIcon = t.engine().Service<SpriteLibrary>().Find("Sprites/Skills:TimeNecklace");
    const Sprite* shieldIcon = t.engine().Service<SpriteLibrary>().Find("Sprites/Skills:Shield01");
    ASSERT_TRUE(necklaceIcon && shieldIcon);
    timeBar->时间项链图标 = necklaceIcon;
    timeBar->圣光盾图标 = shieldIcon;
    EXPECT_FALSE(timeBar->iconImage->entity()->activeSelf()) << "hidden while nothing runs";

    Wear("Shield01", 3);
    armor->SkillStart();
    EXPECT_TRUE(shield->skillUsing);
    EXPECT_EQ(timeBar->iconImage->sprite, shieldIcon);
    t.StepSeconds(1.5f);
    EXPECT_NEAR(timeBar->fg->fillAmount, 0.5f, 0.03f) << "half of the shield's 3 s left";

    // Slot 0 is emptied before the next armour is worn. The shield itself still has about 1.5 s to
    // run, so two skills overlap here and the bar must follow the one started last.
    armour->DestroyItem(0);
    Wear("TimeNecklace", 1);
    armor->SkillStart();
    EXPECT_EQ(timeBar->iconImage->sprite, necklaceIcon) << "a new start replaces the icon";
    // 1 s of the necklace's 5 s is gone, so 4 / 5 = 0.8 is left.
    t.StepSeconds(1.f);
    EXPECT_NEAR(timeBar->fg->fillAmount, 0.8f, 0.03f) << "and restarts the fill (5 s)";
    t.StepSeconds(4.2f);
    EXPECT_FALSE(timeBar->iconImage->entity()->activeSelf());
}

TEST_F(ArmourSkills, EachWornArmourStartsItsOwnSkillAndNothingElse) {
    struct Case {
        const char* id;
        bool dash, shield, necklace;
    };
    for (const Case& c : {Case{"Shoe01", true, false, false}, Case{"Shield01", false, true, false},
                          Case{"TimeNecklace", false, false, true}, Case{"Coin", false, false, false},
                          Case{"", false, false, false}}) {
        // All cases share one hero, so what the previous case wore has to go first.
        armour->DestroyItem(0);
        if (*c.id) Wear(c.id, 3);
        armor->SkillStart();
        EXPECT_EQ(dash->IsDashing(), c.dash) << c.id;
        EXPECT_EQ(trail->playing(), c.dash) << c.id;
        EXPECT_EQ(shield->skillUsing, c.shield) << c.id;
        EXPECT_EQ(EnemySlowdown::时间项链技能(), c.necklace) << c.id;
        // Longer than the necklace's 5 s, the longest of the three skills. The ASSERT after it
        // stops the loop if something still runs, since that would be mistaken for an effect of
        // the next case.
        t.StepSeconds(5.5f);  // everything runs out
        ASSERT_FALSE(dash->IsDashing() || shield->skillUsing || EnemySlowdown::时间项链技能());
    }
}

TEST_F(ArmourSkills, TheBootsDashLeavesFadingGhostsBehind) {
    Wear("Shoe01", 10);
    hero->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    armor->SkillStart();
    ASSERT_TRUE(dash->IsDashing());
    t.StepSeconds(dash->dashDuration);
    // 0.2 s at one ghost every 0.03 s makes about six; asking for four leaves room for rounding to
    // whole frames.
    int ghosts = trail->VisibleGhosts();
    EXPECT_GE(ghosts, 4) << "one every 0.03 s of a 0.2 s dash";
    // Counted from the end of the dash, so even the last ghost has had its full fade time.
    t.StepSeconds(trail->fadeTime + 0.05f);
    EXPECT_EQ(trail->VisibleGhosts(), 0) << "all faded";
}

// The flag is static and so outlives any single component or scene. It is set by hand here,
// without a necklace in use, to show that adding the component is enough to clear it.
TEST_F(ArmourSkills, ANewArmourComponentClearsTheNecklaceFlag) {
    EnemySlowdown::Set时间项链技能(true);
    t.scene().CreateEntity("Other")->AddComponent<MyCharacterArmor>();
    EXPECT_FALSE(EnemySlowdown::时间项链技能());
    EXPECT_EQ(MyCharacterArmor::PlayerInstance.get(), armor) << "only the player's becomes the instance";
}

}  // namespace
}  // namespace ff::test
