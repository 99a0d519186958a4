#pragma once
// Small trees with test tasks whose results a test sets and whose hooks are written to a
// journal, ticked on a fake clock.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/core/Entity.h"

namespace ff::test {

/// What the test tasks did, in order, and what each should answer next.
struct BehaviorJournal {
    std::vector<std::string> lines;
    std::map<std::string, BehaviorStatus, std::less<>> results;  // by task id; Success when unset

    BehaviorStatus ResultOf(std::string_view id) const {
        auto it = results.find(id);
        return it == results.end() ? BehaviorStatus::Success : it->second;
    }
    /// The lines so far joined by spaces; the journal is emptied.
    std::string Take() {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
};

/// A task that records its hooks as "<id>.<hook>" and answers what the journal says.
class StepTask : public BehaviorTask {
public:
    explicit StepTask(BehaviorJournal& journal) : journal_(journal) {}
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<std::string>("id"); }

protected:
    void OnAwake() override { Write("awake"); }
    void OnStart() override { Write("start"); }
    BehaviorStatus OnUpdate() override {
        Write("update");
        return journal_.ResultOf(GetInput<std::string>("id"));
    }
    void OnEnd() override { Write("end"); }
    void OnReset() override { Write("reset"); }

private:
    void Write(const char* hook) { journal_.lines.push_back(GetInput<std::string>("id") + "." + hook); }
    BehaviorJournal& journal_;
};

/// Writes "<id>=<value>" for every port it reads, and copies `in` to `out`.
class FloatProbe : public BehaviorTask {
public:
    explicit FloatProbe(BehaviorJournal& journal) : journal_(journal) {}
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<std::string>("id").Default("probe");
        ports.Input<float>("in").Default(0.f);
        ports.Output<float>("out").Optional();
    }

protected:
    BehaviorStatus OnUpdate() override {
        float v = GetInput<float>("in");
        journal_.lines.push_back(GetInput<std::string>("id") + "=" + Short(v));
        SetOutput("out", v);
        return BehaviorStatus::Success;
    }

private:
    static std::string Short(float v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    BehaviorJournal& journal_;
};

enum class Mood { Calm = 0, Angry = 1, Afraid = 2 };

/// One port of every kind, for loading checks; succeeds.
class TypedPorts : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<bool>("flag").Default(false);
        ports.Input<int>("count").Default(0);
        ports.Input<float>("radius");  // required
        ports.Input<std::string>("label").Default("");
        ports.Input<Vec2>("offset").Default(Vec2{});
        ports.Input<Mood>("mood").Default(Mood::Calm).Names({{"Calm", 0}, {"Angry", 1}, {"Afraid", 2}});
        ports.Output<Ref<Entity>>("target").Optional();
        ports.Input<Ref<Entity>>("follow").Optional();
    }

protected:
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Success; }
};

class BehaviorFixture : public ::testing::Test {
protected:
    BehaviorFixture() {
        registry.Add<StepTask>("Step", [this] { return std::make_unique<StepTask>(journal); });
        registry.Add<FloatProbe>("Probe", [this] { return std::make_unique<FloatProbe>(journal); });
        registry.Add<TypedPorts>("Typed");
    }

    /// A file whose only tree is `body`.
    static std::string OneTree(std::string_view body) {
        return "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"Main\">\n" + std::string(body) +
               "\n</BehaviorTree>\n</root>\n";
    }
    std::shared_ptr<const BehaviorTreeAsset> Parse(std::string_view xml) {
        return BehaviorTreeAsset::Parse(xml, "Behaviors/Test.xml", registry);
    }
    /// Builds `body` as the whole tree; the wake-up lines are dropped from the journal.
    std::unique_ptr<BehaviorTreeInstance> Build(std::string_view body, Entity* owner = nullptr) {
        auto asset = Parse(OneTree(body));
        EXPECT_TRUE(asset) << body;
        if (!asset) return nullptr;
        auto tree = BehaviorTreeInstance::Build(asset, owner);
        journal.lines.clear();
        return tree;
    }
    /// One tick at the fake clock, which then moves on by `step` seconds.
    BehaviorStatus Tick(BehaviorTreeInstance& tree, double step = 0.0) {
        BehaviorStatus s = tree.Tick(now, float(step));
        now += step;
        return s;
    }
    void Set(const char* id, BehaviorStatus s) { journal.results[id] = s; }

    BehaviorTaskRegistry registry;
    BehaviorJournal journal;
    double now = 0.0;
};

constexpr BehaviorStatus S = BehaviorStatus::Success;
constexpr BehaviorStatus F = BehaviorStatus::Failure;
constexpr BehaviorStatus R = BehaviorStatus::Running;

}  // namespace ff::test
