/*
 * Tests the JSON-backed data tables from two sides: the list types, which parse, copy, save and
 * print rows, and the manager components that answer lookups over those rows. Tests that need an
 * engine mostly use a FoundationWorld, whose data folder starts fresh, so a persistent copy exists
 * there only once the test writes one or a ReadPersistent or SaveToPersistent call makes it.
 * Failures are observed twice, through the fallback value returned and through a LogCapture opened
 * before the call that should log. Manager instances and the enemy dialog list are class-wide
 * state that is not tied to one world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/BulletScreenData.h"
#include "foundation/EnemyDialogDataManager.h"
#include "foundation/EnemyPickerData.h"
#include "foundation/EnemySpawnData.h"
#include "foundation/LanguageData.h"
#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDialogDataManager.h"
#include "foundation/SkillData.h"
#include "foundation/WeaponDataManager.h"
#include "FoundationWorld.h"
#include "platform/core/Log.h"
#include "support/ReadFile.h"

using namespace ff;

namespace {

// The entity is active when the component is added, so the manager is created at once and its
// Instance and rows are ready on return. The pointer belongs to the scene and must not outlive the
// world.
template <class M>
M* AddManager(test::FoundationWorld& w) {
    return w.scene().CreateEntity("Managers")->AddComponent<M>();
}

}  // namespace

TEST(WeaponDataManager, LooksUpTheFirstRowAndFallsBackForUnknownWeapons) {
    test::FoundationWorld w;
    auto* m = AddManager<WeaponDataManager>(w);
    EXPECT_EQ(WeaponDataManager::Instance.get(), m);
    struct Case {
        const char* id;
        int ammo, price;
    };
    // An unknown id gives 1 round at price 0, so ammo never falls back to zero; the empty id takes
    // the same path.
    const Case cases[] = {
        {"M_1_1_W", 9999, 0},
        {"M_1_2_W", 120, 80},  // the later duplicate row is never reached
        {"M_1_3_W", 60, 55},
        {"M_9_9_W", 1, 0},     // not in the table
        {"", 1, 0},
        {"m_1_1_w", 1, 0},     // ids are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m->获取弹药数(c.id), c.ammo);
        EXPECT_EQ(m->获取价格(c.id), c.price);
    }
}

TEST(WeaponDataList, MissingKeysReadAsZeroOrEmptyAndWrongTypesAreLogged) {
    test::FoundationWorld w;
    LogCapture log;
    auto rows = WeaponDataList::Read(w.engine());
    // Stops the test here if rows are missing, since the checks below index up to rows[4]. The
    // count includes the duplicate weapon: reading keeps it and only the lookup passes over it.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2], WeaponData("M_1_3_W", "", "", 60, 55));  // keys in another order, two missing
    EXPECT_EQ(rows[0], WeaponData("M_1_1_W", "木弓", "白色", 9999, 0));
    // "武器名": 7 and "弹匣": "many" are not their types; 3.0 is a whole number.
    EXPECT_EQ(rows[4], WeaponData("Bad_W", "", "", 0, 3));
    // Row numbers in messages count from 0, so row 4 is rows[4], the fifth. A mistyped value costs
    // only its own field: the id and the price of 3 in that row survive.
    EXPECT_TRUE(log.Contains("WeaponData.json: row 4, \"弹匣\"", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("row 4, \"武器名\"", LogLevel::Warning));
}

TEST(LevelDataManager, BiomeOfTheFirstRowAndForestForALevelWithoutOne) {
    test::FoundationWorld w;
    auto* m = AddManager<LevelDataManager>(w);
    EXPECT_EQ(m->GetBiomeType(1), BiomeType::Forest);
    EXPECT_EQ(m->GetBiomeType(2), BiomeType::DungeonBlue);  // not the later row's 2
    EXPECT_EQ(m->GetBiomeType(3), BiomeType::DungeonGray);
    EXPECT_EQ(m->GetBiomeType(4), BiomeType::Forest);  // a row without biomeType
    // Opened only now so that the warning must come from level 7, which has no row at all, and not
    // from the lookups above.
    LogCapture log;
    EXPECT_EQ(m->GetBiomeType(7), BiomeType::Forest);
    EXPECT_TRUE(log.Contains("level 7", LogLevel::Warning));
}

TEST(PlayerDialogDataManager, LinesByLevelAndRoom) {
    test::FoundationWorld w;
    auto* m = AddManager<PlayerDialogDataManager>(w);
    EXPECT_EQ(m->获取进入房间对话(1, 0), "这里是哪里？");
    EXPECT_EQ(m->获取杀完敌人对话(1, 0), "搞定！");
    EXPECT_EQ(m->获取进入房间对话(1, 1), "有埋伏");
    EXPECT_EQ(m->获取杀完敌人对话(1, 1), "清理完毕");
    EXPECT_EQ(m->获取杀完敌人对话(2, 0), "");  // the row lacks the key
    LogCapture log;
    // Swapped arguments would find the line of level 1, room 0 instead of an empty string.
    EXPECT_EQ(m->获取进入房间对话(0, 1), "");  // level 0 room 1 is not level 1 room 0
    EXPECT_TRUE(log.Contains("level 0, room 1", LogLevel::Warning));
}

TEST(EnemyDialogDataManager, FillsTheClassWideListAtCreation) {
    // The list outlives any one world, so rows left by another test in this process could distort
    // the count below.
    EnemyDialogDataManager::enemyDialogDatas.clear();
    test::FoundationWorld w;
    AddManager<EnemyDialogDataManager>(w);
    ASSERT_EQ(EnemyDialogDataManager::enemyDialogDatas.size(), 2u);
    EXPECT_EQ(EnemyDialogDataManager::enemyDialogDatas[0].HardHurt, "好痛！");
    // Comparing the whole row also catches a line that lands in the wrong field.
    EXPECT_EQ(EnemyDialogDataManager::enemyDialogDatas[1], EnemyDialogData(1, "M_1_6_Boss", "", "", "", "", "不可能！", ""));
}

TEST(DataManagers, InstanceIsSetAtCreationAndReadsNullOnceDestroyed) {
    test::FoundationWorld w;
    Entity* e = w.scene().CreateEntity("Managers");
    // Must come before AddComponent, or the manager would be created immediately and the check for
    // a delayed Instance would fail.
    e->SetActive(false);
    auto* m = e->AddComponent<LevelDataManager>();
    EXPECT_NE(LevelDataManager::Instance.get(), m);  // not created until its entity is active
    e->SetActive(true);
    EXPECT_EQ(LevelDataManager::Instance.get(), m);
    EXPECT_EQ(m->levelDatas.size(), 5u);
    w.scene().Destroy(e);
    // Lets the scene finish the destruction before the handle is read; m must not be used from
    // here on.
    w.test().Step();
    EXPECT_FALSE(LevelDataManager::Instance);
}

TEST(DataTableList, ReadPersistentCopiesThePackagedTextOnceThenReadsTheCopy) {
    test::FoundationWorld w;
    std::string copy = w.data() / "WeaponData.json";
    // With a copy already present, the first read would not show that the packaged text gets
    // copied.
    ASSERT_FALSE(std::filesystem::exists(copy));
    auto first = WeaponDataList::ReadPersistent(w.engine());
    EXPECT_EQ(first, WeaponDataList::Read(w.engine()));
    // Byte for byte, indentation and Chinese included.
    EXPECT_EQ(ff::test::ReadFile(copy), ff::test::ReadFile(test::kFixtureAssets + "/Json/WeaponData.json"));

    // One row that the package lacks shows which source was read. The temporary stream closes at
    // the end of the statement, so the text is on disk before the next read.
    std::ofstream(copy, std::ios::binary) << R"({"list":[{"武器ID":"X","弹匣":3}]})";
    auto second = WeaponDataList::ReadPersistent(w.engine());
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], WeaponData("X", "", "", 3, 0));
}

TEST(DataTableList, SaveThenReadPersistentGivesEqualRows) {
    test::FoundationWorld w;
    // Values such as 1/3, 1e-7 and 1e20 need enough digits to come back as the same float;
    // 0.333333 would already differ from 1.f / 3.f.
    const std::vector<BulletScreenData> barrages = {
        {0, "boss", "666|太强了", 1.5f, 0.1f, 3.f, 0.25f, 0.f, 1e-7f},
        {1, "", "", -2.f, 1.f / 3.f, 1e20f, 0.f, 7.f, 8.f},
    };
    BulletScreenDataList::SaveToPersistent(w.engine(), barrages);
    EXPECT_EQ(BulletScreenDataList::ReadPersistent(w.engine()), barrages);

    // The line break and the quotes must be escaped on writing and restored on reading.
    const std::vector<SkillData> skills = {{0, "生命强化", "描述\n第二行 \"quoted\"", -1, 10, 3, "100|200|300"}};
    SkillDataList::SaveToPersistent(w.engine(), skills);
    EXPECT_EQ(SkillDataList::ReadPersistent(w.engine()), skills);

    const std::vector<EnemySpawnData> spawns = {{2, 4, "M_4_1*3"}};
    EnemySpawnDataList::SaveToPersistent(w.engine(), spawns);
    EXPECT_EQ(EnemySpawnDataList::ReadPersistent(w.engine()), spawns);
}

TEST(DataTableList, WritesCompactJsonWithKeysInFieldOrder) {
    EXPECT_EQ(WeaponDataList::ToText({{"M_1_1_W", "木弓", "白色", 30, 5}}),
              R"({"list":[{"武器ID":"M_1_1_W","武器名":"木弓","品质":"白色","弹匣":30,"价格":5}]})");
    // No rows still gives a "list" array, which the reader requires.
    EXPECT_EQ(EnemyPickerDataList::ToText({}), R"({"list":[]})");
    // Floats by their shortest text, so designers see the number they typed.
    EXPECT_EQ(BulletScreenDataList::ToText({{3, "d", "c", 0.1f, 1.5f, 2.f, 0.f, 0.3f, 10.f}}),
              R"({"list":[{"Index":3,"Description":"d","Content":"c","Time1":0.1,"Interval1":1.5,"Time2":2.0,)"
              R"("Interval2":0.0,"Time3":0.3,"Interval3":10.0}]})");
}

TEST(DataTableList, DamagedDataFolderCopyIsLoggedAndThePackagedRowsUsed) {
    test::FoundationWorld w;
    std::string copy = w.data() / "LanguageData.json";
    std::ofstream(copy, std::ios::binary) << "{\"list\":[\n{\"Simple\":";
    LogCapture log;
    auto rows = LanguageDataList::ReadPersistent(w.engine());
    EXPECT_EQ(rows, LanguageDataList::Read(w.engine()));
    EXPECT_TRUE(log.Contains(copy + ": not valid JSON at line 2", LogLevel::Error));
    EXPECT_EQ(ff::test::ReadFile(copy), "{\"list\":[\n{\"Simple\":");  // left for a person to look at
}

TEST(DataTableList, MissingOrMalformedPackagedTablesReadAsNoRowsAndAreLogged) {
    test::FoundationWorld w(test::kFixtureAssets + "/broken");
    LogCapture log;
    EXPECT_TRUE(SkillDataList::Read(w.engine()).empty());
    EXPECT_TRUE(log.Contains("SkillData.json", LogLevel::Error));
    EXPECT_TRUE(LevelDataList::Read(w.engine()).empty());
    EXPECT_TRUE(log.Contains("LevelData.json: not valid JSON at line 3, column", LogLevel::Error));
    // Here the JSON parses but has the wrong shape, which gets a message of its own without a
    // position.
    EXPECT_TRUE(EnemyPickerDataList::Read(w.engine()).empty());
    EXPECT_TRUE(log.Contains("EnemyPickerData.json: expected an object with a \"list\" array", LogLevel::Error));
    // A manager over a broken table still answers with its fallbacks.
    auto* m = AddManager<LevelDataManager>(w);
    EXPECT_EQ(m->GetBiomeType(1), BiomeType::Forest);
}

TEST(DataTableList, UnwritableDataFolderIsReportedAndReadPersistentStillAnswers) {
    test::TempFolder dir;
    // A plain file stands where the data folder should be, so nothing can be created beneath it,
    // whatever permissions the test runs with.
    std::ofstream(dir / "plain") << "x";
    EngineConfig c;
    c.assetsDir = test::kFixtureAssets;
    c.dataDir = dir / "plain";
    Engine engine(c);
    LogCapture log;
    auto rows = EnemyPickerDataList::ReadPersistent(engine);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], EnemyPickerData("Pot", ""));
    EXPECT_TRUE(log.Contains(dir / "plain", LogLevel::Error));
    // Without this, the message from ReadPersistent would satisfy the check on SaveToPersistent.
    log.Clear();
    EnemyPickerDataList::SaveToPersistent(engine, rows);
    EXPECT_TRUE(log.Contains(dir / "plain", LogLevel::Error));
}

namespace {

TEST(DataTableList, DataFolderCopyWithANumberOutOfRangeIsRefusedNamingItsPointer) {
    test::FoundationWorld w;
    std::string copy = w.data() / "LevelData.json";
    // 1e400 exceeds even a double (about 1.8e308), so the parser rejects the whole text and the
    // good first row is lost with it. The pointer counts from 0: /list/1 is the second row.
    std::ofstream(copy, std::ios::binary) << R"({"list":[{"level":1,"biomeType":0},{"level":2,"biomeType":1e400}]})";
    LogCapture log;
    auto rows = LevelDataList::ReadPersistent(w.engine());
    EXPECT_EQ(rows, LevelDataList::Read(w.engine()));  // the packaged rows stand in
    EXPECT_TRUE(log.Contains(copy + ": not valid JSON at line 1", LogLevel::Error));
    EXPECT_TRUE(log.Contains("(at /list/1/biomeType): number overflow", LogLevel::Error));
}

TEST(DataTableList, FloatBeyondTheFloatRangeIsLoggedAndReadAsZero) {
    LogCapture log;
    // 1e300 fits a double but not a float (about 3.4e38), so parsing succeeds and only this field
    // falls to 0, while Interval1 beside it keeps its 2. The second argument is the name that
    // messages carry.
    auto rows = BulletScreenDataList::Parse(R"({"list":[{"Index":1,"Time1":1e300,"Interval1":2}]})", "Bullets.json");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].Time1, 0.f);
    EXPECT_EQ((*rows)[0].Interval1, 2.f);
    EXPECT_TRUE(log.Contains("Bullets.json: row 0, \"Time1\"", LogLevel::Warning));
}

}  // namespace
