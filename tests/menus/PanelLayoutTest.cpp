// Where the screens sit against the banner: panels never cover its text, modal boxes dim it.
#include <gtest/gtest.h>

#include "interface/MessageBoxUp.h"
#include "interface/消息框多按钮.h"
#include "menus/MenuWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "world/RoomMapManager.h"

namespace ff::test {

namespace {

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
    rt->anchoredPosition.y = up->showPosY;
    Canvas* c = CanvasOf(up->entity());
    c->Layout(nullptr);
    (void)w;
    return rt->screenRect();
}

}  // namespace

TEST(PanelLayout, TheRoomMapsTitleStaysBelowTheBanner) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{960, 720}, Vec2{2400, 1080}}) {
        MenuWorld w;
        ASSERT_NE(w.templates().Instantiate("UI/Interface/RoomMap", nullptr), nullptr);
        RoomMapManager* map = RoomMapManager::Instance.get();
        ASSERT_NE(map, nullptr);
        map->Open();
        for (Canvas* c : w.scene().FindObjectsOfType<Canvas>(true)) c->SetScreenSize(screen);
        const Rect banner = ShownBanner(w);
        Entity* title = map->view->Find("Frame/Title");
        ASSERT_NE(title, nullptr);
        CanvasOf(title)->Layout(nullptr);
        const Rect t = title->GetComponent<RectTransform>()->screenRect();
        ASSERT_GT(banner.h, 0.f);
        ASSERT_GT(t.h, 0.f);
        EXPECT_GT(banner.y + banner.h, 0.f) << "the banner shows inside the screen";
        EXPECT_GE(t.y, banner.y + banner.h) << "at " << screen.x << "x" << screen.y;
        // The banner draws in front of the map's canvas all the same.
        EXPECT_GT(CanvasOf(MessageBoxUp::Instance->entity())->sortingOrder(), CanvasOf(title)->sortingOrder());
    }
}

TEST(PanelLayout, TheBannerLeavesTheHudsCornersUncovered) {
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
        EXPECT_GE(banner.w, 380.f * screen.y / 720.f * 0.75f) << "still wide enough for a line of text";
    }
}

TEST(PanelLayout, ModalBoxesDrawOverTheBannerAndPanelsUnderIt) {
    MenuWorld w;
    Entity* banner = MessageBoxUp::Instance->entity();
    Entity* prompt = 消息框多按钮::Instance->entity();
    ASSERT_EQ(banner->parent(), prompt->parent()) << "one canvas";
    EXPECT_GT(prompt->SiblingIndex(), banner->SiblingIndex()) << "the prompt's dim covers the banner";
    const int bannerOrder = CanvasOf(banner)->sortingOrder();
    for (Entity* panel : {MyMenu::Instance->entity(), 主菜单::Instance->entity(), EndOfRunScreen::Instance->entity()})
        EXPECT_LT(CanvasOf(panel)->sortingOrder(), bannerOrder) << panel->name() << " would cover the banner";
}

}  // namespace ff::test
