// Cameras in the room's bounds: the limits from the corner cells (swapped when the room is
// narrower than the view), strict following that always clamps, smooth gliding that jumps when
// the player is far away.
#include "WorldViewScene.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "world/CameraFollowPlayer.h"
#include "world/MiniMapManager.h"

namespace ff::test {
namespace {

// A 6-unit half height on the 1280x720 screen: a view of 21.333 x 12 world units.
constexpr float kViewW = 12.f * 1280.f / 720.f;
constexpr float kViewH = 12.f;

class Cameras : public ::testing::Test {
protected:
    // orthographicSize is half the view's height, so 6 gives the 12 units of kViewH.
    CameraFollowPlayer* MakeCamera(bool strict) {
        Entity* e = ts.scene().CreateEntity("Main Camera");
        e->AddComponent<Camera>()->orthographicSize = 6.f;
        auto* f = e->AddComponent<CameraFollowPlayer>();
        f->strictFollow = strict;
        return f;
    }
    WorldViewScene ts;
};

// The limits are for the camera's centre, not for the edges of its view.
struct BoundCase {
    const char* name;
    Vec2i leftUp, rightDown;
    float minX, maxX, minY, maxY;
    float margin = 0.f;
};

// Adds the parameter to the shared fixture, so the TEST_P cases use MakeCamera while the plain
// tests stay on Cameras.
class Bounds : public Cameras, public ::testing::WithParamInterface<BoundCase> {};

// The low limits are the left and bottom cell plus half the view, less the margin. The high ones
// are the right and top cell plus 1, less half the view, plus the margin. For a top cell at 20
// that is 20 + 1 − 6 = 15.
TEST_P(Bounds, LimitsComeFromTheCornerCellsAndTheViewSize) {
    const BoundCase& k = GetParam();
    CameraFollowPlayer* cam = MakeCamera(true);
    // Set before ChangeBound, which works the limits out at once; no frame is stepped before they
    // are read.
    cam->margin = k.margin;
    cam->ChangeBound(k.leftUp, k.rightDown);
    EXPECT_TRUE(cam->bound);
    EXPECT_NEAR(cam->width, kViewW, 1e-3f);
    EXPECT_NEAR(cam->height, kViewH, 1e-3f);
    EXPECT_NEAR(cam->minX, k.minX, 1e-3f);
    EXPECT_NEAR(cam->maxX, k.maxX, 1e-3f);
    EXPECT_NEAR(cam->minY, k.minY, 1e-3f);
    EXPECT_NEAR(cam->maxY, k.maxY, 1e-3f);
    // Clamping needs a minimum that is not above the maximum, which is why a small room's pairs
    // are swapped.
    EXPECT_LE(cam->minX, cam->maxX);
    EXPECT_LE(cam->minY, cam->maxY);
}

// In the narrow room the plain x limits are 10.667 and 11 − 10.667 = 0.333, and the y limits 6 and
// 3. Both pairs are the wrong way round, so the case expects 0.333 to 10.667 and 3 to 6.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Bounds,
    ::testing::Values(
        // The far wall cells (x 40, y 20) are on screen: the view ends at 41 and 21.
        BoundCase{"WiderAndTallerThanTheView", {0, 20}, {40, 0}, kViewW / 2, 41 - kViewW / 2, 6, 15},
        BoundCase{"NarrowAndLowSwapsBothPairs", {0, 8}, {10, 0}, 11 - kViewW / 2, kViewW / 2, 9 - 6, 6},
        BoundCase{"CornersOffTheOrigin", {-3, 17}, {25, -2}, -3 + kViewW / 2, 26 - kViewW / 2, 4, 12},
        BoundCase{"MarginLetsTheViewPassTheWalls", {0, 20}, {40, 0}, kViewW / 2 - 2, 43 - kViewW / 2, 4, 17, 2.f}),
    [](const auto& info) { return std::string(info.param.name); });

// The limits here are 10.667 to 30.333 across and 6 to 15 up. The three positions lie inside them,
// under both minima and over both maxima.
TEST_F(Cameras, StrictFollowSitsOnThePlayerWithinTheBounds) {
    CameraFollowPlayer* cam = MakeCamera(true);
    Entity* player = ts.Player({20, 10});
    cam->ChangeBound({0, 20}, {40, 0});
    ts.Step();
    EXPECT_EQ(cam->entity()->position(), (Vec2{20, 10}));
    player->SetPosition({2, 1});
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, kViewW / 2, 1e-3f);
    EXPECT_NEAR(cam->entity()->position().y, 6.f, 1e-3f);
    player->SetPosition({39, 19.5f});
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, 41 - kViewW / 2, 1e-3f);
    EXPECT_NEAR(cam->entity()->position().y, 15.f, 1e-3f);
}

// The player at (5, 4) is inside the swapped limits and is followed exactly. At (-30, 30) the
// camera stops at the lowest x, 0.333, and the highest y, 6.
TEST_F(Cameras, InARoomNarrowerThanTheViewTheCameraStillMovesBetweenTheSwappedLimits) {
    CameraFollowPlayer* cam = MakeCamera(true);
    Entity* player = ts.Player({5, 4});
    cam->ChangeBound({0, 8}, {10, 0});
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, 5.f, 1e-3f);
    EXPECT_NEAR(cam->entity()->position().y, 4.f, 1e-3f);
    player->SetPosition({-30, 30});
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, 11 - kViewW / 2, 1e-3f);
    EXPECT_NEAR(cam->entity()->position().y, 6.f, 1e-3f);
}

// The first frame has to put the camera on the player, so that the later gap is exactly 6. One
// frame then covers speed / 60 of it, and after 120 more the rest is under a hundredth.
TEST_F(Cameras, SmoothFollowGlidesAFractionOfTheGapEachFrame) {
    CameraFollowPlayer* cam = MakeCamera(false);
    Entity* player = ts.Player({0, 0});
    ts.Step();  // finds the player and jumps onto it
    EXPECT_EQ(cam->entity()->position(), (Vec2{0, 0}));
    player->SetPosition({6, 0});
    ts.Step();
    float k = cam->speed * TestScene::kFrame;
    EXPECT_NEAR(cam->entity()->position().x, 6.f * k, 1e-4f);
    ts.Step(120);
    EXPECT_NEAR(cam->entity()->position().x, 6.f, 1e-2f);
    EXPECT_FALSE(cam->bound) << "no clamping before the first bounds";
}

// The limit is strict: a gap of ten still glides, a larger one is crossed in one frame.
TEST_F(Cameras, SmoothFollowJumpsWhenThePlayerIsMoreThanTenAway) {
    CameraFollowPlayer* cam = MakeCamera(false);
    Entity* player = ts.Player({0, 0});
    ts.Step();
    player->SetPosition({10.f, 0});  // exactly ten: glides
    ts.Step();
    EXPECT_LT(cam->entity()->position().x, 10.f);
    // Lets the camera settle near x = 10, so the next move opens a gap of about 10.5, just over
    // the limit.
    ts.Step(300);
    player->SetPosition({10.f + 10.5f, 0});  // a room change: at once
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, 20.5f, 1e-4f);
}

// Clamping is not smoothed: the camera goes from x = 1 to 10.667 in the single frame after the
// bounds are set, although the player never moves.
TEST_F(Cameras, SmoothFollowClampsOnceItHasBounds) {
    CameraFollowPlayer* cam = MakeCamera(false);
    ts.Player({1, 1});
    ts.Step();
    EXPECT_EQ(cam->entity()->position(), (Vec2{1, 1}));
    cam->ChangeBound({0, 20}, {40, 0});
    ts.Step();
    EXPECT_NEAR(cam->entity()->position().x, kViewW / 2, 1e-3f);
    EXPECT_NEAR(cam->entity()->position().y, 6.f, 1e-3f);
}

// A camera with nobody to follow must not drift to the origin or fail on the missing player.
TEST_F(Cameras, WithoutAPlayerTheCameraStaysPut) {
    CameraFollowPlayer* cam = MakeCamera(false);
    cam->entity()->SetPosition({3, 3});
    ts.Step(5);
    EXPECT_EQ(cam->entity()->position(), (Vec2{3, 3}));
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST(CameraTemplates, TheMainAndTheMiniMapCameraFollowThePlayer) {
    WorldViewScene ts;
    // Captures from before the templates are built, so errors logged while building them are
    // counted.
    LogCapture log;
    Entity* main = ts.templates().Instantiate("UI/Interface/MainCamera");
    Entity* mini = ts.templates().Instantiate("UI/Interface/MiniMap");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Both templates bring a camera, and the main one must be the one that is found.
    EXPECT_EQ(Camera::Main(ts.scene()), main->GetComponent<Camera>());
    auto* holder = mini->GetComponent<MiniMapManager>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->mapCamera.get(), mini->GetComponent<Camera>());
    EXPECT_TRUE(mini->GetComponent<CameraFollowPlayer>()->strictFollow);
    EXPECT_FALSE(main->GetComponent<CameraFollowPlayer>()->strictFollow);
    ts.Player({4, 3});
    // Strict following clamps at all times, so the map camera needs bounds, here wide enough to
    // leave (4, 3) alone. The main camera has none and reaches the player by its first jump.
    mini->GetComponent<CameraFollowPlayer>()->ChangeBound({-50, 50}, {50, -50});
    ts.Step();
    EXPECT_EQ(mini->position(), (Vec2{4, 3}));
    EXPECT_EQ(main->position(), (Vec2{4, 3}));
}

}  // namespace
}  // namespace ff::test
