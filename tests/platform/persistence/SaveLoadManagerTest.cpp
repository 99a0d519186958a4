/*
 * Checks how JSON values are saved under a name and what is loaded once a file has been damaged. A
 * save moves the previous good content to a backup, and a file found unusable is renamed to a
 * numbered .corrupt file instead of being deleted. Most tests follow the same path: save once or
 * twice, overwrite the main file directly with Spit, then call Load or Save and look at the
 * result, the files on disk and the log. A check such as IsList lets the caller refuse content
 * that parses but has the wrong shape.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/TempFolder.h"
#include "support/ReadFile.h"

using namespace ff;
using Json = nlohmann::ordered_json;

namespace {

// Binary mode keeps the bytes as given, which the byte-for-byte comparisons rely on. The temporary
// stream closes at the end of the statement, so the text is on file before the next line runs. The
// folder must already exist, as the stream does not make it.
void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Accepts only a list, as the talent and award files are.
bool IsList(const Json& j, std::string& why) {
    if (j.is_array()) return true;
    // The reason is set only on refusal and ends up in the log. For {"not":"a list"} it reads
    // "expected a list, found object".
    why = "expected a list, found " + std::string(j.type_name());
    return false;
}

}  // namespace

TEST(SaveLoadManager, SavedObjectLoadsBackFromItsFile) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    EXPECT_FALSE(saves.Load("SkillSaveData"));
    EXPECT_FALSE(Exists(saves.FilePath("SkillSaveData")));
    // The library reads a braced list of name and value pairs as an object, so this is a list of
    // two objects.
    Json skills = Json::array({{{"skillIndex", 0}, {"skillLevel", 2}}, {{"skillIndex", 3}, {"skillLevel", 1}}});
    ASSERT_TRUE(saves.Save(skills, "SkillSaveData"));
    EXPECT_EQ(saves.FilePath("SkillSaveData"), dir / "SaveData/SkillSaveData.json");
    EXPECT_EQ(ff::test::ReadFile(saves.FilePath("SkillSaveData")), skills.dump());
    // A second manager has seen none of the first one's saves, so it must read the file itself.
    SaveLoadManager later(dir.str());
    EXPECT_EQ(later.Load("SkillSaveData"), skills);
    EXPECT_FALSE(Exists(saves.FilePath("SkillSaveData") + ".tmp"));
}

TEST(SaveLoadManager, DamagedFileIsSetAsideAndTheLastGoodCopyLoads) {
    struct Case {
        const char* name;
        std::string damage;
    };
    // The garbage text states its length, 3 + 7 = 10 bytes, because it begins with a zero byte,
    // where a C string would end. The "wrong type" text is valid JSON and is refused only by
    // IsList. 1e400 is above the largest double, about 1.8e308.
    const Case cases[] = {
        {"truncated", R"([{"skillIndex":0,"skillLe)"},
        {"garbage", std::string("\x00\xff\x13garbage", 10)},
        {"empty", ""},
        {"wrong type", R"({"skillIndex":0})"},
        {"number beyond a double", R"([1, 1e400])"},
        {"nested past the parser's depth", std::string(300, '[') + std::string(300, ']')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        SaveLoadManager saves(dir.str());
        saves.Save(Json::array({1}), "Drawa");
        // The second save moves [1] to the backup, so damage to the main file costs only [1,2].
        saves.Save(Json::array({1, 2}), "Drawa");
        std::string path = saves.FilePath("Drawa");
        Spit(path, c.damage);

        LogCapture log;
        auto loaded = saves.Load("Drawa", IsList);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, Json::array({1}));  // the copy before the last save
        EXPECT_TRUE(log.Contains(path, LogLevel::Error));
        EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-1"), c.damage);  // kept byte for byte
        // Load moves the damaged file away and does not put the backup in its place, so there is
        // no main file until the next save.
        EXPECT_FALSE(Exists(path));

        // The next save keeps the last good copy: a second damage still falls back to it.
        saves.Save(Json::array({1, 2, 3}), "Drawa");
        // This destroys [1,2,3]. The main file was missing when that was saved, so nothing
        // replaced [1] in the backup.
        Spit(path, "{");
        EXPECT_EQ(saves.Load("Drawa", IsList), Json::array({1}));
        EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-1"), c.damage);  // never overwritten
        EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-2"), "{");
    }
}

TEST(SaveLoadManager, NothingUsableLoadsNothing) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    saves.Save(Json("only once"), "nioc");
    std::string path = saves.FilePath("nioc");
    Spit(path, "[1,");  // no last good copy exists after a single save
    LogCapture log;
    EXPECT_FALSE(saves.Load("nioc"));
    EXPECT_TRUE(log.Contains("nioc", LogLevel::Error));
    EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-1"), "[1,");

    // Both the file and its copy rejected by the caller's check.
    saves.Save(Json(1), "x");
    saves.Save(Json(2), "x");
    // The main file holds 2 and the backup holds 1. Both parse and neither is a list, so Load
    // refuses one after the other and sets both aside under their own names.
    EXPECT_FALSE(saves.Load("x", IsList));
    EXPECT_TRUE(Exists(saves.FilePath("x") + ".corrupt-1"));
    EXPECT_TRUE(Exists(saves.FilePath("x") + ".bak.corrupt-1"));
}

TEST(SaveLoadManager, SavingOverADamagedFileSetsItAside) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    saves.Save(Json::array({1}), "Drawa");
    std::string path = saves.FilePath("Drawa");
    Spit(path, "garbage");
    LogCapture log;
    // Save examines the file it is about to replace. This one does not parse, so it goes to
    // .corrupt-1 and not into the backup.
    ASSERT_TRUE(saves.Save(Json::array({2}), "Drawa"));
    EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-1"), "garbage");
    EXPECT_EQ(saves.Load("Drawa"), Json::array({2}));
    EXPECT_TRUE(log.Contains(path, LogLevel::Error));
}

TEST(SaveLoadManager, FoldersAreSeparateAndDeleteRemovesBoth) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    saves.Save(Json(1), "a", "One");
    // The second save gives this folder a backup as well. If only the main file were deleted, the
    // load below would fall back to 1.
    saves.Save(Json(2), "a", "One");
    saves.Save(Json(3), "a", "Two");
    // The empty braces pass no check, so a bare number is accepted.
    EXPECT_EQ(saves.Load("a", {}, "One"), Json(2));
    EXPECT_EQ(saves.Load("a", {}, "Two"), Json(3));
    saves.DeleteSave("a", "One");
    EXPECT_FALSE(saves.Load("a", {}, "One"));
    EXPECT_EQ(saves.Load("a", {}, "Two"), Json(3));
}

TEST(SaveLoadManager, UnwritableFolderIsLoggedAndReportsFailure) {
    test::TempFolder dir;
    Spit(dir / "plain", "x");
    // A plain file stands where the manager needs a folder. Nothing can be created beneath it,
    // whatever rights the user running the test has.
    SaveLoadManager saves(dir / "plain");
    LogCapture log;
    EXPECT_FALSE(saves.Save(Json("x"), "nioc"));
    EXPECT_TRUE(log.Contains(dir / "plain", LogLevel::Error));
    EXPECT_FALSE(saves.Load("nioc"));
}

TEST(SaveLoadManager, TextIsWrittenAsUtf8Unchanged) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    saves.Save(Json{{"description", "达成《第一层攻克(简单)》成就"}}, "Drawa");
    // Characters outside ASCII stand in the file as themselves, not as escape sequences.
    EXPECT_EQ(ff::test::ReadFile(saves.FilePath("Drawa")), R"({"description":"达成《第一层攻克(简单)》成就"})");
}

// The main file is replaced behind the manager's back by one that parses but is not a list: saving
// over it must keep the last good copy, whether the save is given the check or not.
TEST(SaveLoadManager, SaveNeverPushesTheLastGoodCopyOutWithAFileThatFailsItsCheck) {
    struct Case {
        const char* name;
        bool freshManager;
        bool checkOnSave;
    };
    for (Case c : {Case{"same manager, check given", false, true}, Case{"same manager, no check", false, false},
                   Case{"new manager, check given", true, true}, Case{"new manager, no check", true, false}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        SaveLoadManager first(dir.str());
        first.Save(Json::array({1}), "Drawa");
        first.Save(Json::array({1, 2}), "Drawa");
        std::string path = first.FilePath("Drawa");
        // The rest depends on this state: [1] in the backup and [1,2] in the main file.
        ASSERT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), "[1]");
        Spit(path, R"({"not":"a list"})");

        // Made after the file was swapped, this manager has neither written nor loaded anything
        // and knows nothing about the content it finds.
        SaveLoadManager fresh(dir.str());
        SaveLoadManager& saves = c.freshManager ? fresh : first;
        LogCapture log;
        ASSERT_TRUE(c.checkOnSave ? saves.Save(Json::array({3}), "Drawa", SaveLoadManager::kDefaultFolder, IsList)
                                  : saves.Save(Json::array({3}), "Drawa"));
        // The planted object parses, so parsing alone must not qualify a file as the backup. That
        // holds for a save without a check too.
        EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), "[1]");
        if (c.checkOnSave) {
            EXPECT_EQ(ff::test::ReadFile(path + ".corrupt-1"), R"({"not":"a list"})");
            EXPECT_TRUE(log.Contains("expected a list", LogLevel::Error));
        }
        // The new file lost as well: the last good copy is still there to load.
        Spit(path, "[");
        // Another new manager, so [1] must come from the backup on disk.
        EXPECT_EQ(SaveLoadManager(dir.str()).Load("Drawa", IsList), Json::array({1}));
    }
}

// What the manager itself loaded past the check is good enough to become the copy.
TEST(SaveLoadManager, FileLoadedPastItsCheckBecomesTheLastGoodCopyOnSave) {
    test::TempFolder dir;
    {
        SaveLoadManager writer(dir.str());
        writer.Save(Json::array({1}), "Drawa");
    }
    SaveLoadManager saves(dir.str());
    // Loading with the check is what vouches for [1] here, as this manager did not write it. The
    // save that follows may then move it to the backup.
    ASSERT_EQ(saves.Load("Drawa", IsList), Json::array({1}));
    ASSERT_TRUE(saves.Save(Json::array({2}), "Drawa"));
    EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(saves.FilePath("Drawa"))), "[1]");
}

TEST(SaveLoadManager, ACheckThatMeetsAValueOfTheWrongKindFindsTheFileDamaged) {
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    saves.Save(Json::array({1, 2}), "Drawa");
    saves.Save(Json::array({"one"}), "Drawa");
    // A check that reads without looking first: the library throws on the text.
    auto strict = [](const Json& j, std::string&) { return j.at(0).get<int>() >= 0; };
    LogCapture log;
    // The main file holds ["one"], so get<int>() throws inside the check. Load takes that as a
    // refusal and goes on to the backup [1,2], where 1 >= 0 passes.
    auto loaded = saves.Load("Drawa", strict);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, Json::array({1, 2}));
    EXPECT_TRUE(log.Contains(saves.FilePath("Drawa") + " is damaged (", LogLevel::Error));
    // The text of the library's exception is logged too, which tells the reader why the check
    // failed.
    EXPECT_TRUE(log.Contains("type must be number", LogLevel::Error));
}
