// Where and how a sprite lands: pivot, mirroring, rotation, scale, tint.
#include "RenderFixture.h"

namespace ff::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class Sprites : public RenderFixture {
protected:
    // Left half red, right half clear.
    const Sprite* Half() {
        return MakeSprite("Test/Half", 16, 16, [](int x, int) { return x < 8 ? kRed : Rgba{0, 0, 0, 0}; });
    }
};

TEST_F(Sprites, MirroringSwapsTheHalves) {
    SpriteRenderer* r = Place(Half(), {0, 0});
    Render();
    EXPECT_EQ(AtWorld({-0.25f, 0}), kRed);
    EXPECT_EQ(AtWorld({0.25f, 0}), kBlack);
    r->flipX = true;
    Render();
    EXPECT_EQ(AtWorld({-0.25f, 0}), kBlack);
    EXPECT_EQ(AtWorld({0.25f, 0}), kRed);
    r->flipX = false;
    r->entity()->SetLocalScale({-1, 1});  // a negative scale mirrors too
    Render();
    EXPECT_EQ(AtWorld({0.25f, 0}), kRed);
}

TEST_F(Sprites, ThePivotLandsOnTheEntity) {
    SpriteAtlas& atlas = *const_cast<SpriteAtlas*>(Half()->atlas);
    atlas.AddFrame("feet", {0, 0, 16, 16}, {0.25f, 0.f}, 16);  // pivot at the bottom of the red half
    Place(atlas.Find("feet"), {2, 1});
    Render();
    EXPECT_EQ(AtWorld({2.f, 1.5f}), kRed);     // above the pivot: the red half
    EXPECT_EQ(AtWorld({2.f, 0.9f}), kBlack);   // below it: nothing
    EXPECT_EQ(AtWorld({2.5f, 1.5f}), kBlack);  // the clear half to the right
}

TEST_F(Sprites, RotatedSpritesKeepTheirPlaceInTheOrder) {
    const Sprite* red = Solid("Test/Red", kRed);
    const Sprite* blue = Solid("Test/Blue", kBlue);
    SpriteRenderer* diamond = Place(red, {0, 0});
    diamond->entity()->SetRotation(45);
    SpriteRenderer* under = Place(blue, {0.9f, 0});  // drawn before the diamond
    under->SetSortingOrder(-1);
    SpriteRenderer* over = Place(blue, {0, 0});  // drawn after it, smaller
    over->SetSortingOrder(1);
    over->entity()->SetLocalScale({0.5f, 0.5f});
    Render();
    EXPECT_EQ(AtWorld({0, 0}), kBlue);           // the small square on top
    EXPECT_EQ(AtWorld({0, 0.6f}), kRed);         // the diamond's tip, beyond a square's reach
    EXPECT_EQ(AtWorld({-0.45f, 0.45f}), kBlack);  // between the diamond's tips
    EXPECT_EQ(AtWorld({0.62f, 0}), kRed);        // the diamond over the square below it
    EXPECT_EQ(AtWorld({1.2f, 0}), kBlue);
}

TEST_F(Sprites, TintMultipliesAndAlphaBlends) {
    const Sprite* white = Solid("Test/White", {255, 255, 255, 255});
    Solid("Test/Blue", kBlue);
    Place(sprites().Find("Test/Blue"), {0, 0})->SetSortingOrder(-1);
    SpriteRenderer* r = Place(white, {0, 0});
    r->color = Color{1, 0.5f, 0, 1};
    Render();
    Rgba c = AtWorld({0, 0});
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 0);
    r->color = Color{1, 1, 1, 0.5f};  // half see-through over blue
    Render();
    c = AtWorld({0, 0});
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.b, 255, 1);
}

}  // namespace
}  // namespace ff::test
