// Counts every allocation of this test program, so a test can show that ticking a built tree
// allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "support/TestScene.h"

#include "support/CountedAllocations.inc"

namespace ff::test {
namespace {

// Moves toward its target: reads a float and a handle, writes a Vec2; runs for `ticks` ticks.
class Seek : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<Ref<Entity>>("target");
        ports.Input<float>("speed").Default(1.f);
        ports.Input<int>("ticks").Default(3);
        ports.Output<Vec2>("step");
    }

protected:
    void OnStart() override { left_ = GetInput<int>("ticks"); }
    BehaviorStatus OnUpdate() override {
        Ref<Entity> target = GetInput<Ref<Entity>>("target");
        Vec2 to = target ? target->position() : Vec2{};
        SetOutput("step", to.Normalized() * GetInput<float>("speed"));
        return --left_ > 0 ? BehaviorStatus::Running : BehaviorStatus::Success;
    }

private:
    int left_ = 0;
};

// Succeeds `on` ticks out of every `period`, so reactive nodes keep aborting and restarting.
class Blink : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<int>("period").Default(4);
        ports.Input<int>("on").Default(2);
        ports.Output<bool>("lit").Optional();
    }

protected:
    BehaviorStatus OnUpdate() override {
        bool lit = (count_++ % GetInput<int>("period")) < GetInput<int>("on");
        SetOutput("lit", lit);
        return lit ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }

private:
    int count_ = 0;
};

const char* kBusyTree = R"(<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Parallel success_count="-1" failure_count="3">
      <ReactiveSequence>
        <Blink period="5" on="3" lit="{seen}"/>
        <SubTree ID="Chase" target="{target}" step="{step}"/>
      </ReactiveSequence>
      <ReactiveFallback>
        <Blink period="3" on="1"/>
        <Timeout msec="200"><Seek target="{target}" ticks="30" step="{aim}"/></Timeout>
      </ReactiveFallback>
      <Repeat num_cycles="-1">
        <Fallback>
          <Inverter><Blink period="2" on="1"/></Inverter>
          <Delay delay_msec="50"><Wait seconds="{CoolDownTime}"/></Delay>
        </Fallback>
      </Repeat>
      <RetryUntilSuccessful num_attempts="-1">
        <ForceFailure><Seek target="{target}" ticks="2" step="{other}"/></ForceFailure>
      </RetryUntilSuccessful>
    </Parallel>
  </BehaviorTree>
  <BehaviorTree ID="Chase">
    <Sequence>
      <Seek target="{target}" speed="2" step="{step}"/>
      <ForceSuccess><Wait msec="30"/></ForceSuccess>
    </Sequence>
  </BehaviorTree>
</root>)";

class TickAllocation : public BehaviorFixture {
protected:
    TickAllocation() {
        registry.Add<Seek>("Seek");
        registry.Add<Blink>("Blink");
    }
};

TEST_F(TickAllocation, TickingABuiltTreeAllocatesNothing) {
    TestScene scene;
    Entity* enemy = scene.scene().CreateEntity("Enemy");
    Entity* player = scene.scene().CreateEntity("Player");
    player->SetPosition({3, 4});
    auto asset = Parse(kBusyTree);
    ASSERT_TRUE(asset);
    auto tree = BehaviorTreeInstance::Build(asset, enemy);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->SetVariable("target", Ref<Entity>(player)));
    ASSERT_TRUE(tree->SetVariable("CoolDownTime", 0.1f));

    const long before = ff::test::AllocationCount();
    for (int i = 0; i < 2000; ++i) {
        // What the game does every cycle: set figures by name, then tick.
        tree->SetVariable("CoolDownTime", 0.05f + 0.01f * float(i % 5));
        Tick(*tree, 1.0 / 60.0);
    }
    const long during = ff::test::AllocationCount() - before;
    EXPECT_EQ(during, 0);
    // The tree really ran: the subtree wrote its output through the remapping.
    auto step = tree->GetVariable<Vec2>("step");
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->x, 1.2f, 1e-4f);
    EXPECT_NEAR(step->y, 1.6f, 1e-4f);
    EXPECT_GT(tree->NodeCount(), 19);
}

TEST_F(TickAllocation, TheCounterSeesAllocations) {
    const long before = ff::test::AllocationCount();
    int* p = new int[8];
    asm volatile("" : : "g"(p) : "memory");  // keep the pair from being optimised away
    delete[] p;
    EXPECT_EQ(ff::test::AllocationCount() - before, 1);
}

}  // namespace
}  // namespace ff::test
