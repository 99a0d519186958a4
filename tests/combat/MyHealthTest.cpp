// The game's health: the player's damage by difficulty and protection, the firepower bonus on
// what the player deals, invincibility after a hit for the player only, the dead ignoring hits,
// healing clamped at the maximum, the revive offer in each of its paths, rewards and life steal
// at a kill, the speech-line thresholds, the per-floor hit counters, floor-4 and hard-mode
// health, and the trace of hits and kills.
#include "CombatScene.h"

#include "combat/DamageNumberPool.h"
#include "combat/FloatingDamageNumber.h"
#include "combat/MyProjectile.h"
#include "combat/MyStaffHanShuangDan.h"
#include "interface/MessageBoxUp.h"
#include "interface/消息框多按钮.h"
#include "platform/character/ItemPicker.h"
#include "platform/render/Material.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterSkillShield.h"
#include "player/TargetArrow.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"

namespace ff::test {
namespace {

// Checks the rules of MyHealth by handing hits straight to Damage, with no flight or collision
// involved. The fixture holds a player and a 10-health enemy; talents, difficulty and floor live
// in shared managers and static data, so tests set them before the hit that reads them. Callbacks
// on MyHealth for kills, awards, speech, drops and death are replaced with lambdas that record
// what they receive. Revive builds on the same fixture and adds the interface canvas, so that a
// lethal hit can be held back and then settled by pressing a button of the prompt.
class Hurt : public ::testing::Test {
protected:
    void SetUp() override {
        ads = t.Managers(1);
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        enemy = t.AddCharacter("Slime", {5, 0}, CharacterTypes::AI, 10);
        // The step lets both characters start, which is when the player receives its talent
        // health. Values read or written before it would not hold.
        t.Step();
        hero = player->GetComponent<MyHealth>();
        slime = enemy->GetComponent<MyHealth>();
    }
    /// A shot fired by `owner` (held by nobody, just an instigator).
    Entity* ShotOf(Entity* owner) {
        Entity* s = t.scene().CreateEntity("Shot");
        // Damage is given the shot, not the character, so whoever fired must be found through the
        // projectile's owner.
        s->AddComponent<MyProjectile>()->SetOwner(owner);
        return s;
    }

    CombatScene t;
    FakeAds* ads = nullptr;
    Entity* player = nullptr;
    Entity* enemy = nullptr;
    MyHealth* hero = nullptr;
    MyHealth* slime = nullptr;
};

TEST_F(Hurt, ThePlayerStartsAtTheTalentHealthAndEnemiesAtTheirOwn) {
    EXPECT_EQ(hero->maximumHealth, MyCharacterSkillData::kBaseHealthAll);
    EXPECT_EQ(hero->currentHealth, MyCharacterSkillData::kBaseHealthAll);
    EXPECT_EQ(slime->currentHealth, 10);
}

TEST_F(Hurt, ThePlayersDamageFollowsDifficultyAndProtection) {
    struct Case {
        游戏难度 difficulty;
        int raw, protection, lost;
    };
    // Difficulty is applied before protection is taken off, with a floor of 1 at the end. Easy
    // halves in whole numbers: 7 becomes 3, and 3 - 5 ends as 1. Hard doubles first: 3 * 2 - 2 =
    // 4, where subtracting first would give 2.
    const Case cases[] = {
        {游戏难度::简单, 1, 0, 1},  // halved to 0, then at least 1
        {游戏难度::简单, 7, 0, 3},
        {游戏难度::简单, 7, 5, 1},
        {游戏难度::困难, 3, 2, 4},
        {游戏难度::普通, 5, 0, 5},
        {游戏难度::普通, 0, 0, 1},  // nothing becomes 1
        {游戏难度::普通, -4, 0, 1},
        {游戏难度::困难, 6, 3, 9},
    };
    for (const Case& c : cases) {
        PlayerDataUtility::当前游戏难度 = c.difficulty;
        MyCharacterSkillData::Set护体(c.protection);
        // Refilled for each case so that the loss is measured from 40. The hit below grants no
        // invincibility, or the next case would be ignored.
        hero->currentHealth = 40;
        hero->Damage(c.raw, nullptr, 0.f, 0.f);
        EXPECT_EQ(40 - hero->currentHealth, c.lost) << "raw " << c.raw << " protection " << c.protection;
    }
}

TEST_F(Hurt, FirepowerAddsToWhatThePlayerDealsAndNothingElse) {
    MyCharacterSkillData::Set火力(3);
    slime->Damage(2, ShotOf(player), 0.f, 0.f);
    EXPECT_EQ(slime->currentHealth, 10 - 5) << "a player's shot: 2 + 3";
    slime->currentHealth = 10;
    // The talent is still 3 here, so the plain loss of 2 shows that the bonus depends on the
    // shooter and not merely on the talent being set.
    slime->Damage(2, ShotOf(enemy), 0.f, 0.f);
    EXPECT_EQ(slime->currentHealth, 8) << "an enemy's shot gets nothing";
    slime->Damage(0, nullptr, 0.f, 0.f);
    EXPECT_EQ(slime->currentHealth, 8) << "no minimum of 1 for enemies";
    Entity* frost = t.scene().CreateEntity("Frost");
    // A burst has no projectile owner to ask. Its side is read from the tag it spares: sparing
    // "Player" makes it the player's and earns the bonus, 8 - (1 + 3) = 4, while sparing "Enemy"
    // leaves the bare 1.
    frost->AddComponent<MyStaffHanShuangDan>()->dontShootTag = "Player";
    slime->Damage(1, frost, 0.f, 0.f);
    EXPECT_EQ(slime->currentHealth, 4) << "the player's frost burst: 1 + 3";
    frost->GetComponent<MyStaffHanShuangDan>()->dontShootTag = "Enemy";
    slime->Damage(1, frost, 0.f, 0.f);
    EXPECT_EQ(slime->currentHealth, 3);
}

TEST_F(Hurt, InvincibilityAfterAHitIsForThePlayerOnly) {
    hero->Damage(2, nullptr, 0.f, 0.5f);
    EXPECT_EQ(hero->currentHealth, 48);
    EXPECT_TRUE(hero->invulnerable);
    hero->Damage(2, nullptr, 0.f, 0.5f);
    EXPECT_EQ(hero->currentHealth, 48) << "ignored while invincible";
    // 0.45 s is still inside the 0.5 s granted by the first hit; the further 0.1 s below brings
    // the total to 0.55 s and ends it.
    t.StepSeconds(0.45f);
    hero->Damage(2, nullptr, 0.f, 0.f);
    EXPECT_EQ(hero->currentHealth, 48);
    t.StepSeconds(0.1f);
    EXPECT_FALSE(hero->invulnerable);
    hero->Damage(2, nullptr, 0.f, 0.f);
    EXPECT_EQ(hero->currentHealth, 46);

    // The same 0.5 s is asked for, yet both hits land at once: 10 - 2 - 2 = 6.
    slime->Damage(2, nullptr, 0.f, 0.5f);
    slime->Damage(2, nullptr, 0.f, 0.5f);
    EXPECT_EQ(slime->currentHealth, 6) << "enemies get no invincibility";
}

TEST_F(Hurt, RoomEntryInvincibilityAndTheShieldIgnoreHits) {
    hero->玩家进房间无敌 = true;
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 50);
    // Cleared before the shield goes up, so each of the two protections is shown to work without
    // the other.
    hero->玩家进房间无敌 = false;
    player->AddComponent<MyCharacterSkillShield>()->skillUsing = true;
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 50);
    player->GetComponent<MyCharacterSkillShield>()->skillUsing = false;
    // With both protections down the same hit costs its 5, which ties the two ignored hits to the
    // flags.
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 45);
}

TEST_F(Hurt, TheDeadIgnoreHitsAndDieOnce) {
    int kills = 0;
    MyHealth::解锁杀怪数量 = [&] { ++kills; };
    // 25 against 10 health stops at 0 rather than going to -15.
    slime->Damage(25, nullptr, 0, 0);
    EXPECT_EQ(slime->currentHealth, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(enemy->GetComponent<Character>()->condition(), CharacterConditions::Dead);
    EXPECT_EQ(enemy->GetComponent<CharacterSkillState>()->State(), SkillStates::Die);
    slime->Damage(5, nullptr, 0, 0);
    // A direct Kill on a body already dead must not count a second time either.
    slime->Kill();
    EXPECT_EQ(kills, 1);
    // A few steps give a destruction put off to a later frame the time to happen before the body
    // is looked for.
    t.Step(3);
    EXPECT_TRUE(enemy->IsAlive()) << "bodies stay in the room";
}

TEST_F(Hurt, HealingStopsAtTheMaximum) {
    hero->currentHealth = 45;
    hero->GetHealth(3, nullptr);
    EXPECT_EQ(hero->currentHealth, 48);
    // 48 + 30 would be 78; the maximum of 50 cuts it off.
    hero->GetHealth(30, nullptr);
    EXPECT_EQ(hero->currentHealth, 50);
}

TEST_F(Hurt, AKillRewardsFirstBloodOnceCountsItAndStealsLife) {
    MyCharacterSkillData::SetBoold(3);
    bool firstBloodLocked = true;
    // Stands for an achievement that unlocks once: the first call hands over its 20 points, later
    // calls return nothing, and without a value no award may be added.
    MyHealth::UnlockFirstBlood = [&]() -> std::optional<int> {
        if (!firstBloodLocked) return std::nullopt;
        firstBloodLocked = false;
        return 20;
    };
    std::vector<std::pair<std::string, int>> awards;
    MyHealth::AddNewAward = [&](const std::string& text, bool canClaim, int points) {
        EXPECT_TRUE(canClaim);
        awards.emplace_back(text, points);
    };
    Entity* second = t.AddCharacter("Slime2", {7, 0}, CharacterTypes::AI, 4);
    t.Step();
    hero->currentHealth = 40;
    // This hit names no instigator, yet the hero still gains 3, so the life steal follows the
    // enemy's death and not the one who dealt it. Two kills take the hero from 40 to 43 to 46.
    slime->Damage(10, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 43) << "life steal";
    second->GetComponent<MyHealth>()->Damage(10, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 46);
    ASSERT_EQ(awards.size(), 1u) << "first blood once";
    EXPECT_EQ(awards[0].first, "第一次杀死小怪兽成就提示");
    EXPECT_EQ(awards[0].second, 20);
    hero->currentHealth = 50;
    MyCharacterSkillData::SetBoold(0);
}

TEST_F(Hurt, ADeathGreysTheBodyLowersItsSortingHidesTheMarkerAndDropsLoot) {
    Entity* gfx = t.scene().CreateEntity("GFX", enemy);
    auto* sprite = gfx->AddComponent<SpriteRenderer>();
    auto* group = enemy->AddComponent<SortingGroup>();
    group->SetSortingOrder(5);
    Entity* marker = t.scene().CreateEntity("Arrow", enemy);
    enemy->AddComponent<TargetArrow>()->ArrowCanvas = marker;
    std::vector<std::string> asked;
    // The drops below carry a raw pointer to this template, so it has to stay owned here until the
    // kill has made its clones.
    auto coin = t.templates().Parse(
        Json::parse(R"({"name": "Coin", "components": [{"type": "ItemPicker", "itemID": "Coin"}]})"), "Coin.json");
    MyHealth::dropsFor = [&](const std::string& name) {
        asked.push_back(name);
        // One template is listed twice with different quantities. Writing the quantity to anything
        // shared would give both pickups the same number.
        return std::vector<PickerDrop>{{coin.get(), "Coin", 3}, {coin.get(), "Coin", 5}};
    };
    // Drops are looked up by the name without its "(Clone)" ending, so the callback must be asked
    // for "M_1_3".
    enemy->SetName("M_1_3(Clone)");
    slime->Damage(99, nullptr, 0, 0);
    EXPECT_TRUE(sprite->material().grey());
    EXPECT_EQ(group->sortingOrder(), -5);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(asked, std::vector<std::string>{"M_1_3"});
    std::vector<int> quantities;
    // This scene has no RoomManager, so the pickups are expected among the root entities.
    for (int i = 0; i < t.scene().RootCount(); ++i)
        if (t.scene().Root(i)->name() == "Coin(Clone)") {
            EXPECT_EQ(t.scene().Root(i)->position(), enemy->position());
            quantities.push_back(t.scene().Root(i)->GetComponent<ItemPicker>()->quantity);
        }
    EXPECT_EQ(quantities, (std::vector<int>{3, 5})) << "each clone gets its own drop's quantity";
}

TEST_F(Hurt, DropsGoUnderTheRoomsPickersWhichIsMadeWhenMissing) {
    Entity* rooms = t.scene().CreateEntity("RoomManager");
    auto* manager = rooms->AddComponent<RoomManager>();
    Entity* tiles = t.scene().CreateEntity("RoomTiles");
    {
        LogCapture quiet;  // a room tiles manager without its tile layers says so
        // Ties the room to the manager: drops find their parent through RoomManager and its tiles
        // manager, then under the child named "Pickers".
        manager->roomTilesManager = tiles->AddComponent<RoomTilesManager>();
    }
    auto coin = t.templates().Parse(Json::parse(R"({"name": "Coin"})"), "Coin.json");
    MyHealth::dropsFor = [&](const std::string&) { return std::vector<PickerDrop>{{coin.get(), "Coin", 1}}; };
    slime->Damage(99, nullptr, 0, 0);
    // Nothing in the test creates this child, so finding it means that the kill made it.
    Entity* pickers = tiles->Find("Pickers");
    ASSERT_NE(pickers, nullptr);
    ASSERT_EQ(pickers->ChildCount(), 1);
    EXPECT_EQ(pickers->Child(0)->name(), "Coin(Clone)");
    EXPECT_EQ(pickers->Child(0)->position(), enemy->position());
    Entity* second = t.AddCharacter("Slime2", {2, 2}, CharacterTypes::AI, 1);
    t.Step();
    // A second death has to find the existing child by name. Two pickups under it and still one
    // child under the tiles show that no second "Pickers" was made.
    second->GetComponent<MyHealth>()->Damage(5, nullptr, 0, 0);
    EXPECT_EQ(pickers->ChildCount(), 2) << "the same Pickers again";
    EXPECT_EQ(tiles->ChildCount(), 1);
}

TEST_F(Hurt, InvincibilityFadesThePlayerAndSwitchesOffItsTriggersUntilItEnds) {
    auto* body = t.scene().CreateEntity("Body", player)->AddComponent<SpriteRenderer>();
    // Set up just like the body sprite apart from its entity name, yet it has to keep its full
    // alpha.
    auto* shadow = t.scene().CreateEntity("Shadow", player)->AddComponent<SpriteRenderer>();
    auto* pickupZone = t.scene().CreateEntity("Zone", player)->AddComponent<CircleCollider2D>();
    pickupZone->SetIsTrigger(true);
    // The 0.5 s of invincibility sets off the fade and the switching off of triggers, both of
    // which are checked before any step runs.
    hero->Damage(1, nullptr, 0.f, 0.5f);
    EXPECT_FLOAT_EQ(body->color.a, 0.5f);
    EXPECT_FLOAT_EQ(shadow->color.a, 1.f) << "shadows keep their look";
    EXPECT_FALSE(pickupZone->enabled());
    EXPECT_TRUE(player->GetComponent<CircleCollider2D>()->enabled()) << "solid colliders stay";
    // Just past the 0.5 s, so the invincibility has run out and the alpha is back at 1.
    t.StepSeconds(0.55f);
    EXPECT_FALSE(hero->invulnerable);
    EXPECT_FLOAT_EQ(body->color.a, 1.f);
    EXPECT_FALSE(pickupZone->enabled()) << "switching damage on does not bring the triggers back";
}

TEST_F(Hurt, ThePlayersDeathShootsTheBarrageAndCountsTheDeath) {
    // Without an advertisement there is no revive offer, so the hit goes through and the death
    // callbacks run within Damage.
    ads->available = false;
    std::vector<int> barrages;
    int deaths = 0;
    MyHealth::BulletScreenShoot = [&](int i) { barrages.push_back(i); };
    MyHealth::解锁死亡 = [&] { ++deaths; };
    hero->Damage(100, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 0);
    EXPECT_EQ(barrages, std::vector<int>{1});
    EXPECT_EQ(deaths, 1);
}

TEST_F(Hurt, SpeechLinesFollowTheHealthLeft) {
    std::vector<std::pair<std::string, MyHealth::DialogLine>> said;
    MyHealth::CharacterDialog = [&](Entity& who, MyHealth::DialogLine line) {
        said.emplace_back(who.name(), line);
        return true;
    };
    struct Case {
        const char* name;
        int max, left;
        MyHealth::DialogLine line;
    };
    // The pairs sit on either side of each threshold. An ordinary enemy changes to the harder line
    // at half its health: 6 of 10 is still Hurt, 5 is HardHurt. A name with "Boss" in it changes
    // later: 3 of 10 is still Hurt, 2 is HardHurt.
    const Case cases[] = {
        {"BossSlime", 10, 3, MyHealth::DialogLine::Hurt},
        {"Slime", 10, 3, MyHealth::DialogLine::HardHurt},
        {"Slime", 10, 5, MyHealth::DialogLine::HardHurt},
        {"Slime", 10, 6, MyHealth::DialogLine::Hurt},
        {"BossSlime", 10, 2, MyHealth::DialogLine::HardHurt},
    };
    for (const Case& c : cases) {
        enemy->SetName(c.name);
        slime->maximumHealth = c.max;
        // One above the wanted value, so that a hit of 1 leaves exactly `left`. The same slime
        // serves all the cases and is set up afresh each time.
        slime->currentHealth = c.left + 1;
        said.clear();
        slime->Damage(1, nullptr, 0, 0);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].second, c.line) << c.name << " at " << c.left;
    }
    // A kill by a shot: the dying says its line, then the shooter crows.
    said.clear();
    // With 1 health left a hit of 5 is surely lethal, and turning the advertisement off keeps the
    // revive prompt from holding it back.
    hero->currentHealth = 1;
    ads->available = false;
    hero->Damage(5, ShotOf(enemy), 0, 0);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], std::make_pair(std::string("Hero"), MyHealth::DialogLine::Die));
    EXPECT_EQ(said[1].second, MyHealth::DialogLine::KillPlayer);
}

TEST_F(Hurt, HitsOnThePlayerCountOnTheirFloorOnlyWhenTheyCost) {
    auto* a = AchievementManager::Instance.get();
    auto* w = WorldManager::Instance.get();
    ASSERT_NE(a, nullptr);
    // Runs one floor further than there are counters: the hit on floor 5 must land in none of the
    // four, which keeps their sum at 4.
    for (int level = 1; level <= 5; ++level) {
        w->CurrentLevel = level;
        // Zero invincibility matters here, since no time passes between the hits and a protected
        // player would ignore those after the first.
        hero->Damage(1, nullptr, 0, 0);
    }
    EXPECT_EQ(a->第一层受击次数, 1);
    EXPECT_EQ(a->第二层受击次数, 1);
    EXPECT_EQ(a->第三层受击次数, 1);
    EXPECT_EQ(a->第四层受击次数, 1);
    slime->Damage(1, nullptr, 0, 0);
    EXPECT_EQ(a->第一层受击次数 + a->第二层受击次数 + a->第三层受击次数 + a->第四层受击次数, 4) << "enemies count nothing";
}

TEST_F(Hurt, HitsAndKillsAreTraced) {
    // Opened after the characters have started and right before the hits, so the counts below
    // cover just these two.
    t.OpenTrace();
    // The trace names the shot entity itself, not the hero behind it, and records the health after
    // the hit: 10 - 4 = 6. The second hit of 9 then ends at 0 and adds the single kill line.
    slime->Damage(4, ShotOf(player), 0, 0);
    slime->Damage(9, nullptr, 0, 0);
    auto hits = t.TraceLines("hit");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]["target"], "Slime");
    EXPECT_EQ(hits[0]["instigator"], "Shot");
    EXPECT_EQ(hits[0]["damage"], 4);
    EXPECT_EQ(hits[0]["health"], 6);
    EXPECT_EQ(hits[1]["health"], 0);
    auto kills = t.TraceLines("kill");
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0]["name"], "Slime");
}

TEST(StartingHealth, FloorFourAndHellModeRaiseEnemies) {
    struct Case {
        int level;
        游戏难度 difficulty;
        int enemy, player;
    };
    // Hard mode doubles enemies and leaves the player alone: 10 becomes 20. Floor 4 puts both
    // sides at 1000 whatever they had before, and the doubling comes on top for the enemy, 2000.
    for (const Case& c : {Case{1, 游戏难度::普通, 10, 50}, Case{1, 游戏难度::困难, 20, 50},
                          Case{4, 游戏难度::普通, 1000, 1000}, Case{4, 游戏难度::困难, 2000, 1000}}) {
        CombatScene t;
        t.Managers(c.level);
        // Has to be set before the step below, because the starting health is worked out when the
        // characters start.
        PlayerDataUtility::当前游戏难度 = c.difficulty;
        Entity* e = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI, 10);
        Entity* p = t.AddCharacter("Hero", {3, 0}, CharacterTypes::Player);
        t.Step();
        EXPECT_EQ(e->GetComponent<MyHealth>()->currentHealth, c.enemy) << "level " << c.level;
        EXPECT_EQ(e->GetComponent<MyHealth>()->maximumHealth, c.enemy);
        EXPECT_EQ(p->GetComponent<MyHealth>()->currentHealth, c.player);
    }
}

// The revive offer, with the game's prompt on its interface canvas.
class Revive : public Hurt {
protected:
    void SetUp() override {
        Hurt::SetUp();
        // The canvas template brings the message boxes whose shared instances the tests reach
        // through Instance; without it there would be no prompt to open.
        ASSERT_NE(t.templates().Instantiate("UI/Interface/Canvas"), nullptr);
        t.Step();
        box = 消息框多按钮::Instance.get();
        ASSERT_NE(box, nullptr);
        // Low enough that the usual hit of 5 in these tests is lethal, and different from both
        // revive results, 50 and 1.
        hero->currentHealth = 3;
    }
    bool Told(const std::string& text) {
        MessageBoxUp* up = MessageBoxUp::Instance.get();
        if (!up) return false;
        if (up->messageText && up->messageText->text == text) return true;
        // The message may still be waiting behind another one, so the queue counts as told just
        // like the text on screen.
        return std::find(up->待显示消息.begin(), up->待显示消息.end(), text) != up->待显示消息.end();
    }
    消息框多按钮* box = nullptr;
};

TEST_F(Revive, ALethalHitWithAnAdvertisementOpensThePromptAndHoldsTheHit) {
    // 5 against 3 health would kill, but the hit is kept aside while the prompt is open and time
    // stands still.
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "死亡广告播放按钮消息");
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"死亡广告播放按钮确认", "死亡广告播放按钮取消"}));
    EXPECT_EQ(hero->currentHealth, 3) << "held back";
    EXPECT_EQ(t.time().timeScale, 0.f);
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_EQ(hero->currentHealth, 3) << "a second lethal hit with the prompt up does nothing";
}

TEST_F(Revive, WatchingRevivesAtFullHealthOnce) {
    // Frozen for far longer than the test runs, so the thaw checked below has to come from the
    // revive and not from the timer.
    player->GetComponent<CharacterSkillState>()->SetFrozen(5.f);
    hero->Damage(5, nullptr, 0, 0);
    t.Step();
    // Button 0 confirms and button 1 declines. The advertisement's answer arrives within the
    // press, so health, revive count and time scale are checked without another step.
    ASSERT_TRUE(box->PressButton(0));
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(hero->currentHealth, 50);
    EXPECT_EQ(游戏管理器::Instance->复活次数, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(t.time().timeScale, 1.f);
    EXPECT_EQ(player->GetComponent<CharacterSkillState>()->State(), SkillStates::Normal) << "a frozen player thaws";
    // The revive count is now 1, so this hit of 100 gets no second offer and takes effect
    // immediately.
    hero->Damage(100, nullptr, 0, 0);
    EXPECT_FALSE(box->IsOpen()) << "one revive a run";
    EXPECT_EQ(hero->currentHealth, 0);
}

TEST_F(Revive, AnUnfinishedAdvertisementRevivesWithOneAndSaysSo) {
    // Breaking off the advertisement still uses up the run's revive, but gives back 1 health
    // instead of the full 50.
    ads->watched = false;
    hero->Damage(5, nullptr, 0, 0);
    t.Step();
    ASSERT_TRUE(box->PressButton(0));
    EXPECT_EQ(hero->currentHealth, 1);
    EXPECT_EQ(游戏管理器::Instance->复活次数, 1);
    EXPECT_TRUE(Told("死亡广告播放未完成"));
    EXPECT_EQ(t.time().timeScale, 1.f);
}

TEST_F(Revive, DecliningAppliesTheHeldHit) {
    hero->Damage(5, nullptr, 0, 0);
    t.Step();
    // Declining lets the stored hit of 5 through against 3 health, and time has to run again
    // although the player is dead.
    ASSERT_TRUE(box->PressButton(1));
    EXPECT_EQ(hero->currentHealth, 0);
    EXPECT_EQ(player->GetComponent<Character>()->condition(), CharacterConditions::Dead);
    EXPECT_EQ(ads->shown, 0);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(t.time().timeScale, 1.f);
}

TEST_F(Revive, WithoutAnAdvertisementTheHitKillsAtOnce) {
    ads->available = false;
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(hero->currentHealth, 0);
}

TEST_F(Revive, AfterTheRunsReviveTheHitKillsAtOnce) {
    // Advertisements are still available here, so the used-up count alone is what stops the offer.
    游戏管理器::Instance->复活次数 = 1;
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(hero->currentHealth, 0);
    EXPECT_EQ(ads->shown, 0);
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST_F(Hurt, FloatingNumbersComeBackFromThePoolOnceTheyHaveFaded) {
    auto* pool = t.scene().CreateEntity("Numbers")->AddComponent<DamageNumberPool>();
    // Two numbers are enough for the two hits at the end, but only if the one from the first hit
    // can be used again.
    pool->size = 2;
    auto numbers = [&] {
        std::vector<Entity*> out;
        // Only numbers that are switched on are wanted here, hence the false: a faded number stays
        // in the pool but must drop out of this list.
        for (auto* n : t.scene().FindObjectsOfType<FloatingDamageNumber>(false)) out.push_back(n->entity());
        return out;
    };
    slime->Damage(3, nullptr, 0, 0);
    auto first = numbers();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->GetComponent<FloatingDamageNumber>()->shownDamage(), 3);
    // Turns one second into a count of frames, long enough for the number to fade.
    t.Step(int(1.0f / TestScene::kFrame));
    EXPECT_TRUE(numbers().empty()) << "faded and switched off";
    slime->Damage(2, nullptr, 0, 0);
    slime->Damage(1, nullptr, 0, 0);
    auto later = numbers();
    ASSERT_EQ(later.size(), 2u);
    // The pool promises no order, so the reused number may be either of the two.
    EXPECT_TRUE(later[0] == first[0] || later[1] == first[0]) << "the faded number is shown again";
}

}  // namespace
}  // namespace ff::test
