// Filled images read back from the picture: radial and horizontal fills cover their share.
#include "UiFixture.h"

#include <array>

#include "platform/ui/CanvasGroup.h"

namespace ff::test {
namespace {

class ImageFills : public UiFixture {
protected:
    // A white 200x200 image at (400, 200) on black; returns white pixels per quadrant
    // (top-left, top-right, bottom-left, bottom-right), each out of 100 x 100.
    std::array<int, 4> Quadrants() {
        // Renders anew on each call, so a test can change the image and measure again.
        Render();
        std::array<int, 4> q{};
        // The index adds 2 for the lower half and 1 for the right half: pixel (550, 250) counts in
        // q[1], top-right.
        for (int y = 200; y < 400; ++y)
            for (int x = 400; x < 600; ++x)
                if (RedAt(x, y) > 128) ++q[size_t((y >= 300) * 2 + (x >= 500))];
        return q;
    }
    Image* Dial() {
        // The backdrop makes unfilled pixels read dark, so the threshold of 128 separates them
        // from the white fill.
        AddImage(nullptr, "Black", {0, 0, 1280, 720}, Color::Black());
        Image* img = AddImage(nullptr, "Dial", {400, 200, 200, 200}, Color::White());
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Radial360;
        img->fillOrigin = int(Image::Origin360::Top);
        return img;
    }
};

struct RadialCase {
    const char* name;
    float amount;
    bool clockwise;
    Image::Origin360 origin;
    std::array<bool, 4> filled;  // TL, TR, BL, BR
};

// ImageFills already brings in the test base class, so only the parameter interface is added.
// TestWithParam would bring in a second one.
class RadialTable : public ImageFills, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialTable, CoversTheExpectedQuadrants) {
    const RadialCase& c = GetParam();
    Image* img = Dial();
    img->fillAmount = c.amount;
    img->fillClockwise = c.clockwise;
    img->fillOrigin = int(c.origin);
    auto q = Quadrants();
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        total += q[size_t(i)];
        // A full quadrant is 10000 pixels. The slack of 300 allows for edge pixels along the
        // fill's borders.
        if (c.filled[size_t(i)])
            EXPECT_GT(q[size_t(i)], 9700) << "quadrant " << i;
        else
            EXPECT_LT(q[size_t(i)], 300) << "quadrant " << i;
    }
    // The tolerance is 2% of the whole image, 800 pixels: a quarter fill must land within 10000 ±
    // 800.
    EXPECT_NEAR(total, 40000 * c.amount, 40000 * 0.02);
}

// Clockwise from the top the quadrants fill in the order TR, BR, BL, TL; from the bottom, BL comes
// first. The names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Dials, RadialTable,
    ::testing::Values(RadialCase{"quarter_from_top", 0.25f, true, Image::Origin360::Top, {false, true, false, false}},
                      RadialCase{"half_from_top", 0.5f, true, Image::Origin360::Top, {false, true, false, true}},
                      RadialCase{"three_quarters", 0.75f, true, Image::Origin360::Top, {false, true, true, true}},
                      RadialCase{"quarter_anticlockwise", 0.25f, false, Image::Origin360::Top, {true, false, false, false}},
                      RadialCase{"quarter_from_bottom", 0.25f, true, Image::Origin360::Bottom, {false, false, true, false}},
                      RadialCase{"full", 1.f, true, Image::Origin360::Top, {true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageFills, EmptyRadialDrawsNothingAndAnEighthIsAHalfQuadrant) {
    Image* img = Dial();
    img->fillAmount = 0.f;
    auto q = Quadrants();
    EXPECT_EQ(q[0] + q[1] + q[2] + q[3], 0);
    img->fillAmount = 0.125f;
    q = Quadrants();
    // An eighth of a turn is 45 degrees, half of the quadrant's 10000 pixels.
    EXPECT_NEAR(q[1], 5000, 200);  // the triangle above the diagonal of the top-right quadrant
    EXPECT_EQ(q[0] + q[2] + q[3], 0);
}

TEST_F(ImageFills, HorizontalFillCoversItsShareFromItsOrigin) {
    Image* img = Dial();
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    // Origin 0 fills from the left and 1 from the right. The edge at x = 500 falls between pixels,
    // so the counts are exact: 100 x 200 = 20000.
    img->fillOrigin = 0;
    auto q = Quadrants();
    EXPECT_EQ(q[0] + q[2], 20000);
    EXPECT_EQ(q[1] + q[3], 0);
    img->fillOrigin = 1;
    q = Quadrants();
    EXPECT_EQ(q[1] + q[3], 20000);
    EXPECT_EQ(q[0] + q[2], 0);
}

TEST_F(ImageFills, CanvasGroupAlphaFadesItsChildren) {
    AddImage(nullptr, "Black", {0, 0, 1280, 720}, Color::Black());
    Image* panel = AddImage(nullptr, "Panel", {400, 200, 200, 200}, Color::White());
    panel->entity()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Render();
    // White at half alpha over black gives about 255 x 0.5.
    EXPECT_NEAR(RedAt(500, 300), 128, 3);
}

}  // namespace
}  // namespace ff::test
