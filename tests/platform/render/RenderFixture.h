/*
 * Draws a test scene without a window and reads single pixels back as plain numbers. A test makes
 * sprites, places them, calls Render and then asks At or AtWorld for colours. Those two read the
 * picture of the latest Render, so it has to come first and be repeated after each change to the
 * scene.
 */
#pragma once
// A headless display over a test scene, with helpers to make flat-coloured atlases and to read
// the picture back.
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace ff::test {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
// Lets a failed comparison print the colour's numbers.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        DisplayOptions o;
        o.headless = true;
        // The engine owns the display; display_ only points to it.
        display_ = &ts_.engine().SetService(std::make_unique<Display>(ts_.engine(), o));
        // EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(display_->Open());
        Entity* cam = scene().CreateEntity("Main Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        camera_->backgroundColor = Color::Rgba8(0, 0, 0);
    }

    Scene& scene() { return ts_.scene(); }
    Engine& engine() { return ts_.engine(); }
    Display& display() { return *display_; }
    Camera& camera() { return *camera_; }
    SpriteLibrary& sprites() { return engine().Service<SpriteLibrary>(); }

    /// A w x h atlas whose texels come from `texel(x, y)` (y down), one sprite "" of 16 texels per unit.
    template <class Fn>
    const Sprite* MakeSprite(const std::string& path, int w, int h, Fn texel) {
        // RGBA32 means the bytes lie in the order R, G, B, A on every platform, which is what the
        // byte writes below rely on.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = texel(x, y);
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = Uint8(c.r), p[1] = Uint8(c.g), p[2] = Uint8(c.b), p[3] = Uint8(c.a);
            }
        return sprites().Create(path, std::move(s)).Find("");
    }
    const Sprite* Solid(const std::string& path, Rgba c) {
        return MakeSprite(path, 16, 16, [c](int, int) { return c; });
    }

    SpriteRenderer* Place(const Sprite* sprite, Vec2 at, Entity* parent = nullptr, const char* name = "Sprite") {
        Entity* e = scene().CreateEntity(name, parent);
        e->SetPosition(at);
        auto* r = e->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }

    // A failed ASSERT leaves only this function, not the test that called it.
    void Render() {
        ts_.Step();
        display().Render(scene());
        pixels_ = display().ReadPixels();
        ASSERT_TRUE(pixels_);
    }
    /// The pixel at logical screen coordinates (the headless output is the logical size).
    Rgba At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The cast cuts off the fraction, so 12.7 reads pixel 12. The point must lie on the picture,
    // as At computes the address directly.
    Rgba AtWorld(Vec2 world) const {
        Vec2 s = camera_->WorldToScreenPoint(world);
        return At(int(s.x), int(s.y));
    }

    // Declared first and so destroyed last: the pixels are freed while the engine still exists.
    TestScene ts_;
    Display* display_ = nullptr;
    Camera* camera_ = nullptr;
    SurfacePtr pixels_;
};

}  // namespace ff::test
