// The overlay: the waiting buffer, bursts of "6", the ten-second boss cheer on real time with
// game-time pauses, the template's warnings, and comments in the interface language.
#include <gtest/gtest.h>

#include <set>

#include "BulletScreenWorld.h"
#include "bulletscreen/BulletScreenSettings.h"
#include "foundation/BulletScreenData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Drives the overlay by hand-fed comments and by the boss cheer, and checks what waits, what flies
// and what was traced. SimulateAdd puts a comment, already translated, into a buffer with room for
// one; the next add or the next step tries to move it to a lane, and only then does the shown
// count rise. Burst lengths are random, so tests recognise a burst by its characters, and an empty
// buffer is not one. The last tests cover the translations themselves and a screen that changes
// its width.
bool AllSixes(const std::string& s) { return !s.empty() && s.find_first_not_of('6') == std::string::npos; }

TEST(BulletScreenOverlay, SixSixSixIsABurstOfFiveToNineSixes) {
    BulletScreenWorld w;
    w.AddOverlay();
    std::set<size_t> lengths;
    for (int i = 0; i < 200; ++i) {
        w.overlay->SimulateAdd("666");
        const std::string& waiting = w.overlay->Waiting();
        ASSERT_TRUE(AllSixes(waiting)) << waiting;
        ASSERT_GE(waiting.size(), 5u);
        ASSERT_LE(waiting.size(), 9u);
        lengths.insert(waiting.size());
    }
    // The set keeps distinct lengths, so a size of 5 together with the bounds checked above means
    // that 5, 6, 7, 8 and 9 all occurred.
    EXPECT_EQ(lengths.size(), 5u) << "every length from 5 to 9 comes up";
}

TEST(BulletScreenOverlay, ACommentWaitsInTheBufferAndFliesAsSoonAsALaneIsFree) {
    BulletScreenWorld w;
    w.AddOverlay();
    w.overlay->SimulateAdd("first");
    w.overlay->SimulateAdd("second");
    // Within one frame the first was placed when the second came; the second waits.
    EXPECT_EQ(w.overlay->Waiting(), "second");
    ASSERT_EQ(BulletScreenWorld::Moving().size(), 1u);
    EXPECT_EQ(BulletScreenWorld::Moving()[0]->GetComponent<Text>()->text, "first");
    // One step is enough, because the second comment can take another lane while "first" is still
    // entering the top one.
    w.Step();
    EXPECT_EQ(w.overlay->Waiting(), "") << "no third comment is needed to push it out";
    EXPECT_EQ(BulletScreenWorld::Moving().size(), 2u);
    EXPECT_EQ(w.overlay->shownCount(), 2);
    EXPECT_EQ(w.overlay->GetBulletElementText(), "");
}

TEST(BulletScreenOverlay, AWaitingCommentThatFindsNoLaneIsReplacedByTheNext) {
    BulletScreenWorld w;
    OverlayShape one;
    one.usedPercent = 0.09f;  // 54 of 600: one lane
    one.perLane = 1;
    w.AddOverlay(one);
    ASSERT_EQ(BulletScreenWorld::arranger().lineMax(), 1);
    // With a single lane that carries a single comment, "a" blocks every later one, so "b" and "c"
    // can only compete for the buffer.
    w.overlay->SimulateAdd("a");
    w.Step();
    w.overlay->SimulateAdd("b");
    w.overlay->SimulateAdd("c");
    EXPECT_EQ(w.overlay->Waiting(), "c");
    // Reading this way also empties the buffer, as the next line shows. The comment taken out was
    // never placed, so the shown count stays at 1.
    EXPECT_EQ(w.overlay->GetBulletElementText(), "c");
    EXPECT_EQ(w.overlay->Waiting(), "");
    EXPECT_EQ(w.overlay->shownCount(), 1);
}

// The cheer starts at time 0: r = 1..4 add its four lines, any other draw a burst of sixes.
TEST(BossCheer, TenSecondsOfCheersThickFirstAndThinningOut) {
    BulletScreenWorld w;
    w.AddOverlay();
    w.OpenTrace();
    w.overlay->ShootWhenKillBoss();
    std::vector<long> sentAt;  // comments added by the end of each second
    long before = 0;
    std::set<std::string> seen;
    for (int s = 0; s < 12; ++s) {
        for (int f = 0; f < 60; ++f) {
            w.Step();
            const std::string& waiting = w.overlay->Waiting();
            // Bursts differ in length, so all of them are filed under one "6".
            if (!waiting.empty()) seen.insert(AllSixes(waiting) ? "6" : waiting);
        }
        const long now = w.overlay->shownCount();
        sentAt.push_back(now - before);
        before = now;
        // Seconds 0 to 8 end at 9 s at the latest. The tenth is left unchecked because its end
        // falls right on the end of the cheer.
        if (s < 9) {
            EXPECT_TRUE(w.overlay->Cheering()) << "second " << s;
        }
    }
    EXPECT_FALSE(w.overlay->Cheering());
    auto end = w.TraceLines("barrage_end");
    ASSERT_EQ(end.size(), 1u);
    const long sent = end[0]["sent"];
    // A 0.1 s pause until 5 s (50), 0.2 s until 8 s (15), 0.3 s to the end (about 7).
    EXPECT_GE(sent, 69);
    // The three parts add up to about 72, and the bounds leave three comments either way.
    EXPECT_LE(sent, 75);
    // Index 11 covers the time from 11 to 12 s, so even a last comment placed just after the end
    // falls outside it.
    EXPECT_EQ(sentAt[11], 0) << "nothing after ten seconds";
    EXPECT_TRUE(seen.count("6"));
    EXPECT_TRUE(seen.count("牛逼"));
    EXPECT_TRUE(seen.count("老大威武!"));
}

TEST(BossCheer, PausedItsWaitsDoNotEndAndPastTenSecondsItEndsAtItsNextStep) {
    BulletScreenWorld w;
    w.AddOverlay();
    w.OpenTrace();
    w.overlay->ShootWhenKillBoss();
    w.StepSeconds(1.f);
    w.time().timeScale = 0.f;
    w.Step();
    const long paused = w.overlay->shownCount();
    // The cheer's ten seconds run on real time but its pauses between comments on game time. After
    // these 12 s it is overdue, yet it cannot notice until its current pause runs out.
    w.StepSeconds(12.f);
    EXPECT_TRUE(w.overlay->Cheering()) << "its pause is game time";
    // The one extra is for a comment that was already waiting in the buffer when time stopped;
    // lanes go on moving and may still take it.
    EXPECT_LE(w.overlay->shownCount(), paused + 1);
    w.time().timeScale = 1.f;
    // Longer than the 0.1 s pause of the first phase, so the cheer reaches its next step, finds
    // more than ten seconds gone and ends.
    w.StepSeconds(0.2f);
    EXPECT_FALSE(w.overlay->Cheering());
    auto end = w.TraceLines("barrage_end");
    ASSERT_EQ(end.size(), 1u);
    // The first second gives about 10 comments. A cheer that made up for the paused time would
    // send far more than 12.
    EXPECT_LE(long(end[0]["sent"]), 12);
}

TEST(BossCheer, StartingItAgainRestartsItAndItNeverStopsTheLanesFromBeingBuilt) {
    BulletScreenWorld w;
    // Asked for before the lanes exist: the lanes still come.
    Entity* e = w.scene().CreateEntity("Comments");
    auto* rect = e->AddComponent<RectTransform>();
    rect->sizeDelta = {1280, 600};
    // Inactive while its fields are set, so the component wakes with the template and the screen
    // share in place.
    e->SetActive(false);
    auto* overlay = e->AddComponent<BulletScreenManager>();
    overlay->_textElement = TemplateRef("UI/BulletScreenText", &w.engine().Service<Templates>());
    overlay->_usedPercentOfScreen = 0.5f;
    e->SetActive(true);
    w.Step();
    overlay->ShootWhenKillBoss();
    w.StepSeconds(0.5f);
    EXPECT_TRUE(overlay->Ready());
    EXPECT_GT(BulletScreenWorld::arranger().lineMax(), 0);
    w.StepSeconds(6.f);
    // The first cheer is 6.5 s old here. After 6 more seconds it would be past its end at 12.5 s,
    // while the new one is at 6 s; another 4.5 s brings that to 10.5 s and over.
    overlay->ShootWhenKillBoss();
    w.StepSeconds(6.f);
    EXPECT_TRUE(overlay->Cheering()) << "the second cheer runs its own ten seconds";
    w.StepSeconds(4.5f);
    EXPECT_FALSE(overlay->Cheering());
}

TEST(BulletScreenOverlay, AMissingTemplateLeavesItWithoutLanesAndSaysSo) {
    BulletScreenWorld w;
    LogCapture log;
    Entity* e = w.scene().CreateEntity("Comments");
    e->AddComponent<RectTransform>()->sizeDelta = {1280, 600};
    auto* overlay = e->AddComponent<BulletScreenManager>();
    // _textElement is left unset on purpose: that is the missing template.
    overlay->_usedPercentOfScreen = 0.5f;
    w.StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("弹幕元素为空", LogLevel::Warning));
    EXPECT_FALSE(overlay->Ready());
    overlay->SimulateAdd("nobody sees this");
    w.Step();
    // The comment was accepted without a crash but has no lane to go to, so it does not count as
    // shown.
    EXPECT_EQ(overlay->shownCount(), 0);
}

struct LanguageCase {
    const char* tag;
    const char* comment;
    const char* shown;
};

class CommentLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(CommentLanguage, CommentsShowInTheInterfaceLanguage) {
    BulletScreenWorld w;
    w.Language(GetParam().tag);
    w.AddOverlay();
    w.overlay->SimulateAdd(GetParam().comment);
    // The buffer already holds the translated text, so translation happens when a comment is added
    // and not when it flies. A comment without a translation passes through unchanged.
    EXPECT_EQ(w.overlay->Waiting(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, CommentLanguage,
                         ::testing::Values(LanguageCase{"zh-CN", "牛逼", "牛逼"},
                                           LanguageCase{"en", "牛逼", "Beast mode"},
                                           LanguageCase{"zh-TW", "这都能死？", "這都能死？"},
                                           LanguageCase{"en", "这都能死？", "How did you die to that?"},
                                           LanguageCase{"en", "GG", "GG"},  // no translation needed
                                           LanguageCase{"en", "没有这条", "没有这条"}));

// Every comment of the packaged table and of the cheer that is written in Chinese has both
// other languages, and its English text is free of Chinese.
TEST(CommentTexts, EveryChineseCommentHasItsTranslations) {
    BulletScreenWorld w;
    BulletScreenTexts texts;
    ASSERT_TRUE(texts.Load(w.engine()));
    // The cheer's lines are listed by hand, so a new one has to be added here to be checked,
    // unless the packaged table has it too.
    std::vector<std::string> comments = {"老大威武!", "厉害了我的老大!", "牛逼", "卧槽", "哈"};
    auto rows = BulletScreenDataList::Read(w.engine());
    ASSERT_GE(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i)
        for (const Barrage::Entry& e : Barrage::Parse(rows[i], "packaged", i).entries) comments.push_back(e.text);
    // Testing single bytes works on UTF-8 because continuation bytes lie between 0x80 and 0xBF and
    // cannot be taken for these lead bytes.
    auto hasHan = [](std::string_view s) {
        for (unsigned char c : s)
            if (c >= 0xE4 && c <= 0xE9) return true;  // lead bytes of U+4000..U+9FFF
        return false;
    };
    for (const std::string& c : comments) {
        // "666" is skipped since it becomes a burst of digits. The bytes EF BC begin the
        // full-width forms U+FF00 to U+FF3F, so a comment made only of marks like "？" still needs
        // a translation.
        if (c == "666" || (!hasHan(c) && c.find("\xEF\xBC") == std::string::npos)) continue;
        const std::string_view en = texts.Translate(c, PlayerDataUtility::语言::英文);
        // Translate gives the comment itself back when it knows no translation, so an equal text
        // means a missing row.
        EXPECT_NE(en, c) << "no English for \"" << c << "\"";
        EXPECT_FALSE(hasHan(en)) << c;
        EXPECT_NE(texts.Translate(c, PlayerDataUtility::语言::繁体), "") << c;
    }
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST(BulletScreenOverlay, AWiderScreenMovesTheLanesRightBorderAndTheParkedComments) {
    BulletScreenWorld w;
    Entity* root = w.scene().CreateEntity("BulletScreen");
    // Stretched like its child below, so that a new canvas size reaches the overlay's width; a
    // fixed size would not change.
    root->AddComponent<RectTransform>()->Stretch();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetScreenSize({1280, 720});
    Entity* e = w.scene().CreateEntity("Comments", root);
    e->AddComponent<RectTransform>()->Stretch();
    e->SetActive(false);
    auto* overlay = e->AddComponent<BulletScreenManager>();
    overlay->_textElement = TemplateRef("UI/BulletScreenText", &w.engine().Service<Templates>());
    overlay->_usedPercentOfScreen = 0.5f;
    e->SetActive(true);
    w.StepSeconds(0.3f);
    ASSERT_TRUE(overlay->Ready());
    EXPECT_FLOAT_EQ(overlay->ScreenWidth(), 1280.f);
    overlay->SimulateAdd("flying");
    w.Step(2);
    ASSERT_EQ(BulletScreenWorld::Moving().size(), 1u);
    BulletScreenTextElement* flying = BulletScreenWorld::Moving()[0];
    const float flyingX = flying->x();

    canvas->SetScreenSize({1920, 720});
    w.Step(2);
    // Read from the stretched rect instead of assuming 1920; the test only requires that it
    // clearly grew beyond the old 1280.
    const float width = e->GetComponent<RectTransform>()->rect().w;
    ASSERT_GT(width, 1300.f);
    EXPECT_FLOAT_EQ(overlay->ScreenWidth(), width);
    for (const auto& pool : BulletScreenWorld::arranger().pools())
        for (const auto& el : pool) {
            // The starting point moves for every pooled comment, flying or not, since each returns
            // there when it parks. Only the parked ones are also moved themselves.
            EXPECT_FLOAT_EQ(el->startPos.x, width);
            if (!el->AvailableToMove()) {
                EXPECT_FLOAT_EQ(el->x(), width);
            }
        }
    // A comment thrown back to the new right border would be at more than 1300, far to the right
    // of where it was.
    EXPECT_LT(flying->x(), flyingX) << "a flying comment flies on from where it was";
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST(CommentTexts, ABrokenTranslationRowIsNamedAndSkippedAndTheRestRead) {
    LogCapture log;
    BulletScreenTexts texts;
    const auto root = nlohmann::ordered_json::parse(R"({"texts": [
        {"zh": "稳", "zh-TW": "穩", "en": "Steady"},
        {"zh": "菜", "en": "noob"},
        {"zh": "", "zh-TW": "空", "en": "empty"},
        7,
        {"zh": "冲冲冲", "zh-TW": "衝衝衝", "en": "Go go go"}]})");
    ASSERT_TRUE(texts.Read(root, "UI/BulletScreenTexts.json"));
    // Rows 0 and 4 are whole. Row 1 lacks its zh-TW text, row 2 has an empty key and row 3 is not
    // an object, which also makes the three warnings below.
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.Translate("冲冲冲", PlayerDataUtility::语言::英文), "Go go go");
    // The row does have an English text, but one missing language drops the entire row.
    EXPECT_EQ(texts.Translate("菜", PlayerDataUtility::语言::英文), "菜") << "shown as written";
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    for (const char* row : {"row 1", "row 2", "row 3"})
        EXPECT_TRUE(log.Contains(std::string("UI/BulletScreenTexts.json: ") + row, LogLevel::Warning)) << row;
}

TEST(CommentTexts, AFileThatIsNotAListIsSaidAndNothingIsTranslated) {
    // Three wrong shapes: a list at the top, "texts" as an object, and no "texts" at all. Each is
    // an error for the whole file, unlike a bad row, which is only a warning.
    for (const char* text : {R"([1, 2])", R"({"texts": {"zh": "稳"}})", R"({"list": []})"}) {
        LogCapture log;
        BulletScreenTexts texts;
        EXPECT_FALSE(texts.Read(nlohmann::ordered_json::parse(text), "f.json")) << text;
        EXPECT_TRUE(log.Contains("f.json: expected an object with a \"texts\" list", LogLevel::Error)) << text;
        EXPECT_EQ(texts.size(), 0u);
    }
}

}  // namespace
}  // namespace ff::test
