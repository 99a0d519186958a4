// The looks a material gives a sprite: flash, grey, outline; and which properties a shader has.
#include "RenderFixture.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

constexpr Rgba kBlack{0, 0, 0, 255};

class Looks : public RenderFixture {
protected:
    // Left half opaque orange, right half transparent.
    const Sprite* HalfSprite() {
        return MakeSprite("Test/Half", 16, 16, [](int x, int) { return x < 8 ? Rgba{220, 120, 40, 255} : Rgba{0, 0, 0, 0}; });
    }
    static constexpr Vec2 kOpaque{-0.25f, 0};      // inside the left half
    static constexpr Vec2 kTransparent{0.25f, 0};  // inside the right half
};

TEST_F(Looks, FlashAtFullAmountPaintsOpaqueTexelsAndLeavesTransparentOnes) {
    SpriteRenderer* r = Place(HalfSprite(), {0, 0});
    r->SetMaterial(Material(Material::kFlashShader));
    r->material().SetColor("_FlashColor", Color{0, 1, 0, 1});
    r->material().SetFloat("_FlashAmount", 1.f);
    Render();
    EXPECT_EQ(AtWorld(kOpaque), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(AtWorld(kTransparent), kBlack);
}

TEST_F(Looks, FlashBlendsByAmountTimesColourAlpha) {
    SpriteRenderer* r = Place(HalfSprite(), {0, 0});
    r->SetMaterial(Material(Material::kFlashShader));
    r->material().SetColor("_FlashColor", Color{1, 1, 1, 0.5f});  // the hurt flash: white at half alpha
    r->material().SetFloat("_FlashAmount", 1.f);
    Render();
    Rgba c = AtWorld(kOpaque);
    // Halfway from (220, 120, 40) to white.
    EXPECT_NEAR(c.r, 237, 3);
    EXPECT_NEAR(c.g, 187, 3);
    EXPECT_NEAR(c.b, 147, 3);
    r->material().SetFloat("_FlashAmount", 0.f);
    Render();
    EXPECT_EQ(AtWorld(kOpaque), (Rgba{220, 120, 40, 255}));
}

TEST_F(Looks, GreyTurnsAColouredTexelGrey) {
    SpriteRenderer* r = Place(HalfSprite(), {0, 0});
    r->SetMaterial(Material(Material::kGreyShader));
    Render();
    Rgba c = AtWorld(kOpaque);
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.g, c.b);
    EXPECT_GT(c.r, 60);  // a grey of the sprite's brightness, not black
    EXPECT_LT(c.r, 200);
    EXPECT_EQ(AtWorld(kTransparent), kBlack);
}

TEST_F(Looks, OutlineRimsTheSpriteOneTexelOutside) {
    SpriteRenderer* r = Place(HalfSprite(), {0, 0});
    r->SetMaterial(Material(Material::kFlashShader));
    r->material().SetFloat("_Outline", 1.f);
    r->material().SetColor("_OutlineColor", Color{1, 0, 0, 1});
    Render();
    const float texel = 1.f / 16.f;
    // Just right of the opaque half (x = 0 is its edge) and just left of the sprite.
    EXPECT_EQ(AtWorld({texel * 0.5f, 0}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(AtWorld({-0.5f - texel * 0.5f, 0}), (Rgba{255, 0, 0, 255}));
    // The sprite itself keeps its colours, and two texels out there is nothing.
    EXPECT_EQ(AtWorld(kOpaque), (Rgba{220, 120, 40, 255}));
    EXPECT_EQ(AtWorld({texel * 2.5f, 0}), kBlack);
}

TEST_F(Looks, EachRendererHasItsOwnMaterial) {
    const Sprite* s = HalfSprite();
    SpriteRenderer* a = Place(s, {-1, 0});
    SpriteRenderer* b = Place(s, {1, 0});
    a->SetMaterial(Material(Material::kFlashShader));
    b->SetMaterial(Material(Material::kFlashShader));
    a->material().SetColor("_FlashColor", Color{0, 0, 1, 1});
    a->material().SetFloat("_FlashAmount", 1.f);
    Render();
    EXPECT_EQ(AtWorld(Vec2{-1, 0} + kOpaque), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(AtWorld(Vec2{1, 0} + kOpaque), (Rgba{220, 120, 40, 255}));
}

TEST(Material, PropertiesExistOnlyOnTheShadersThatHaveThem) {
    Material flash(Material::kFlashShader);
    Material plain;
    Material grey(Material::kGreyShader);
    for (const char* p : {"_FlashAmount", "_FlashColor", "_Outline", "_OutlineColor"}) {
        EXPECT_TRUE(flash.HasProperty(p)) << p;
        EXPECT_FALSE(plain.HasProperty(p)) << p;
        EXPECT_FALSE(grey.HasProperty(p)) << p;
    }
    plain.SetFloat("_FlashAmount", 1.f);  // no such property: ignored
    EXPECT_EQ(plain.GetFloat("_FlashAmount"), 0.f);
    EXPECT_FALSE(plain.hasFlash());
    flash.SetFloat("_FlashAmount", 0.4f);
    EXPECT_FLOAT_EQ(flash.GetFloat("_FlashAmount"), 0.4f);
    EXPECT_TRUE(grey.grey());
}

TEST(Material, AnUnknownShaderFallsBackToTheDefaultAndSaysSo) {
    LogCapture log;
    Material m("Sprites/Nonsense");
    EXPECT_EQ(m.shader(), Material::kDefaultShader);
    EXPECT_TRUE(log.Contains("Sprites/Nonsense", LogLevel::Error));
}

}  // namespace
}  // namespace ff::test
