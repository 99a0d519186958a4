// Enemies ask their senses every frame: once a tree is built, ticking every sensing task
// allocates nothing, through repeated path searches and line-of-fire casts included.
#include "support/CountedAllocations.h"
#include "SensingFixture.h"

namespace ff::test {
namespace {

TEST_F(SensingFixture, TickingEverySensingTaskAllocatesNothing) {
    Corridor(10);
    enemy->SetPosition({0.5f, 0.5f});
    Entity* player = AddPlayer({2.5f, 0.5f});
    t.Wall({1.5f, 3.f}, {0.2f, 1.f});  // near, but off every line
    ASSERT_TRUE(Arm({0.4f, 0}));
    auto tree = Tree(R"(<Sequence>
        <ForceSuccess><MyPlayerIsAlive/></ForceSuccess>
        <ForceSuccess><MyDetectTargetRadius2D/></ForceSuccess>
        <ForceSuccess><MyDetectTargetRadius2D UseBoxCastDetect="true"/></ForceSuccess>
        <ForceSuccess><MyDetectPlayer/></ForceSuccess>
        <ForceSuccess><MyCanReachTarget/></ForceSuccess>
        <ForceSuccess><MyCanShootReachTarget/></ForceSuccess>
        <ForceSuccess><MyCharacterStateIsAttack/></ForceSuccess>
        <ForceSuccess><MyCharacterStateIsFrozen/></ForceSuccess>
        <ForceSuccess><MyConditionAttackWhenSeeTarget/></ForceSuccess>
        <ForceSuccess><MyConditionalUseAstar/></ForceSuccess>
        <ForceSuccess><MyHealthCheck check="less" health="5"/></ForceSuccess>
        <ForceSuccess><MyHealthFull/></ForceSuccess>
        <MyTargetIsAlive/>
    </Sequence>)");
    ASSERT_TRUE(tree);
    tree->SetVariable("AttackWhenSeeTarget", true);
    double now = 0;
    for (int i = 0; i < 5; ++i, now += 0.1) ASSERT_EQ(TickAt(*tree, now), BehaviorStatus::Success);

    // Twenty seconds of ticks: a search every 1.1 s, a cast every 0.5 s, the player moving.
    const long before = AllocationCount();
    for (int i = 0; i < 200; ++i, now += 0.1) {
        player->SetPosition({2.5f + float(i % 5), 0.5f});
        TickAt(*tree, now);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(TickAt(*tree, now), BehaviorStatus::Success);
}

}  // namespace
}  // namespace ff::test
