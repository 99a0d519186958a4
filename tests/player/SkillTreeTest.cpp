// The talent-tree screen as the player works it, headless: the buttons laid out from the table
// and locked as it says, the detail area in each language, the upgrade button with its price,
// too few coins, the maximum, two fingers at once, the "满级天赋" hook, the advertisement button
// and its five minutes, what a purchase changes at once, and closing it (button and Escape).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "TalentWorld.h"
#include "interface/MessageBoxUp.h"
#include "inventory/MyWeaponButton.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "interface/PanelStack.h"
#include "platform/character/InputManager.h"
#include "platform/character/Inventory.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/MyInputManager.h"
#include "player/SkillTree.h"
#include "player/SkillTreeButton.h"

namespace ff::test {
namespace {

// Drives the talent screen the way a player does. It builds the canvas and the screen from their
// templates, opens the screen, and turns taps into pointer events at the place where an element
// really lies, so layout, hit testing and the button's own state all take part. Tests then read
// the result from the screen's public fields, from the talent manager and from the stored coins.
// It keeps a reference to the world, which therefore has to outlive it.
class TalentScreen {
public:
    explicit TalentScreen(TalentWorld& w) : w(w) {
        w.t().templates().Instantiate("UI/Interface/Canvas");
        root = w.t().templates().Instantiate("UI/Interface/SkillTree");
        // GoogleTest's ASSERT macros return from the function and can't be used in a constructor,
        // so the failure is recorded here and the next line guards against a null root.
        EXPECT_NE(root, nullptr);
        tree = root ? root->GetComponent<SkillTree>() : nullptr;
    }
    // The step after activation gives the screen a frame before anything is read or tapped. It
    // also serves to reopen a closed screen.
    void Open() {
        root->SetActive(true);
        w.Step();
    }
    SkillTreeButton* Talent(int index) {
        // The argument true includes inactive children, so a hidden button is found as well.
        for (SkillTreeButton* b : root->GetComponentsInChildren<SkillTreeButton>(true))
            if (b->skillIndex == index) return b;
        ADD_FAILURE() << "no button for talent " << index;
        return nullptr;
    }
    /// A finger down and up on the middle of the element.
    void Tap(Entity* e) {
        // Returns from Tap only; the calling test records the failure and carries on.
        ASSERT_TRUE(e->activeInHierarchy()) << e->name();
        // Read afresh at each tap, because the layout can change between taps.
        const Rect r = e->GetComponent<RectTransform>()->screenRect();
        const Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        Input& input = w.t().engine().Service<Input>();
        // Press and release use the same pointer id, so they count as one finger, and the step
        // between them lets each be seen in a frame of its own.
        input.PointerDown(3, p);
        w.Step();
        input.PointerUp(3, p);
        w.Step();
    }
    void TapTalent(int index) { Tap(Talent(index)->entity()); }
    // Goes through the pointer, so a button that is not interactable swallows the tap. Calling
    // UpgradeSelectedSkill directly skips that barrier.
    void TapUpgrade() { Tap(tree->upgradeButton->entity()); }
    Text* UpgradeLabel() { return tree->upgradeButton->entity()->GetComponentInChildren<Text>(true); }
    // The price is hidden by switching off the text's parent, so the text alone does not tell
    // whether it is visible.
    bool PriceShown() { return tree->coinText->entity()->parent()->activeSelf(); }
    // Gives the newest message: the last one waiting, or the one on show when none waits. Without
    // a message box it gives an empty text, so a comparison fails instead of crashing.
    std::string Banner() {
        MessageBoxUp* up = MessageBoxUp::Instance.get();
        if (!up) return "";
        return up->待显示消息.empty() ? up->messageText->text : up->待显示消息.back();
    }

    TalentWorld& w;
    Entity* root = nullptr;
    SkillTree* tree = nullptr;
};

class TalentTree : public ::testing::Test {
protected:
    // These are static and would carry over into the next test. The hooks hold lambdas that
    // capture a test's local variables by reference, so they must go before something calls them
    // after that test has ended.
    ~TalentTree() override {
        SkillTree::解锁成就 = nullptr;
        SkillTree::AddNewAward = nullptr;
        MyWeaponButton::currentWeaponButton = nullptr;
    }
    TalentWorld w;
};

TEST_F(TalentTree, HasOneButtonPerTalentLockedUntilTheTalentItBuildsOnHasALevel) {
    TalentScreen s(w);
    PlayerDataUtility::Coin(1000);
    s.Open();
    ASSERT_EQ(s.tree->skillTreeButtons.size(), w.talents->skillDatas.size());
    // Run before and after a purchase, so the same rule is checked once with the starting levels
    // and once after the screen has refreshed itself.
    auto check = [&](const char* when) {
        for (const SkillData& row : w.talents->skillDatas) {
            // Names the moment and the talent in every failure message from this pass of the loop.
            SCOPED_TRACE(std::string(when) + ", talent " + std::to_string(row.index));
            SkillTreeButton* b = s.Talent(row.index);
            // An index of -1 means the talent builds on nothing and is open from the start.
            const bool locked = row.unlockSkillIndex != -1 && w.talents->LevelOf(row.unlockSkillIndex) == 0;
            EXPECT_EQ(b->locked, locked);
            EXPECT_EQ(b->lockImg->entity()->activeSelf(), locked) << "the padlock";
            EXPECT_EQ(b->levelText->entity()->activeSelf(), !locked) << "the level";
            EXPECT_FLOAT_EQ(b->skillImg->color.a, locked ? 0.4f : 1.f);
            EXPECT_EQ(b->skillImg->sprite, b->IconOf(row.index)) << "its own icon";
            EXPECT_NE(b->skillImg->sprite, nullptr);
            // Current level over maximum, such as "0/10" for talent 0 at first.
            EXPECT_EQ(b->levelText->text, std::to_string(w.talents->LevelOf(row.index)) + "/" + std::to_string(row.level));
        }
    };
    check("at first");
    EXPECT_TRUE(s.Talent(1)->locked);
    s.TapTalent(0);
    s.TapUpgrade();
    EXPECT_EQ(w.talents->LevelOf(0), 1);
    check("after a level of talent 0");
    EXPECT_FALSE(s.Talent(1)->locked) << "talent 1 builds on talent 0";
}

TEST_F(TalentTree, ButtonsStandBelowTheTalentTheyBuildOn) {
    TalentScreen s(w);
    s.Open();
    for (const SkillData& row : w.talents->skillDatas) {
        if (row.unlockSkillIndex < 0) continue;
        const Rect child = s.Talent(row.index)->entity()->GetComponent<RectTransform>()->screenRect();
        const Rect parent = s.Talent(row.unlockSkillIndex)->entity()->GetComponent<RectTransform>()->screenRect();
        // Screen y grows downwards, so a child's top edge has to lie below its parent's bottom
        // edge; merely starting lower while overlapping is not enough.
        EXPECT_GT(child.y, parent.y + parent.h) << "talent " << row.index << " under " << row.unlockSkillIndex;
    }
}

struct LanguageCase {
    const char* tag;
    bool translated;  // the texts differ from the keys
};

// TalentTree is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TalentTreeLanguage : public TalentTree, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TalentTreeLanguage, TheDetailAreaShowsTheTalentInTheLanguage) {
    // Set before the screen is made, so its texts are in this language from the first frame.
    w.t().engine().Service<DeviceLanguage>().SetOverride(GetParam().tag);
    TalentScreen s(w);
    // The upgrade texts below follow from this level: 10% a level gives 20% now and 30% after the
    // next.
    w.Level(3, 2);
    s.Open();
    EXPECT_EQ(s.tree->selectedSkillIndex, 0) << "talent 0 is shown first";
    s.TapTalent(3);
    EXPECT_EQ(s.tree->selectedSkillIndex, 3);
    EXPECT_EQ(s.tree->skillTitleText->text, w.Lang("幸运"));
    EXPECT_EQ(s.tree->skillDesText->text, w.Lang("幸运天赋描述"));
    EXPECT_EQ(s.tree->nowStateText->text, w.Lang("天赋树当前") + "\n" + w.Lang("爆率提升") + " 20%");
    EXPECT_EQ(s.tree->upgradeStateText->text, w.Lang("天赋树升级后") + "\n" + w.Lang("爆率提升") + " 30%");
    EXPECT_EQ(s.UpgradeLabel()->text, w.Lang("升级"));
    // The comparisons above would also pass if a lookup merely handed back its key, so translated
    // languages must differ from the keys too.
    if (GetParam().translated) {
        EXPECT_NE(s.tree->skillTitleText->text, "幸运");
        EXPECT_NE(s.UpgradeLabel()->text, "升级");
    }
    EXPECT_FALSE(s.tree->skillTitleText->text.empty());
    EXPECT_EQ(s.tree->coinText->text, "400") << "the third price of 120-250-400-600-850";
    EXPECT_TRUE(s.PriceShown());
    EXPECT_TRUE(s.Talent(3)->selected);
    EXPECT_FALSE(s.Talent(0)->selected) << "one talent highlighted";
    EXPECT_EQ(s.Talent(3)->buttonImg->sprite, s.Talent(3)->selectedButton);
    EXPECT_EQ(s.Talent(0)->buttonImg->sprite, s.Talent(0)->normalButton);
}

INSTANTIATE_TEST_SUITE_P(Languages, TalentTreeLanguage,
                         ::testing::Values(LanguageCase{"zh-CN", false}, LanguageCase{"zh-TW", true},
                                           LanguageCase{"en", true}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "zh-CN" becomes "zhCN".
                             std::string n = info.param.tag;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

// Checks how a stored value turns into text, now and one level on. Talent 0 at level 2 shows the
// full health, 50 + 2 * 10 = 70, then 80. Talent 9 at level 3 shows 3 * 5 = 15%, then 20%. Talent
// 6 at level 0 shows a bare 0, then 1, without a percent sign.
TEST_F(TalentTree, TheShownValuesFollowEachTalentsOwnScale) {
    struct Case {
        int talent, level;
        const char* label;
        const char* now;
        const char* after;
    };
    // 鬼手 shows 20 a point and 速冷 5 a point; the rest show their value.
    const Case cases[] = {{0, 2, "生命值", "70", "80"},      {1, 1, "血瓶加成", "20%", "40%"},
                          {4, 2, "掉落增加", "40%", "60%"},  {6, 0, "移速增加", "0", "1"},
                          {9, 3, "冷却减少", "15%", "20%"}};
    TalentScreen s(w);
    // All levels are set before opening, so each Select below only changes which talent is shown.
    for (const Case& c : cases) w.Level(c.talent, c.level);
    s.Open();
    for (const Case& c : cases) {
        s.tree->Select(c.talent);
        EXPECT_EQ(s.tree->nowStateText->text, w.Lang("天赋树当前") + "\n" + w.Lang(c.label) + " " + c.now) << c.talent;
        EXPECT_EQ(s.tree->upgradeStateText->text, w.Lang("天赋树升级后") + "\n" + w.Lang(c.label) + " " + c.after)
            << c.talent;
    }
}

TEST_F(TalentTree, ALockedTalentIsShownButNotHighlightedAndCannotBeBought) {
    TalentScreen s(w);
    PlayerDataUtility::Coin(5000);
    s.Open();
    s.TapTalent(1);
    EXPECT_EQ(s.tree->skillTitleText->text, w.Lang("药剂师"));
    EXPECT_EQ(s.UpgradeLabel()->text, w.Lang("未解锁"));
    EXPECT_FLOAT_EQ(s.UpgradeLabel()->color.a, 0.5f);
    // The three signs of a locked talent go together: a dimmed label, a button that takes no taps,
    // and a faded description.
    EXPECT_FALSE(s.tree->upgradeButton->interactable);
    EXPECT_FLOAT_EQ(s.tree->descriptionGroup->alpha, 0.3f);
    EXPECT_FALSE(s.Talent(1)->selected);
    EXPECT_FALSE(s.Talent(0)->selected) << "the earlier choice is let go";
    s.TapUpgrade();
    // Skips the disabled button, so the refusal has to come from the purchase rules themselves.
    s.tree->UpgradeSelectedSkill();  // even called directly
    EXPECT_EQ(w.talents->LevelOf(1), 0);
    EXPECT_EQ(PlayerDataUtility::Coin(), 5000);
}

TEST_F(TalentTree, TheUpgradeButtonBuysLevelAfterLevelUntilTheCoinsRunShort) {
    TalentScreen s(w);
    // Enough for exactly two levels: 130 - 50 = 80, and 80 - 80 = 0. The third press then meets an
    // empty purse.
    PlayerDataUtility::Coin(130);
    const std::string tracePath = w.dataDir() + "/trace.jsonl";
    // Opened before the first press, so that both purchases are recorded.
    ASSERT_TRUE(w.t().engine().trace().Open(tracePath));
    s.Open();
    s.TapTalent(0);
    EXPECT_EQ(s.tree->coinText->text, "50");
    s.TapUpgrade();
    EXPECT_EQ(w.talents->LevelOf(0), 1);
    EXPECT_EQ(PlayerDataUtility::Coin(), 80);
    EXPECT_EQ(s.tree->ownedCoinText->text, "80");
    EXPECT_EQ(s.Talent(0)->levelText->text, "1/10");
    EXPECT_EQ(s.tree->coinText->text, "80") << "the next level's price";
    EXPECT_TRUE(s.Talent(0)->selected) << "still chosen after the purchase";
    s.TapUpgrade();
    EXPECT_EQ(w.talents->LevelOf(0), 2);
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    // The button can still be pressed when coins are short, unlike for a locked or full talent;
    // the press is answered with a message.
    s.TapUpgrade();
    EXPECT_EQ(w.talents->LevelOf(0), 2);
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    EXPECT_EQ(s.Banner(), w.Lang("没有足够的金币"));
    // Closed before reading, so the file is complete.
    w.t().engine().trace().Close();
    std::ifstream in(tracePath);
    std::vector<nlohmann::json> bought;
    // The trace holds one JSON object per line; lines for other events are passed over.
    for (std::string line; std::getline(in, line);)
        if (auto j = nlohmann::json::parse(line); j["event"] == "purchase") bought.push_back(j);
    // Asserted, not merely expected, because the lines below index the second entry.
    ASSERT_EQ(bought.size(), 2u) << "the failed press is no purchase";
    EXPECT_EQ(bought[1]["talent"], 0);
    EXPECT_EQ(bought[1]["level"], 2);
    EXPECT_EQ(bought[1]["price"], 80);
    EXPECT_EQ(bought[1]["coins"], 0);
}

TEST_F(TalentTree, TwoFingersOnTheUpgradeButtonInOneFrameBuyOneLevel) {
    TalentScreen s(w);
    PlayerDataUtility::Coin(1000);
    s.Open();
    // Invoked directly, since Tap would step between the two presses and put them in different
    // frames.
    s.tree->upgradeButton->onClick.Invoke();
    s.tree->upgradeButton->onClick.Invoke();
    EXPECT_EQ(w.talents->LevelOf(0), 1);
    EXPECT_EQ(PlayerDataUtility::Coin(), 950);
}

TEST_F(TalentTree, AtTheMaximumThePriceGoesAndTheButtonSaysMax) {
    TalentScreen s(w);
    // Talent 3 has five prices and so five levels, which makes this its maximum.
    w.Level(3, 5);
    PlayerDataUtility::Coin(5000);
    s.Open();
    s.TapTalent(3);
    EXPECT_EQ(s.tree->upgradeStateText->text, w.Lang("等级已满"));
    // The hidden text is reset as well, so no old price remains in it.
    EXPECT_EQ(s.tree->coinText->text, "0");
    EXPECT_FALSE(s.PriceShown());
    EXPECT_EQ(s.UpgradeLabel()->text, w.Lang("满级"));
    EXPECT_FLOAT_EQ(s.UpgradeLabel()->color.a, 0.5f);
    EXPECT_FALSE(s.tree->upgradeButton->interactable);
    // A full talent keeps its description at full strength; only a locked one is faded to 0.3.
    EXPECT_FLOAT_EQ(s.tree->descriptionGroup->alpha, 1.f);
    s.tree->UpgradeSelectedSkill();
    EXPECT_EQ(w.talents->LevelOf(3), 5);
    EXPECT_EQ(PlayerDataUtility::Coin(), 5000);
}

TEST_F(TalentTree, TheLastMissingLevelGrantsTheFullLevelAchievementOnce) {
    std::vector<std::string> asked;
    bool unlocked = false;
    // Stands in for the achievement store: the first request is granted with 60 points, and later
    // ones get nullopt, meaning nothing new. Each request is recorded, granted or not.
    SkillTree::解锁成就 = [&](const std::string& id) -> std::optional<int> {
        asked.push_back(id);
        if (unlocked) return std::nullopt;
        unlocked = true;
        return 60;
    };
    std::vector<std::pair<std::string, int>> awards;
    // Records what would be announced, so the number of awards can be checked apart from the
    // number of requests.
    SkillTree::AddNewAward = [&](const std::string& text, bool canClaim, int points) {
        EXPECT_TRUE(canClaim);
        awards.emplace_back(text, points);
    };
    TalentScreen s(w);
    for (const SkillData& row : w.talents->skillDatas) w.Level(row.index, row.level);
    // Takes one level away again, so that a single purchase completes the whole tree.
    w.Level(9, 4);
    PlayerDataUtility::Coin(1000);
    s.Open();
    EXPECT_TRUE(asked.empty()) << "not all full yet";
    s.TapTalent(9);
    s.TapUpgrade();
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].first, w.Lang("满级天赋成就提示"));
    EXPECT_EQ(awards[0].second, 60);
    EXPECT_EQ(asked.back(), "满级天赋");
    // Opening with all talents full may ask for the achievement again, but the nullopt answer must
    // not lead to a second award.
    s.root->SetActive(false);
    s.Open();
    EXPECT_EQ(awards.size(), 1u) << "reopening grants nothing more";
}

// With an empty table the statement "every talent is full" holds trivially, so the screen has to
// treat having no talents as a case of its own.
TEST_F(TalentTree, AScreenWithoutTalentsGrantsNoAchievement) {
    int asked = 0;
    SkillTree::解锁成就 = [&](const std::string&) -> std::optional<int> {
        ++asked;
        return 1;
    };
    // Emptied before the screen is made, so it builds no buttons.
    w.talents->skillDatas.clear();
    TalentScreen s(w);
    s.Open();
    EXPECT_EQ(asked, 0);
}

struct AdCase {
    const char* name;
    bool available;
    // Minutes since the last advertisement; a negative value leaves the stored time unset, as on a
    // fresh install.
    double minutesSince;
    bool shown;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class TalentTreeAd : public TalentTree, public ::testing::WithParamInterface<AdCase> {};

TEST_P(TalentTreeAd, TheButtonShowsFiveMinutesAfterTheLastAdWhenAnAdIsThere) {
    const AdCase& c = GetParam();
    FakeAds* ads = w.t().Managers();
    ads->available = c.available;
    // Turns the minutes into ticks and subtracts them from now: 4 minutes 59 seconds is 299
    // seconds back.
    if (c.minutesSince >= 0)
        PlayerDataUtility::上次显示天赋树广告时间(
            {DateTime::Now().ticks - int64_t(c.minutesSince * 60 * DateTime::kTicksPerSecond), DateTimeKind::Local});
    TalentScreen s(w);
    s.Open();
    EXPECT_EQ(s.tree->天赋树广告按钮->activeSelf(), c.shown);
}

// The limit itself counts as reached: one second short hides the button, exactly five minutes
// shows it. Having waited long enough does not help when no advertisement is available.
INSTANTIATE_TEST_SUITE_P(Timing, TalentTreeAd,
                         ::testing::Values(AdCase{"NeverShownBefore", true, -1, true},
                                           AdCase{"FourMinutesFiftyNine", true, 4.0 + 59.0 / 60, false},
                                           AdCase{"FiveMinutes", true, 5.0, true},
                                           AdCase{"NoAdToShow", false, 60.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TalentTreeAdButton, AWatchedAdGivesAHundredCoinsAndACancelledOneNothing) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "cancelled");
        // Made anew in each pass, so the cancelled case does not start from the coins and the time
        // left by the watched one.
        TalentWorld world;
        FakeAds* ads = world.t().Managers();
        ads->watched = watched;
        PlayerDataUtility::Coin(30);
        // The running total of earned coins is stored apart from the purse and has to rise by the
        // same hundred.
        PlayerDataUtility::总获得金币(500);
        TalentScreen s(world);
        s.Open();
        Entity* button = s.tree->天赋树广告按钮.get();
        ASSERT_TRUE(button->activeSelf());
        // Taken just before the tap, so a stored time at or after it can only come from this
        // advertisement.
        const DateTime before = DateTime::Now();
        s.Tap(button);
        EXPECT_EQ(ads->shown, 1);
        EXPECT_FALSE(button->activeSelf()) << "hidden either way";
        EXPECT_EQ(PlayerDataUtility::Coin(), watched ? 130 : 30);
        EXPECT_EQ(PlayerDataUtility::总获得金币(), watched ? 600 : 500);
        const DateTime last = PlayerDataUtility::上次显示天赋树广告时间();
        if (watched)
            EXPECT_GE(last.ticks, before.ticks);
        else
            EXPECT_EQ(last, DateTime::MinValue()) << "a cancelled ad leaves the time alone";
        EXPECT_EQ(s.Banner(), world.Lang(watched ? "获得100金币" : "广告未播放完成"));
    }
}

TEST_F(TalentTree, APurchaseShowsAtOnceInHealthAndInTheActiveSlotsCooldown) {
    w.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
    Entity* player = w.t().AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    player->AddComponent<CharacterHandleWeapon>();
    auto* inventory = w.scene().CreateEntity(MyWeaponButton::kInventoryName)->AddComponent<Inventory>();
    Entity* e = w.scene().CreateEntity("Slot1");
    // Kept inactive until both texts are set, so the slot is whole when it wakes.
    e->SetActive(false);
    auto* slot = e->AddComponent<MyWeaponButton>();
    slot->ammoCountText = w.scene().CreateEntity("Ammo", e)->AddComponent<Text>();
    slot->pickText = w.scene().CreateEntity("Pick", e)->AddComponent<Text>();
    e->SetActive(true);
    w.Step();
    InventoryItem item;
    item.itemID = "M_1_1_W";
    item.itemClass = ItemClasses::Weapon;
    item.weapon = TemplateRef("Weapons/M_1_1_W");
    // The reference was made by name alone and needs the template store before the weapon can be
    // created from it.
    item.weapon.Bind(&w.t().templates());
    inventory->SetItem(0, item, 9999);
    w.Level(5, 1);
    w.Level(8, 1);
    TalentScreen s(w);
    PlayerDataUtility::Coin(5000);
    s.Open();
    // A purchase is expected to refresh the active slot, so the cooldown check below means nothing
    // unless this slot is that one.
    ASSERT_EQ(MyWeaponButton::currentWeaponButton.get(), slot);
    auto* health = player->GetComponent<MyHealth>();
    // Below the maximum on purpose, so that any healing by the purchase would show.
    health->currentHealth = 40;

    s.TapTalent(0);
    s.TapUpgrade();
    EXPECT_EQ(health->maximumHealth, 60);
    EXPECT_EQ(health->currentHealth, 40) << "no healing";

    // Kept from before the purchase, because the expectation is relative: one level takes 6% off
    // the full cooldown.
    const float before = slot->fullCoolDownTime;
    s.TapTalent(9);
    s.TapUpgrade();
    EXPECT_EQ(w.talents->LevelOf(9), 1);
    EXPECT_FLOAT_EQ(slot->fullCoolDownTime, before * (1.f - 0.06f));

    // Talent 8 stands at level 1, so 8 + 1 = 9 is raised to the lower limit of 10.
    EXPECT_FLOAT_EQ(PlayerDataUtility::AimDistance(), 10.f) << "range 8 and one level, at least 10";
    // Four levels are set and the fifth is bought, so the sum 8 + 5 = 13 passes the lower limit
    // and shows that the purchase counts at once.
    w.Level(8, 4);
    s.TapTalent(8);
    s.TapUpgrade();
    EXPECT_FLOAT_EQ(PlayerDataUtility::AimDistance(), 13.f) << "range 8 and five levels";
}

TEST_F(TalentTree, TheCloseButtonAndEscapeCloseIt) {
    TalentScreen s(w);
    s.Open();
    s.Tap(s.root->Find("Panel/Close"));
    EXPECT_FALSE(s.root->activeSelf());
    // Opened a second time, which also shows that closing by the button leaves the screen usable.
    s.Open();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    w.t().engine().Service<Input>().HandleEvent(key);
    w.Step();
    // The release follows in a later frame, so Escape is not left held down.
    key.type = SDL_KEYUP;
    w.t().engine().Service<Input>().HandleEvent(key);
    w.Step();
    EXPECT_FALSE(s.root->activeSelf());
}

TEST_F(TalentTree, TheHeroStandsStillWhileItIsOpenAndAnOffInputStaysOff) {
    TalentScreen s(w);
    // Two inputs, one on and one off, are needed to tell restoring the earlier state from simply
    // switching everything on.
    auto* hero = w.t().scene().CreateEntity("HeroInput")->AddComponent<InputManager>();
    auto* other = w.t().scene().CreateEntity("OffInput")->AddComponent<InputManager>();
    other->inputDetectionActive = false;  // switched off by someone else (a title)
    s.Open();
    EXPECT_FALSE(hero->inputDetectionActive) << "the screen covers the controls";
    EXPECT_TRUE(PanelStack::TopIsModal()) << "keyboard and pad work its buttons";
    s.Tap(s.root->Find("Panel/Close"));
    // Closing gives the controls back to the input that was on when the screen opened.
    EXPECT_TRUE(hero->inputDetectionActive);
    EXPECT_FALSE(other->inputDetectionActive) << "only what the screen switched off comes back";
}

TEST(TalentTreePrice, AnUnreadablePriceLeavesTheLevelUnbuyableOnTheScreen) {
    // A table of one talent whose price text holds no number, so even the first level has no
    // price.
    TalentWorld world({}, nlohmann::ordered_json::array({nlohmann::ordered_json{
                              {"index", 0}, {"skillName", "体魄"}, {"description", "体魄天赋描述"},
                              {"unlockSkillIndex", -1}, {"effectNumber", 10}, {"level", 3}, {"consumeCoin", "abc"}}}));
    TalentScreen s(world);
    PlayerDataUtility::Coin(1000);
    s.Open();
    EXPECT_FALSE(s.PriceShown());
    EXPECT_FALSE(s.tree->upgradeButton->interactable);
    // Called past the disabled button: the talent must not be given away for free although 1000
    // coins are at hand.
    s.tree->UpgradeSelectedSkill();
    EXPECT_EQ(world.talents->LevelOf(0), 0);
    EXPECT_EQ(PlayerDataUtility::Coin(), 1000);
}

}  // namespace
}  // namespace ff::test
