// --print-text: a key's text in each interface language, and a clear message for a missing key.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/TextLookup.h"
#include "support/TestScene.h"

namespace {

// Looks up texts through an engine started on the test data, and parses the options --print-text,
// --lang and --ads without any engine. The configuration is the test scene's default with only the
// assets folder replaced, so the expected texts depend on the fixture's files. Each lookup test
// builds its own scene and hands its engine to LookUpText, which answers with a found flag, a text
// and an error.
ff::EngineConfig FixtureConfig() {
    ff::EngineConfig c = ff::test::TestScene::DefaultConfig();
    c.assetsDir = std::string(FF_TEST_DATA_DIR) + "/app";
    return c;
}

struct Case {
    const char* key;
    const char* tag;
    const char* text;
};

class PrintText : public ::testing::TestWithParam<Case> {};

TEST_P(PrintText, GivesTheKeysTextInTheAskedLanguage) {
    ff::test::TestScene ts(FixtureConfig());
    auto r = ff::app::LookUpText(ts.engine(), GetParam().key, GetParam().tag);
    EXPECT_TRUE(r.found) << r.error;
    EXPECT_EQ(r.text, GetParam().text);
}

// A tag needs no exact match: zh-Hant gives the zh-TW text, and fr gets the English one.
INSTANTIATE_TEST_SUITE_P(Languages, PrintText,
                         ::testing::Values(Case{"开始", "zh-CN", "开始游戏"}, Case{"开始", "zh-TW", "開始遊戲"},
                                           Case{"开始", "en", "Start"}, Case{"开始", "zh-Hant", "開始遊戲"},
                                           Case{"开始", "fr", "Start"},
                                           // a key saved with a carriage return, asked without one
                                           Case{"带回车", "zh-TW", "繁體文"}, Case{"带回车\r", "en", "English text"}));

TEST(PrintText, UnknownKeyIsNamedInTheMessage) {
    ff::test::TestScene ts(FixtureConfig());
    auto r = ff::app::LookUpText(ts.engine(), "没有这个", "en");
    EXPECT_FALSE(r.found);
    EXPECT_TRUE(r.text.empty());
    // The key is searched for with its quotes, so the message must quote it and not merely contain
    // it.
    EXPECT_NE(r.error.find("\"没有这个\""), std::string::npos) << r.error;
}

TEST(PrintText, OptionTakesTheKeyAndNeedsOne) {
    auto ok = ff::app::ParseCommandLine({"--headless", "--lang", "zh-TW", "--print-text", "设置重生确定"});
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(ok.options.printText.has_value());
    EXPECT_EQ(*ok.options.printText, "设置重生确定");
    EXPECT_EQ(ok.options.language, "zh-TW");
    auto missing = ff::app::ParseCommandLine({"--print-text"});
    EXPECT_NE(missing.error.find("--print-text needs a value"), std::string::npos) << missing.error;
}

TEST(AdsOption, TakesOnlyTheKnownProviders) {
    EXPECT_EQ(ff::app::ParseCommandLine({"--ads", "demo"}).options.ads, "demo");
    EXPECT_EQ(ff::app::ParseCommandLine({"--ads", "none"}).options.ads, "none");
    auto bad = ff::app::ParseCommandLine({"--ads", "admob"});
    EXPECT_NE(bad.error.find("--ads takes none or demo, not \"admob\""), std::string::npos) << bad.error;
}

}  // namespace
