#pragma once
// A headless display and one screen canvas over a test scene, with helpers to place elements and
// to touch the screen through Input's pointer injection.
#include <gtest/gtest.h>

#include "platform/core/Entity.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestScene.h"

namespace ff::test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        DisplayOptions o;
        o.headless = true;
        display_ = &ts_.engine().SetService(std::make_unique<Display>(ts_.engine(), o));
        EXPECT_TRUE(display_->Open());
        canvas_ = MakeCanvas("Canvas", 0);
    }

    Scene& scene() { return ts_.scene(); }
    Engine& engine() { return ts_.engine(); }
    Input& input() { return engine().Service<Input>(); }
    Display& display() { return *display_; }
    Canvas& canvas() { return *canvas_; }

    Canvas* MakeCanvas(const char* name, int order) {
        Entity* e = scene().CreateEntity(name);
        e->AddComponent<RectTransform>();
        auto* c = e->AddComponent<Canvas>();
        c->SetSortingOrder(order);
        return c;
    }

    /// An element of fixed size with its top-left at `topLeft` of the parent's top-left.
    RectTransform* Box(Entity* parent, const char* name, Rect r) {
        Entity* e = scene().CreateEntity(name, parent ? parent : canvas_->entity());
        auto* rt = e->AddComponent<RectTransform>();
        rt->Place({0, 0}, {r.x, r.y}, {r.w, r.h});
        return rt;
    }
    Image* AddImage(Entity* parent, const char* name, Rect r, Color c = Color::White()) {
        auto* img = Box(parent, name, r)->entity()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Button* AddButton(Entity* parent, const char* name, Rect r) {
        Image* img = AddImage(parent, name, r);
        return img->entity()->AddComponent<Button>();
    }

    void Down(int64_t id, Vec2 p) { input().PointerDown(id, p); }
    void Move(int64_t id, Vec2 p) { input().PointerMove(id, p); }
    void Up(int64_t id, Vec2 p) { input().PointerUp(id, p); }
    void Step(int n = 1) { ts_.Step(n); }

    /// Draws a frame and keeps its pixels.
    void Render() {
        ts_.Step();
        display().Render(scene());
        pixels_ = display().ReadPixels();
        ASSERT_TRUE(pixels_);
    }
    /// 0..255 red of the pixel at logical coordinates.
    int RedAt(int x, int y) const {
        auto* p = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch + x * 4;
        return p[0];
    }

    TestScene ts_;
    Display* display_ = nullptr;
    Canvas* canvas_ = nullptr;
    SurfacePtr pixels_;
};

/// Counts a button's four events.
struct ButtonLog {
    int firstPress = 0, held = 0, release = 0, click = 0;
    explicit ButtonLog(Button& b) {
        b.onFirstPress.AddListener([this] { ++firstPress; });
        b.onHeld.AddListener([this] { ++held; });
        b.onRelease.AddListener([this] { ++release; });
        b.onClick.AddListener([this] { ++click; });
    }
};

}  // namespace ff::test
