// Text drawing through SDL_ttf: CJK glyphs, measuring, wrapping, the cache.
#include "RenderFixture.h"
#include "platform/core/Log.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/TextCache.h"
#include "platform/render/WorldText.h"
#include "support/TempPath.h"

namespace ff::test {
namespace {

class Text : public RenderFixture {
protected:
    // Counts pixels whose red is above 128; x1 and y1 are excluded. Looking at red alone works for
    // light text on the black background, but a blue outline would not count.
    int InkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y).r > 128) ++n;
        return n;
    }
};

// Draws one text at a fixed spot whenever the display renders. Fill in the fields before AddPass,
// because the pass is moved into the display and the test's pointer is empty afterwards.
struct DrawTextPass : RenderPass {
    std::string text;
    TextStyle style;
    Vec2 at;
    void Draw(Renderer& r, Scene&) override { r.DrawText(text, style, at); }
};

TEST_F(Text, ALineOfChineseRendersToASensibleBox) {
    TextStyle st;
    st.size = 32;
    const std::string line = "击败所有敌人";  // six CJK glyphs
    Vec2 size = display().renderer().MeasureText(line, st);
    // The bounds follow the font size: 25.6 to 51.2 px high, and for six glyphs of 32 px (192 px)
    // a width of 134.4 to 249.6 px.
    EXPECT_GE(size.y, 32 * 0.8f);
    EXPECT_LE(size.y, 32 * 1.6f);
    EXPECT_GE(size.x, 6 * 32 * 0.7f);
    EXPECT_LE(size.x, 6 * 32 * 1.3f);

    auto pass = std::make_unique<DrawTextPass>();
    pass->text = line;
    pass->style = st;
    pass->at = {100, 100};
    display().AddPass(std::move(pass));
    Render();
    int inside = InkIn(100, 100, 100 + int(size.x), 100 + int(size.y));
    // Starts 2 px past the measured width, so the cut-off fraction of size.x and a soft glyph edge
    // do not count as ink outside the box.
    int outside = InkIn(100 + int(size.x) + 2, 100, 100 + int(size.x) + 200, 100 + int(size.y));
    EXPECT_GT(inside, 200);  // real glyphs, not a box of missing-glyph squares' outlines only
    EXPECT_EQ(outside, 0);
}

TEST_F(Text, WrappingToAWidthMakesItTallerNotWider) {
    TextStyle st;
    st.size = 24;
    const std::string words = "Kill all the enemies to open the doors of this room";
    Renderer& r = display().renderer();
    // Measured before wrapWidth is set, so its height is that of the unwrapped line the wrapped
    // text is compared with.
    Vec2 one = r.MeasureText(words, st);
    st.wrapWidth = 200;
    Vec2 wrapped = r.MeasureText(words, st);
    EXPECT_LE(wrapped.x, 200.f);
    EXPECT_GT(wrapped.y, one.y * 2);
}

TEST_F(Text, ChineseWithoutSpacesWrapsToo) {
    TextStyle st;
    st.size = 24;
    st.wrapWidth = 200;
    // There is no space to break at, so the break must fall between glyphs: 23 x 24 = 552 px
    // against 200 px a line is 2.76 lines, hence three.
    Vec2 wrapped = display().renderer().MeasureText("房间里的敌人都被消灭了，门已经打开，继续前进吧", st);
    EXPECT_LE(wrapped.x, 200.f);
    EXPECT_GE(wrapped.y, 24.f * 2.5f);  // about 23 glyphs of 24 px: at least three lines
}

TEST_F(Text, OutlineGrowsTheBoxAndDrawsItsColour) {
    TextStyle st;
    st.size = 40;
    Renderer& r = display().renderer();
    Vec2 plain = r.MeasureText("99", st);
    st.outline = 3;
    st.outlineColor = Color{0, 0, 1, 1};
    st.color = Color{1, 1, 0, 1};
    Vec2 outlined = r.MeasureText("99", st);
    // An outline of 3 px is added on the left and on the right, which makes 6; the 2 px of
    // tolerance absorb rounding.
    EXPECT_NEAR(outlined.x, plain.x + 6, 2.f);
    auto pass = std::make_unique<DrawTextPass>();
    pass->text = "99";
    pass->style = st;
    pass->at = {300, 300};
    display().AddPass(std::move(pass));
    Render();
    int yellow = 0, blue = 0;
    for (int y = 300; y < 300 + int(outlined.y); ++y)
        for (int x = 300; x < 300 + int(outlined.x); ++x) {
            Rgba c = At(x, y);
            // The narrow colour ranges skip the blended pixels where fill, outline and background
            // meet, so each counter sees nearly pure colour.
            if (c.r > 200 && c.g > 200 && c.b < 60) ++yellow;
            if (c.b > 200 && c.r < 60 && c.g < 60) ++blue;
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(blue, 50);
}

TEST_F(Text, ATextIsRasterisedOnceAndThenDrawnFromTheCache) {
    // The text is not measured beforehand, so the first frame has to rasterise it. The statistic
    // belongs to one frame, which is why the second Render must show 0 and not a total of 1.
    auto pass = std::make_unique<DrawTextPass>();
    pass->text = "伤害 12";
    pass->style.color = Color{1, 0, 0, 1};
    display().AddPass(std::move(pass));
    Render();
    EXPECT_EQ(display().lastFrameStats().textRasterised, 1);
    Render();
    EXPECT_EQ(display().lastFrameStats().textRasterised, 0);
}

TEST_F(Text, FullPagesAreRecycledAndHugeTextsGetTheirOwn) {
    Renderer& r = display().renderer();
    TextStyle big;
    big.size = 120;
    // Far more distinct texts than the pages hold: the oldest page is emptied and reused.
    for (int i = 0; i < 600; ++i) EXPECT_GT(r.MeasureText(std::to_string(100000 + i), big).x, 0.f);
    std::string huge(400, 'W');  // wider than a page
    EXPECT_GT(r.MeasureText(huge, TextStyle{}).x, 2048.f);
    Render();
    EXPECT_GT(r.MeasureText(huge + "!", TextStyle{}).x, 2048.f);  // replaces the first huge one
    // A font change empties every page, the dropped one's slot too.
    namespace fs = std::filesystem;
    // The same font under another path: the renderer has to take it as a change, while the glyphs
    // stay the same and the ink check below still fits.
    fs::path copy = ff::test::TempPath("ff_render_font_copy.ttc");
    fs::copy_file(r.fontPath(), copy, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(r.SetFontPath(copy.string()));

    auto pass = std::make_unique<DrawTextPass>();
    // 100000 + 599, the last text the loop measured, in the same style.
    pass->text = "100599";  // still cached, or drawn again: either way it shows
    pass->style = big;
    pass->at = {0, 0};
    display().AddPass(std::move(pass));
    Render();
    EXPECT_GT(InkIn(0, 0, 600, 150), 1000);
    // With an error code the removal cannot throw, so a failed clean-up does not fail the test.
    std::error_code ec;
    fs::remove(copy, ec);  // the open font stays readable; the 5 MB copy must not pile up in /tmp
}

TEST_F(Text, AWorldTextSitsOnItsEntityAndZoomsWithTheCamera) {
    Entity* e = scene().CreateEntity("Bubble");
    e->SetPosition({2, 1});
    auto* t = e->AddComponent<WorldText>();
    t->text = "你好";
    t->fontSize = 0.5f;
    Render();
    // The expected place is computed through the camera, and ink is sought in an 80 x 40 px box
    // around it. The empty top left corner then shows that the text was not drawn at the screen's
    // origin.
    Vec2 c = camera().WorldToScreenPoint({2, 1});
    EXPECT_GT(InkIn(int(c.x) - 40, int(c.y) - 20, int(c.x) + 40, int(c.y) + 20), 50);
    EXPECT_EQ(InkIn(0, 0, 400, 200), 0);
}

TEST(FontConfig, TheVariableBeatsTheConfigWhichBeatsTheSystemFont) {
    namespace fs = std::filesystem;
    fs::path dir = ff::test::TempPath("ff_render_font_config");
    fs::create_directories(dir / "Fonts");
    // A variable inherited from the shell would win over everything below, so it is cleared before
    // the first check.
    unsetenv("FF_FONT");
    EXPECT_EQ(TextCache::ResolveFontPath(dir.string()), TextCache::kDefaultFont);  // no config
    std::ofstream(dir / "Fonts" / "config.json") << R"({ "font": "Pixel.ttf" })";
    EXPECT_EQ(TextCache::ResolveFontPath(dir.string()), (dir / "Fonts" / "Pixel.ttf").string());
    {
        LogCapture log;
        // Opening the stream again truncates the good config. The new text lacks its closing
        // brace, so the result falls back to the default font, with an error that names the file.
        std::ofstream(dir / "Fonts" / "config.json") << R"({ "font": 12 )";
        EXPECT_EQ(TextCache::ResolveFontPath(dir.string()), TextCache::kDefaultFont);
        EXPECT_TRUE(log.Contains("config.json", LogLevel::Error));
    }
    // The broken config is still on disk here, and the variable wins all the same. Its path is
    // returned as given, though no such file is expected to exist.
    setenv("FF_FONT", "/somewhere/Other.ttf", 1);
    EXPECT_EQ(TextCache::ResolveFontPath(dir.string()), "/somewhere/Other.ttf");
    // The environment belongs to the whole process, so the variable must go before the packaged
    // config is checked and before later tests run.
    unsetenv("FF_FONT");
    // The packaged config names a font that is on this machine.
    EXPECT_TRUE(fs::exists(TextCache::ResolveFontPath(FF_ASSETS_DIR)));
    fs::remove_all(dir);
}

TEST_F(Text, ABadFontPathIsRefusedAndTheOldFontStays) {
    LogCapture log;
    Renderer& r = display().renderer();
    // Kept in a string of its own, so the comparison below is with the path as it was before the
    // refused call.
    std::string before = r.fontPath();
    EXPECT_FALSE(r.SetFontPath("/nonexistent/font.ttf"));
    EXPECT_EQ(r.fontPath(), before);
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf", LogLevel::Error));
    // Keeping the path is not enough: the old font must still be open and able to measure.
    EXPECT_GT(r.MeasureText("ok", TextStyle{}).x, 0.f);
}

}  // namespace
}  // namespace ff::test
