/*
 * Checks how a Chinese key becomes display text in the device's language. A test builds its own
 * world, puts the manager on an entity, sets a language tag and compares what GetContent or
 * GetContentAchieve returns. One manager answers for several tags in a row, so the language has to
 * be taken at each lookup and not held from creation.
 */
#include <gtest/gtest.h>

#include "FoundationWorld.h"
#include "foundation/LanguageDataManager.h"

using namespace ff;

namespace {

LanguageDataManager* AddManager(test::FoundationWorld& w) {
    return w.scene().CreateEntity("LanguageDataManager")->AddComponent<LanguageDataManager>();
}

}  // namespace

TEST(LanguageDataManager, TranslatesIntoTheDeviceLanguage) {
    struct Case {
        const char* tag;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"zh-CN", "成功消灭所有敌人", "成功消灭所有敌人"},
        {"zh-TW", "成功消灭所有敌人", "成功消滅所有敵人"},
        {"en", "成功消灭所有敌人", "All enemies destroyed"},
        {"ja", "获得xxx金币", "Got xxx coins"},     // the caller fills the number in
        {"zh-HK", "获得xxx金币", "獲得xxx金幣"},
        {"en", "只有中文", ""},                        // a row without the translation
        {"zh-CN", "成功消灭所有敌人\r", "成功消灭所有敌人"},  // spreadsheet exports leave a trailing CR
        {"en", "\r成功消灭\r所有敌人\r\r", "All enemies destroyed"},
        {"en", "没有这个键", ""},                      // never the key itself
        {"en", "", ""},
    };
    test::FoundationWorld w;
    auto* m = AddManager(w);
    // Adding the component is enough to make it the Instance; no frame has to be stepped first.
    EXPECT_EQ(LanguageDataManager::Instance.get(), m);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.key);
        w.SetLanguage(c.tag);
        // Carriage returns are ignored wherever they stand in the key, not just at its end, so
        // "\r成功消灭\r所有敌人\r\r" finds the row of 成功消灭所有敌人.
        EXPECT_EQ(m->GetContent(c.key), c.text);
    }
}

TEST(LanguageDataManager, TheEarlierRowWins) {
    test::FoundationWorld w;
    w.SetLanguage("en");
    EXPECT_EQ(AddManager(w)->GetContent("成功消灭所有敌人"), "All enemies destroyed");  // not "later duplicate"
}

TEST(LanguageDataManager, AchievementAnnouncementInEachLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en-GB", "Achieved <Floor 1 Cleared (Easy)>"},
        {"zh-Hant", "達成《第一層攻克(簡單)》成就"},
        {"zh-SG", "达成《第一层攻克(简单)》成就"},
    };
    test::FoundationWorld w;
    auto* m = AddManager(w);
    for (auto [tag, text] : cases) {
        w.SetLanguage(tag);
        // The name is looked up as a key of its own and then framed for the language: under
        // zh-Hant 第一层攻克(简单) becomes 第一層攻克(簡單), set between 達成《 and 》成就.
        EXPECT_EQ(m->GetContentAchieve("第一层攻克(简单)"), text) << tag;
    }
    w.SetLanguage("en");
    EXPECT_EQ(m->GetContentAchieve("unknown"), "Achieved <>");
}

TEST(LanguageDataManager, WithoutATableEveryTextIsEmpty) {
    test::FoundationWorld empty(test::kFixtureAssets + "/no-such-folder");
    auto* m = AddManager(empty);
    EXPECT_EQ(m->GetContent("成功消灭所有敌人"), "");
    // The frame is still there without a table, so it does not come from one.
    EXPECT_EQ(m->GetContentAchieve("x"), "Achieved <>");
}
