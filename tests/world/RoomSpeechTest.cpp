// What the player and the signposts say in their speech bubbles as rooms are entered and
// cleared: the room-entry line a second after a room is built, the all-clear line, each for
// three seconds, the faces alone in English, and the signposts' words that stay up in every
// language.
#include <gtest/gtest.h>

#include "WorldTestScene.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyDialog.h"
#include "foundation/PlayerDialogDataManager.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/ui/Image.h"
#include "world/GMTool.h"
#include "world/RoomExit.h"

namespace ff::test {
namespace {

class RoomSpeech : public ::testing::Test {
protected:
    // The player is inactive while the dialog component is added, so the bubble's blueprint is
    // already set when the component first becomes active. The managers and the line data are
    // created before it.
    RoomSpeech() {
        w.AddManagers();
        Entity* m = w.scene().CreateEntity("Lines");
        m->AddComponent<PlayerDialogDataManager>();
        gm = m->AddComponent<GMTool>();
        Entity* p = w.AddPlayer();
        p->SetActive(false);
        speech = p->AddComponent<MyCharacterDialog>();
        speech->dialogCanvasBlueprint = TemplateRef("UI/DialogCanvas", &w.templates());
        p->SetActive(true);
        w.Step();
    }
    void Language(const char* tag) { w.engine().Service<DeviceLanguage>().SetOverride(tag); }
    // The spawn is at (0, 1), and the room to its right is the crossing with three more exits.
    // Level 1 is given this single picture, so there is no other to pick.
    void EnterLevelOne() {
        w.world->mapSpritesLevel1 = {w.AddMap("Maps/Speech", {".N.", "SNN", ".N."})};
        w.world->PlayerEnterNewLevel(1);
        w.Step(2);
    }
    MyDialog& Bubble() { return *speech->myDialog; }
    // Looks at whether the background is really active in the scene, parents included, not at the
    // dialog's own showing() flag.
    bool Shown(const MyDialog& d) { return d.DialogBg && d.DialogBg->entity()->activeInHierarchy(); }
    // Null when the side has no marker, the marker no exit, or the exit no sign. Inactive children
    // are searched too, so a hidden bubble is still found.
    MyDialog* SignOf(ExitDirection side) {
        Entity* marker = w.rooms->roomTilesManager->Marker(side);
        auto* exit = marker ? marker->GetComponent<RoomExit>() : nullptr;
        return exit && exit->指路标示 ? exit->指路标示->GetComponentInChildren<MyDialog>(true) : nullptr;
    }

    WorldTestScene w;
    GMTool* gm = nullptr;
    MyCharacterDialog* speech = nullptr;
};

TEST_F(RoomSpeech, ThePlayerSaysTheRoomLinesInItsBubbleForThreeSeconds) {
    Language("zh-CN");
    ASSERT_TRUE(speech->myDialog);
    EnterLevelOne();
    EXPECT_FALSE(Bubble().showing());
    w.StepSeconds(1.f);
    // Level 1, room 0: "0_森林里的地牢入口……先找老爷爷聊聊？"
    EXPECT_EQ(Bubble().text(), "森林里的地牢入口……先找老爷爷聊聊？");
    EXPECT_EQ(Bubble().faceIndex(), 0);
    EXPECT_TRUE(Shown(Bubble()));
    // The two waits bracket the three seconds: still up after 2.9, gone after 3.1.
    w.StepSeconds(2.9f);
    EXPECT_TRUE(Shown(Bubble()));
    w.StepSeconds(0.2f);
    EXPECT_FALSE(Shown(Bubble()));

    w.world->PlayerEnterExit(ExitDirection::Right, 0);
    w.Step(2);
    w.StepSeconds(1.f);
    EXPECT_EQ(Bubble().text(), "有动静！准备战斗！");
    EXPECT_EQ(Bubble().faceIndex(), 2);
    // Lets the entry line run out before the enemies die, so the bubble seen afterwards belongs to
    // the all-clear line.
    w.StepSeconds(3.2f);
    gm->KillAll();
    w.StepSeconds(0.2f);
    EXPECT_EQ(Bubble().text(), "热身完毕！");
    EXPECT_EQ(Bubble().faceIndex(), 1);
    EXPECT_TRUE(Shown(Bubble()));
}

TEST_F(RoomSpeech, InEnglishThePlayerShowsOnlyTheFaceWhileSignpostsKeepTheirWords) {
    Language("en");
    EnterLevelOne();
    w.StepSeconds(1.f);
    // The text is empty while the bubble stays visible, so an empty text must not hide it.
    EXPECT_EQ(Bubble().text(), "");
    EXPECT_EQ(Bubble().faceIndex(), 0);
    EXPECT_TRUE(Shown(Bubble()));
    ASSERT_TRUE(Bubble().expressionImage);
    EXPECT_TRUE(Bubble().expressionImage->entity()->activeInHierarchy());
}

TEST_F(RoomSpeech, SignpostsSpeakInBubblesThatStayUpForTheWholeStayInEveryLanguage) {
    // The level is entered again for each language and the sign looked up afterwards, so each
    // round tests a bubble made under that language. Thirty seconds is ten times as long as a
    // player's line stays.
    for (const char* tag : {"zh-CN", "zh-TW", "en"}) {
        Language(tag);
        EnterLevelOne();
        MyDialog* sign = SignOf(ExitDirection::Right);
        ASSERT_NE(sign, nullptr) << tag;
        EXPECT_EQ(sign->text(), "路标前往1-1") << tag;
        EXPECT_FLOAT_EQ(sign->dialogShowTime, RoomExit::kSignpostSeconds) << tag;
        w.StepSeconds(30.f);
        EXPECT_TRUE(Shown(*sign)) << tag;
        EXPECT_EQ(sign->text(), "路标前往1-1") << tag;
    }
}

}  // namespace
}  // namespace ff::test
