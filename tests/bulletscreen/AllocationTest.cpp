// Once the lanes are built, flying comments, placing them, the waiting buffer, a barrage and the
// boss cheer allocate nothing from frame to frame.
#include <gtest/gtest.h>

#include "BulletScreenWorld.h"
#include "support/CountedAllocations.h"
#include "support/CountedAllocations.inc"

namespace ff::test {
namespace {

TEST(BulletScreenAllocations, ABusyBulletScreenAllocatesNothingPerFrame) {
    BulletScreenWorld w;
    w.AddOverlay();
    // Long comments, a fast pace and bursts: lanes fill, comments wait and are replaced.
    w.AddBarrages({Row("这波操作可以:3,主播请收下我的膝盖:2,666:2,从第一层看到现在:1", 10.f, 0.02f, 20.f, 0.05f, 30.f, 0.1f)});
    w.barrages->Shoot(0);
    w.overlay->ShootWhenKillBoss();
    w.StepSeconds(2.f);  // every pooled text has held a comment by now
    const long shownBefore = w.overlay->shownCount();
    const long before = AllocationCount();
    w.StepSeconds(6.f);
    const long allocations = AllocationCount() - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(w.overlay->shownCount() - shownBefore, 10) << "comments kept flying meanwhile";
    EXPECT_TRUE(w.barrages->Playing());
}

}  // namespace
}  // namespace ff::test
