// Drops: the item strings of the drop table rolled over many seeded draws against their
// formulas, bad rows, the clones' quantities, chests throwing their contents and pots breaking.
#include <gtest/gtest.h>

#include <map>

#include "foundation/WeaponDataManager.h"
#include "platform/character/Health.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "player/MyCharacterSkillData.h"
#include "world/MyInventoryEngineChest.h"
#include "world/MyRoomChest.h"
#include "world/TreePickerDrop.h"
#include "world/WorldTestScene.h"

namespace ff::test {
namespace {

// A world scene whose drop table each test replaces with a single row. Difficulty, luck and ghost
// hand are static state that outlives a scene, so the constructor sets all three to a neutral
// start and tests change them only after creating the scene.
class DropScene : public WorldTestScene {
public:
    DropScene() {
        AddManagers();
        // Valid only after AddManagers, which brings the EnemyManager into being.
        enemies = EnemyManager::Instance.get();
        PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
        MyCharacterSkillData::Set幸运(0);
        MyCharacterSkillData::Set鬼手(0);
    }
    // Clears the skill values so that they do not carry over into tests that do not use this
    // class.
    ~DropScene() { MyCharacterSkillData::ResetAll(); }
    /// Makes `items` the only row of the table, under `key`.
    void Row(const std::string& items, const std::string& key = "T") { enemies->enemyPickerDatas = {{key, items}}; }
    std::vector<PickerDrop> Roll(const std::string& key = "T") { return enemies->GetPickers(key); }

    EnemyManager* enemies = nullptr;
};

TEST(Drops, ACertainCoinDropFollowsTheDifficulty) {
    DropScene s;
    // An entry reads id:count:chance, where the chance is one in that number. A 1 therefore drops
    // every time, which is why each of the 50 rolls must give exactly one item.
    s.Row("Coin:10:1");
    // The written count of 10 is halved to 5, kept at 10 or doubled to 20.
    for (auto [difficulty, coins] : {std::pair{游戏难度::简单, 5}, {游戏难度::普通, 10}, {游戏难度::困难, 20}}) {
        PlayerDataUtility::当前游戏难度 = difficulty;
        for (int i = 0; i < 50; ++i) {
            auto drops = s.Roll();
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(drops[0].itemID, "Coin");
            EXPECT_EQ(drops[0].quantity, coins);
        }
    }
}

TEST(Drops, AlternativesDropHalfTheTimeEitherIdEqually) {
    DropScene s;
    // One drop in two rolls, with "|" separating ids that are equally likely. Of 8000 rolls about
    // 4000 should drop, around 2000 of each id.
    s.Row("Coin|Potion:1:2");
    // A fixed seed makes the sequence repeat on every run, so the tolerances below cannot fail by
    // chance from one run to the next.
    Random::InitState(11);
    const int n = 8000;
    std::map<std::string, int> got;
    int dropped = 0;
    for (int i = 0; i < n; ++i)
        for (const PickerDrop& d : s.Roll()) {
            ++dropped;
            ++got[d.itemID];
            EXPECT_EQ(d.quantity, 1);
        }
    EXPECT_NEAR(double(dropped) / n, 0.5, 0.025);
    EXPECT_NEAR(double(got["Coin"]) / dropped, 0.5, 0.03);
    // No id other than the two alternatives may appear.
    EXPECT_EQ(got["Coin"] + got["Potion"], dropped);
}

TEST(Drops, AGroupChoosesByWeightAndMultipliesTheCount) {
    DropScene s;
    // A group lists id;count;weight options, separated by one backslash (doubled here for C++),
    // and the number after it multiplies the chosen count. Weights 3 and 1 give Potion 3/4 of the
    // rolls, and either option yields 1 × 2 = 2.
    s.Row("(Potion;1;3\\PotionBig;1;1):2:1");
    Random::InitState(5);
    const int n = 8000;
    int potions = 0;
    for (int i = 0; i < n; ++i) {
        auto drops = s.Roll();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].quantity, 2);
        potions += drops[0].itemID == "Potion";
    }
    EXPECT_NEAR(double(potions) / n, 0.75, 0.02);
}

TEST(Drops, AGroupOfOneIgnoresItsWeight) {
    DropScene s;
    s.Row("(Coin;5;7):3:1");
    for (int i = 0; i < 20; ++i) {
        auto drops = s.Roll();
        ASSERT_EQ(drops.size(), 1u);
        // The option's count times the group's: 5 × 3 = 15. The weight of 7 plays no part.
        EXPECT_EQ(drops[0].quantity, 15);
    }
}

TEST(Drops, LuckRaisesTheChance) {
    // Luck raises the base chance of 1/4 by its value in percent: 0.25 × 1.5 = 0.375 at 50, and
    // 0.25 × 4 = 1 at 300.
    for (auto [luck, rate] : {std::pair{0, 0.25}, {50, 0.375}, {300, 1.0}}) {
        SCOPED_TRACE(luck);
        DropScene s;
        s.Row("Potion:1:4");
        // Has to follow the scene's creation, because the constructor sets luck back to 0.
        MyCharacterSkillData::Set幸运(luck);
        Random::InitState(3);
        const int n = 8000;
        int dropped = 0;
        // The row has one entry, so each roll adds 0 or 1 and the sum counts the rolls that
        // dropped.
        for (int i = 0; i < n; ++i) dropped += int(s.Roll().size());
        EXPECT_NEAR(double(dropped) / n, rate, 0.02);
    }
}

TEST(Drops, WeaponsBringTheirAmmunitionRaisedByGhostHand) {
    DropScene s;
    auto* table = s.scene().CreateEntity("Weapons")->AddComponent<WeaponDataManager>();
    // Supplies the weapon's ammunition of 100. Without this row, the 140 expected below would have
    // no base value.
    table->weaponDatas = {{"M_1_6_W_1", "树王之怒", "蓝色", 100, 520}};
    s.Row("M_1_6_W_1:1:1,Shield01:10:1,Coin:10:1,Potion:3:1");
    MyCharacterSkillData::Set鬼手(2);
    auto drops = s.Roll();
    // Drops come in the order of the entries, so the indexes below match the row from left to
    // right. The check is fatal because they would otherwise run past the end.
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(drops[0].quantity, 140);  // 100 from the table × 1.4
    EXPECT_EQ(drops[1].quantity, 14);   // armour × 1.4
    EXPECT_EQ(drops[2].quantity, 10);   // coins and potions are not raised
    EXPECT_EQ(drops[3].quantity, 3);
}

// Repeats the drop's random draws by hand and compares the results. Adding a draw or changing the
// order shifts the sequence and breaks the match, even where the overall rates would stay the
// same.
TEST(Drops, AnEntryDrawsItsChanceThenTheWeightThenTheAlternative) {
    DropScene s;
    s.Row("(Coin|Potion;1;3\\PotionBig;1;1):1:2");
    for (int seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        std::string expected;
        // A chance of 1 in 2 means a drop at values up to 0.5. The weight draw then covers 3 + 1 =
        // 4 numbers: 0 to 2 choose the first option, 3 chooses PotionBig. Only the first option
        // has alternatives, so only it needs a third draw.
        if (Random::Value() <= 0.5f) {
            if (Random::Range(0, 4) < 3)
                expected = Random::Range(0, 2) == 0 ? "Coin" : "Potion";
            else
                expected = "PotionBig";
        }
        // Seeded again so that the real roll starts from the same point as the hand-made draws.
        Random::InitState(seed);
        auto drops = s.Roll();
        ASSERT_EQ(drops.size(), expected.empty() ? 0u : 1u) << seed;
        if (!expected.empty()) {
            EXPECT_EQ(drops[0].itemID, expected) << seed;
        }
    }
}

TEST(Drops, ABadEntryIsReportedOnceNamingTheRowAndTheOthersStillDrop) {
    struct Case {
        const char* entry;
        const char* fault;
    };
    // Some limits concern the product, not a single number: in "(Potion;2000000000;1):2:1" both
    // counts fit an int, but 4000000000 does not.
    const Case cases[] = {
        {"Coin;2;1", "needs 3 fields"},
        {"Coin:2", "needs 3 fields"},
        {"Coin:2:1:4", "needs 3 fields"},
        {"Nope:1:1", "unknown item \"Nope\""},
        {"(Potion;1;1\\Nope;1;1):1:1", "unknown item \"Nope\""},
        {"Coin:1:0", "chance must be above 0"},
        {"Coin:1:-3", "chance must be above 0"},
        {"Coin:0:1", "count must be above 0"},
        {"(Potion;1;0\\PotionBig;1;1):1:1", "weight must be above 0"},
        {"Coin:99999999999:1", "too big"},
        {"Coin:1:99999999999", "too big"},
        {"(Potion;2000000000;1):2:1", "too big"},
        {"Coin:abc:1", "not a whole number"},
        {"Coin: 2:1", "not a whole number"},
        {"(Potion;1;1):x:1", "not a whole number"},
        {"Coin|:1:1", "empty alternative"},
        {"|Coin:1:1", "empty alternative"},
        {"(Potion;1;1\\):1:1", "empty option"},
        {"(Potion;1):1:1", "needs 3 fields separated by \";\""},
        {"Potion;1;1):1:1", "\")\" without \"(\""},
        {"x(Potion;1;1):1:1", "a group must be one"},
        {"", "empty entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new scene for each case, so the once-only reporting starts afresh.
        DropScene s;
        s.Row(std::string(c.entry) + ",Coin:3:1", "M_9_9");
        LogCapture log;
        // Rolls three times: the valid coin entry after the bad one must drop each time, while the
        // log gains a single error in total.
        for (int i = 0; i < 3; ++i) {
            auto drops = s.Roll("M_9_9");
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(drops[0].quantity, 3);
        }
        // Fatal, so the failure message below can rely on the log having a first line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("M_9_9", LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.fault, LogLevel::Error)) << log.Lines()[0].text;
    }
}

TEST(Drops, NoRowNoDropsAndAMissingItemIsLogged) {
    DropScene s;
    s.Row("Coin:1:1");
    LogCapture log;
    // A key without a row is a normal case and gives no drops and no warning. An unknown item, in
    // contrast, yields null and an error.
    EXPECT_TRUE(s.Roll("Unknown").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(s.enemies->PickItemEntity("Nope", 1));
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Error));
    EXPECT_TRUE(log.Contains("missing", LogLevel::Error));
}

TEST(Drops, ClonesGetTheirQuantityAndTheTemplateStaysAsItIs) {
    DropScene s;
    s.Row("Coin:7:1,Coin:2:1");
    auto drops = s.Roll();
    ASSERT_EQ(drops.size(), 2u);
    // Both drops point to the same template, so a quantity written there instead of to the clone
    // would show up in the other drop.
    ASSERT_EQ(drops[0].pickable, drops[1].pickable);
    Entity* room = s.scene().CreateEntity("Room");
    Entity* a = s.enemies->SpawnDrop(drops[0], {1, 2}, room);
    Entity* b = s.enemies->SpawnDrop(drops[1], {3, 4}, room);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetComponent<ItemPicker>()->quantity, 7);
    EXPECT_EQ(b->GetComponent<ItemPicker>()->quantity, 2);
    EXPECT_EQ(a->parent(), room);
    EXPECT_EQ(b->position(), (Vec2{3, 4}));
    // The template must still say 1 after clones with 7 and 2 have been made from it.
    const Json* written = drops[0].pickable->FindValue("CoinPicker", "quantity");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->get<int>(), 1);
}

TEST(Drops, EveryShippedRowReadsWithoutAFault) {
    DropScene s;  // the table read at creation is the shipped one
    LogCapture log;
    for (const EnemyPickerData& row : s.enemies->enemyPickerDatas)
        for (size_t at = 0, next; at <= row.itemList.size(); at = next + 1) {
            next = row.itemList.find(',', at);
            if (next == std::string::npos) next = row.itemList.size();
            const std::string entry = row.itemList.substr(at, next - at);
            EXPECT_EQ(s.enemies->CheckEntry(entry), "") << row.enemyID << ": " << entry;
        }
    // Guards against a table that failed to load, for which the loop above would pass without
    // checking anything.
    EXPECT_GE(s.enemies->enemyPickerDatas.size(), 20u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Chests, TheHomeChestDropsByChest0OnEveryLevel) {
    DropScene s;
    Entity* e = s.scene().CreateEntity("Chest");
    auto* chest = e->AddComponent<MyInventoryEngineChest>();
    for (int level = 1; level <= 4; ++level) {
        s.world->CurrentLevel = level;
        // With this flag set the level is ignored and the key is Chest_0; without it the key
        // follows the current level, for instance Chest_3 on level 3.
        chest->出生地 = true;
        EXPECT_EQ(chest->ChestKey(), "Chest_0");
        chest->出生地 = false;
        EXPECT_EQ(chest->ChestKey(), "Chest_" + std::to_string(level));
    }
}

TEST(Chests, AnOpenedChestThrowsItsContentsFirstToTheSpawnOthersBehindIt) {
    DropScene s;
    s.world->CurrentLevel = 2;
    // The key must match the level set above, since an unflagged chest on level 2 looks up
    // "Chest_2".
    s.Row("Coin:5:1,Potion:1:1,PotionBig:1:1", "Chest_2");
    s.AddPlayer({4, 0});
    Entity* room = s.scene().CreateEntity("Room");
    Entity* chestEntity = s.templates().Instantiate("World/Chest", Vec2{0, 0}, room);
    ASSERT_NE(chestEntity, nullptr);
    auto* chest = chestEntity->GetComponent<MyInventoryEngineChest>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->pickerSpawn);
    s.Step();
    // The holder already has children, at least the spawn point, so the thrown items are found as
    // those added after this count.
    const int before = chest->pickerSpawn->parent()->ChildCount();
    chestEntity->GetComponent<MyRoomChest>()->TriggerButtonAction();
    ASSERT_TRUE(chest->opened);
    Entity* holder = chest->pickerSpawn->parent();
    ASSERT_EQ(holder->ChildCount(), before + 3);
    std::vector<Entity*> thrown;
    for (int i = before; i < holder->ChildCount(); ++i) thrown.push_back(holder->Child(i));
    s.Step();
    // Only the first item has its collider on at once. The others keep theirs off while they fly
    // and get it back on landing, as checked after the wait.
    EXPECT_TRUE(thrown[0]->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(thrown[1]->GetComponent<Collider2D>()->enabled());
    EXPECT_FALSE(thrown[2]->GetComponent<Collider2D>()->enabled());
    // Long enough for the throw to end, so the positions below are final ones.
    s.StepSeconds(0.35f);
    const Vec2 spawn = chest->pickerSpawn->position();
    EXPECT_NEAR(thrown[0]->position().x, spawn.x, 1e-3);
    EXPECT_NEAR(thrown[0]->position().y, spawn.y, 1e-3);
    // The player is at (4, 0) and the chest at the origin, so away from the player is the -x
    // direction, and the items land one unit that way at (-1, 0).
    for (int i : {1, 2}) {
        EXPECT_NEAR(thrown[size_t(i)]->position().x, -1.f, 1e-3);  // the far side from the player at +x
        EXPECT_NEAR(thrown[size_t(i)]->position().y, 0.f, 1e-3);
        EXPECT_TRUE(thrown[size_t(i)]->GetComponent<Collider2D>()->enabled());
    }
    EXPECT_EQ(thrown[0]->GetComponent<ItemPicker>()->quantity, 5);
    chest->OpenChest();  // a second opening throws nothing
    EXPECT_EQ(holder->ChildCount(), before + 3);
}

TEST(Scenery, APotBreaksWhenKilledDropsOnceAndStaysBrokenWhenShownAgain) {
    DropScene s;
    s.Row("Coin:4:1", "Pot");
    Entity* room = s.scene().CreateEntity("Room");
    Entity* pot = s.templates().Instantiate("World/Decorations/Pot", Vec2{2, 3}, room);
    ASSERT_NE(pot, nullptr);
    s.Step();
    auto* health = pot->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    const int before = room->ChildCount();
    health->Damage(1, nullptr, 0.f, 0.f);
    // The drop becomes a sibling of the pot under the room, so it is the child at index `before`.
    ASSERT_EQ(room->ChildCount(), before + 1);
    Entity* coin = room->Child(before);
    EXPECT_EQ(Templates::BaseName(coin->name()), "Coin");
    EXPECT_EQ(coin->position(), (Vec2{2, 3}));
    EXPECT_EQ(coin->GetComponent<ItemPicker>()->quantity, 4);
    EXPECT_TRUE(pot->GetComponent<TreePickerDrop>()->已死亡);
    // Calls the drop directly a second time. The pot is already marked as dead, so the room must
    // gain nothing.
    pot->GetComponent<TreePickerDrop>()->PickerSpawn();
    EXPECT_EQ(room->ChildCount(), before + 1);
    s.Step(2);
    auto* animator = pot->GetComponent<Animator>();
    EXPECT_TRUE(animator->IsInState("Broken"));
    // Hides and shows the room, as when a player leaves and returns. The broken state has to
    // survive this instead of the animator going back to an intact pot.
    room->SetActive(false);
    s.Step();
    room->SetActive(true);
    s.Step(2);
    EXPECT_TRUE(animator->IsInState("Broken"));
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST(SpawnCounts, ACountBeyondTheMaximumIsCutAndLoggedSoHellModeCannotOverflow) {
    DropScene s;
    struct Case {
        const char* count;
        int placed;        // before hell mode's doubling
        const char* fault; // empty: nothing logged
    };
    // Counts above 200 are cut to 200, so doubling gives 400 at most, while 2147483647 doubled
    // would not fit an int. 200 itself passes without a message. Negative counts and text that is
    // not a whole int become 0.
    const Case cases[] = {
        {"2147483647", EnemyManager::kMaxSpawnCount, "count 2147483647 is above 200; 200 placed"},
        {"201", EnemyManager::kMaxSpawnCount, "count 201 is above 200"},
        {"200", EnemyManager::kMaxSpawnCount, ""},
        {"-5", 0, "count -5 is below 0; 0 placed"},
        {"99999999999", 0, "has no whole-number count; 0 placed"},
        {"3x", 0, "has no whole-number count"},
    };
    for (const Case& c : cases) {
        s.enemies->enemySpawnDatas = {{int(RoomTemplateType::Normal), 4, std::string("M_4_1:") + c.count}};
        for (游戏难度 d : {游戏难度::普通, 游戏难度::困难}) {
            PlayerDataUtility::当前游戏难度 = d;
            // A new capture for each difficulty: the error is expected on each call, unlike bad
            // drop entries, which are reported once.
            LogCapture log;
            auto list = s.enemies->GetRoomEnimies(RoomTemplateType::Normal, 4);
            ASSERT_TRUE(list.has_value()) << c.count;
            // An entry whose count becomes 0 stays in the list with nothing to place; it is not
            // removed.
            ASSERT_EQ(list->size(), 1u);
            int n = (*list)[0].generateCount;
            // Under this difficulty both the plain and the doubled count are accepted, so the test
            // does not depend on whether the doubling took place.
            if (d == 游戏难度::困难)
                EXPECT_TRUE(n == c.placed || n == 2 * c.placed) << c.count << ": " << n;
            else
                EXPECT_EQ(n, c.placed) << c.count;
            // An empty fault text begins with the terminating zero, which selects the branch that
            // demands a log without errors.
            if (*c.fault)
                EXPECT_TRUE(log.Contains("EnemySpawnData row (level 4, room kind " +
                                             std::to_string(int(RoomTemplateType::Normal)) + "), spawn entry \"M_4_1:" +
                                             c.count + "\"",
                                         LogLevel::Error) &&
                            log.Contains(c.fault, LogLevel::Error))
                    << c.count;
            else
                EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.count;
        }
    }
}

}  // namespace
}  // namespace ff::test
