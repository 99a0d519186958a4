// Sliders, toggles and scroll lists driven by touches.
#include "UiFixture.h"

#include <vector>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ff::test {
namespace {

// Plays finger movements against sliders, toggles and scroll lists and compares the resulting
// values, rectangles and event counts. Each test builds its widgets under the fixture's canvas and
// steps once or more so they are laid out. It then injects pointer calls and steps again before
// checking anything. Expected numbers follow from the pixel rectangles given to the widgets, so
// moving or resizing one means working out the touches and results again.
class Widgets : public UiFixture {};

TEST_F(Widgets, SliderFollowsTheFingerWithinItsRangeAndReportsChanges) {
    Image* track = AddImage(nullptr, "Music", {100, 100, 400, 40});
    auto* slider = track->entity()->AddComponent<Slider>();
    RectTransform* fill = Box(track->entity(), "Fill", {});
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Step();
    // The track spans x 100 to 500, so 300 gives (300 - 100) / 400 = 0.5.
    Down(1, {300, 120});
    Step();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    Move(1, {900, 300});  // far past the end, off the slider: still its finger
    Step(2);
    EXPECT_EQ(slider->value(), 1.f);
    EXPECT_EQ(fill->screenRect(), (Rect{100, 100, 400, 40}));
    Up(1, {900, 300});
    Step();
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.f}));  // no repeat while the value stays

    slider->SetValueWithoutNotify(0.25f);
    Step();
    EXPECT_EQ(seen.size(), 2u);
    // The silent setter still moves the fill: 0.25 of 400 is 100. Only the listener is skipped.
    EXPECT_NEAR(fill->screenRect().w, 100.f, 1e-3f);

    // A range of whole numbers, growing upwards.
    slider->direction = UiDirection::BottomToTop;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // y is 112.8 on a track from 100 to 140, so 27.2 / 40 = 0.68 from the bottom. On 0 to 10 that
    // is 6.8, which must round to 7; cutting off the fraction would give 6.
    Down(2, {300, 100 + 40 * 0.32f});  // 68% of the way up
    Step();
    EXPECT_EQ(slider->value(), 7.f);
    Up(2, {300, 110});
    Step();
}

TEST_F(Widgets, TogglesInAGroupAreExclusiveAndTheOneOnStaysOn) {
    Entity* panel = Box(nullptr, "Joystick setting", {0, 0, 400, 100})->entity();
    auto* group = panel->AddComponent<ToggleGroup>();
    Toggle* fixed = AddImage(panel, "固定", {0, 0, 100, 100})->entity()->AddComponent<Toggle>();
    Toggle* floating = AddImage(panel, "活动", {200, 0, 100, 100})->entity()->AddComponent<Toggle>();
    Image* check = AddImage(fixed->entity(), "Check", {20, 20, 60, 60});
    fixed->graphic = check;
    // Set silently before joining the group; the first Step must still leave the check mark
    // showing.
    fixed->SetIsOnWithoutNotify(true);
    fixed->SetGroup(group);
    floating->SetGroup(group);
    int fixedChanges = 0, floatingOn = 0;
    fixed->onValueChanged.AddListener([&](bool) { ++fixedChanges; });
    // Adds 1 for a change to on and 0 for a change to off, so only switching on is counted.
    floating->onValueChanged.AddListener([&](bool on) { floatingOn += on; });
    Step();
    EXPECT_TRUE(check->enabled());

    Down(1, {250, 50});
    Up(1, {250, 50});
    Step();
    EXPECT_TRUE(floating->isOn());
    EXPECT_FALSE(fixed->isOn());
    EXPECT_FALSE(check->enabled());
    // The finger never touched this toggle: the group switched it off, and that still notifies its
    // listener.
    EXPECT_EQ(fixedChanges, 1);
    EXPECT_EQ(floatingOn, 1);
    EXPECT_EQ(group->ActiveToggle(), floating);

    Down(1, {250, 50});  // the one that is on: stays on
    Up(1, {250, 50});
    Step();
    EXPECT_TRUE(floating->isOn());
    EXPECT_EQ(floatingOn, 1);

    group->allowSwitchOff = true;
    Down(1, {250, 50});
    Up(1, {250, 50});
    Step();
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Shared setup for the scrolling tests. 500 of content in a 200 high viewport leaves 300 to
// scroll, the divisor behind the normalized positions.
class ScrollLists : public UiFixture {
protected:
    // A 200x200 viewport at (100, 100) over ten 50-high rows (500 high content).
    void SetUp() override {
        Image* view = AddImage(nullptr, "Awards", {100, 100, 200, 200});
        view->entity()->AddComponent<RectMask2D>();
        list = view->entity()->AddComponent<ScrollRect>();
        // Clamped and without inertia, the list's position depends on the finger alone, so the
        // tests can expect exact offsets.
        list->movementType = ScrollRect::MovementType::Clamped;
        list->inertia = false;
        Entity* content = scene().CreateEntity("Content", view->entity());
        auto* rt = content->AddComponent<RectTransform>();
        // Stretched along the viewport's top edge with no extra width, the content is 200 wide.
        // With the pivot at its top left, the height set by the fitter grows downwards.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->pivot = {0, 0};
        rt->sizeDelta = {0, 0};
        content->AddComponent<VerticalLayoutGroup>();
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        // The width of 10 does not last: the group widens each row to the content's 200. Row i
        // starts at y = 100 + 50 * i.
        for (int i = 0; i < 10; ++i) rows.push_back(AddButton(content, "Row", {0, 0, 10, 50}));
        list->content = rt;
        Step(2);
    }
    ScrollRect* list = nullptr;
    std::vector<Button*> rows;
};

TEST_F(ScrollLists, DraggingScrollsClampedAndTheButtonUnderTheFingerLetsGoWithoutAClick) {
    ButtonLog log(*rows[1]);
    EXPECT_EQ(rows[1]->GetComponent<RectTransform>()->screenRect(), (Rect{100, 150, 200, 50}));
    Down(1, {200, 175});
    Step();
    EXPECT_EQ(log.firstPress, 1);
    Move(1, {200, 75});  // up by 100
    Step();
    // The release comes when the drag takes over, with the finger still down. Lifting it later
    // must add neither a second release nor a click.
    EXPECT_EQ(log.release, 1);
    EXPECT_TRUE(list->dragging());
    Step();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 100.f / 300.f, 1e-3f);
    EXPECT_NEAR(rows[1]->GetComponent<RectTransform>()->screenRect().y, 50.f, 1e-3f);
    Move(1, {200, -2000});
    Step(2);
    EXPECT_EQ(list->verticalNormalizedPosition(), 1.f);
    Up(1, {200, -2000});
    Step();
    EXPECT_EQ(log.click, 0);
    EXPECT_EQ(log.release, 1);

    // Rows scrolled out of the viewport cannot be pressed through the mask.
    ButtonLog top(*rows[0]);
    Down(2, {200, 110});
    Up(2, {200, 110});
    Step();
    EXPECT_EQ(top.firstPress, 0);
}

TEST_F(ScrollLists, ASmallWobbleIsStillAClickAndTheScrollbarFollows) {
    Image* barImage = AddImage(nullptr, "Bar", {300, 100, 20, 200});
    auto* bar = barImage->entity()->AddComponent<Scrollbar>();
    // Created empty: the scrollbar gives the handle its place and size.
    bar->handleRect = Box(barImage->entity(), "Handle", {});
    list->verticalScrollbar = bar;
    ButtonLog log(*rows[2]);
    Step();
    Down(1, {200, 225});
    Move(1, {204, 229});  // inside the drag threshold
    Up(1, {204, 229});
    Step();
    EXPECT_EQ(log.click, 1);

    // Position 0 is the top of the list and 1 the bottom. List and bar drive each other: here the
    // list moves the bar, below the handle moves the list.
    list->SetVerticalNormalizedPosition(0.5f);
    Step(2);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(bar->size(), 200.f / 500.f, 1e-3f);
    // Dragging the handle scrolls the list back to the top.
    Rect h = bar->handleRect->screenRect();
    Down(3, {h.x + 5, h.y + 5});
    // 500 up is more than the whole 200 high bar, so the handle stops at its upper end wherever it
    // was grabbed.
    Move(3, {h.x + 5, h.y + 5 - 500});
    Step(2);
    Up(3, {h.x + 5, h.y - 495});
    Step(2);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.f, 1e-3f);
}

}  // namespace
}  // namespace ff::test
