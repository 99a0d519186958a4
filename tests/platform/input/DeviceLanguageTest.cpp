/*
 * Checks how the device's language settings become a tag such as zh-Hant-TW, and which Chinese
 * script that tag asks for. The static functions are tested with hand-made SDL locale lists and
 * strings; the last test goes through the engine's service, where an override stands in for the
 * device's tag.
 */
#include <gtest/gtest.h>

#include "platform/input/DeviceLanguage.h"
#include "support/TestScene.h"

using namespace ff;

struct LocaleCase {
    const char* language;
    const char* country;
    const char* tag;
    ChineseScript script;
};

class LocaleTable : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTable, SdlLocaleGivesTagAndScript) {
    const LocaleCase& c = GetParam();
    // As in SDL's own lists, an entry with a null language marks the end.
    SDL_Locale list[] = {{c.language, c.country}, {nullptr, nullptr}};
    std::string tag = DeviceLanguage::TagFromList(list);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(DeviceLanguage::ScriptOf(tag), c.script);
}

// A script named in the tag beats the country: zh-Hans-TW is Simplified although TW alone means
// Traditional. Plain zh counts as Simplified, and other languages have no script.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleTable,
    ::testing::Values(LocaleCase{"zh", "CN", "zh-CN", ChineseScript::Simplified},
                      LocaleCase{"zh", "TW", "zh-TW", ChineseScript::Traditional},
                      LocaleCase{"zh", "HK", "zh-HK", ChineseScript::Traditional},
                      LocaleCase{"zh", "SG", "zh-SG", ChineseScript::Simplified},
                      LocaleCase{"zh", nullptr, "zh", ChineseScript::Simplified},
                      LocaleCase{"zh_Hant", nullptr, "zh-Hant", ChineseScript::Traditional},
                      LocaleCase{"zh-hans", "TW", "zh-Hans-TW", ChineseScript::Simplified},
                      LocaleCase{"en", "US", "en-US", ChineseScript::None},
                      LocaleCase{"EN", "gb", "en-GB", ChineseScript::None},
                      LocaleCase{"ja", "JP", "ja-JP", ChineseScript::None}));

TEST(DeviceLanguage, EmptyOrPosixListFallsBackToEnglish) {
    EXPECT_EQ(DeviceLanguage::TagFromList(nullptr), "en");
    SDL_Locale empty[] = {{nullptr, nullptr}};
    EXPECT_EQ(DeviceLanguage::TagFromList(empty), "en");
    // "C" names no language, so the next entry is taken rather than the English fallback.
    SDL_Locale posix[] = {{"C", nullptr}, {"fr", "FR"}, {nullptr, nullptr}};
    EXPECT_EQ(DeviceLanguage::TagFromList(posix), "fr-FR");
}

TEST(DeviceLanguage, NormalizeDropsPosixEncodingAndFixesCase) {
    EXPECT_EQ(DeviceLanguage::Normalize("zh_CN.UTF-8"), "zh-CN");
    EXPECT_EQ(DeviceLanguage::Normalize("ZH-HANT-tw"), "zh-Hant-TW");
    EXPECT_EQ(DeviceLanguage::Normalize(""), "");
}

TEST(DeviceLanguage, OverrideReplacesTheDeviceUntilCleared) {
    test::TestScene t;
    auto& lang = t.engine().Service<DeviceLanguage>();
    // Kept first, because clearing the override must bring back this same tag, whatever the
    // machine running the test is set to.
    std::string device = lang.Tag();
    EXPECT_FALSE(device.empty());
    // An override is normalized like a device tag: zh_tw becomes zh-TW.
    lang.SetOverride("zh_tw");
    EXPECT_TRUE(lang.HasOverride());
    EXPECT_EQ(lang.Tag(), "zh-TW");
    EXPECT_EQ(DeviceLanguage::ScriptOf(lang.Tag()), ChineseScript::Traditional);
    lang.SetOverride("");
    EXPECT_EQ(lang.Tag(), device);
}
