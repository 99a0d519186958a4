// The display as a whole: screenshots, passes, window events, the letterbox.
#include <filesystem>

#include <SDL2/SDL_image.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "support/TempPath.h"

namespace ff::test {
namespace {

// Renders scenes through Display, headless and in a window, and checks the pixels, the saved
// images, the coordinate conversions and the frame statistics. Tests on the Screen fixture use its
// ready-made 1280 x 720 display; the plain Display tests install one of their own size as an
// engine service and add a camera to draw with. Passes and window events are checked through small
// recorders, CountingPass and AppEvents, which note what reached them and in which order.
class Screen : public RenderFixture {};

TEST_F(Screen, ScreenshotWritesAPngOfTheOutputSize) {
    Place(Solid("Test/Red", {255, 0, 0, 255}), {0, 0});
    Render();
    std::string path = ff::test::TempPath("ff_render_screenshot.png").string();
    // Removes an older picture first, so that the load below can only succeed with a file written
    // by this run.
    std::filesystem::remove(path);
    ASSERT_TRUE(display().Screenshot(path));
    SurfacePtr back(IMG_Load(path.c_str()));
    ASSERT_TRUE(back) << IMG_GetError();
    EXPECT_EQ(back->w, 1280);
    EXPECT_EQ(back->h, 720);
    // The loaded PNG may have another pixel layout. RGBA32 fixes the bytes in memory as red,
    // green, blue, alpha, which the indexing below needs.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Rows are pitch bytes apart, which can be more than width * 4. Row 360 and column 640 are the
    // middle of the picture.
    auto* p = static_cast<Uint8*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    EXPECT_EQ(p[0], 255);  // the sprite in the middle made it to the file
    EXPECT_EQ(p[1], 0);
}

TEST(Display, AHeadlessPictureOfAnotherSizeIsLetterboxed) {
    TestScene ts;
    DisplayOptions o;
    o.width = 800;
    o.height = 800;  // square: bars above and below the 16:9 picture
    // The engine takes ownership of the display, and d stays a plain reference to it.
    auto& d = ts.engine().SetService(std::make_unique<Display>(ts.engine(), o));
    Entity* cam = ts.scene().CreateEntity("Cam");
    cam->AddComponent<Camera>()->backgroundColor = Color::Rgba8(200, 100, 0);
    ts.Step();
    d.Render(ts.scene());
    SurfacePtr px = d.ReadPixels();
    ASSERT_TRUE(px);
    EXPECT_EQ(px->w, 800);
    EXPECT_EQ(px->h, 800);
    // Reads the first byte of a pixel, its red part: 0 in the bars and 200 in the camera's
    // background.
    auto at = [&](int x, int y) { return static_cast<Uint8*>(px->pixels)[y * px->pitch + x * 4]; };
    EXPECT_EQ(at(400, 10), 0);     // bar
    EXPECT_EQ(at(400, 400), 200);  // picture
    // 800 x 450 picture centred: logical (0, 0) is window (0, 175).
    Vec2 l = d.WindowToLogical({0, 175});
    EXPECT_NEAR(l.x, 0, 1e-3f);
    EXPECT_NEAR(l.y, 0, 1e-3f);
    // The scale is 800 / 1280 = 0.625, so the picture is 720 * 0.625 = 450 high with bars of (800
    // - 450) / 2 = 175. Its lower edge is therefore at 175 + 450 = 625.
    Vec2 w = d.LogicalToWindow({1280, 720});
    EXPECT_NEAR(w.x, 800, 1e-3f);
    EXPECT_NEAR(w.y, 625, 1e-3f);
}

TEST(Display, AWindowDrawsAndScreenshotsTheSamePicture) {
    // Under SDL's dummy video driver a window is a plain framebuffer: the windowed path runs
    // without a screen.
    TestScene ts;
    DisplayOptions o;
    o.headless = false;
    o.width = 960;
    o.height = 540;
    o.vsync = false;
    auto& d = ts.engine().SetService(std::make_unique<Display>(ts.engine(), o));
    ASSERT_TRUE(d.Open());
    ASSERT_NE(d.window(), nullptr);
    Entity* cam = ts.scene().CreateEntity("Cam");
    cam->AddComponent<Camera>()->backgroundColor = Color::Rgba8(0, 90, 200);
    ts.Step();
    d.Render(ts.scene());
    std::string path = ff::test::TempPath("ff_render_window.png").string();
    ASSERT_TRUE(d.Screenshot(path));
    SurfacePtr back(IMG_Load(path.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 960);
    EXPECT_EQ(back->h, 540);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGBA32, 0));
    auto* p = static_cast<Uint8*>(rgba->pixels) + 270 * rgba->pitch + 480 * 4;
    EXPECT_EQ(p[1], 90);
    EXPECT_EQ(p[2], 200);
    // The window is 0.75 of the logical size and has the same shape, so there are no bars: 480 /
    // 0.75 = 640.
    EXPECT_NEAR(d.WindowToLogical({480, 270}).x, 640.f, 1e-3f);
    d.SetFullscreen(true);
    EXPECT_TRUE(d.fullscreen());
}

// Records its order number on each draw and paints a white square in the top-left corner. The log
// isn't owned and has to outlive the last frame drawn with the pass.
struct CountingPass : RenderPass {
    int order_;
    std::vector<int>* log;
    CountingPass(int o, std::vector<int>* l) : order_(o), log(l) {}
    int order() const override { return order_; }
    void Draw(Renderer& r, Scene&) override {
        log->push_back(order_);
        r.FillRect({0, 0, 10, 10}, Color::White());
    }
};

TEST_F(Screen, PassesDrawAfterTheWorldInTheirOrder) {
    std::vector<int> log;
    display().AddPass(std::make_unique<CountingPass>(5, &log));
    // The display owns the pass; the returned pointer serves only to name it for RemovePass. The
    // passes are added as 5, 9, -1, so the expected order can't come from insertion.
    RenderPass* removed = display().AddPass(std::make_unique<CountingPass>(9, &log));
    display().AddPass(std::make_unique<CountingPass>(-1, &log));
    // At 60 pixels a unit the view's top-left corner is (-10.67, 6). Moving in by 0.1 puts the
    // sprite's centre near pixel (6, 6), beneath the square.
    Place(Solid("Test/Red", {255, 0, 0, 255}), {-640.f / 60.f + 0.1f, 360.f / 60.f - 0.1f});  // under the passes' square
    Render();
    EXPECT_EQ(log, (std::vector<int>{-1, 5, 9}));
    EXPECT_EQ(At(5, 5), (Rgba{255, 255, 255, 255}));  // the pass drew over the sprite
    display().RemovePass(removed);
    log.clear();
    Render();
    EXPECT_EQ(log, (std::vector<int>{-1, 5}));
}

struct AppEvents : Component {
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(Screen, WindowEventsReachTheGame) {
    auto* c = scene().CreateEntity("Listener")->AddComponent<AppEvents>();
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    struct Step {
        SDL_Event event;
        std::vector<std::string> heard;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The order matters: the first restore ends the pause, so the second has nothing to resume and
    // must stay silent.
    const Step steps[] = {
        {window(SDL_WINDOWEVENT_FOCUS_LOST), {"blur"}},
        {window(SDL_WINDOWEVENT_MINIMIZED), {"pause"}},
        {window(SDL_WINDOWEVENT_RESTORED), {"resume"}},
        {window(SDL_WINDOWEVENT_RESTORED), {}},  // un-maximising: nothing was paused
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), {"focus"}},
        {key, {}},
        {quit, {"quit"}},
    };
    for (const Step& s : steps) {
        // Emptied before each event, so the comparison sees only what that event caused.
        c->heard.clear();
        bool isWindow = HandleWindowEvent(s.event, engine());
        // The quit event counts as handled too; only the key press is left for others.
        EXPECT_EQ(isWindow, s.event.type != SDL_KEYDOWN);
        EXPECT_EQ(c->heard, s.heard);
    }
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(Screen, ManySpritesOfOneAtlasAreOneBatchWhateverTheirLook) {
    const Sprite* red = Solid("Test/Red", {255, 0, 0, 255});
    for (int i = 0; i < 100; ++i) {
        SpriteRenderer* r = Place(red, {float(i % 10) - 5, float(i / 10) - 5});
        // Multiples of 7 below 100 are 0, 7, up to 98, which makes 15 flashing sprites. 0 and 77
        // are multiples of 11 as well but take this branch, which leaves 8 grey ones.
        if (i % 7 == 0) {
            r->SetMaterial(Material(Material::kFlashShader));
            r->material().SetFloat("_FlashAmount", 0.5f);
        } else if (i % 11 == 0) {
            r->SetMaterial(Material(Material::kGreyShader));
        }
    }
    Render();
    // The camera's clear and the sprites: flashing and grey ones sample the same texture.
    EXPECT_LE(display().lastFrameStats().batches, 2);
    // A flashing sprite costs one quad more than a plain one, while a grey one costs no extra: 100
    // + 15 = 115.
    EXPECT_EQ(display().lastFrameStats().quads, 100 + 15);  // 15 flash overlays
}

}  // namespace
}  // namespace ff::test
