// The pilot gets past the title and the end-of-run screen as a player would: it taps start at
// once, and "play again" once the end of the run has been up a moment.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "menus/MenuWorld.h"

namespace ff::test {

TEST(AutopilotScreens, PressesStartOnTheTitleAndAgainAtTheEndOfTheRun) {
    MenuWorld w(true);
    ASSERT_TRUE(主菜单::Instance->IsOpen());
    w.scene().CreateEntity("Autopilot")->AddComponent<app::Autopilot>();
    w.Step(5);  // a tap on start: the finger down, then up, each read at the next frame's start
    EXPECT_FALSE(主菜单::Instance->IsOpen());

    int nexts = 0;
    EndOfRunScreen::Instance->Show(RunEnd::Kind::Died, "fell", [&] { ++nexts; });
    w.Step(6);  // a tenth of a second: still reading
    EXPECT_TRUE(EndOfRunScreen::Instance->IsOpen());
    w.Step(30);
    EXPECT_FALSE(EndOfRunScreen::Instance->IsOpen());
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(主菜单::skipNext) << "again: the next run starts without the title";
    主菜单::skipNext = false;
}

}  // namespace ff::test
