// Lanes of the bullet screen: how many there are and where, which lane a comment takes, and by
// simulation over many comments of random lengths and speeds that no two comments of a lane
// overlap and none catches up with the one ahead before it leaves the screen.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "BulletScreenWorld.h"

namespace ff::test {
namespace {

// The packaged template: font size 32 with an outline of 2 measures 32 x 1.25 + 4 = 44 high.
constexpr int kFont = 32;
constexpr float kHeight = 44.f;

struct LaneCase {
    float height, usedPercent, space;
    int lanes;
};

class LaneCount : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneCount, LanesFillTheUsedHeightTopDown) {
    const LaneCase c = GetParam();
    BulletScreenWorld w;
    OverlayShape shape;
    shape.height = c.height;
    shape.usedPercent = c.usedPercent;
    shape.space = c.space;
    shape.fontSize = kFont;
    w.AddOverlay(shape);
    ASSERT_FLOAT_EQ(w.overlay->ElementHeight(), kHeight);
    auto& a = BulletScreenWorld::arranger();
    ASSERT_EQ(a.lineMax(), c.lanes);
    ASSERT_EQ(int(a.pools().size()), c.lanes);
    for (int i = 0; i < c.lanes; ++i) {
        ASSERT_EQ(a.pools()[size_t(i)].size(), 5u);
        for (const auto& e : a.pools()[size_t(i)]) {
            EXPECT_EQ(e->startPos, Vec2(shape.width, float(i) * (kHeight + c.space))) << "lane " << i;
            EXPECT_EQ(e->lineIndex, i);
            EXPECT_FALSE(e->AvailableToMove());
            EXPECT_FALSE(e->entity()->activeSelf()) << "idle comments are hidden";
        }
        EXPECT_EQ(a.lines()[size_t(i)].lastSpeed, BulletScreenArranger::kSpeedMax);
    }
    if (c.lanes == 0) {
        EXPECT_FALSE(a.ArrangePositionsForBulletElement("6666"));
    }
}

INSTANTIATE_TEST_SUITE_P(Geometry, LaneCount,
                         ::testing::Values(LaneCase{1000, 0.5f, 6, 10},   // 500 / 50
                                           LaneCase{1000, 1.0f, 6, 0},    // a whole screen wraps to none
                                           LaneCase{1000, 1.5f, 6, 10},   // like 0.5
                                           LaneCase{1000, 0.26f, 6, 5},   // 260 / 50, truncated
                                           LaneCase{1000, 0.04f, 6, 0},   // below one line
                                           LaneCase{600, 0.5f, 16, 5}));  // 300 / 60

class Lanes : public ::testing::Test {
protected:
    // Two lanes of two comments each, 1000 wide.
    void SetUp() override {
        OverlayShape shape;
        shape.width = 1000.f;
        shape.height = 1000.f;
        shape.usedPercent = 0.12f;  // 120 / 54 = 2 lanes
        shape.perLane = 2;
        w.AddOverlay(shape);
        ASSERT_EQ(a().lineMax(), 2);
    }
    BulletScreenArranger& a() { return BulletScreenWorld::arranger(); }
    BulletScreenTextElement* Flying(int lane) {
        for (const auto& e : a().pools()[size_t(lane)])
            if (e->AvailableToMove()) return e.get();
        return nullptr;
    }
    // Steps until every comment of the lane has fully entered.
    void UntilEntered(int lane) {
        for (int i = 0; i < 2000 && a().lines()[size_t(lane)].informedCount != a().lines()[size_t(lane)].movingCount; ++i)
            w.Step();
    }
    BulletScreenWorld w;
};

TEST_F(Lanes, TheFirstCommentTakesTheTopLaneAndTheNextOneBeforeItEnteredTheSecond) {
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("first"));
    EXPECT_EQ(BulletScreenWorld::MovingIn(0), 1);
    EXPECT_EQ(Flying(0)->_speed, 100.f + 10.f * 5);
    EXPECT_TRUE(Flying(0)->entity()->activeSelf());
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("other"));
    EXPECT_EQ(BulletScreenWorld::MovingIn(1), 1);
    EXPECT_FALSE(a().ArrangePositionsForBulletElement("third")) << "both entry points are taken";
    UntilEntered(0);
    EXPECT_TRUE(a().ArrangePositionsForBulletElement("third"));
    EXPECT_EQ(BulletScreenWorld::MovingIn(0), 2);
}

TEST_F(Lanes, AFasterCommentSkipsALaneWithASlowerOneAndWaitsWhenNoLaneTakesIt) {
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("ab"));
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("cd"));
    UntilEntered(0);
    UntilEntered(1);
    EXPECT_EQ(a().lines()[0].lastSpeed, 120.f);
    EXPECT_FALSE(a().ArrangePositionsForBulletElement("longer text")) << "it would catch up in either lane";
    EXPECT_TRUE(a().ArrangePositionsForBulletElement("x")) << "a slower one may follow";
    EXPECT_EQ(BulletScreenWorld::MovingIn(0), 2);
}

TEST_F(Lanes, ALaneTakesAnySpeedAgainOnceItsLastCommentLeftTheScreen) {
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("ab"));
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("cd"));
    UntilEntered(0);
    BulletScreenTextElement* first = Flying(0);
    for (int i = 0; i < 2000 && first->AvailableToMove(); ++i) w.Step();
    ASSERT_FALSE(first->AvailableToMove());
    EXPECT_FALSE(first->entity()->activeSelf());
    EXPECT_EQ(first->x(), first->startPos.x) << "parked again";
    EXPECT_EQ(a().lines()[0].movingCount, 0);
    EXPECT_EQ(a().lines()[0].informedCount, 0);
    EXPECT_EQ(a().lines()[0].lastSpeed, BulletScreenArranger::kSpeedMax);
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("a much longer comment"));
    EXPECT_EQ(BulletScreenWorld::MovingIn(0), 1);
}

TEST_F(Lanes, ACommentWiderThanTheScreenKeepsItsLaneClosedUntilItsRightEdgeIsIn) {
    const std::string wide(70, 'W');  // over 1100 wide at font size 30
    ASSERT_TRUE(a().ArrangePositionsForBulletElement(wide));
    BulletScreenTextElement* e = Flying(0);
    ASSERT_GT(e->width(), 1000.f);
    const float speed = e->_speed;
    // It needs (width) / speed seconds to come in whole.
    const int frames = int((e->width() / speed) / TestScene::kFrame);
    w.Step(frames - 2);
    EXPECT_FALSE(e->informed());
    EXPECT_TRUE(a().ArrangePositionsForBulletElement("b")) << "goes to the second lane";
    EXPECT_EQ(BulletScreenWorld::MovingIn(1), 1);
    w.Step(4);
    EXPECT_TRUE(e->informed());
    EXPECT_LT(e->x() + e->width(), 1000.f);
}

TEST_F(Lanes, ALanesPoolBoundsHowManyCommentsItCarries) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(a().ArrangePositionsForBulletElement("z"));
        ASSERT_TRUE(a().ArrangePositionsForBulletElement("z"));
        UntilEntered(0);
        UntilEntered(1);
    }
    EXPECT_EQ(BulletScreenWorld::MovingIn(0), 2);
    EXPECT_EQ(BulletScreenWorld::MovingIn(1), 2);
    EXPECT_FALSE(a().ArrangePositionsForBulletElement("z")) << "every element is flying";
}

TEST_F(Lanes, ElementsOfPoolsThatASecondInitReplacedNoLongerCount) {
    ASSERT_TRUE(a().ArrangePositionsForBulletElement("ab"));
    BulletScreenTextElement* old = Flying(0);
    a().Init(*w.overlay);  // new lanes and pools; the old element is still flying
    for (int i = 0; i < 2000 && old->AvailableToMove(); ++i) w.Step();
    for (const LineInfo& line : a().lines()) {
        EXPECT_EQ(line.movingCount, 0);
        EXPECT_EQ(line.informedCount, 0);
    }
}

// Random comments: Latin and CJK, 1 to 24 characters, on overlays of random width, base speed
// and pool size; a new comment is offered on most frames. Every frame, per lane, the comments
// are ordered by position and each must stay clear of the one ahead and be no faster than it.
TEST(LaneSimulation, NoCommentOfALaneOverlapsOrCatchesUpWithTheOneAhead) {
    std::mt19937 rng(20261225);
    const std::vector<std::string> glyphs = {"a", "W", "6", "!", "哈", "牛", "弹", "？", "i", "m"};
    long placed = 0, offered = 0;
    std::map<int, long> perLane;
    for (int trial = 0; trial < 12; ++trial) {
        BulletScreenWorld w;
        OverlayShape shape;
        shape.width = std::uniform_real_distribution<float>(400.f, 1600.f)(rng);
        shape.height = 700.f;
        shape.usedPercent = 0.45f;
        shape.perLane = std::uniform_int_distribution<int>(1, 6)(rng);
        shape.baseSpeed = std::uniform_real_distribution<float>(40.f, 400.f)(rng);
        w.AddOverlay(shape);
        auto& a = BulletScreenWorld::arranger();
        ASSERT_GT(a.lineMax(), 2);
        for (int frame = 0; frame < 60 * 120; ++frame) {
            if (std::uniform_int_distribution<int>(0, 9)(rng) < 7) {
                std::string text;
                const int n = std::uniform_int_distribution<int>(1, 24)(rng);
                for (int k = 0; k < n; ++k) text += glyphs[size_t(std::uniform_int_distribution<int>(0, 9)(rng))];
                ++offered;
                if (a.ArrangePositionsForBulletElement(text)) ++placed;
            }
            w.Step();
            for (int lane = 0; lane < a.lineMax(); ++lane) {
                std::vector<BulletScreenTextElement*> flying;
                for (const auto& e : a.pools()[size_t(lane)])
                    if (e->AvailableToMove()) flying.push_back(e.get());
                std::sort(flying.begin(), flying.end(), [](auto* p, auto* q) { return p->x() < q->x(); });
                perLane[lane] += long(flying.size());
                for (size_t k = 1; k < flying.size(); ++k) {
                    const BulletScreenTextElement *ahead = flying[k - 1], *behind = flying[k];
                    ASSERT_LE(ahead->x() + ahead->width(), behind->x() + 1e-3f)
                        << "trial " << trial << " frame " << frame << " lane " << lane << ": overlap";
                    ASSERT_LE(behind->_speed, ahead->_speed)
                        << "trial " << trial << " frame " << frame << " lane " << lane << ": catches up";
                }
                const LineInfo& info = a.lines()[size_t(lane)];
                ASSERT_EQ(info.movingCount, int(flying.size()));
                ASSERT_LE(info.informedCount, info.movingCount);
            }
        }
    }
    // The run must have been crowded for the checks to mean something.
    EXPECT_GT(placed, 3000);
    EXPECT_GT(offered - placed, 3000) << "lanes were never full";
    EXPECT_GE(perLane.size(), 3u);
}

}  // namespace
}  // namespace ff::test
