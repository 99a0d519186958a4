// On-screen joysticks: floating placement, dead zone, radius, per-frame events, two fingers.
#include "UiFixture.h"

#include <vector>

#include "platform/core/EventBus.h"
#include "platform/ui/JoystickEvents.h"
#include "platform/input/Pointer.h"
#include "platform/ui/OnScreenJoystick.h"

namespace ff::test {
namespace {

class Joysticks : public UiFixture {
protected:
    /// A joystick whose zone is the left half of the screen; base 200 across, rest at (200, 520).
    OnScreenJoystick* Make(OnScreenJoystick::Mode mode) {
        // The zone's image is fully transparent but still takes the touches.
        Image* zone = AddImage(nullptr, "Joystick", {0, 0, 640, 720}, Color::Clear());
        auto* j = zone->entity()->AddComponent<OnScreenJoystick>();
        j->mode = mode;
        j->radius = 80;
        j->deadZone = 0.25f;
        RectTransform* base = Box(zone->entity(), "Base", {100, 420, 200, 200});
        // The base and knob pictures opt out of hit-testing, so a touch on them lands on the zone
        // that carries the joystick.
        base->entity()->AddComponent<Image>()->raycastTarget = false;
        Entity* knob = scene().CreateEntity("Knob", base->entity());
        auto* krt = knob->AddComponent<RectTransform>();
        // Anchored at the base's centre, so the knob's anchoredPosition is its offset from the
        // middle, zero at rest.
        krt->Place({0.5f, 0.5f}, {}, {90, 90});
        knob->AddComponent<Image>()->raycastTarget = false;
        j->background = base;
        j->knob = krt;
        // Each kind of event fills its own list, so a test can also check that the other kind
        // stayed silent.
        engine().events().Listen<FloatingJoystickEvent>(nullptr, [this](const FloatingJoystickEvent& e) {
            floating.push_back(e.direction);
        });
        engine().events().Listen<FixedJoystickEvent>(nullptr, [this](const FixedJoystickEvent& e) {
            fixed.push_back(e.direction);
        });
        // Lays out the stick before any touch. This frame already reports an event, which is why
        // tests that count or inspect events clear the list first.
        Step();
        return j;
    }
    std::vector<Vec2> floating, fixed;
};

TEST_F(Joysticks, FloatingStickJumpsToTheFingerAndReadsRightPastTheDeadZone) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Floating);
    Down(1, {400, 300});
    Step();
    // The base centres itself on the finger, so a press alone has no offset and gives no
    // direction.
    EXPECT_EQ(j->direction(), Vec2{});
    Step();  // the base follows at the next layout
    Rect base = j->background->screenRect();
    EXPECT_NEAR(base.x + base.w / 2, 400.f, 1e-3f);
    EXPECT_NEAR(base.y + base.h / 2, 300.f, 1e-3f);

    Move(1, {400 + 15, 300});  // inside the dead zone (0.25 x 80 = 20)
    Step();
    EXPECT_EQ(j->direction(), Vec2{});
    EXPECT_EQ(input().movement(), Vec2{});

    Move(1, {400 + 200, 300});  // far past the radius: full right, knob held at the radius
    Step();
    EXPECT_NEAR(j->direction().x, 1.f, 1e-5f);
    EXPECT_NEAR(j->direction().y, 0.f, 1e-5f);
    EXPECT_NEAR(input().movement().x, 1.f, 1e-5f);
    EXPECT_NEAR(j->knob->anchoredPosition.x, 80.f, 1e-3f);

    Move(1, {400, 300 - 60});  // up on the screen is +y; 60/80 past a 0.25 dead zone is 2/3
    Step();
    EXPECT_NEAR(j->direction().x, 0.f, 1e-5f);
    // The range past the dead zone is stretched to 0..1: (0.75 - 0.25) / (1 - 0.25) = 2/3.
    EXPECT_NEAR(j->direction().y, 2.f / 3.f, 1e-4f);

    Up(1, {400, 240});
    Step();
    EXPECT_EQ(j->direction(), Vec2{});
    EXPECT_EQ(input().movement(), Vec2{});
    // The knob and the direction reset in the release frame, while the base needs one more step,
    // as it moves at the next layout.
    EXPECT_EQ(j->knob->anchoredPosition, Vec2{});
    Step();
    base = j->background->screenRect();
    EXPECT_NEAR(base.x, 100.f, 1e-3f);  // back at rest
}

TEST_F(Joysticks, ReportsEveryFrameOnItsOwnEvent) {
    Make(OnScreenJoystick::Mode::Floating);
    floating.clear();
    Step(5);
    // An untouched stick reports as well, once per frame.
    EXPECT_EQ(floating.size(), 5u);
    EXPECT_TRUE(fixed.empty());
    Down(1, {300, 300});
    // Press and move share one frame: the press sets the centre at (300, 300), and the drag of 200
    // upwards is capped at full up. Only one event follows, the sixth.
    Move(1, {300, 100});
    Step();
    ASSERT_EQ(floating.size(), 6u);
    EXPECT_NEAR(floating.back().y, 1.f, 1e-5f);
}

TEST_F(Joysticks, FixedStickStaysPutAndRaisesTheFixedEvent) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Fixed);
    fixed.clear();
    Down(1, {200, 520});  // the base's centre
    // 100 to the left is past the radius of 80, so the direction is capped at -1.
    Move(1, {200 - 100, 520});
    Step(2);
    EXPECT_NEAR(j->direction().x, -1.f, 1e-5f);
    // The left edge is still at its rest position; in this mode the base does not follow the
    // finger.
    EXPECT_NEAR(j->background->screenRect().x, 100.f, 1e-3f);
    ASSERT_FALSE(fixed.empty());
    EXPECT_NEAR(fixed.back().x, -1.f, 1e-5f);
    EXPECT_TRUE(floating.empty());
}

TEST_F(Joysticks, HidingAHeldStickStopsTheMovement) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Floating);
    Down(1, {300, 300});
    Move(1, {400, 300});
    Step();
    ASSERT_GT(input().movement().x, 0.5f);
    // No lift is ever sent, so hiding the stick must itself clear the movement, or the player
    // would keep moving.
    j->entity()->SetActive(false);
    Step();
    EXPECT_EQ(input().movement(), Vec2{});
}

TEST_F(Joysticks, TheMouseNeverPullsTheFloatingStick) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Floating);
    Rect rest = j->background->screenRect();
    Down(PointerState::kMouse, {400, 300});
    Step();
    Move(PointerState::kMouse, {600, 300});
    Step();
    // The press lies inside the zone, so it is ignored for coming from the mouse pointer, not for
    // missing the stick.
    EXPECT_FALSE(j->held());
    EXPECT_EQ(j->direction(), Vec2{});
    EXPECT_EQ(j->background->screenRect().x, rest.x);
}

TEST_F(Joysticks, TheMouseWorksTheFixedStick) {
    OnScreenJoystick* f = Make(OnScreenJoystick::Mode::Fixed);
    Rect base = f->background->screenRect();
    Vec2 centre{base.x + base.w / 2, base.y + base.h / 2};
    // Pressing the exact centre adds no offset, so the direction comes from the drag alone.
    Down(PointerState::kMouse, centre);
    Step();
    Move(PointerState::kMouse, centre + Vec2{200, 0});
    Step();
    EXPECT_TRUE(f->held());
    EXPECT_NEAR(f->direction().x, 1.f, 1e-5f);
}

TEST_F(Joysticks, OneFingerOnTheStickAndAnotherOnAButtonWorkAtOnce) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Floating);
    Button* fire = AddButton(nullptr, "Fire", {1000, 500, 160, 160});
    ButtonLog log(*fire);
    Step();
    Down(10, {300, 400});
    Step();
    Down(11, {1080, 580});
    Move(10, {400, 400});
    Step(3);
    EXPECT_NEAR(j->direction().x, 1.f, 1e-5f);
    EXPECT_EQ(log.firstPress, 1);
    // The press frame counts as held, so three steps give 3.
    EXPECT_EQ(log.held, 3);
    // Lifting the stick's finger does not let go of the button, and the reverse.
    Up(10, {400, 400});
    Step();
    EXPECT_EQ(j->direction(), Vec2{});
    EXPECT_TRUE(fire->isPressed());
    // Four fingers' events are told apart by id: the new stick finger and the button's lift fall
    // in the same frame, and each must reach its own widget.
    Down(12, {300, 300});  // a third finger takes the free stick
    Move(12, {300, 200});
    Up(11, {1080, 580});
    Step();
    EXPECT_EQ(log.click, 1);
    EXPECT_NEAR(j->direction().y, 1.f, 1e-5f);
}

TEST_F(Joysticks, ASecondFingerOnAHeldStickIsIgnored) {
    OnScreenJoystick* j = Make(OnScreenJoystick::Mode::Floating);
    Down(1, {300, 300});
    Move(1, {400, 300});
    Step();
    Down(2, {100, 100});
    // Following this finger would turn the stick straight up; x must stay at 1 from the first
    // finger.
    Move(2, {100, 0});
    Step();
    EXPECT_NEAR(j->direction().x, 1.f, 1e-5f);
    // Lifting the ignored finger must not release the stick either.
    Up(2, {100, 0});
    Step();
    EXPECT_TRUE(j->held());
}

}  // namespace
}  // namespace ff::test
