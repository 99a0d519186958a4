// The settings page and the settings it keeps: volumes, view size, play time, language, the
// bullet screen, fullscreen; what survives a restart, and what a damaged store falls back to.
#include <gtest/gtest.h>

#include "foundation/LanguageText.h"
#include "foundation/PlayerDataUtility.h"
#include "menus/MenuSettings.h"
#include "menus/MenuWidgets.h"
#include "menus/MenuWorld.h"
#include "menus/视野设置.h"
#include "menus/设置之游戏时间.h"
#include "menus/音乐音量条.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ff::test {

namespace {

// Opens the page before looking for T, so a test gets widgets that are on show. gtest's fatal
// ASSERT cannot stand in a function that returns a value, so a missing component is reported here
// and the null still goes back to the caller.
template <class T>
T* OnSettings(MenuWorld& w) {
    w.menu().Open(MyMenu::kSettings);
    T* c = w.menu().UIParts[MyMenu::kSettings]->GetComponentInChildren<T>();
    EXPECT_NE(c, nullptr);
    return c;
}

}  // namespace

TEST(SettingsPage, TheMusicSliderMutesAtZeroAndShowsTheOffPicture) {
    MenuWorld w;
    auto* bars = OnSettings<音乐音量条>(w);
    auto& sound = w.engine().Service<SoundManager>();
    auto& sprites = w.engine().Service<SpriteLibrary>();
    struct Case {
        float value;
        bool on;
    };
    // Zero comes first and again between 0.6 and 1, so the picture has to change in both
    // directions. One slider move must reach the sound manager, the stored value and the icon
    // together.
    for (Case c : {Case{0.f, false}, Case{0.6f, true}, Case{0.f, false}, Case{1.f, true}}) {
        bars->musicSlider->SetValue(c.value);
        EXPECT_FLOAT_EQ(sound.musicVolume(), c.value);
        EXPECT_FLOAT_EQ(PlayerDataUtility::音量(), c.value);
        EXPECT_EQ(bars->音乐Image->sprite, sprites.Find(c.on ? bars->音乐开 : bars->音乐关)) << c.value;
    }
    bars->soundSlider->SetValue(0.f);
    EXPECT_EQ(sound.sfxVolume(), 0.f);
    EXPECT_EQ(PlayerDataUtility::音效(), 0.f);
    EXPECT_EQ(bars->音效Image->sprite, sprites.Find(bars->音效关));
    // With equal names the check before it would pass whichever icon was on show.
    EXPECT_NE(bars->音效开, bars->音效关);
}

TEST(SettingsPage, TheViewSliderGivesSizesFourToEightWithSixInTheMiddle) {
    MenuWorld w;
    auto* view = OnSettings<视野设置>(w);
    // The size runs evenly as 4 + 4 * value: 0 gives 4, 0.25 gives 5, 0.5 gives 6 and 1 gives 8.
    for (auto [value, size] : {std::pair{0.5f, 6.f}, std::pair{0.f, 4.f}, std::pair{1.f, 8.f}, std::pair{0.25f, 5.f}}) {
        view->视野Slider->SetValue(value);
        EXPECT_FLOAT_EQ(PlayerDataUtility::视野大小(), size) << value;
    }
}

TEST(SettingsPage, PlayTimeIsHoursColonMinutesWithoutLeadingZeros) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Seconds are cut off, not rounded: 3900 is one hour and 300 seconds, so 1:5, and 3959 still
    // reads 1:5. A negative time counts as none.
    for (Case c : {Case{0, "0:0"}, Case{59.9f, "0:0"}, Case{3900, "1:5"}, Case{3959, "1:5"}, Case{36000 + 600, "10:10"},
                   Case{-5, "0:0"}})
        EXPECT_EQ(设置之游戏时间::Format(c.seconds), c.shown) << c.seconds;

    MenuWorld w;
    PlayerDataUtility::游戏总时间(3900.f);
    auto* line = OnSettings<设置之游戏时间>(w);
    EXPECT_EQ(line->游戏时间->text, "1:5");
}

TEST(SettingsPage, ChoosingALanguageRetranslatesTheOpenMenuAtOnce) {
    MenuWorld w;
    // A translated text elsewhere in the scene (a hidden one too) follows as well.
    Entity* other = MenuWidgets::Node(w.scene().CreateEntity("Elsewhere"), "Label", {0, 0}, {1, 1});
    Text* otherText = MenuWidgets::Label(other, "地图", 20);
    other->AddComponent<LanguageText>();
    w.menu().Open();
    w.Step(2);  // the labels translate at their start
    Button* tab = w.menu().buttons[MyMenu::kSettings].get();
    EXPECT_EQ(MenuWidgets::ButtonText(*tab)->text, "设置");
    Entity* languages = w.menu().UIParts[MyMenu::kSettings]->Find("Languages");
    ASSERT_NE(languages, nullptr);
    struct Case {
        const char* tag;
        const char* tab;
    };
    // Ending on zh-CN brings the tab back to the text it started with, so a label must still find
    // its translation after two other languages have been shown.
    for (Case c : {Case{"zh-TW", "設定"}, Case{"en", "Settings"}, Case{"zh-CN", "设置"}}) {
        Entity* b = languages->Find(c.tag);
        ASSERT_NE(b, nullptr) << c.tag;
        b->GetComponent<Button>()->onClick.Invoke();
        EXPECT_EQ(MenuWidgets::ButtonText(*tab)->text, c.tab) << c.tag;
        // The other label is hidden during the English pass. The zh-CN pass that follows then has
        // to reach an inactive entity, which the last check of the test looks at.
        if (std::string(c.tag) == "en") {
            other->parent()->SetActive(false);
            EXPECT_EQ(otherText->text, "Map");
        }
        EXPECT_EQ(MenuSettings::Language(w.engine()), c.tag);
        EXPECT_EQ(b->GetComponent<Image>()->color, MenuWidgets::kGold) << "the chosen language is marked";
    }
    EXPECT_EQ(otherText->text, "地图") << "hidden, and refreshed all the same";
}

TEST(SettingsPage, SettingsSurviveARestartInTheSameDataFolder) {
    MenuWorld w;
    auto* bars = OnSettings<音乐音量条>(w);
    bars->musicSlider->SetValue(0.3f);
    bars->soundSlider->SetValue(0.7f);
    OnSettings<视野设置>(w)->视野Slider->SetValue(1.f);
    MenuSettings::SetLanguage(w.engine(), "zh-TW");
    MenuSettings::SetFullscreen(w.engine(), true);
    MenuSettings::SetBulletScreen(w.engine(), false);
    MenuSettings::SetDensity(w.engine(), 1.5f);
    // The fields go in the order floor, seconds, kills, coins, cleared.
    MenuSettings::SetLastRun(w.engine(), {3, 754.f, 41, 230, false});

    w.Restart();
    w.engine().Service<DeviceLanguage>().SetOverride("");
    MenuSettings::ApplyStoredLanguage(w.engine());
    EXPECT_EQ(PlayerDataUtility::当前语言(), PlayerDataUtility::语言::繁体);
    EXPECT_FLOAT_EQ(PlayerDataUtility::音量(), 0.3f);
    EXPECT_FLOAT_EQ(PlayerDataUtility::音效(), 0.7f);
    EXPECT_FLOAT_EQ(PlayerDataUtility::视野大小(), 8.f);
    EXPECT_TRUE(MenuSettings::Fullscreen(w.engine()));
    EXPECT_FALSE(MenuSettings::BulletScreen(w.engine()));
    EXPECT_FLOAT_EQ(MenuSettings::Density(w.engine()), 1.5f);
    MenuSettings::RunResult r;
    ASSERT_TRUE(MenuSettings::LastRun(w.engine(), r));
    EXPECT_EQ(r.floor, 3);
    EXPECT_EQ(r.kills, 41);
    EXPECT_EQ(r.coins, 230);
    EXPECT_FLOAT_EQ(r.seconds, 754.f);
}

TEST(SettingsPage, TheJoystickTogglesStoreTheChoiceAndShowIt) {
    MenuWorld w;
    w.menu().Open(MyMenu::kSettings);
    Entity* row = w.menu().UIParts[MyMenu::kSettings]->Find("Joystick");
    ASSERT_NE(row, nullptr);
    Toggle* fixed = row->Find("Fixed")->GetComponent<Toggle>();
    Toggle* floating = row->Find("Floating")->GetComponent<Toggle>();
    EXPECT_FALSE(fixed->isOn()) << "floating by default";
    EXPECT_TRUE(floating->isOn());
    // Switching one toggle on must switch the other off and store the choice: true for fixed,
    // false for floating. The test goes there and back, so each toggle is seen to release the
    // other.
    fixed->SetIsOn(true);
    EXPECT_TRUE(PlayerDataUtility::是否固定摇杆());
    EXPECT_FALSE(floating->isOn());
    floating->SetIsOn(true);
    EXPECT_FALSE(PlayerDataUtility::是否固定摇杆());
    EXPECT_FALSE(fixed->isOn());
}

TEST(SettingsPage, TheBulletScreenSwitchAndDensityAreStored) {
    MenuWorld w;
    w.menu().Open(MyMenu::kSettings);
    Entity* page = w.menu().UIParts[MyMenu::kSettings].get();
    Toggle* on = page->Find("BulletScreen")->GetComponent<Toggle>();
    Slider* density = page->Find("Density/Slider")->GetComponent<Slider>();
    EXPECT_TRUE(on->isOn());
    EXPECT_FLOAT_EQ(density->value(), 1.f);
    on->SetIsOn(false);
    EXPECT_FALSE(MenuSettings::BulletScreen(w.engine()));
    // The stored density lies within 0.25 to 2: moving the slider to 0 stores 0.25, 2 is kept as
    // the upper end, and 1.25 passes unchanged.
    for (auto [moved, stored] : {std::pair{2.f, 2.f}, std::pair{0.f, 0.25f}, std::pair{1.25f, 1.25f}}) {
        density->SetValue(moved);
        EXPECT_FLOAT_EQ(MenuSettings::Density(w.engine()), stored) << moved;
    }
}

TEST(SettingsPage, ALanguageGivenForThisStartWinsOverTheStoredOne) {
    MenuWorld w;
    MenuSettings::SetLanguage(w.engine(), "zh-TW");
    w.Restart();
    // Given after the restart and before ApplyStoredLanguage, which weighs the two: zh-TW is in
    // the store, en is given for this start, and en is used.
    w.engine().Service<DeviceLanguage>().SetOverride("en");
    MenuSettings::ApplyStoredLanguage(w.engine());
    EXPECT_EQ(PlayerDataUtility::当前语言(), PlayerDataUtility::语言::英文);
}

TEST(SettingsPage, ADefaultStoreHasTheBulletScreenOnAtDensityOne) {
    MenuWorld w;
    EXPECT_TRUE(MenuSettings::BulletScreen(w.engine()));
    EXPECT_FLOAT_EQ(MenuSettings::Density(w.engine()), 1.f);
    EXPECT_EQ(MenuSettings::Language(w.engine()), "");
    MenuSettings::RunResult r;
    EXPECT_FALSE(MenuSettings::LastRun(w.engine(), r));
}

TEST(SettingsPage, OutOfRangeValuesInTheStoreAreKeptToTheirRangeWithOneMessage) {
    MenuWorld w;
    struct Case {
        const char* key;
        float stored;
        float read;
    };
    // The cases write to one store in turn, so the last replaces the music volume of 3 left by the
    // first. It lies in range and must give no message, even though the same key was out of range
    // before.
    for (Case c : {Case{"音量", 3.f, 1.f}, Case{"音效", -0.5f, 0.f}, Case{"音量", 0.25f, 0.25f}}) {
        w.engine().Service<SettingsStore>().SetFloat(c.key, c.stored);
        w.Restart();
        // Starts after the restart, so the count covers the reads below and nothing logged while
        // starting up.
        LogCapture log;
        const bool music = std::string(c.key) == "音量";
        // Three reads and a single message: the value comes back corrected each time, but is
        // reported once.
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(music ? PlayerDataUtility::音量() : PlayerDataUtility::音效(), c.read) << c.key << c.stored;
        const bool outside = c.stored != c.read;
        EXPECT_EQ(log.Count(LogLevel::Error), outside ? 1 : 0) << c.key << " " << c.stored;
        if (outside) {
            EXPECT_TRUE(log.Contains(c.key, LogLevel::Error));
        }
    }
    auto& store = w.engine().Service<SettingsStore>();
    // No restart here: Density has to follow the store as it changes. Each new bad value gets its
    // own message, 9 read as 2 and 0.1 read as 0.25, while a second read of it adds none.
    for (auto [stored, read] : {std::pair{9.f, 2.f}, std::pair{0.1f, 0.25f}}) {
        store.SetFloat(MenuSettings::kDensityKey, stored);
        LogCapture log;
        EXPECT_FLOAT_EQ(MenuSettings::Density(w.engine()), read);
        EXPECT_FLOAT_EQ(MenuSettings::Density(w.engine()), read);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << stored;
    }
    // Neither text can be used, so both reads must fall back as if nothing were stored. The error
    // names the bad tag for the language and the key for the last run.
    store.SetString(MenuSettings::kLanguageKey, "fr");
    store.SetString(MenuSettings::kLastRunKey, "{broken");
    LogCapture log;
    EXPECT_EQ(MenuSettings::Language(w.engine()), "");
    MenuSettings::RunResult r;
    EXPECT_FALSE(MenuSettings::LastRun(w.engine(), r));
    EXPECT_TRUE(log.Contains("fr", LogLevel::Error));
    EXPECT_TRUE(log.Contains(MenuSettings::kLastRunKey, LogLevel::Error));
}

TEST(SettingsPage, RunDurationsReadAsMinutesAndSecondsOrHours) {
    // Unlike the play time on the page, the lower parts keep a leading zero: 3725 is 1 hour, 2
    // minutes and 5 seconds, so 1:02:05. Below an hour there is no hour part, and 65.5 drops its
    // half second.
    for (auto [seconds, shown] : {std::pair{0.f, "0:00"}, std::pair{65.5f, "1:05"}, std::pair{3599.f, "59:59"},
                                  std::pair{3725.f, "1:02:05"}})
        EXPECT_EQ(MenuSettings::Duration(seconds), shown) << seconds;
}

}  // namespace ff::test
