/*
 * Checks when a label's key is replaced by its translation: once at start, or after a delay of
 * game time each time the label is enabled. The fixture sets up an English world with a language
 * manager; MakeLabel then builds an entity whose Text holds the key and whose LanguageText does
 * the replacing while frames are stepped. Key and result share one text field, so a second
 * replacement looks up what the first one wrote.
 */
#include <gtest/gtest.h>

#include "FoundationWorld.h"
#include "foundation/FoundationComponents.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/LanguageText.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Text.h"

using namespace ff;

namespace {

struct Label {
    Entity* entity;
    Text* text;
    LanguageText* language;
};

// With startOrEnable true the text is replaced at start; with false it is replaced after each
// enabling, once delay seconds have passed.
Label MakeLabel(test::FoundationWorld& w, const char* key, bool startOrEnable, float delay = 0.f) {
    Entity* e = w.scene().CreateEntity("Label");
    e->SetActive(false);  // fields are set before creation, as a template does
    Text* text = e->AddComponent<Text>();
    text->text = key;
    auto* language = e->AddComponent<LanguageText>();
    language->StartOrEnable = startOrEnable;
    language->EnableDuration = delay;
    e->SetActive(true);
    return {e, text, language};
}

class LanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.SetLanguage("en");
        w.scene().CreateEntity("LanguageDataManager")->AddComponent<LanguageDataManager>();
    }
    test::FoundationWorld w;
};

}  // namespace

TEST_F(LanguageTextTest, TranslatesOnceAtStart) {
    Label l = MakeLabel(w, "成功消灭所有敌人", true);
    // LanguageText has found the Text on its own entity by the time MakeLabel returns, before any
    // frame.
    EXPECT_EQ(l.language->myText.get(), l.text);
    EXPECT_EQ(l.text->text, "成功消灭所有敌人");  // not before start
    w.test().Step();
    EXPECT_EQ(l.text->text, "All enemies destroyed");
    l.entity->SetActive(false);
    l.entity->SetActive(true);
    w.test().Step();
    EXPECT_EQ(l.text->text, "All enemies destroyed");  // start runs once
}

TEST_F(LanguageTextTest, EnableModeTranslatesAfterTheDelayOfGameTime) {
    Label l = MakeLabel(w, "获得xxx金币", false, 0.5f);
    w.test().Step(10);
    EXPECT_EQ(l.text->text, "获得xxx金币");
    w.engine().time().timeScale = 0.f;  // paused: game time stands still
    w.test().StepSeconds(1.f);
    EXPECT_EQ(l.text->text, "获得xxx金币");
    w.engine().time().timeScale = 1.f;
    // These 0.4 s are shorter than the 0.5 s delay, so the text can change only because the ten
    // frames stepped before the pause still count. A timer begun anew after the pause would not
    // have fired yet.
    w.test().StepSeconds(0.4f);
    EXPECT_EQ(l.text->text, "Got xxx coins");
}

TEST_F(LanguageTextTest, EnablingAgainLooksUpTheTranslatedTextAndEmptiesIt) {
    Label l = MakeLabel(w, "成功消灭所有敌人", false);
    w.test().Step();
    EXPECT_EQ(l.text->text, "All enemies destroyed");
    l.entity->SetActive(false);
    l.entity->SetActive(true);
    w.test().Step();
    EXPECT_EQ(l.text->text, "");  // "All enemies destroyed" is not a key
}

TEST_F(LanguageTextTest, KeyOfTheWidgetWhenTheTimerFiresIsUsed) {
    Label l = MakeLabel(w, "没有这个键", false, 0.2f);
    // The key changes while the 0.2 s timer runs. Had the key been taken at enabling, 没有这个键 would
    // have been looked up and the label left empty.
    l.text->text = "成功消灭所有敌人";
    w.test().StepSeconds(0.3f);
    EXPECT_EQ(l.text->text, "All enemies destroyed");
}

TEST(LanguageTextRegistry, TemplatesCanMakeAndSetIt) {
    test::FoundationWorld w;
    ComponentRegistry registry;
    RegisterFoundationComponents(registry);
    for (const char* name : {"WeaponDataManager", "LevelDataManager", "EnemyDialogDataManager",
                             "PlayerDialogDataManager", "LanguageDataManager", "LanguageText"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const TypeInfo* info = registry.Find("LanguageText");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("StartOrEnable"), nullptr);
    EXPECT_NE(info->FindField("EnableDuration"), nullptr);
    // The cast shows that the name builds a LanguageText and not just some component.
    EXPECT_NE(dynamic_cast<LanguageText*>(registry.Create("LanguageText").get()), nullptr);
}
