// Speech bubbles: the table identifier of an entity name, the lines split from a table record,
// the anti-chatter rules by situation, how long each line stays up, the bubble's face and text in
// each language, bad face indexes, the line a tree says once per enemy, and the health
// component's hurt, death and gloat lines reaching the speakers' bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "combat/CombatScene.h"
#include "platform/behavior/BehaviorFixture.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyDialog.h"
#include "enemies/tasks/EnemyTasks.h"
#include "combat/MyProjectile.h"
#include "foundation/EnemyDialogDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

using Type = MyCharacterDialog::DialogType;

// Only the identifier is set here; EveryLine builds on this and fills the six situation fields.
EnemyDialogData Record(std::string id) {
    EnemyDialogData r;
    r.EnemyID = std::move(id);
    return r;
}

/// One line for every situation, each with its own face and text.
EnemyDialogData EveryLine(std::string id) {
    // The number before the underscore is the face index and the rest is the text, so "2_fire"
    // shows face 2 and "fire". Hurt, HardHurt and Die share face 3, so a test that must tell them
    // apart has to compare the text.
    EnemyDialogData r = Record(std::move(id));
    r.BeforeAttack = "0_ready";
    r.Attack = "2_fire";
    r.Hurt = "3_ouch";
    r.HardHurt = "3_help";
    r.Die = "3_bye";
    r.KillPlayer = "1_gotcha";
    return r;
}

// The dialog table is a static shared by the whole program, so this fixture copies it, empties it
// for the test and puts it back afterwards. A test fills the table first and calls Speaker second,
// because a speaker takes its record while it is being created.
class Speech : public ::testing::Test {
protected:
    // The copy is made in the initialiser list, before the body clears the table. The fixed seed
    // makes random draws repeat from run to run.
    Speech() : savedTable_(EnemyDialogDataManager::enemyDialogDatas) {
        EnemyDialogDataManager::enemyDialogDatas.clear();
        Language("zh-CN");
        Random::InitState(5);
    }
    // Without this, records written by one test would still be in the table for the tests that run
    // after it in the same process.
    ~Speech() override { EnemyDialogDataManager::enemyDialogDatas = savedTable_; }

    void Language(const char* tag) { t.engine().Service<DeviceLanguage>().SetOverride(tag); }

    /// A character named `name` whose bubble is cloned from the game's bubble template.
    MyCharacterDialog* Speaker(const std::string& name, Vec2 at = {}) {
        // The component is added while the entity is inactive, so its creation hooks wait until
        // the blueprint is set. When this returns, the record has been looked up and the bubble
        // exists.
        Entity* e = t.scene().CreateEntity(name);
        e->SetPosition(at);
        e->SetActive(false);  // fields first, then the creation hooks
        auto* d = e->AddComponent<MyCharacterDialog>();
        d->dialogCanvasBlueprint = TemplateRef("UI/DialogCanvas", &t.templates());
        e->SetActive(true);
        return d;
    }
    /// A bubble alone.
    MyDialog* Bubble() {
        Entity* e = t.templates().Instantiate("UI/DialogCanvas");
        return e ? e->GetComponent<MyDialog>() : nullptr;
    }
    // This asks whether the background is really visible, parents included. It can differ from
    // showing(), which stays true for a line that is running its time with nothing to display.
    static bool BackgroundShown(const MyDialog& d) { return d.DialogBg && d.DialogBg->entity()->activeInHierarchy(); }
    /// Steps past the end of whatever shows.
    void Expire() { t.StepSeconds(3.2f); }

    CombatScene t;

private:
    std::vector<EnemyDialogData> savedTable_;
};

TEST(SpeechNames, TheIdentifierIsTheNameBeforeTheBracketWithoutSpaces) {
    // The name is cut at the first bracket and the spaces are removed from what is left: "Bat
    // Boss(Clone)" becomes "Bat Boss" and then "BatBoss". "A(b)(c)" shows that a later bracket
    // plays no part, and "(Clone)" leaves an empty identifier.
    const std::pair<const char*, const char*> cases[] = {
        {"Bat Boss(Clone)", "BatBoss"}, {"Slime (Clone)", "Slime"}, {"M_1_1(Clone)", "M_1_1"},
        {"Player", "Player"},           {" M 2 3 ", "M23"},         {"A(b)(c)", "A"},
        {"(Clone)", ""},
    };
    for (auto [name, id] : cases) EXPECT_EQ(MyCharacterDialog::IdentifierOf(name), id) << name;
}

TEST(SpeechNames, FieldsSplitOnBarsAndOneEmptyPieceIsNoLines) {
    struct Case {
        const char* field;
        std::vector<std::string> lines;
        bool empty;
    };
    // Splitting keeps empty pieces, so "a||b" gives three and "|" gives two. A field counts as
    // empty when it yields one empty piece, which is what "" splits into; the two empty pieces of
    // "|" do count as lines.
    const Case cases[] = {
        {"", {""}, true},
        {"3_a", {"3_a"}, false},
        {"3_a|3_b", {"3_a", "3_b"}, false},
        {"a||b", {"a", "", "b"}, false},
        {"|", {"", ""}, false},
    };
    for (const Case& c : cases) {
        auto lines = MyCharacterDialog::SplitLines(c.field);
        EXPECT_EQ(lines, c.lines) << c.field;
        EXPECT_EQ(MyCharacterDialog::IsEmpty(lines), c.empty) << c.field;
    }
    // A list without a single piece is empty as well.
    EXPECT_TRUE(MyCharacterDialog::IsEmpty({}));
}

TEST_F(Speech, AClonedEnemyFindsTheRecordOfItsIdentifierAndGetsOneBubble) {
    // "Bat" is a prefix of "BatBoss" and stands first in the table, so a lookup by partial match
    // would pick the wrong record.
    EnemyDialogData other = EveryLine("Bat");
    EnemyDialogData bat = EveryLine("BatBoss");
    bat.Hurt = "3_a|3_b";
    // The third record repeats the identifier but keeps the hurt line "3_ouch", so the hurt lines
    // checked below show which of the two was taken.
    EnemyDialogDataManager::enemyDialogDatas = {other, bat, EveryLine("BatBoss")};
    MyCharacterDialog* d = Speaker("Bat Boss(Clone)");
    EXPECT_EQ(d->enemyDialogData.EnemyID, "BatBoss");
    EXPECT_EQ(d->hurtDialogs, (std::vector<std::string>{"3_a", "3_b"}));  // the first record of that id
    EXPECT_EQ(d->killPlayerDialogs, std::vector<std::string>{"1_gotcha"});
    EXPECT_EQ(d->currentType, Type::None);
    ASSERT_TRUE(d->myDialog);
    EXPECT_EQ(d->entity()->GetComponentsInChildren<MyDialog>(true).size(), 1u);
    EXPECT_EQ(d->myDialog->entity()->parent(), d->entity());
}

TEST_F(Speech, ACharacterWithABubbleOfItsOwnKeepsItAndOneWithoutARecordOnlyShowsFreeText) {
    Entity* e = t.scene().CreateEntity("Nobody");
    e->SetActive(false);
    // The bubble is placed under the entity before the component wakes. The blueprint is set too,
    // so a component that cloned without looking would end up with two bubbles.
    Entity* own = t.templates().Instantiate("UI/DialogCanvas", e);
    ASSERT_NE(own, nullptr);
    auto* d = e->AddComponent<MyCharacterDialog>();
    d->dialogCanvasBlueprint = TemplateRef("UI/DialogCanvas", &t.templates());
    e->SetActive(true);
    EXPECT_EQ(d->myDialog.get(), own->GetComponent<MyDialog>());
    EXPECT_EQ(e->GetComponentsInChildren<MyDialog>(true).size(), 1u);

    // The constructor left the table empty, so "Nobody" has no record. A request by situation then
    // shows nothing and does not change the current type either.
    for (Type type : {Type::BeforeAttack, Type::Attack, Type::Hurt, Type::HardHurt, Type::Die, Type::KillPlayer}) {
        d->ShowDialog(type);
        EXPECT_FALSE(d->myDialog->showing()) << int(type);
        EXPECT_EQ(d->currentType, Type::None);
    }
    // Free text bypasses the record and brings its own time. Empty text is ignored, and a face
    // prefix is split off just as it is for table lines: "0_hello" shows "hello".
    d->ShowDialog("", 2.f);
    EXPECT_FALSE(d->myDialog->showing());
    d->ShowDialog("0_hello", 2.f);
    EXPECT_TRUE(d->myDialog->showing());
    EXPECT_EQ(d->myDialog->text(), "hello");
}

TEST_F(Speech, AHurtLineDiffersFromTheLastLineSaidWhenThereIsAnother) {
    EnemyDialogData r = EveryLine("Slime");
    r.Hurt = "3_A|3_B";
    EnemyDialogData single = EveryLine("Blob");
    single.Hurt = "3_A";
    EnemyDialogDataManager::enemyDialogDatas = {r, single};
    // One speaker has two hurt lines and the other a single one, so the no-repeat rule is checked
    // next to the case where repeating is the only choice.
    MyCharacterDialog* two = Speaker("Slime(Clone)");
    MyCharacterDialog* one = Speaker("Blob(Clone)");

    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        two->ShowDialog(Type::Hurt);
        one->ShowDialog(Type::Hurt);
        // On the first pass the last line is still empty, so this holds for either choice. From
        // then on it forces "3_A" and "3_B" to alternate.
        EXPECT_NE(two->currentDialogContent, last) << i;
        last = two->currentDialogContent;
        seen.insert(last);
        // Dropping two characters removes the face prefix, so "3_A" is compared as "A".
        EXPECT_EQ(two->myDialog->text(), last.substr(2));
        EXPECT_EQ(one->currentDialogContent, "3_A") << i;
        EXPECT_TRUE(one->myDialog->showing());
        // A hurt line on show refuses another one, so each round has to outlast the two seconds of
        // the previous line.
        Expire();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"3_A", "3_B"}));
}

TEST_F(Speech, WithoutHardHurtLinesABadHitSaysAHurtLineUnderTheHurtRules) {
    EnemyDialogData r = EveryLine("Slime");
    r.Hurt = "3_A|3_B";
    // An empty field splits into one empty piece, which counts as no lines and sends the bad hit
    // to the hurt lines.
    r.HardHurt = "";
    EnemyDialogDataManager::enemyDialogDatas = {r};
    MyCharacterDialog* d = Speaker("Slime");

    d->ShowDialog(Type::HardHurt);
    // The type is recorded as Hurt, not HardHurt, so the next request is judged by the rules for a
    // hurt line.
    EXPECT_EQ(d->currentType, Type::Hurt);
    std::string first = d->currentDialogContent;
    EXPECT_TRUE(first == "3_A" || first == "3_B") << first;

    // Busy with a hurt line: the request is refused and the time left runs on.
    t.StepSeconds(1.f);
    d->ShowDialog(Type::HardHurt);
    EXPECT_EQ(d->currentDialogContent, first);
    // About one of the two seconds is left. Had the refused request restarted the line, the time
    // would be back at two and this would fail.
    EXPECT_LT(d->myDialog->nowDialogShowTime, 1.1f);

    Expire();
    d->ShowDialog(Type::HardHurt);
    EXPECT_EQ(d->currentType, Type::Hurt);
    // The fallback also keeps the rule that a new hurt line differs from the last one said.
    EXPECT_NE(d->currentDialogContent, first);
}

TEST_F(Speech, ALineOfAnotherSituationReplacesTheOneOnShowExceptABadHitOverAHurtLine) {
    struct Case {
        Type first, second;
        bool replaced;
    };
    // A request is refused when it repeats the situation on show, when it is a bad hit over a hurt
    // line, or when it is None. KillPlayer is the exception and replaces itself. Situations are
    // not ranked by importance: a hurt line even replaces a death line.
    const Case cases[] = {
        {Type::BeforeAttack, Type::BeforeAttack, false},
        {Type::Attack, Type::Attack, false},
        {Type::Attack, Type::BeforeAttack, true},
        {Type::Hurt, Type::Hurt, false},
        {Type::Hurt, Type::HardHurt, false},
        {Type::HardHurt, Type::HardHurt, false},
        {Type::HardHurt, Type::Hurt, true},
        {Type::Hurt, Type::Die, true},
        {Type::Die, Type::Die, false},
        {Type::Die, Type::Hurt, true},
        {Type::Attack, Type::HardHurt, true},
        {Type::KillPlayer, Type::KillPlayer, true},
        {Type::Die, Type::KillPlayer, true},
        {Type::Hurt, Type::None, false},
    };
    // Last words and gloats stay three seconds, the other situations two.
    auto seconds = [](Type type) { return type == Type::Die || type == Type::KillPlayer ? 3.f : 2.f; };
    EnemyDialogDataManager::enemyDialogDatas = {EveryLine("Slime")};
    for (const Case& c : cases) {
        MyCharacterDialog* d = Speaker("Slime");
        d->ShowDialog(c.first);
        ASSERT_EQ(d->currentType, c.first);
        // The half second tells a kept line from a new one. Hurt then Die must show a full 3 s,
        // while Hurt then Hurt must have 1.5 s left.
        t.StepSeconds(0.5f);
        const std::string before = d->myDialog->text();
        d->ShowDialog(c.second);
        std::string label = std::to_string(int(c.first)) + " then " + std::to_string(int(c.second));
        Type expected = c.replaced ? c.second : c.first;
        EXPECT_EQ(d->currentType, expected) << label;
        float left = c.replaced ? seconds(c.second) : seconds(c.first) - 0.5f;
        EXPECT_NEAR(d->myDialog->nowDialogShowTime, left, 0.05f) << label;
        if (!c.replaced) {
            EXPECT_EQ(d->myDialog->text(), before) << label;
        }
        // Each case gets a speaker of its own, so no running line or current type carries over to
        // the next.
        t.scene().Destroy(d->entity());
        t.Step();
    }
}

TEST_F(Speech, ALastWordCutsAHurtLineShortAndStaysThreeSeconds) {
    EnemyDialogDataManager::enemyDialogDatas = {EveryLine("Slime")};
    MyCharacterDialog* d = Speaker("Slime");
    d->ShowDialog(Type::Hurt);
    t.StepSeconds(0.5f);
    d->ShowDialog(Type::Die);
    EXPECT_EQ(d->myDialog->text(), "bye");
    EXPECT_EQ(d->myDialog->faceIndex(), 3);
    EXPECT_FLOAT_EQ(d->myDialog->dialogShowTime, 3.f);
    // The hurt line had about 1.5 s left when it was cut. A last word that inherited that clock
    // would be gone by now, while one with its own three seconds is still up at 2.9 and hidden at
    // 3.1.
    t.StepSeconds(2.9f);
    EXPECT_TRUE(BackgroundShown(*d->myDialog));
    t.StepSeconds(0.2f);
    EXPECT_FALSE(BackgroundShown(*d->myDialog));
    EXPECT_FALSE(d->myDialog->showing());
}

TEST_F(Speech, AnEmptyPieceStillCountsAsTheSituationButShowsNothing) {
    EnemyDialogData r = EveryLine("Slime");
    // Both pieces are empty, so the outcome is the same whichever is picked. The field still
    // counts as having lines, so the type changes although the bubble stays closed.
    r.Attack = "|";
    EnemyDialogDataManager::enemyDialogDatas = {r};
    MyCharacterDialog* d = Speaker("Slime");
    d->ShowDialog(Type::Attack);
    EXPECT_EQ(d->currentType, Type::Attack);
    EXPECT_FALSE(d->myDialog->showing());
    t.Step();
    EXPECT_FALSE(BackgroundShown(*d->myDialog));
}

TEST_F(Speech, TheBubbleShowsFaceAndTextByLanguageAndHidesWhenItsTimeRunsOut) {
    struct Case {
        const char* language;
        const char* content;
        float seconds;
        const char* text;
        int face;
    };
    // In English a line with a face loses its text unless its time is above ten seconds: 10 hides
    // "gloat", 10.5 shows it. Text after a second underscore is dropped, so "3_first_second" shows
    // "first". Content without an underscore is shown whole with face -1, and the 9999 s signs
    // keep their text in each language.
    const Case cases[] = {
        {"zh-CN", "2_快跑！", 2.f, "快跑！", 2},
        {"zh-TW", "2_快跑！", 2.f, "快跑！", 2},
        {"en", "2_快跑！", 2.f, "", 2},
        {"en", "1_gloat", 10.f, "", 1},
        {"en", "1_gloat", 10.5f, "gloat", 1},
        {"zh-CN", "3_first_second", 2.f, "first", 3},
        {"zh-CN", "no face", 2.f, "no face", -1},
        {"en", "路标前往1-2", 9999.f, "路标前往1-2", -1},
        {"zh-CN", "路标前往1-2", 9999.f, "路标前往1-2", -1},
        {"zh-TW", "路标前往1-2", 9999.f, "路标前往1-2", -1},
    };
    for (const Case& c : cases) {
        Language(c.language);
        MyDialog* d = Bubble();
        ASSERT_NE(d, nullptr);
        std::string label = std::string(c.language) + " " + c.content;
        d->ShowDialog(c.content, c.seconds);
        EXPECT_EQ(d->text(), c.text) << label;
        EXPECT_EQ(d->faceIndex(), c.face) << label;
        Image* face = d->expressionImage.get();
        ASSERT_NE(face, nullptr);
        // Without a face the image's entity is switched off, so no picture from the template
        // remains beside the text.
        EXPECT_EQ(face->entity()->activeSelf(), c.face >= 0) << label;
        if (c.face >= 0) {
            EXPECT_EQ(face->sprite, d->expressions[size_t(c.face)]) << label;
        }
        EXPECT_TRUE(BackgroundShown(*d)) << label;

        // Long lines are sampled at 29.9 s instead of being run to their end. A 2 s line is
        // checked at 1.9 s, and the next 0.2 s takes it past its time.
        float shown = std::min(c.seconds, 30.f) - 0.1f;
        t.StepSeconds(shown);
        EXPECT_TRUE(BackgroundShown(*d)) << label << " after " << shown << " s";
        if (c.seconds < 30.f) {
            t.StepSeconds(0.2f);
            EXPECT_FALSE(BackgroundShown(*d)) << label << " after its time";
        }
        t.scene().Destroy(d->entity());
    }
}

TEST_F(Speech, AnEnglishLineWithoutAFaceLeavesNoEmptyBubble) {
    Language("en");
    MyDialog* d = Bubble();
    // Two seconds is not above the ten that English text needs, and there is no face either, so
    // nothing is left to display. The line still runs its time, but the background is hidden.
    d->ShowDialog("you shall not pass", 2.f);
    t.Step();
    EXPECT_TRUE(d->showing());
    EXPECT_FALSE(BackgroundShown(*d));
}

TEST_F(Speech, AFaceThatIsNoNumberOrHasNoPictureIsLoggedOnceAndTheLineIsNotShown) {
    // These are a prefix that is no number, an index without a picture, a negative index, an empty
    // prefix and a number with a letter after it. The last one shows that the whole prefix must be
    // a number.
    for (const char* bad : {"x_text", "9_text", "-1_text", "_text", "1x_text"}) {
        // The capture is created anew for each string, so the count of one below covers both
        // requests for that string.
        LogCapture log;
        MyDialog* d = Bubble();
        d->ShowDialog(bad, 2.f);
        EXPECT_FALSE(d->showing()) << bad;
        EXPECT_FALSE(BackgroundShown(*d)) << bad;
        d->ShowDialog(bad, 2.f);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains(bad, LogLevel::Error)) << bad;

        // A good line on show stays when a bad one comes.
        d->ShowDialog("1_fine", 2.f);
        // The bad line is rejected before the bubble is touched, so neither the text nor the time
        // of the good line is lost.
        d->ShowDialog(bad, 2.f);
        EXPECT_EQ(d->text(), "fine") << bad;
        EXPECT_TRUE(d->showing()) << bad;
        t.scene().Destroy(d->entity());
    }
}

// The tree action, in small trees whose gate a test opens and shuts (a reactive sequence stops
// the action when the gate fails and starts it again when it passes).
class SpeechTask : public BehaviorFixture {
protected:
    // The speech tasks must be in the registry before a test builds a tree that names them.
    // "Slime" is the one record in the table.
    SpeechTask() : savedTable_(EnemyDialogDataManager::enemyDialogDatas) {
        RegisterSpeechTasks(registry);
        EnemyDialogDataManager::enemyDialogDatas = {EveryLine("Slime")};
        t.engine().Service<DeviceLanguage>().SetOverride("zh-CN");
    }
    ~SpeechTask() override { EnemyDialogDataManager::enemyDialogDatas = savedTable_; }

    CombatScene t;

private:
    std::vector<EnemyDialogData> savedTable_;
};

TEST_F(SpeechTask, TheActionSaysItsLineOnItsFirstStartOnlyAndKeepsRunning) {
    Entity* e = t.scene().CreateEntity("Slime");
    e->SetActive(false);
    auto* d = e->AddComponent<MyCharacterDialog>();
    d->dialogCanvasBlueprint = TemplateRef("UI/DialogCanvas", &t.templates());
    e->SetActive(true);
    // The gate lets the first tick through to the action, so the line is expected without setting
    // the gate first.
    auto tree = Build(R"(<ReactiveSequence><Step id="gate"/><MyActionShowDialog dialogType="Attack"/></ReactiveSequence>)", e);
    ASSERT_TRUE(tree);

    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(d->currentType, Type::Attack);
    EXPECT_EQ(d->myDialog->text(), "fire");
    EXPECT_EQ(Tick(*tree), R);

    // The attack line lasts two seconds, so it is over here. From now on a refusal because of a
    // line on show cannot be the reason for silence.
    t.StepSeconds(2.5f);
    ASSERT_FALSE(d->myDialog->showing());
    for (int round = 0; round < 3; ++round) {
        // Shutting the gate stops the action and opening it starts the action again. An action
        // that spoke on each start would open the bubble in the first round.
        Set("gate", F);
        EXPECT_EQ(Tick(*tree), F);
        Set("gate", S);
        EXPECT_EQ(Tick(*tree), R);
        EXPECT_FALSE(d->myDialog->showing()) << round;
    }
}

TEST_F(SpeechTask, OnAnEntityWithoutSpeechTheActionJustRuns) {
    // The entity has no speech component. The action must keep running instead of failing, since a
    // failure would change how the tree around it goes on.
    Entity* e = t.scene().CreateEntity("Mute");
    auto tree = Build(R"(<MyActionShowDialog dialogType="Die"/>)", e);
    ASSERT_TRUE(tree);
    EXPECT_EQ(Tick(*tree), R);
    EXPECT_EQ(Tick(*tree), R);
}

// The health component's lines, through the hooks the game wires.
TEST_F(Speech, HitsDeathsAndKillsSpeakInTheBubblesOfTheHitAndOfTheShooter) {
    EnemyDialogData hero = EveryLine("Hero");
    // The hero's gloat differs from the slime's "gotcha", so the text proves whose record was
    // used.
    hero.KillPlayer = "1_next";
    EnemyDialogDataManager::enemyDialogDatas = {EveryLine("Slime"), hero};
    t.Managers(1);
    Entity* slime = t.AddCharacter("Slime(Clone)", {5, 0}, CharacterTypes::AI, 10);
    Entity* player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    for (Entity* e : {slime, player}) {
        // AddCharacter has already been called, so the entity is switched off while the component
        // gets its blueprint and then switched on again.
        e->SetActive(false);
        e->AddComponent<MyCharacterDialog>()->dialogCanvasBlueprint = TemplateRef("UI/DialogCanvas", &t.templates());
        e->SetActive(true);
    }
    t.Step();
    auto* slimeSays = slime->GetComponent<MyCharacterDialog>();
    auto* heroSays = player->GetComponent<MyCharacterDialog>();
    auto* health = slime->GetComponent<MyHealth>();

    // This leaves 8 of 10, which is answered with the ordinary hurt line.
    health->Damage(2, nullptr, 0, 0);
    EXPECT_EQ(slimeSays->myDialog->text(), "ouch");
    // A bad hit cannot replace a hurt line on show, so "ouch" has to end before "help" can appear.
    Expire();
    health->Damage(4, nullptr, 0, 0);  // 4 of 10 left
    EXPECT_EQ(slimeSays->myDialog->text(), "help");

    Entity* shot = t.scene().CreateEntity("Shot");
    // The projectile is what hits, but the kill is credited to its owner, so the gloat appears
    // over the player.
    shot->AddComponent<MyProjectile>()->SetOwner(player);
    // Ten is more than the four points left, so this hit kills. The "help" line is still up and
    // the last word replaces it.
    health->Damage(10, shot, 0, 0);
    EXPECT_EQ(slimeSays->currentType, Type::Die);
    EXPECT_EQ(slimeSays->myDialog->text(), "bye");
    EXPECT_EQ(heroSays->currentType, Type::KillPlayer);
    EXPECT_EQ(heroSays->myDialog->text(), "next");
    EXPECT_FLOAT_EQ(heroSays->myDialog->dialogShowTime, 3.f);
}

}  // namespace
}  // namespace ff::test
