/*
 * Checks how tasks and callers share values through a tree's variables: types, ports, object
 * handles and the separate variables of subtrees. Most tests build a small tree, tick it by hand
 * and compare the journal, where Probe writes each value it reads and copies it to its output. The
 * small tasks here add reads that Probe doesn't make, such as a wrong type, an undeclared port or
 * a changing order. The SubTree tests put different SubTree elements into one shared file, so only
 * the remapping differs between cases.
 */
#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "platform/core/Log.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// Writes its own entity into `target`, and the mood it is given into the journal.
class OwnerTask : public BehaviorTask {
public:
    explicit OwnerTask(BehaviorJournal& journal) : journal_(journal) {}
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Output<Ref<Entity>>("target");
        ports.Input<Mood>("mood").Default(Mood::Calm).Names({{"Calm", 0}, {"Angry", 1}, {"Afraid", 2}});
    }

protected:
    BehaviorStatus OnUpdate() override {
        SetOutput("target", Ref<Entity>(entity()));
        // The mood is written as its number, so "Afraid" in the XML shows up as mood=2.
        journal_.lines.push_back("mood=" + std::to_string(int(GetInput<Mood>("mood"))));
        return BehaviorStatus::Success;
    }

private:
    BehaviorJournal& journal_;
};

// Reads its float port as an int: a slip in a task's code.
class WrongRead : public BehaviorTask {
public:
    explicit WrongRead(BehaviorJournal& journal) : journal_(journal) {}
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<float>("in"); }

protected:
    BehaviorStatus OnUpdate() override {
        // A wrong type and an undeclared name both give zero instead of stopping the task, so the
        // update goes on and succeeds.
        int asInt = GetInput<int>("in");
        float undeclared = GetInput<float>("nope");
        journal_.lines.push_back("int=" + std::to_string(asInt) + " undeclared=" + std::to_string(undeclared));
        return BehaviorStatus::Success;
    }

private:
    BehaviorJournal& journal_;
};

// Reads its three ports in a different order and number each tick, and one as the wrong type.
class ShuffledReads : public BehaviorTask {
public:
    explicit ShuffledReads(BehaviorJournal& journal) : journal_(journal) {}
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<float>("a");
        ports.Input<int>("b");
        ports.Input<std::string>("c").Default("left out");
        ports.Input<float>("d").Default(2.5f);
    }

protected:
    BehaviorStatus OnUpdate() override {
        // Each letter is one read. Ports are swapped, repeated and left out, so a lookup that
        // relies on the order of the previous tick would return another port's value.
        static constexpr const char* kOrders[] = {"abc", "cba", "bb", "acab", "ccc", "ba"};
        std::string line;
        for (char port : std::string_view(kOrders[tick_++ % std::size(kOrders)])) {
            // Times ten keeps one decimal in a whole number: 1.5 is written as 15.
            if (port == 'a') line += "a=" + std::to_string(int(GetInput<float>("a") * 10));
            if (port == 'b') line += "b=" + std::to_string(GetInput<int>("b"));
            if (port == 'c') line += "c=" + GetInput<std::string>("c");
            line += ' ';
        }
        // Reads `a` as int between proper float reads of it. It must give 0 and leave the later
        // reads of `a` right.
        line += "wrong=" + std::to_string(GetInput<int>("a"));
        // One buffer holding one name and then another: the same address, another port.
        std::string name = "d";
        line += " d=" + std::to_string(int(GetInput<float>(name) * 10));
        // A lookup remembered by the address of the name would still find `d` here and write a=25
        // instead of a=15.
        name = "a";
        line += " a=" + std::to_string(int(GetInput<float>(name) * 10));
        journal_.lines.push_back(line);
        return BehaviorStatus::Success;
    }

private:
    BehaviorJournal& journal_;
    // Lives as long as the task object, so the order moves on from tick to tick.
    size_t tick_ = 0;
};

class Variables : public BehaviorFixture {
protected:
    Variables() {
        registry.Add<OwnerTask>("Owner", [this] { return std::make_unique<OwnerTask>(journal); });
        registry.Add<WrongRead>("WrongRead", [this] { return std::make_unique<WrongRead>(journal); });
        registry.Add<ShuffledReads>("ShuffledReads", [this] { return std::make_unique<ShuffledReads>(journal); });
    }
    // Takes a whole file, where Build wraps a single tree. The journal is not cleared here, so
    // tasks that write on waking would leave lines in it.
    std::unique_ptr<BehaviorTreeInstance> BuildFile(const std::string& xml) {
        auto asset = Parse(xml);
        EXPECT_TRUE(asset);
        return asset ? BehaviorTreeInstance::Build(asset, nullptr) : nullptr;
    }
};

TEST_F(Variables, EveryTypeRoundTripsByName) {
    auto tree = Build(R"(<Probe in="{f}"/>)");
    // Only `f` is named in the tree; the other variables come into being when they are set.
    EXPECT_TRUE(tree->SetVariable("f", 6.5f));
    EXPECT_TRUE(tree->SetVariable("UseAStar", true));
    EXPECT_TRUE(tree->SetVariable("ShootTimesContinue", 3));
    // Goes in as a string literal and is read back as std::string.
    EXPECT_TRUE(tree->SetVariable("Name", "Slime"));
    EXPECT_TRUE(tree->SetVariable("Aim", Vec2{1.5f, -2.f}));
    EXPECT_EQ(tree->GetVariable<float>("f"), 6.5f);
    EXPECT_EQ(tree->GetVariable<bool>("UseAStar"), true);
    EXPECT_EQ(tree->GetVariable<int>("ShootTimesContinue"), 3);
    EXPECT_EQ(tree->GetVariable<std::string>("Name"), "Slime");
    EXPECT_EQ(tree->GetVariable<Vec2>("Aim"), (Vec2{1.5f, -2.f}));
    EXPECT_FALSE(tree->GetVariable<float>("Missing"));
}

TEST_F(Variables, AValueOfAnotherTypeIsRefusedAndLogged) {
    auto tree = Build(R"(<Probe in="{ChaseDistance}"/>)");
    ASSERT_TRUE(tree->SetVariable("ChaseDistance", 6.f));
    LogCapture log;
    // The first value fixed the type as float, and a whole number is not converted: 9 is refused
    // and 6 stays.
    EXPECT_FALSE(tree->SetVariable("ChaseDistance", 9));
    EXPECT_FALSE(tree->SetVariable("ChaseDistance", true));
    EXPECT_TRUE(log.Contains("\"ChaseDistance\" is float, not int", LogLevel::Warning));
    EXPECT_EQ(tree->GetVariable<float>("ChaseDistance"), 6.f);
    EXPECT_FALSE(tree->GetVariable<int>("ChaseDistance"));  // read as another type: nothing
}

TEST_F(Variables, APortReadAsAnotherTypeReadsZeroAndIsLoggedOnce) {
    auto tree = Build(R"(<WrongRead in="2.5"/>)");
    // Starts after the build, so the count covers the two ticks alone.
    LogCapture log;
    Tick(*tree);
    Tick(*tree);
    EXPECT_EQ(journal.Take(), "int=0 undeclared=0.000000 int=0 undeclared=0.000000");
    ASSERT_EQ(log.Count(LogLevel::Error), 1);  // one line per node, not one per tick
    EXPECT_TRUE(log.Contains("Behaviors/Test.xml:3: WrongRead reads port \"in\" as int but declares it float",
                             LogLevel::Error));
}

TEST_F(Variables, PortsReadInAnyOrderGiveTheirOwnValues) {
    // `c` and `d` are left out, so their declared defaults are read.
    auto tree = Build(R"(<ShuffledReads a="1.5" b="{count}"/>)");
    tree->SetVariable("count", 7);
    LogCapture log;
    std::vector<std::string> ticks;
    for (int i = 0; i < 7; ++i) {
        // The change falls before the fifth tick, whose order "ccc" doesn't read `b`. The sixth,
        // "ba", is the first to show 9; a value kept from the fourth would show 7.
        if (i == 4) tree->SetVariable("count", 9);
        Tick(*tree);
        ticks.push_back(journal.Take());
    }
    // Seven ticks for six orders: the last one is back at "abc", now with the new count.
    EXPECT_EQ(ticks, (std::vector<std::string>{
                         "a=15 b=7 c=left out wrong=0 d=25 a=15", "c=left out b=7 a=15 wrong=0 d=25 a=15",
                         "b=7 b=7 wrong=0 d=25 a=15", "a=15 c=left out a=15 b=7 wrong=0 d=25 a=15",
                         "c=left out c=left out c=left out wrong=0 d=25 a=15", "b=9 a=15 wrong=0 d=25 a=15",
                         "a=15 b=9 c=left out wrong=0 d=25 a=15"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // the wrong read, once
}

TEST_F(Variables, PortsReadAndWriteTheirVariables) {
    auto tree = Build(R"(<Sequence><Probe id="first" in="{speed}" out="{doubled}"/><Probe id="second" in="{doubled}"/></Sequence>)");
    tree->SetVariable("speed", 2.5f);
    Tick(*tree);
    // Probe copies without changing the value, so `doubled` holds 2.5 too, and the second Probe
    // sees it within the same tick.
    EXPECT_EQ(journal.Take(), "first=2.5 second=2.5");
    EXPECT_EQ(tree->GetVariable<float>("doubled"), 2.5f);
    tree->SetVariable("speed", 4.f);
    Tick(*tree);
    EXPECT_EQ(journal.Take(), "first=4 second=4");
}

TEST_F(Variables, HandlesKeepTheirObjectTypeAndGoNullWithTheObject) {
    TestScene scene;
    Entity* enemy = scene.scene().CreateEntity("Enemy");
    auto asset = Parse(OneTree(R"(<Owner target="{target}" mood="Afraid"/>)"));
    ASSERT_TRUE(asset);
    auto tree = BehaviorTreeInstance::Build(asset, enemy);
    Tick(*tree);
    EXPECT_EQ(journal.Take(), "mood=2");
    auto target = tree->GetVariable<Ref<Entity>>("target");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->get(), enemy);
    LogCapture log;
    // The handle is empty, yet it is refused: its type decides, not what it points to.
    EXPECT_FALSE(tree->SetVariable("target", Ref<Component>()));  // another handle type
    EXPECT_EQ(tree->GetVariable<Ref<Entity>>("target")->get(), enemy);
    scene.scene().Destroy(enemy);
    // The handle is checked only after a step has followed Destroy.
    scene.Step();
    // The variable itself is still there; only the handle in it has gone null.
    EXPECT_EQ(tree->GetVariable<Ref<Entity>>("target")->get(), nullptr);
}

// Both trees use the names `speed` and `result`, so a value that leaks between them shows in the
// journal. Main sets its speed to 4, Sub copies `value` to `result` and reads `speed`, and "back"
// reads Main's result.
const char* kSubTreeFile = R"(<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Sequence>
      <Probe id="main" in="4" out="{speed}"/>
      %SUBTREE%
      <Probe id="back" in="{result}"/>
    </Sequence>
  </BehaviorTree>
  <BehaviorTree ID="Sub">
    <Sequence>
      <Probe id="sub" in="{value}" out="{result}"/>
      <Probe id="own" in="{speed}"/>
    </Sequence>
  </BehaviorTree>
</root>)";

// One SubTree element and the journal expected after a single tick. The name becomes part of the
// test's name, so it may hold only letters and digits and must be unique.
struct RemapCase {
    const char* name;
    const char* subtree;
    const char* hooks;
};

class Remap : public Variables, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(Remap, SubTreeSeesWhatItIsGiven) {
    std::string xml = kSubTreeFile;
    // 9 is the length of the placeholder.
    xml.replace(xml.find("%SUBTREE%"), 9, GetParam().subtree);
    auto tree = BuildFile(xml);
    ASSERT_TRUE(tree);
    Tick(*tree);
    EXPECT_EQ(journal.Take(), GetParam().hooks);
}

// Unmapped names start at zero in Sub. In "Isolated", Sub reads value 0 and writes 0 to its own
// result, and Main's result was never written, so "back" is 0 too. In "Autoremap", Sub's speed is
// Main's, which gives own=4, and its result lands in Main, which gives back=4.
INSTANTIATE_TEST_SUITE_P(
    Variables, Remap,
    ::testing::Values(
        // value and result remapped; the subtree's own {speed} is its own
        RemapCase{"Remapped", R"(<SubTree ID="Sub" value="{speed}" result="{result}"/>)",
                  "main=4 sub=4 own=0 back=4"},
        // {=} maps a port to the parent's variable of the same name
        RemapCase{"SameName", R"(<SubTree ID="Sub" value="{speed}" result="{=}"/>)", "main=4 sub=4 own=0 back=4"},
        // nothing remapped: the subtree cannot see or change the parent's variables
        RemapCase{"Isolated", R"(<SubTree ID="Sub"/>)", "main=4 sub=0 own=0 back=0"},
        // autoremap: every name is the parent's, explicit remaps still win
        RemapCase{"Autoremap", R"(<SubTree ID="Sub" _autoremap="true" value="{speed}"/>)",
                  "main=4 sub=4 own=4 back=4"},
        // a literal handed to a subtree port
        RemapCase{"Literal", R"(<SubTree ID="Sub" value="7.5" result="{result}"/>)", "main=4 sub=7.5 own=0 back=7.5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Variables, SubTreeVariablesStayOutOfTheMainTreesNames) {
    std::string xml = kSubTreeFile;
    xml.replace(xml.find("%SUBTREE%"), 9, R"(<SubTree ID="Sub" value="{speed}"/>)");
    auto tree = BuildFile(xml);
    Tick(*tree);
    // Main never names `value`, so there is nothing to find, while `result` exists because the
    // "back" Probe reads it.
    EXPECT_FALSE(tree->GetVariable<float>("value"));
    EXPECT_EQ(tree->GetVariable<float>("result"), 0.f);  // the main tree's own, never written
}

TEST_F(Variables, EachUseOfASubTreeHasItsOwnVariables) {
    auto tree = BuildFile(R"(<root BTCPP_format="4" main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <Sequence>
      <SubTree ID="Keep" v="1.5"/>
      <SubTree ID="Keep"/>
    </Sequence>
  </BehaviorTree>
  <BehaviorTree ID="Keep">
    <Sequence><Probe id="read" in="{v}"/><Probe in="9" out="{v}"/></Sequence>
  </BehaviorTree>
</root>)");
    Tick(*tree);
    // The first use reads the 1.5 it was given and then writes 9. The second is given nothing and
    // reads 0; with shared variables it would read 9.
    EXPECT_EQ(journal.Take(), "read=1.5 probe=9 read=0 probe=9");
}

}  // namespace
}  // namespace ff::test
