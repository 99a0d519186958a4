// The framework's achievement list: read from content, unlocked states stored in the data folder;
// a damaged list is told (file and fault) and the last good copy is used instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/character/AchievementList.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/persistence/TempFolder.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// "B" leaves out title and description on purpose, so that the defaults for optional fields are
// exercised. Its 0 points also show that zero is accepted.
constexpr const char* kGoodList = R"({"achievements": [
  {"id": "A", "title": "TitleA", "description": "DescA", "points": 10, "locked": "s:a_off", "unlocked": "s:a_on"},
  {"id": "B", "points": 0, "locked": "s:b_off", "unlocked": "s:b_on"}
]})";

/// An engine on an assets folder holding only the list, and a data folder that both outlive it.
class ListWorld {
public:
    explicit ListWorld(const std::string& list) { Write(list); }
    // Replaces the whole list, so a test can change the content between two starts while the data
    // folder keeps what earlier engines stored.
    void Write(const std::string& list) {
        std::filesystem::create_directories(assets.path() / "Achievements");
        std::ofstream(assets / "Achievements/Achievements.json", std::ios::trunc) << list;
    }
    // Each call makes a new engine on the same two folders. Letting one go out of scope and
    // starting another stands for quitting the game and launching it again.
    std::unique_ptr<TestScene> Start() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = assets.str();
        c.dataDir = data.str();
        return std::make_unique<TestScene>(c);
    }
    TempFolder assets;
    TempFolder data;
};

TEST(AchievementList, ReadsEveryFieldAndTheIdentifierIsItsOwnTitleByDefault) {
    ListWorld w(kGoodList);
    auto t = w.Start();
    auto& list = t->engine().Service<AchievementList>();
    ASSERT_EQ(list.All().size(), 2u);
    const Achievement& a = list.All()[0];
    EXPECT_EQ(a.AchievementID, "A");
    EXPECT_EQ(a.Title, "TitleA");
    EXPECT_EQ(a.Description, "DescA");
    EXPECT_EQ(a.Points, 10);
    EXPECT_EQ(a.LockedImage, "s:a_off");
    EXPECT_EQ(a.UnlockedImage, "s:a_on");
    EXPECT_FALSE(a.UnlockedStatus);
    // "B" has no title in the list, so its identifier takes that place.
    EXPECT_EQ(list.All()[1].Title, "B");
    EXPECT_EQ(list.Find("C"), nullptr);
}

TEST(AchievementList, AnUnlockHappensOnceIsTracedAndIsKeptByTheNextProcess) {
    ListWorld w(kGoodList);
    {
        auto t = w.Start();
        // Opened just before the unlock, because the test reads only the first line of the trace
        // and expects the achievement there.
        ASSERT_TRUE(t->engine().trace().Open(w.data / "trace.jsonl"));
        auto& list = t->engine().Service<AchievementList>();
        int heard = 0;
        t->engine().events().Listen<AchievementUnlockedEvent>(nullptr, [&](const AchievementUnlockedEvent& e) {
            ++heard;
            EXPECT_EQ(e.achievement->AchievementID, "A");
        });
        // Three calls, one success: only the first changes a state, so the listener must be heard
        // once. The refused calls must neither raise the event nor return true.
        EXPECT_TRUE(list.Unlock("A"));
        EXPECT_FALSE(list.Unlock("A")) << "already unlocked";
        EXPECT_FALSE(list.Unlock("C")) << "not in the list";
        EXPECT_EQ(heard, 1);
        // Closed before reading, so that the line is sure to be in the file.
        t->engine().trace().Close();
        std::ifstream in(w.data / "trace.jsonl");
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["event"], "achievement");
        EXPECT_EQ(j["id"], "A");
        // The traced coins are the points of "A" in the list.
        EXPECT_EQ(j["coins"], 10);
    }
    // A second engine on the same data folder: the unlock can only have come from disk. "B" is
    // checked too, so that a load which unlocked everything would not pass.
    auto t = w.Start();
    auto& list = t->engine().Service<AchievementList>();
    EXPECT_TRUE(list.Find("A")->UnlockedStatus);
    EXPECT_FALSE(list.Find("B")->UnlockedStatus);
}

TEST(AchievementList, UnlocksOfAchievementsAShorterListDropsAreKeptForWhenTheyComeBack) {
    ListWorld w(kGoodList);
    {
        auto t = w.Start();
        t->engine().Service<AchievementList>().Unlock("B");
    }
    w.Write(R"({"achievements": [{"id": "A", "points": 1, "locked": "x", "unlocked": "y"}]})");
    {
        auto t = w.Start();
        auto& list = t->engine().Service<AchievementList>();
        EXPECT_EQ(list.All().size(), 1u);
        // This unlock makes the shorter list store its states while "B" is unknown to it. A store
        // that wrote only the listed achievements would lose "B" here, and the last check would
        // fail.
        list.Unlock("A");
    }
    w.Write(kGoodList);
    auto t = w.Start();
    auto& list = t->engine().Service<AchievementList>();
    EXPECT_TRUE(list.Find("A")->UnlockedStatus);
    EXPECT_TRUE(list.Find("B")->UnlockedStatus);
}

// One damaged list: `name` becomes the test's suffix, `text` the file's content, and `fault` a
// piece of the error message that must be logged.
struct BadList {
    const char* name;
    const char* text;
    const char* fault;
};

class DamagedList : public ::testing::TestWithParam<BadList> {};

TEST_P(DamagedList, IsToldWithTheFileAndTheFaultAndTheLastGoodListIsUsed) {
    const BadList& c = GetParam();
    ListWorld w(kGoodList);
    {
        // The good list has to be read once first, since that run leaves the copy the damaged
        // start falls back on. "A" is unlocked in it to show that stored states still apply to the
        // fallback list.
        auto t = w.Start();
        ASSERT_EQ(t->engine().Service<AchievementList>().All().size(), 2u);
        t->engine().Service<AchievementList>().Unlock("A");
    }
    w.Write(c.text);
    // Capturing starts after the good run and before the damaged one, so the messages found below
    // come from the damaged start.
    LogCapture log;
    auto t = w.Start();
    auto& list = t->engine().Service<AchievementList>();
    ASSERT_EQ(list.All().size(), 2u) << "the last good list";
    EXPECT_EQ(list.All()[0].AchievementID, "A");
    EXPECT_TRUE(list.All()[0].UnlockedStatus);
    EXPECT_TRUE(log.Contains("Achievements/Achievements.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.fault, LogLevel::Error)) << c.fault;
    EXPECT_TRUE(log.Contains("the last good list", LogLevel::Error));
}

// The expected messages count achievements from 0 and add the identifier where there is one. A
// missing "id" therefore gives just "achievement 0", while a repeated "A" is reported at the
// second entry, as achievement 1. Points written as the text "10" are refused, not converted. The
// lambda names the cases, so each `name` must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedList,
    ::testing::Values(BadList{"NotJson", "{\"achievements\": [", "Achievements.json"},
                      BadList{"NoList", "{\"list\": []}", "holds no \"achievements\" list"},
                      BadList{"NegativePoints",
                              R"({"achievements": [{"id": "A", "points": -1, "locked": "x", "unlocked": "y"}]})",
                              "achievement 0 (\"A\"): \"points\" is not a whole number"},
                      BadList{"PointsAsText",
                              R"({"achievements": [{"id": "A", "points": "10", "locked": "x", "unlocked": "y"}]})",
                              "\"points\" is not a whole number"},
                      BadList{"NoIdentifier", R"({"achievements": [{"points": 1, "locked": "x", "unlocked": "y"}]})",
                              "achievement 0: \"id\" is missing"},
                      BadList{"NoLockedPicture", R"({"achievements": [{"id": "A", "points": 1, "unlocked": "y"}]})",
                              "\"locked\" is missing"},
                      BadList{"TwiceTheSameIdentifier",
                              R"({"achievements": [{"id": "A", "points": 1, "locked": "x", "unlocked": "y"},
                                                   {"id": "A", "points": 2, "locked": "x", "unlocked": "y"}]})",
                              "achievement 1 (\"A\"): the identifier is used twice"}),
    [](const ::testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

// A plain test beside the parameterised ones, which run under the prefix "Files/". Its data folder
// is new and has never seen a good list, so the result is an empty list and an unlock that is
// refused, not a failed start.
TEST(DamagedList, WithoutAnEarlierGoodListThereAreNoAchievementsAndThatIsTold) {
    ListWorld w("not a list");
    LogCapture log;
    auto t = w.Start();
    EXPECT_TRUE(t->engine().Service<AchievementList>().All().empty());
    EXPECT_FALSE(t->engine().Service<AchievementList>().Unlock("A"));
    EXPECT_TRUE(log.Contains("there is no earlier good list", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST(AchievementStates, ADamagedStateFileFallsBackToItsLastGoodCopy) {
    ListWorld w(kGoodList);
    {
        auto t = w.Start();
        t->engine().Service<AchievementList>().Unlock("A");
        // Two unlocks are needed: the second store leaves the state with "A" alone as the earlier
        // copy. The fallback therefore brings back "A" and loses "B", which is how the test tells
        // the copy from the main file.
        t->engine().Service<AchievementList>().Unlock("B");  // the copy beside the file holds "A"
    }
    // Valid JSON with entries of the wrong type, so it is the check of the entries that must catch
    // it, not the parser.
    std::ofstream(w.data / "SaveData/Achievements.json", std::ios::trunc) << R"({"unlocked": [1, 2]})";
    LogCapture log;
    auto t = w.Start();
    auto& list = t->engine().Service<AchievementList>();
    EXPECT_TRUE(list.Find("A")->UnlockedStatus);
    EXPECT_FALSE(list.Find("B")->UnlockedStatus);
    EXPECT_TRUE(log.Contains("Achievements.json", LogLevel::Error));
    EXPECT_TRUE(log.Contains("an entry of \"unlocked\" is not an identifier", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test
