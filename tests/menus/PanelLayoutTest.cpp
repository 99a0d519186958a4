// Where the screens sit against the banner: panels never cover its text, modal boxes dim it.
#include <gtest/gtest.h>

#include "interface/MessageBoxUp.h"
#include "interface/消息框多按钮.h"
#include "menus/EndOfRunScreen.h"
#include "platform/render/Display.h"
#include "platform/ui/Text.h"
#include "menus/MenuWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "world/RoomMapManager.h"

namespace ff::test {

namespace {

// The search starts at the entity itself and climbs through its parents, so the nearest canvas
// wins. A null entity, or a chain without a canvas, gives nullptr, and callers here use the result
// at once, so they must pass something that sits under a canvas.
Canvas* CanvasOf(Entity* e) {
    for (; e; e = e->parent())
        if (auto* c = e->GetComponent<Canvas>()) return c;
    return nullptr;
}

/// The banner as it stands fully shown, in screen pixels.
Rect ShownBanner(MenuWorld& w) {
    MessageBoxUp* up = MessageBoxUp::Instance.get();
    EXPECT_NE(up, nullptr);
    auto* rt = up->GetComponent<RectTransform>();
    // Writing the shown height straight into the anchor puts the banner in its final place without
    // waiting for frames to pass. The layout has to come after this write, because the rectangle
    // returned below is read from its result.
    rt->anchoredPosition.y = up->showPosY;
    Canvas* c = CanvasOf(up->entity());
    c->Layout(nullptr);
    (void)w;
    return rt->screenRect();
}

}  // namespace

TEST(PanelLayout, TheRoomMapsTitleStaysBelowTheBanner) {
    // The sizes cover three shapes: 16:9 twice at different scales, 4:3 at 960x720 and 20:9 at
    // 2400x1080.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{960, 720}, Vec2{2400, 1080}}) {
        MenuWorld w;
        ASSERT_NE(w.templates().Instantiate("UI/Interface/RoomMap", nullptr), nullptr);
        RoomMapManager* map = RoomMapManager::Instance.get();
        ASSERT_NE(map, nullptr);
        map->Open();
        // Every canvas found gets the same screen size before anything is laid out, so rectangles
        // taken from different canvases can be compared in the same pixels.
        for (Canvas* c : w.scene().FindObjectsOfType<Canvas>(true)) c->SetScreenSize(screen);
        const Rect banner = ShownBanner(w);
        Entity* title = map->view->Find("Frame/Title");
        ASSERT_NE(title, nullptr);
        // ShownBanner laid out only the banner's canvas. The title's own canvas needs its layout
        // too before its rectangle is read.
        CanvasOf(title)->Layout(nullptr);
        const Rect t = title->GetComponent<RectTransform>()->screenRect();
        // Empty rectangles would let the comparison below pass without proving anything, so both
        // heights are checked first.
        ASSERT_GT(banner.h, 0.f);
        ASSERT_GT(t.h, 0.f);
        EXPECT_GT(banner.y + banner.h, 0.f) << "the banner shows inside the screen";
        // Screen y grows downwards, so y + h is the banner's lower edge. Touching is allowed: a
        // banner from 10 to 90 accepts a title that starts at 90, but not one at 89.
        EXPECT_GE(t.y, banner.y + banner.h) << "at " << screen.x << "x" << screen.y;
        // The banner draws in front of the map's canvas all the same.
        EXPECT_GT(CanvasOf(MessageBoxUp::Instance->entity())->sortingOrder(), CanvasOf(title)->sortingOrder());
    }
}

TEST(PanelLayout, TheBannerLeavesTheHudsCornersUncovered) {
    // All four comparisons are strict, so rectangles that only share an edge do not overlap. With
    // a spanning x 0..100 and b spanning 100..150, b.x < a.x + a.w is 100 < 100, which is false.
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{960, 720}, Vec2{2400, 1080}, Vec2{1024, 768}}) {
        MenuWorld w;
        Entity* hud = w.templates().Instantiate("UI/Hud/Hud", nullptr);
        Entity* mini = w.templates().Instantiate("UI/Interface/MiniMap", nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(mini, nullptr);
        for (Canvas* c : w.scene().FindObjectsOfType<Canvas>(true)) c->SetScreenSize(screen);
        const Rect banner = ShownBanner(w);
        ASSERT_GT(banner.w, 0.f);
        // The HUD and the minimap are separate instances, so each one's canvas is laid out before
        // its rectangles are read.
        CanvasOf(hud)->Layout(nullptr);
        CanvasOf(mini->Find("Frame/Border"))->Layout(nullptr);
        for (const char* name : {"Health", "Coins"}) {
            Entity* e = hud->Find(name);
            ASSERT_NE(e, nullptr) << name;
            EXPECT_FALSE(overlap(banner, e->GetComponent<RectTransform>()->screenRect()))
                << name << " at " << screen.x << "x" << screen.y;
        }
        Entity* border = mini->Find("Frame/Border");
        ASSERT_NE(border, nullptr);
        const Rect map = border->GetComponent<RectTransform>()->screenRect();
        ASSERT_GT(map.w, 0.f);
        EXPECT_FALSE(overlap(banner, map)) << "minimap at " << screen.x << "x" << screen.y;
        // The least width follows the screen's height: 380 units at 720 high, less a quarter. That
        // is 285 pixels at 720 and 427.5 at 1080, so narrowing the banner to clear the corners
        // cannot go on without limit.
        EXPECT_GE(banner.w, 380.f * screen.y / 720.f * 0.75f) << "still wide enough for a line of text";
    }
}


TEST(PanelLayout, TheBannerLeavesTheHudsTopRowClear) {
    // The health bar, the room's label, the coins and the skill's time bar stay readable while a
    // room's banner shows.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{960, 720}, Vec2{2400, 1080}}) {
        MenuWorld w;
        Entity* hud = w.templates().Instantiate("UI/Hud/Hud", nullptr);
        ASSERT_NE(hud, nullptr);
        w.Step();
        for (Canvas* c : w.scene().FindObjectsOfType<Canvas>(true)) c->SetScreenSize(screen);
        const Rect banner = ShownBanner(w);
        CanvasOf(hud)->Layout(nullptr);
        ASSERT_GT(banner.h, 0.f);
        EXPECT_GT(banner.y + banner.h, 0.f) << "the banner shows inside the screen";
        for (const char* name : {"Health", "RoomLabel", "Coins", "SkillTimeBar"}) {
            Entity* part = hud->Find(name);
            ASSERT_NE(part, nullptr) << name;
            const Rect r = part->GetComponent<RectTransform>()->screenRect();
            ASSERT_GT(r.w, 0.f) << name;
            // Two rectangles are apart when one ends before the other begins on either axis; one
            // true test is enough and shared edges count as apart. A part may therefore sit level
            // with the banner as long as it is beside it.
            const bool apart = r.x + r.w <= banner.x || banner.x + banner.w <= r.x || r.y + r.h <= banner.y ||
                               banner.y + banner.h <= r.y;
            EXPECT_TRUE(apart) << name << " under the banner at " << screen.x << "x" << screen.y << ": banner y "
                               << banner.y << ".." << banner.y + banner.h << ", " << name << " y " << r.y << ".."
                               << r.y + r.h;
        }
    }
}

TEST(PanelLayout, TheEndOfRunListOfAchievementsKeepsOffTheLinesAboveAndTheButtons) {
    // A won run on normal unlocks eleven: the list wraps over several lines.
    for (const char* language : {"en", "zh-CN"}) {
        MenuWorld w;
        w.SetLanguage(language);
        w.Restart();
        // The hook is static, so the wired one is kept and put back straight after Show. The fixed
        // list only has to be in place while Show runs.
        auto wired = EndOfRunScreen::unlockedThisRun;
        EndOfRunScreen::unlockedThisRun = [] {
            return std::vector<std::string>{"First Blood", "击杀10只怪物", "第一层攻克(普通)", "第一层无伤攻克(普通)",
                                            "击杀100只怪物", "第二层攻克(普通)", "第二层无伤攻克(普通)",
                                            "第三层攻克(普通)", "第三层无伤攻克(普通)", "通关(普通)", "无伤通关(普通)"};
        };
        // The instance is looked up after Restart, so the test works on the screen that belongs to
        // the restarted world.
        EndOfRunScreen* end = EndOfRunScreen::Instance.get();
        ASSERT_NE(end, nullptr);
        end->Show(RunEnd::Kind::Cleared, "You won", [] {});
        EndOfRunScreen::unlockedThisRun = wired;
        ASSERT_TRUE(end->IsOpen());
        Canvas* canvas = CanvasOf(end->entity());
        canvas->SetScreenSize({1280, 720});  // one canvas unit a pixel
        Renderer& renderer = w.engine().Service<Display>().renderer();
        canvas->Layout(&renderer);
        Entity* box = end->panel->Find("Box");
        ASSERT_NE(box, nullptr);
        auto rectOf = [&](const char* name) {
            Entity* e = box->Find(name);
            EXPECT_NE(e, nullptr) << name;
            // An ASSERT cannot be used in a lambda that returns a value, so a missing child is
            // reported by the EXPECT and an empty rectangle keeps the lambda from dereferencing
            // null.
            return e ? e->GetComponent<RectTransform>()->screenRect() : Rect{};
        };
        const Rect coins = rectOf("Coins"), list = rectOf("Achievements"), again = rectOf("Again");
        Text* text = box->Find("Achievements")->GetComponentInChildren<Text>();
        ASSERT_NE(text, nullptr);
        // The height is measured at the list's own width, so wrapped lines count. The rectangle's
        // height alone would not show text that spills out of it.
        const float h = text->PreferredSize(&renderer, list.w).y;
        // Guards the test's premise: at font size 20 the text must be over 50 high, otherwise the
        // list did not wrap enough to test the spacing.
        ASSERT_GT(h, 2.5f * float(text->fontSize)) << "several lines";
        // Where the lines are drawn: the alignment places them in the rectangle.
        float top = list.y;
        // Alignment values run three to a row, so dividing by 3 gives 0 for top, 1 for middle and
        // 2 for bottom. With a 100-high rectangle and 60-high text, middle adds 20 and bottom adds
        // 40. Text 140 high in the middle row starts 20 above the rectangle, which is the spill
        // the checks below catch.
        const int row = int(text->alignment) / 3;
        if (row == 1) top += (list.h - h) / 2;
        if (row == 2) top += list.h - h;
        EXPECT_GE(top, coins.y + coins.h) << language << ": the list runs up into the coins line";
        EXPECT_LE(top + h, again.y) << language << ": the list runs down into the buttons";
    }
}

TEST(PanelLayout, TheEndOfRunScreenDimsTheHudBehindIt) {
    MenuWorld w;
    Entity* hud = w.templates().Instantiate("UI/Hud/Hud", nullptr);
    ASSERT_NE(hud, nullptr);
    w.Step();
    Display& display = w.engine().Service<Display>();
    // The heart at the health bar's left end: outside the end screen's box, under its dim.
    Entity* heart = hud->Find("Health/Heart");
    ASSERT_NE(heart, nullptr);
    // Renders the scene, reads the frame back and adds up three colour bytes of the pixel at the
    // heart's centre, giving 0 to 765. A failed read is reported and yields 0.
    auto brightness = [&] {
        display.Render(w.scene());
        SurfacePtr px = display.ReadPixels();
        EXPECT_TRUE(px);
        if (!px) return 0;
        const Rect r = heart->GetComponent<RectTransform>()->screenRect();
        const int x = int(r.x + r.w / 2), y = int(r.y + r.h / 2);
        // Rows are stepped by pitch, which is in bytes and may be larger than the width times 4; a
        // pixel takes 4 bytes.
        const auto* p = static_cast<const Uint8*>(px->pixels) + y * px->pitch + x * 4;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    const int before = brightness();
    // A heart that was dark to begin with would make the halving below meaningless.
    ASSERT_GT(before, 150) << "the heart is drawn";
    EndOfRunScreen* end = EndOfRunScreen::Instance.get();
    ASSERT_NE(end, nullptr);
    end->Show(RunEnd::Kind::Died, "You fell", [] {});
    ASSERT_TRUE(end->IsOpen());
    // No step runs between Show and this render, so the dim has to be there in the first frame
    // drawn after opening.
    const int after = brightness();
    EXPECT_LT(after, before / 2) << "before " << before << ", under the end screen " << after;
}

TEST(PanelLayout, ModalBoxesDrawOverTheBannerAndPanelsUnderIt) {
    MenuWorld w;
    Entity* banner = MessageBoxUp::Instance->entity();
    Entity* prompt = 消息框多按钮::Instance->entity();
    // Sibling indices can only be compared under the same parent, so this must hold before the
    // next check means anything.
    ASSERT_EQ(banner->parent(), prompt->parent()) << "one canvas";
    EXPECT_GT(prompt->SiblingIndex(), banner->SiblingIndex()) << "the prompt's dim covers the banner";
    // These panels are compared by canvas order instead of sibling index, and the order must be
    // strictly lower than the banner's.
    const int bannerOrder = CanvasOf(banner)->sortingOrder();
    for (Entity* panel : {MyMenu::Instance->entity(), 主菜单::Instance->entity(), EndOfRunScreen::Instance->entity()})
        EXPECT_LT(CanvasOf(panel)->sortingOrder(), bannerOrder) << panel->name() << " would cover the banner";
}

}  // namespace ff::test
