// One tick of an enemy-sized behaviour tree of 20 nodes: a reactive chase behind a sight check,
// an attack cycle of waits bound to variables, a parallel aim, a subtree with remapped ports.
// The conditions flip over time, so ticks include aborts and restarts. Target: under 2 µs per
// tick (median). Also building an instance from a shared asset, which happens once per enemy.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

using namespace ff;

namespace {

// Succeeds `on` ticks out of every `period`.
class Sight : public BehaviorTask {
public:
    // The defaults here fill in ports that the tree leaves unset. The tree sets only target and
    // range, so period and on stay at 7 and 5.
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<Ref<Entity>>("target");
        ports.Input<float>("range").Default(8.f);
        ports.Input<int>("period").Default(7);
        ports.Input<int>("on").Default(5);
    }

protected:
    BehaviorStatus OnUpdate() override {
        Ref<Entity> target = GetInput<Ref<Entity>>("target");
        // The target is tested before it is followed, so an unset one counts as unseen. The
        // distance is taken from the world origin: the player at (3, 4) gives 5, inside the range
        // of 8.
        bool seen = target && target->position().Length() < GetInput<float>("range");
        // The counter moves on at every update, whether or not the target is in range. With 7 and
        // 5, counts 0 to 4 succeed, 5 and 6 fail, and 7 starts the cycle again. The period is a
        // divisor, so it must not be 0.
        bool on = (count_++ % GetInput<int>("period")) < GetInput<int>("on");
        return seen && on ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }

private:
    // No OnStart resets this, so the on and off pattern carries on across restarts of the node.
    int count_ = 0;
};

// Steps toward the target for a few ticks, writing the step.
class Move : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<Ref<Entity>>("target");
        ports.Input<float>("speed").Default(1.f);
        ports.Output<Vec2>("step");
    }

protected:
    // Refilled at each start, so a Move that was cut short begins again with its full count.
    void OnStart() override { left_ = 4; }
    BehaviorStatus OnUpdate() override {
        Ref<Entity> target = GetInput<Ref<Entity>>("target");
        Vec2 to = target ? target->position() : Vec2{};
        SetOutput("step", to.Normalized() * GetInput<float>("speed"));
        // The decrement comes first: from 4, three updates return Running and the fourth returns
        // Success.
        return --left_ > 0 ? BehaviorStatus::Running : BehaviorStatus::Success;
    }

private:
    int left_ = 0;
};

// Sets the attack phase variable; succeeds at once.
class Phase : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<int>("state");
        ports.Output<int>("phase");
    }

protected:
    BehaviorStatus OnUpdate() override {
        // The tree binds each phase port to the same variable, so the nodes overwrite it in turn
        // with 1, 2 and 4.
        SetOutput("phase", GetInput<int>("state"));
        return BehaviorStatus::Success;
    }
};

// 20 nodes once the subtree is inlined.
const char* kTree = R"(<root BTCPP_format="4" main_tree_to_execute="Enemy">
  <BehaviorTree ID="Enemy">
    <Repeat num_cycles="-1">
      <ReactiveFallback>
        <ReactiveSequence>
          <Sight target="{target}" range="{ChaseDistance}"/>
          <Parallel success_count="1" failure_count="1">
            <Sequence>
              <Phase state="1" phase="{phase}"/>
              <Wait seconds="{BeforeUseTime}"/>
              <Phase state="2" phase="{phase}"/>
              <Timeout msec="500"><Move target="{target}" speed="0.5" step="{step}"/></Timeout>
              <Phase state="4" phase="{phase}"/>
              <Delay delay_msec="100"><Wait seconds="{CoolDownTime}"/></Delay>
            </Sequence>
            <SubTree ID="Chase" target="{target}" step="{step}"/>
          </Parallel>
        </ReactiveSequence>
        <Inverter><ForceFailure><Move target="{target}" step="{wander}"/></ForceFailure></Inverter>
      </ReactiveFallback>
    </Repeat>
  </BehaviorTree>
  <BehaviorTree ID="Chase">
    <Fallback>
      <Move target="{target}" speed="2" step="{step}"/>
      <Wait msec="50"/>
    </Fallback>
  </BehaviorTree>
</root>)";

// The engine is declared first and so destroyed last, after the registry and the asset.
struct Bench {
    Engine engine;
    BehaviorTaskRegistry registry;
    std::shared_ptr<const BehaviorTreeAsset> asset;
    Entity* enemy = nullptr;
    Entity* player = nullptr;

    Bench() {
        engine.scenes().Add({"Bench", nullptr, {}});
        engine.scenes().LoadScene(0);
        enemy = engine.activeScene()->CreateEntity("Enemy");
        player = engine.activeScene()->CreateEntity("Player");
        player->SetPosition({3, 4});
        // The task types must be registered before Parse, which looks up the names used in the XML
        // through this registry.
        registry.Add<Sight>("Sight");
        registry.Add<Move>("Move");
        registry.Add<Phase>("Phase");
        asset = BehaviorTreeAsset::Parse(kTree, "bench/bt_tick.xml", registry);
    }
    // Needs a loaded asset, which both benchmarks check first. Each call makes a separate instance
    // over the one shared asset, then sets the variables that the tree's ports name in braces.
    std::unique_ptr<BehaviorTreeInstance> Build() {
        auto tree = BehaviorTreeInstance::Build(asset, enemy);
        tree->SetVariable("target", Ref<Entity>(player));
        tree->SetVariable("ChaseDistance", 8.f);
        tree->SetVariable("BeforeUseTime", 0.2f);
        tree->SetVariable("CoolDownTime", 0.3f);
        return tree;
    }
};

void BM_TickEnemyTree(benchmark::State& state) {
    Bench bench;
    if (!bench.asset) {
        state.SkipWithError("the tree did not load");
        return;
    }
    auto tree = bench.Build();
    // Simulated time, advanced by a sixtieth of a second per tick, so the waits and timeouts take
    // the same number of ticks however fast the machine runs.
    double now = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree->Tick(now, 1.f / 60.f));
        now += 1.0 / 60.0;
    }
    state.counters["nodes"] = double(tree->NodeCount());
}
// Each repetition calls the function again with a fresh engine and tree; the report keeps only
// aggregates such as the median.
BENCHMARK(BM_TickEnemyTree)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_BuildInstance(benchmark::State& state) {
    Bench bench;
    if (!bench.asset) {
        state.SkipWithError("the tree did not load");
        return;
    }
    // The returned instance dies at the end of each iteration, so the figure covers building,
    // setting four variables and destruction, but not parsing.
    for (auto _ : state) benchmark::DoNotOptimize(bench.Build());
}
BENCHMARK(BM_BuildInstance)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
