// Camera conversions between the world and the logical screen.
#include "RenderFixture.h"

namespace ff::test {
namespace {

class Cameras : public RenderFixture {};

TEST_F(Cameras, WorldScreenRoundTripForTheGamesZooms) {
    const Vec2 points[] = {{0, 0}, {3.5f, -2.25f}, {-7.f, 4.f}, {12.3f, 0.7f}};
    for (float size : {4.f, 6.f, 8.f}) {
        for (Vec2 camAt : {Vec2{0, 0}, Vec2{10.5f, -3.f}}) {
            camera().orthographicSize = size;
            camera().entity()->SetPosition(camAt);
            for (Vec2 p : points) {
                Vec2 back = camera().ScreenToWorldPoint(camera().WorldToScreenPoint(p));
                EXPECT_NEAR(back.x, p.x, 1e-4f) << "size " << size;
                EXPECT_NEAR(back.y, p.y, 1e-4f) << "size " << size;
            }
            // The camera's position is the screen's centre; the view is 2 x size units high.
            Vec2 centre = camera().WorldToScreenPoint(camAt);
            EXPECT_NEAR(centre.x, 640.f, 1e-3f);
            EXPECT_NEAR(centre.y, 360.f, 1e-3f);
            Vec2 lowerLeft = camera().ViewportToWorldPoint({0, 0});
            Vec2 upperRight = camera().ViewportToWorldPoint({1, 1});
            EXPECT_NEAR(upperRight.y - lowerLeft.y, 2 * size, 1e-4f);
            EXPECT_NEAR(upperRight.x - lowerLeft.x, 2 * size * 16.f / 9.f, 1e-3f);
            // Up in the world is up on the screen (screen y grows downward).
            EXPECT_LT(camera().WorldToScreenPoint(camAt + Vec2{0, 1}).y, centre.y);
        }
    }
}

TEST_F(Cameras, AViewportCameraDrawsIntoItsCornerOverTheMainOne) {
    const Sprite* red = Solid("Test/Red", {255, 0, 0, 255});
    Place(red, {0, 0});
    camera().backgroundColor = Color::Rgba8(0, 0, 40);
    Entity* mini = scene().CreateEntity("MiniCamera");
    mini->SetPosition({50, 50});  // looks at an empty spot
    auto* cam = mini->AddComponent<Camera>();
    cam->depth = 1;
    cam->viewportRect = {0.75f, 0.f, 0.25f, 0.25f};  // top-right corner
    cam->backgroundColor = Color::Rgba8(0, 80, 0);
    cam->orthographicSize = 4;
    Render();
    EXPECT_EQ(At(640, 360), (Rgba{255, 0, 0, 255}));   // the main view
    EXPECT_EQ(At(1200, 60), (Rgba{0, 80, 0, 255}));    // the corner: the mini camera's background
    EXPECT_EQ(At(100, 600), (Rgba{0, 0, 40, 255}));    // elsewhere: the main background
    // Its conversions use its own viewport.
    Vec2 s = cam->WorldToScreenPoint({50, 50});
    EXPECT_NEAR(s.x, 1280 * 0.875f, 1e-3f);
    EXPECT_NEAR(s.y, 720 * 0.125f, 1e-3f);
    Vec2 back = cam->ScreenToWorldPoint(s + Vec2{10, -20});
    EXPECT_NEAR(cam->WorldToScreenPoint(back).x, s.x + 10, 1e-3f);
}

TEST_F(Cameras, CullingMaskHidesOtherLayers) {
    const Sprite* red = Solid("Test/Red", {255, 0, 0, 255});
    SpriteRenderer* r = Place(red, {0, 0});
    r->entity()->SetLayer(Layers::UI);
    camera().cullingMask = ~(LayerMask(1) << Layers::UI);
    Render();
    EXPECT_EQ(At(640, 360), (Rgba{0, 0, 0, 255}));
}

TEST_F(Cameras, MainIsTheTaggedCamera) {
    Entity* other = scene().CreateEntity("Other");
    auto* c = other->AddComponent<Camera>();
    c->depth = -5;
    EXPECT_EQ(Camera::Main(scene()), &camera());
    camera().entity()->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(scene()), c);  // then the lowest depth
}

}  // namespace
}  // namespace ff::test
