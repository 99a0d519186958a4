/*
 * Feeds behavior tree XML to the loader and checks what it refuses and what it makes of a file it
 * accepts. Small helpers wrap a body into a full document with a fixed line layout, so that a case
 * can state the exact line an error must name. The table of refused files expects no asset and a
 * single error line each. The loading tests look into the resulting asset: its main tree, its flat
 * node list and the literals bound to each port.
 */
#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

// A file that is refused: one error line naming the file, the line and the offending name.
struct RefusedCase {
    const char* name;
    std::string xml;
    int line;  // expected line; 0: any
    // Each must occur somewhere in the error line; their order is not checked.
    std::vector<std::string> parts;
};

std::string Tree(std::string_view body) {
    return "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"Main\">\n" + std::string(body) + "\n</BehaviorTree>\n</root>\n";
}

std::string Trees(std::string_view main, const std::vector<std::pair<std::string, std::string>>& trees) {
    std::string xml = "<root BTCPP_format=\"4\" main_tree_to_execute=\"" + std::string(main) + "\">\n";
    for (auto& [id, body] : trees) xml += "<BehaviorTree ID=\"" + id + "\">\n" + body + "\n</BehaviorTree>\n";
    return xml + "</root>\n";
}

// T0 .. T<n-1>, each the next one's SubTree, the last a leaf.
std::string Chain(int n) {
    std::vector<std::pair<std::string, std::string>> trees;
    // Chain(3) gives T0 holding a SubTree of T1, T1 one of T2, and T2 the leaf. So n counts the
    // trees, and there is one SubTree element fewer.
    for (int i = 0; i < n; ++i)
        trees.push_back({"T" + std::to_string(i), i + 1 < n ? "<SubTree ID=\"T" + std::to_string(i + 1) + "\"/>"
                                                            : std::string("<Step id=\"leaf\"/>")});
    return Trees("T0", trees);
}

// Each tree runs the next one twice: 2^n leaves.
std::string Doubling(int n) {
    // Doubling(13) makes 14 trees and would unfold to 2^13 = 8192 leaves, twice the 4096 nodes
    // allowed. Its nesting of 14 stays below the 16 of the depth limit, so the node count is what
    // gets it refused.
    std::vector<std::pair<std::string, std::string>> trees;
    for (int i = 0; i < n; ++i) {
        std::string next = "<SubTree ID=\"D" + std::to_string(i + 1) + "\"/>";
        trees.push_back({"D" + std::to_string(i), "<Sequence>" + next + next + "</Sequence>"});
    }
    trees.push_back({"D" + std::to_string(n), "<Step id=\"leaf\"/>"});
    return Trees("D0", trees);
}

class Refused : public BehaviorFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, WithOneLineNamingFileLineAndName) {
    const RefusedCase& c = GetParam();
    // Has to exist before Parse runs, or the error line would not be captured.
    LogCapture log;
    EXPECT_FALSE(Parse(c.xml));
    // One mistake must give one error, not a trail of follow-ups. The ASSERT also keeps back()
    // below from being called on an empty list.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.xml;
    const std::string& line = log.Lines().back().text;
    std::string where = "Behaviors/Test.xml:" + (c.line ? std::to_string(c.line) + ":" : std::string());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind(where, 0), 0u) << line;
    for (const std::string& part : c.parts) EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(
        RefusedCase{"NotXml", "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"Main\">\n<Step id=\"a\">\n</root>", 0,
                    {"does not parse"}},
        RefusedCase{"WrongTopElement", "<tree/>", 1, {"<tree>"}},
        RefusedCase{"OtherFormat", "<root BTCPP_format=\"3\"><BehaviorTree ID=\"M\"><Step id=\"a\"/></BehaviorTree></root>",
                    1, {"BTCPP_format \"3\""}},
        RefusedCase{"UnknownNode", Tree("<Sequence>\n<MyDetect radius=\"3\"/>\n</Sequence>"), 4,
                    {"unknown node \"MyDetect\""}},
        RefusedCase{"UnknownPort", Tree("<Step id=\"a\" speed=\"3\"/>"), 3, {"unknown port \"speed\"", "Step"}},
        RefusedCase{"MissingRequiredPort", Tree("<Typed/>"), 3, {"Typed", "required port \"radius\""}},
        RefusedCase{"FloatPortGivenText", Tree("<Typed radius=\"far\"/>"), 3,
                    {"port \"radius\" of Typed", "\"far\" is not a float"}},
        RefusedCase{"IntPortGivenFraction", Tree("<Repeat num_cycles=\"2.5\">\n<Step id=\"a\"/>\n</Repeat>"), 3,
                    {"num_cycles", "Repeat", "not an int"}},
        RefusedCase{"BoolPortGivenWord", Tree("<Typed radius=\"1\" flag=\"maybe\"/>"), 3, {"flag", "not a bool"}},
        RefusedCase{"Vec2PortGivenOneNumber", Tree("<Typed radius=\"1\" offset=\"3\"/>"), 3, {"offset", "not a Vec2"}},
        RefusedCase{"UnknownEnumName", Tree("<Typed radius=\"1\" mood=\"Furious\"/>"), 3,
                    {"mood", "\"Furious\" is not one of Calm, Angry, Afraid"}},
        RefusedCase{"VariableOfTwoTypes", Tree("<Sequence>\n<Typed radius=\"{r}\"/>\n<Typed radius=\"1\" count=\"{r}\"/>\n</Sequence>"),
                    5, {"port \"count\" of Typed is int but variable {r} is float (line 4)"}},
        RefusedCase{"HandleReadAsFloat", Tree("<Sequence>\n<Typed radius=\"1\" target=\"{t}\"/>\n<Probe in=\"{t}\"/>\n</Sequence>"),
                    5, {"port \"in\" of Probe is float but variable {t} is Ref<Entity>"}},
        RefusedCase{"OutputGivenLiteral", Tree("<Typed radius=\"1\" target=\"player\"/>"), 3,
                    {"port \"target\" of Typed", "output", "\"player\""}},
        RefusedCase{"HandleGivenLiteral", Tree("<Typed radius=\"1\" follow=\"Player\"/>"), 3,
                    {"port \"follow\" of Typed", "Ref<Entity> has no literal form"}},
        RefusedCase{"ScriptedCondition", Tree("<Step id=\"a\" _skipIf=\"hp &lt; 0\"/>"), 3,
                    {"attribute \"_skipIf\" on \"Step\" is not supported"}},
        RefusedCase{"EmptyVariable", Tree("<Probe in=\"{}\"/>"), 3, {"port \"in\" of Probe", "empty variable"}},
        RefusedCase{"DecoratorWithTwoChildren", Tree("<Inverter>\n<Step id=\"a\"/>\n<Step id=\"b\"/>\n</Inverter>"), 3,
                    {"\"Inverter\" is a decorator but has 2 child nodes"}},
        RefusedCase{"LeafWithChild", Tree("<Step id=\"a\">\n<Step id=\"b\"/>\n</Step>"), 3, {"\"Step\" is a leaf"}},
        RefusedCase{"EmptyControl", Tree("<Sequence/>"), 3, {"\"Sequence\" is a control node but has 0"}},
        RefusedCase{"ActionWithoutId", Tree("<Action id=\"a\"/>"), 3, {"<Action> without an ID"}},
        RefusedCase{"UnknownSubTree", Tree("<SubTree ID=\"Nope\"/>"), 3, {"SubTree \"Nope\" names no BehaviorTree"}},
        RefusedCase{"UnknownNodeInAnUnusedTree",
                    Trees("Main", {{"Main", "<Step id=\"a\"/>"}, {"Spare", "<Sequence>\n<Chase/>\n</Sequence>"}}), 7,
                    {"unknown node \"Chase\""}},
        RefusedCase{"CycleAmongUnusedTrees",
                    Trees("Main", {{"Main", "<Step id=\"a\"/>"}, {"A", "<SubTree ID=\"B\"/>"}, {"B", "<SubTree ID=\"A\"/>"}}),
                    0, {"SubTree cycle: A -> B -> A"}},
        RefusedCase{"SubTreeCycle",
                    Trees("Main", {{"Main", "<SubTree ID=\"A\"/>"}, {"A", "<SubTree ID=\"B\"/>"}, {"B", "<SubTree ID=\"A\"/>"}}),
                    0, {"SubTree cycle: Main -> A -> B -> A"}},
        RefusedCase{"SubTreeOfItself", Tree("<Sequence>\n<Step id=\"a\"/>\n<SubTree ID=\"Main\"/>\n</Sequence>"), 5,
                    {"SubTree cycle: Main -> Main"}},
        RefusedCase{"SubTreesTooDeep", Chain(20), 0, {"nested deeper than 16"}},
        RefusedCase{"TooManyNodes", Doubling(13), 0, {"more than 4096 nodes"}},
        RefusedCase{"SubTreeLiteralOfWrongType",
                    Trees("Main", {{"Main", "<SubTree ID=\"S\" value=\"fast\"/>"}, {"S", "<Probe in=\"{value}\"/>"}}), 3,
                    {"variable \"value\"", "float", "\"fast\" is not a float"}},
        RefusedCase{"UnsupportedSubTreeAttribute",
                    Trees("Main", {{"Main", "<SubTree ID=\"S\" _skipIf=\"x\"/>"}, {"S", "<Step id=\"a\"/>"}}), 3,
                    {"attribute \"_skipIf\" of SubTree \"S\""}},
        RefusedCase{"SeveralTreesNoMain",
                    "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"A\"><Step id=\"a\"/></BehaviorTree>\n"
                    "<BehaviorTree ID=\"B\"><Step id=\"a\"/></BehaviorTree>\n</root>",
                    1, {"no main_tree_to_execute"}},
        RefusedCase{"MainTreeMissing", Trees("Chase", {{"Main", "<Step id=\"a\"/>"}}), 1,
                    {"main_tree_to_execute \"Chase\""}},
        RefusedCase{"TreeDefinedTwice", Trees("Main", {{"Main", "<Step id=\"a\"/>"}, {"Main", "<Step id=\"b\"/>"}}), 5,
                    {"\"Main\" is defined twice"}},
        RefusedCase{"TreeWithTwoRoots", Tree("<Step id=\"a\"/>\n<Step id=\"b\"/>"), 2, {"exactly one root node"}},
        RefusedCase{"StrayElement", "<root BTCPP_format=\"4\">\n<include path=\"other.xml\"/>\n</root>", 2,
                    {"<include>"}}),
    [](const auto& info) { return std::string(info.param.name); });

class Loading : public BehaviorFixture {};

// The XML declaration, the TreeNodesModel block and the name and _description attributes must pass
// without a warning. The main tree is the second one in the file, so taking the first would be
// noticed.
TEST_F(Loading, AcceptsTheEditorsExtrasAndPicksTheMainTree) {
    LogCapture log;
    auto asset = Parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<root BTCPP_format="4" main_tree_to_execute="Chase">
  <BehaviorTree ID="Idle"><Step id="idle"/></BehaviorTree>
  <BehaviorTree ID="Chase">
    <Sequence name="chase the player">
      <Action ID="Step" id="chase" name="step" _description="walks after the player"/>
      <Typed radius="8" count="-3" flag="true" label="hi there" offset="1.5;-2" mood="Angry"/>
    </Sequence>
  </BehaviorTree>
  <TreeNodesModel>
    <Action ID="Step"><input_port name="id"/></Action>
  </TreeNodesModel>
</root>)");
    ASSERT_TRUE(asset);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(asset->mainTree(), "Chase");
    // Sequence, Step and Typed, with the parent ahead of its children. The step in Idle is not
    // among them, because only the main tree is unfolded into nodes.
    ASSERT_EQ(asset->nodes().size(), 3u);
    // The generic form, an Action element with an ID, resolves to the same type as an element
    // named Step.
    EXPECT_EQ(asset->nodes()[1].type->name, "Step");
    const auto& typed = asset->nodes()[2];
    // Finds the literal bound to a port by name. A missing port is recorded as a failure without
    // ending the test, and since a reference has to be returned, the first port's literal stands
    // in.
    auto literal = [&](const char* port) -> const BehaviorValue& {
        for (auto& b : typed.ports)
            if (b.port->name == port) return b.literal;
        ADD_FAILURE() << port;
        return typed.ports.front().literal;
    };
    // std::get throws unless the variant holds exactly this type, so these lines also check that
    // the text was converted to the port's type.
    EXPECT_EQ(std::get<float>(literal("radius")), 8.f);
    EXPECT_EQ(std::get<int>(literal("count")), -3);
    EXPECT_EQ(std::get<bool>(literal("flag")), true);
    EXPECT_EQ(std::get<std::string>(literal("label")), "hi there");
    EXPECT_EQ(std::get<Vec2>(literal("offset")), (Vec2{1.5f, -2.f}));
    // An enum port stores the position of the name in its list: Calm is 0, Angry 1 and Afraid 2.
    EXPECT_EQ(std::get<int>(literal("mood")), 1);
    EXPECT_EQ(typed.line, 7);
}

TEST_F(Loading, DefaultsFillPortsTheFileLeavesOut) {
    auto asset = Parse(Tree("<Parallel><Typed radius=\"2\"/></Parallel>"));
    ASSERT_TRUE(asset);
    const auto& parallel = asset->nodes()[0];
    // Both counts are bound although the element has no attributes. Checking the size first means
    // the loop cannot pass by having nothing to look at.
    ASSERT_EQ(parallel.ports.size(), 2u);
    // By default success_count is -1, meaning all children, and failure_count is 1.
    for (auto& b : parallel.ports)
        EXPECT_EQ(std::get<int>(b.literal), b.port->name == "success_count" ? -1 : 1) << b.port->name;
    const auto& typed = asset->nodes()[1];
    for (auto& b : typed.ports) EXPECT_NE(b.port->name, "target");  // optional and not given: unbound
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// The limit is inclusive and counts trees, the main one among them: a chain of exactly
// kMaxSubtreeDepth trees still loads.
TEST_F(Loading, SubTreesNestedWithinTheLimitLoad) {
    auto asset = Parse(Chain(BehaviorTreeAsset::kMaxSubtreeDepth));
    ASSERT_TRUE(asset);
    ASSERT_EQ(asset->nodes().size(), 1u);  // subtrees are inlined: only the leaf is a node
    EXPECT_EQ(asset->nodes()[0].type->name, "Step");
}

}  // namespace
}  // namespace ff::test
