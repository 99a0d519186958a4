// The fading log box: it keeps the last 160 characters (characters, not bytes), fades in on a
// message and out after six quiet seconds of game time.
#include "InterfaceWorld.h"

#include "interface/MessageBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Checks the trimming of text by itself and then the live box that the message log template
// creates. Characters counts UTF-8 characters by skipping continuation bytes, those of the form
// 10xxxxxx, so the three bytes of "金" count as one.
int Characters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(MessageBoxText, LastCharactersCutsBetweenCharacters) {
    struct Case {
        std::string text;
        int count;
        std::string want;
    } cases[] = {
        {"abcdef", 3, "def"},
        {"abc", 10, "abc"},
        {"一二三四", 2, "三四"},
        {"a一b二", 3, "一b二"},
        {"金币", 0, ""},
        {"", 5, ""},
    };
    // A count above the length returns the whole text, and a count of 0 returns nothing. For
    // "a一b二" with 3, only the one-byte "a" is dropped, leaving seven bytes.
    for (const Case& c : cases) EXPECT_EQ(MessageBox::LastCharacters(c.text, c.count), c.want) << c.text;
}

class Log : public ::testing::Test {
protected:
    Log() {
        Entity* canvas = w.Instantiate("UI/Interface/Canvas");
        w.Instantiate("UI/Interface/MessageLog", canvas);
        box = MessageBox::_instance.get();
        w.Step();
    }
    float Alpha() { return box->text->color.a; }

    InterfaceWorld w;
    MessageBox* box = nullptr;
};

TEST_F(Log, HiddenAtOnceAtCreation) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isShowing);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_EQ(box->bg->color.a, 0.f);
    EXPECT_FALSE(box->SlidingArea->activeSelf());
}

TEST_F(Log, ALongChineseMessageKeepsItsLast160Characters) {
    std::string text;
    // Odd steps add "金", so the text ends with it at i = 99, which the last check relies on.
    for (int i = 0; i < 100; ++i) text += (i % 2 ? "金" : "币");
    box->AddMessage("开始");
    box->AddMessage(text);  // 102 characters so far
    box->AddMessage(text);  // 202: the oldest 42 go
    EXPECT_EQ(Characters(box->text->text), 160);
    std::string want = MessageBox::LastCharacters("开始" + text + text, 160);
    EXPECT_EQ(box->text->text, want);
    // "金" takes three bytes in UTF-8, hence the 3.
    EXPECT_EQ(box->text->text.substr(box->text->text.size() - 3), "金");
}

TEST_F(Log, MessagesFollowEachOtherWithoutASeparator) {
    box->AddMessage("a");
    box->AddMessage("b");
    EXPECT_EQ(box->text->text, "ab");
}

TEST_F(Log, FadesInAndHidesAfterSixQuietSecondsOfGameTime) {
    box->AddMessage("hello");
    EXPECT_TRUE(box->isShowing);
    w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_TRUE(box->SlidingArea->activeSelf());
    w.time().timeScale = 0.f;
    w.StepSeconds(8.f);
    EXPECT_TRUE(box->isShowing) << "a paused game holds the box";
    w.time().timeScale = 1.f;
    // Only unpaused time counts: 0.3 + 5.5 = 5.8 seconds since the message, still under six. The
    // next second makes it 6.8 and the box hides.
    w.StepSeconds(5.5f);
    EXPECT_TRUE(box->isShowing);
    w.StepSeconds(1.f);
    EXPECT_FALSE(box->isShowing);
    w.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

}  // namespace
}  // namespace ff::test
