// Keyboard and pad work the modal panels: the title starts with Enter, the highlight moves to the
// nearest widget the way pressed, a pointer press puts it out, and panels that are not modal
// leave the keys to the player.
#include <gtest/gtest.h>

#include <cmath>

#include "interface/PanelNavigator.h"
#include "menus/MenuWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace ff::test {

namespace {

// Only the type and the scancode are filled in; the rest of the event is zero. The event is handed
// to the input at once, but the panels react to it in the next Step, so callers decide how many
// events share a frame.
void Key(MenuWorld& w, SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    w.input().HandleEvent(e);
}

/// A tap of a key: down for one frame, up the next.
void Tap(MenuWorld& w, SDL_Scancode key) {
    Key(w, key, true);
    w.Step();
    Key(w, key, false);
    w.Step();
}

PanelNavigator& Navigator(MenuWorld& w) {
    auto found = w.scene().FindObjectsOfType<PanelNavigator>();
    // The helper returns a reference, so it cannot use an ASSERT. The count matters because a
    // second navigator would act on the same keys.
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
}

// The middle of the widget in screen pixels, as of the last layout. A rectangle at 10,20 sized
// 100x40 gives 60,40, and a larger y means lower on the screen.
Vec2 Centre(const Component& s) {
    Rect r = s.GetComponent<RectTransform>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

TEST(PanelNavigator, EnterOnTheTitleStartsTheRun) {
    // Passing true brings the world up with the title open, which the next line confirms; the
    // tests that build it without the argument start in play.
    MenuWorld w(true);
    ASSERT_TRUE(主菜单::Instance->IsOpen());
    Tap(w, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(主菜单::Instance->IsOpen()) << "nothing lit: Enter presses the first button, start";
    EXPECT_FALSE(w.menu().IsOpen());
}

TEST(PanelNavigator, ArrowsMoveTheHighlightDownTheTitleAndEnterPressesIt) {
    MenuWorld w(true);
    PanelNavigator& nav = Navigator(w);
    EXPECT_EQ(nav.highlighted(), nullptr) << "nothing lit before a key is used";
    // With nothing lit, the first arrow only lights a widget and does not move on from it.
    // Reaching the second button therefore takes two presses.
    Tap(w, SDL_SCANCODE_DOWN);
    Component* first = nav.highlighted();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, 主菜单::Instance->startButton()) << "the first key lights the first button";
    ASSERT_NE(nav.frame(), nullptr);
    EXPECT_TRUE(nav.frame()->activeInHierarchy());
    EXPECT_EQ(nav.frame()->parent(), first->entity()) << "the frame is drawn around the lit button";
    Tap(w, SDL_SCANCODE_S);
    Component* second = nav.highlighted();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(nav.frame()->parent(), second->entity()) << "one frame, moved to the lit button";
    // The highlight frame has just changed its parent, so one more step runs before its rectangle
    // is compared with the button's.
    w.Step();
    {
        // Drawn around it: laid out again in its new place.
        const Rect f = nav.frame()->GetComponent<RectTransform>()->screenRect();
        const Rect b = second->GetComponent<RectTransform>()->screenRect();
        EXPECT_LT(f.x, b.x);
        EXPECT_LT(f.y, b.y);
        EXPECT_GT(f.x + f.w, b.x + b.w);
        EXPECT_GT(f.y + f.h, b.y + b.h);
    }
    EXPECT_GT(Centre(*second).y, Centre(*first).y);
    Tap(w, SDL_SCANCODE_UP);
    EXPECT_EQ(nav.highlighted(), first);
    Tap(w, SDL_SCANCODE_UP);
    EXPECT_EQ(nav.highlighted(), first) << "nothing above the first: it stays";
    Tap(w, SDL_SCANCODE_DOWN);
    Tap(w, SDL_SCANCODE_RETURN);
    EXPECT_TRUE(w.menu().IsOpen()) << "the second title button is settings";
    EXPECT_TRUE(主菜单::Instance->IsOpen()) << "under the menu";
}

TEST(PanelNavigator, EveryStepInThePauseMenuGoesTheWayPressed) {
    MenuWorld w;
    w.Press("Pause");
    ASSERT_TRUE(w.menu().IsOpen());
    PanelNavigator& nav = Navigator(w);
    // Each key is paired with the unit vector it stands for on screen, where down is +y. The four
    // keys go round in a circle, so the walk keeps returning to widgets it has seen.
    const struct {
        SDL_Scancode key;
        Vec2 way;
    } steps[] = {{SDL_SCANCODE_DOWN, {0, 1}}, {SDL_SCANCODE_RIGHT, {1, 0}}, {SDL_SCANCODE_UP, {0, -1}},
                 {SDL_SCANCODE_LEFT, {-1, 0}}};
    // Lights a widget first, so that the loop has a starting point to measure from.
    Tap(w, SDL_SCANCODE_DOWN);
    ASSERT_NE(nav.highlighted(), nullptr);
    int moved = 0;
    for (int round = 0; round < 4; ++round)
        for (const auto& s : steps) {
            Component* before = nav.highlighted();
            ASSERT_NE(before, nullptr);
            Vec2 from = Centre(*before);
            Tap(w, s.key);
            Component* after = nav.highlighted();
            ASSERT_NE(after, nullptr);
            // Staying put is allowed, since there may be nothing that way or the widget may use
            // the key itself, as a slider does with left and right.
            if (after == before) continue;
            ++moved;
            Vec2 d = Centre(*after) - from;
            // The dot product keeps only the part of the move along the key. A down press that
            // moves by 40,60 scores 60 and passes in spite of the drift sideways; one that moves
            // by 40,-10 scores -10 and fails.
            EXPECT_GT(d.x * s.way.x + d.y * s.way.y, 0.f) << "a step never goes against the key";
        }
    // Four rounds of four keys make 16 taps, and at least five of them must move. Otherwise the
    // direction check could pass because nothing ever moved.
    EXPECT_GT(moved, 4) << "the menu has widgets in more than one place";
}

TEST(PanelNavigator, APadAloneWorksTheTitle) {
    MenuWorld w(true);
    PanelNavigator& nav = Navigator(w);
    // Taps one pad button the way Tap does for keys: down for a frame, then up. The same event is
    // reused with its type changed, so both halves carry the same pad id and button.
    auto pad = [&](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 1;
        e.cbutton.button = uint8_t(b);
        w.input().HandleEvent(e);
        w.Step();
        e.type = SDL_CONTROLLERBUTTONUP;
        w.input().HandleEvent(e);
        w.Step();
    };
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(nav.highlighted(), 主菜单::Instance->startButton());
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Down and up again come back to start, which shows that the pad steps both ways before A
    // presses the lit button.
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(nav.highlighted(), 主菜单::Instance->startButton());
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(主菜单::Instance->IsOpen()) << "A pressed start";
}

TEST(PanelNavigator, AKeyDownAndUpWithinOneFrameStillSteps) {
    // A quick tap (or a window system sending both at once) never shows in the held movement.
    MenuWorld w(true);
    PanelNavigator& nav = Navigator(w);
    for (int i = 0; i < 2; ++i) {
        Key(w, SDL_SCANCODE_DOWN, true);
        Key(w, SDL_SCANCODE_DOWN, false);
        // By the time this frame runs the key is already up, so only the recorded press can cause
        // the step. The first round lights start and the second moves on from it.
        w.Step();
    }
    ASSERT_NE(nav.highlighted(), nullptr);
    EXPECT_NE(nav.highlighted(), 主菜单::Instance->startButton()) << "two taps: the second button";
}

TEST(PanelNavigator, SeveralPressesInOneSlowFrameAllCount) {
    MenuWorld w(true);
    // The order of the presses matters as well as their number: an Enter taken first, with nothing
    // lit, would press start instead of settings.
    for (SDL_Scancode k : {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}) {
        Key(w, k, true);
        Key(w, k, false);
    }
    w.Step();
    EXPECT_TRUE(w.menu().IsOpen()) << "down lit start, down settings, Enter opened it: all in one frame";
}

TEST(PanelNavigator, TheWalkHeldIntoAPromptDoesNotMoveItsHighlight) {
    MenuWorld w;
    PanelNavigator& nav = Navigator(w);
    // The key goes down before any panel is open and stays down until the highlight has been
    // checked, so the panel never sees a fresh press.
    Key(w, SDL_SCANCODE_D, true);
    w.Step(3);
    w.Press("Pause");  // a panel opens while the player still walks right
    ASSERT_TRUE(w.menu().IsOpen());
    // Multiplying by 60 turns the pause in seconds into frames. If the pause were half a second
    // this would run 30 + 20 frames, long enough for a wrongly started repeat to show.
    w.Step(int(PanelNavigator::kRepeatAfter * 60) + 20);
    EXPECT_EQ(nav.highlighted(), nullptr) << "held from before, it neither steps nor repeats";
    // The release has to be seen in a frame of its own, so that the tap after it counts as a new
    // press.
    Key(w, SDL_SCANCODE_D, false);
    w.Step();
    Tap(w, SDL_SCANCODE_D);
    EXPECT_NE(nav.highlighted(), nullptr) << "a new press steps";
}

TEST(PanelNavigator, LeftAndRightMoveALitSlider) {
    MenuWorld w;
    w.Press("Pause");
    ASSERT_TRUE(w.menu().IsOpen());
    PanelNavigator& nav = Navigator(w);
    Tap(w, SDL_SCANCODE_DOWN);
    Slider* slider = nullptr;
    // Walks down until the lit widget is a slider. The tap is skipped once one is found, so the
    // slider stays lit, and the limit of 30 ends the loop on a page without sliders.
    for (int i = 0; i < 30 && !slider; ++i) {
        slider = dynamic_cast<Slider*>(nav.highlighted());
        if (!slider) Tap(w, SDL_SCANCODE_DOWN);
    }
    ASSERT_NE(slider, nullptr) << "the settings page has sliders below its tabs";
    // Starting in the middle leaves room to move both ways, so neither end can hide a wrong step.
    slider->SetNormalizedValue(0.5f);
    Tap(w, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(nav.highlighted(), slider) << "right moves the slider, not the highlight";
    EXPECT_NEAR(slider->normalizedValue(), 0.5f + PanelNavigator::kSliderStep, 0.02f);
    // The first left undoes the step to the right and the second goes one step below the middle.
    Tap(w, SDL_SCANCODE_LEFT);
    Tap(w, SDL_SCANCODE_LEFT);
    EXPECT_NEAR(slider->normalizedValue(), 0.5f - PanelNavigator::kSliderStep, 0.02f);
    // Twelve more steps are meant to overshoot zero, so the exact 0 shows that the value is
    // clamped. With a step of 0.05, the remaining 0.45 would be used up after nine.
    for (int i = 0; i < 12; ++i) Tap(w, SDL_SCANCODE_LEFT);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.f) << "it stops at its end";
    Tap(w, SDL_SCANCODE_DOWN);
    EXPECT_NE(nav.highlighted(), slider) << "up and down still leave it";
}

TEST(PanelNavigator, UpAndDownScrollALitListAndLeaveItAtItsEnds) {
    MenuWorld w;
    ASSERT_TRUE(MyMenu::HasTemplate(w.engine(), MyMenu::kAchievementPage));
    w.menu().Open(MyMenu::kAchievements);
    w.Step(2);
    PanelNavigator& nav = Navigator(w);
    Tap(w, SDL_SCANCODE_DOWN);
    ScrollRect* list = nullptr;
    for (int i = 0; i < 10 && !list; ++i) {
        list = dynamic_cast<ScrollRect*>(nav.highlighted());
        if (!list) Tap(w, SDL_SCANCODE_DOWN);
    }
    ASSERT_NE(list, nullptr) << "the achievements list is reached from the tabs";
    EXPECT_EQ(nav.frame()->parent(), list->entity()->parent()) << "framed from outside: the list clips its own children";
    // Position 0 is the top of this list and 1 its end, so scrolling down raises the value.
    list->SetVerticalNormalizedPosition(0);
    Tap(w, SDL_SCANCODE_DOWN);
    EXPECT_EQ(nav.highlighted(), list);
    const float one = list->verticalNormalizedPosition();
    EXPECT_GT(one, 0.f) << "down scrolled the list";
    // The loop stops as soon as the end is reached, because one more Down there could move the
    // highlight off the list. The count of 200 only guards against a list that never gets there.
    for (int i = 0; i < 200 && list->verticalNormalizedPosition() < 0.999f; ++i) Tap(w, SDL_SCANCODE_DOWN);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.f, 0.001f) << "down reaches the end of the list";
    Tap(w, SDL_SCANCODE_UP);
    EXPECT_LT(list->verticalNormalizedPosition(), 1.f);
    for (int i = 0; i < 200 && list->verticalNormalizedPosition() > 0.001f; ++i) Tap(w, SDL_SCANCODE_UP);
    // The loop before it ends with the list at its top and still lit; this extra Up is the one
    // that leaves it.
    Tap(w, SDL_SCANCODE_UP);
    EXPECT_NE(nav.highlighted(), list) << "at the top, up leaves the list for the tabs";
}

TEST(PanelNavigator, APointerPressPutsTheHighlightOut) {
    MenuWorld w(true);
    PanelNavigator& nav = Navigator(w);
    Tap(w, SDL_SCANCODE_DOWN);
    ASSERT_NE(nav.highlighted(), nullptr);
    // The point is near the screen's corner, away from the title's buttons, so the press can put
    // the highlight out without clicking anything. The release uses the same pointer id to end
    // that press.
    w.input().PointerDown(1, {5, 5});
    w.Step();
    w.input().PointerUp(1, {5, 5});
    w.Step();
    EXPECT_EQ(nav.highlighted(), nullptr);
    // The frame object is kept and only switched off, so it can still be asked for its state here.
    EXPECT_FALSE(nav.frame()->activeSelf());
    EXPECT_TRUE(主菜单::Instance->IsOpen()) << "a press beside the buttons does nothing else";
}

TEST(PanelNavigator, AHeldKeyRepeatsAfterAPause) {
    MenuWorld w(true);
    PanelNavigator& nav = Navigator(w);
    Tap(w, SDL_SCANCODE_DOWN);
    Component* start = nav.highlighted();
    ASSERT_NE(start, nullptr);
    Key(w, SDL_SCANCODE_DOWN, true);
    // The press itself steps in its first frame; the pause applies only to the repeats that
    // follow.
    w.Step();
    Component* one = nav.highlighted();
    EXPECT_NE(one, start);
    // Stops a few frames short of the pause, counting from the press, so rounding cannot let a
    // repeat in early.
    w.Step(int(PanelNavigator::kRepeatAfter * 60) - 3);
    EXPECT_EQ(nav.highlighted(), one) << "no repeat before the pause is over";
    // The 6 makes up for the 3 frames held back above and adds a margin, so the pause and one full
    // repeat interval have passed and at least one repeat is due.
    w.Step(int(PanelNavigator::kRepeatEvery * 60) + 6);
    Key(w, SDL_SCANCODE_DOWN, false);
    w.Step();
    Component* later = nav.highlighted();
    ASSERT_NE(later, nullptr);
    EXPECT_GT(Centre(*later).y, Centre(*one).y) << "held on, it went further down";
}

TEST(PanelNavigator, APanelThatIsNotModalLeavesTheKeysAlone) {
    MenuWorld w;
    Entity* e = w.scene().CreateEntity("Loose", w.scene().FindObjectsOfType<MyMenu>().front()->entity());
    e->AddComponent<RectTransform>();
    auto* b = e->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    // The first flag after the close callback is the modal one. It is false here and true in the
    // second push below, and nothing else about the panel differs.
    PanelStack::Push(*b, {[e] { e->SetActive(false); }, false, false, {}});
    Tap(w, SDL_SCANCODE_DOWN);
    Tap(w, SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Navigator(w).highlighted(), nullptr);
    // The entry is taken off the stack before the same owner is pushed again, so only the modal
    // one is left when Enter is tapped.
    PanelStack::Remove(*b);
    PanelStack::Push(*b, {[e] { e->SetActive(false); }, true, false, {}});
    Tap(w, SDL_SCANCODE_RETURN);
    EXPECT_EQ(clicks, 1) << "the same panel, modal: Enter presses its one button";
}

}  // namespace ff::test

namespace ff::test {

TEST(PanelNavigator, ABlindEnterNeverLandsOnACloseButton) {
    MenuWorld w;
    Entity* canvas = w.scene().FindObjectsOfType<MyMenu>().front()->entity();
    Entity* panel = w.scene().CreateEntity("Screen", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    int closed = 0, chosen = 0;
    // Adds a 100x40 button to the panel. Anchors and pivot at 0,0 make the position count from the
    // panel's top left corner, and each click raises the counter passed in by reference.
    auto button = [&](const char* name, Vec2 position, int& count) {
        Entity* e = w.scene().CreateEntity(name, panel);
        auto* r = e->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = position;
        r->sizeDelta = {100, 40};
        e->AddComponent<Button>()->onClick.AddListener([&count] { ++count; });
    };
    button("Close", {20, 20}, closed);  // top left: first in reading order
    button("Ok", {300, 300}, chosen);
    PanelStack::Push(*rt, {[panel] { panel->SetActive(false); }, true, false, {}});
    w.Step(2);
    Tap(w, SDL_SCANCODE_RETURN);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(chosen, 1);
    // The arrow finds nothing lit and starts from the button that Enter pressed. The next Up then
    // goes from Ok, centred at 350,320 in panel units, to Close at 70,40.
    Tap(w, SDL_SCANCODE_UP);  // lights where Enter went: ok
    Tap(w, SDL_SCANCODE_UP);
    Tap(w, SDL_SCANCODE_RETURN);
    // An Enter with something lit presses just that widget, so the count for Ok must not move.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(closed, 1) << "reached on purpose, it closes";
}

}  // namespace ff::test

namespace ff::test {

TEST(PanelNavigator, ALitButtonInAListIsScrolledIntoView) {
    MenuWorld w;
    Entity* canvas = w.scene().FindObjectsOfType<MyMenu>().front()->entity();
    // Puts the entity at the given offset and size, measured from its parent's 0,0 corner.
    auto place = [](Entity* e, Rect r) {
        auto* rt = e->AddComponent<RectTransform>();
        rt->Place({0, 0}, {r.x, r.y}, {r.w, r.h});
        return rt;
    };
    Entity* panel = w.scene().CreateEntity("Screen", canvas);
    auto* panelRect = panel->AddComponent<RectTransform>();
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    // A 200-high list of ten 50-high rows, clamped.
    Entity* view = w.scene().CreateEntity("List", panel);
    RectTransform* viewRect = place(view, {100, 100, 200, 200});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* list = view->AddComponent<ScrollRect>();
    list->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the list does not glide on after a scroll, so the rows can be measured a
    // frame later.
    list->inertia = false;
    Entity* content = w.scene().CreateEntity("Content", view);
    auto* rt = content->AddComponent<RectTransform>();
    // The content spans the list's width and hangs from its top edge. Its height is left at zero
    // here because the fitter below sets it from the rows: ten of 50 need about 500, which leaves
    // about 300 to scroll in the 200-high view.
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0, 0};
    rt->sizeDelta = {0, 0};
    content->AddComponent<VerticalLayoutGroup>();
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        Entity* row = w.scene().CreateEntity("Row", content);
        place(row, {0, 0, 10, 50});
        row->AddComponent<Image>();
        row->AddComponent<Button>();
    }
    list->content = rt;
    PanelStack::Push(*panelRect, {[panel] { panel->SetActive(false); }, true, false, {}});
    w.Step(2);
    PanelNavigator& nav = Navigator(w);
    // The view itself does not move while its content scrolls, so one reading serves all the
    // steps.
    const Rect v = viewRect->screenRect();
    // One tap lights a first row and nine more reach the tenth, so the last two press Down with no
    // row left below.
    for (int i = 0; i < 12; ++i) {
        Tap(w, SDL_SCANCODE_DOWN);
        // The extra frame lets the scrolled content settle before the row's rectangle is read.
        w.Step();
        Component* lit = nav.highlighted();
        ASSERT_NE(lit, nullptr);
        ASSERT_NE(dynamic_cast<Button*>(lit), nullptr) << "step " << i << ": rows only, never the list itself";
        const Rect r = lit->GetComponent<RectTransform>()->screenRect();
        // Half a pixel of slack absorbs rounding. Unscrolled, the fifth row would lie at 300..350
        // while the view ends at 300, so the list has to move by 50 to pass the lower check.
        EXPECT_GE(r.y, v.y - 0.5f) << "step " << i;
        EXPECT_LE(r.y + r.h, v.y + v.h + 0.5f) << "step " << i;
    }
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.f, 1e-3f) << "the last row brought the list to its end";
    for (int i = 0; i < 12; ++i) Tap(w, SDL_SCANCODE_UP);
    w.Step();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.f, 1e-3f);
}

}  // namespace ff::test
