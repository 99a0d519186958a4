/*
 * Checks that a faulty template is refused with an error naming the file, the JSON pointer of the
 * faulty key and what is wrong. One table goes through template files with Load and Instantiate,
 * the other through single component entries in JSON text that is given straight to Parse. The
 * remaining tests cover several faults in one template, nesting that is too deep and the reporting
 * of a known bad file. In each case the result must be null, and LogCapture, which has to exist
 * before the call, supplies the messages.
 */
#include <gtest/gtest.h>

#include "platform/templates/TemplateFixture.h"

namespace ff::test {
namespace {

// One faulty template file. The path is written as for Load, without the extension, while the
// message names the file with it.
struct BadFile {
    const char* path;
    const char* message;  // a fragment of the error: file, pointer and what is wrong
};

class TemplateErrors : public TemplateFixture, public ::testing::WithParamInterface<BadFile> {};

// Asks for the same file twice, by Load and by Instantiate. Both must give null, and the unchanged
// root count shows that nothing of the tree reached the scene.
TEST_P(TemplateErrors, NameTheFileAndTheKeyAndBuildNothing) {
    const BadFile& c = GetParam();
    LogCapture log;
    int roots = scene().RootCount();
    EXPECT_EQ(templates().Load(c.path), nullptr);
    // The text after << is evaluated just when the check fails, so the lambda collects the log
    // lines only then.
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << "wanted: " << c.message << "\ngot:\n" << [&] {
        std::string all;
        for (auto& l : log.Lines()) all += l.text + "\n";
        return all;
    }();
    EXPECT_EQ(templates().Instantiate(c.path), nullptr);
    EXPECT_EQ(scene().RootCount(), roots);
}

// Pointers count from 0: /children/0/components/1/damage is in the second component of the first
// child. For an include loop the file named is the one whose include closes it, so loading LoopA
// reports LoopB.json, followed by the whole chain.
INSTANTIATE_TEST_SUITE_P(
    Files, TemplateErrors,
    ::testing::Values(
        BadFile{"Bad/UnknownType", "Bad/UnknownType.json: /components/0/type: unknown component type \"Nope\""},
        BadFile{"Bad/UnknownField", "Bad/UnknownField.json: /components/0/bogus: unknown field of Gun"},
        BadFile{"Bad/WrongType", "Bad/WrongType.json: /children/0/components/1/damage: expected a number"},
        BadFile{"Bad/UnknownLayer", "Bad/UnknownLayer.json: /layer: unknown layer \"Nowhere\""},
        BadFile{"Bad/LayerRange", "Bad/LayerRange.json: /layer: layer out of range 0..31"},
        BadFile{"Bad/BadRef", "Bad/BadRef.json: /components/0/muzzle: bad reference \"Body/Nope\": no child \"Nope\" under \"Body\""},
        BadFile{"Bad/RefWrongComponent", "Bad/RefWrongComponent.json: /components/0/gun: no Gun on \"Body\""},
        BadFile{"Bad/BadEnum", "Bad/BadEnum.json: /components/0/mode: unknown value \"Sleepy\" of Mode"},
        BadFile{"Bad/RecordField", "Bad/RecordField.json: /components/0/biome/bogus: unknown field of Biome"},
        BadFile{"Bad/BadColor", "Bad/BadColor.json: /components/0/tint: expected \"#RRGGBB\" or \"#RRGGBBAA\""},
        BadFile{"Bad/BadPosition", "Bad/BadPosition.json: /position: expected [x, y]"},
        BadFile{"Bad/UnknownKey", "Bad/UnknownKey.json: /colour: unknown key"},
        BadFile{"Bad/MissingInclude", "Bad/MissingInclude.json: /children/0/template: template \"Nope/Missing\" did not load"},
        BadFile{"Bad/Self", "Bad/Self.json: /template: \"Bad/Self\" includes itself"},
        BadFile{"Bad/LoopA", "Bad/LoopB.json: /children/0/template: \"Bad/LoopA\" includes itself (Bad/LoopA -> Bad/LoopB -> Bad/LoopA)"},
        BadFile{"Bad/Malformed", "Bad/Malformed.json: not valid JSON"},
        BadFile{"Bad/NumberOverflow", "Bad/NumberOverflow.json: not valid JSON at line 3, column 46 (at /components/0/radius): number overflow"},
        BadFile{"Bad/ArraySize", "Bad/ArraySize.json: /components/0/triple: expected an array of 3"},
        BadFile{"Bad/RecordAsComponent", "Bad/RecordAsComponent.json: /components/0/type: \"Biome\" is a record, not a component"}),
    [](const auto& info) {
        // Test names may not contain a slash, so "Bad/LoopA" becomes "LoopA". Without a slash,
        // find returns npos, npos + 1 wraps to 0 and the whole path is kept.
        std::string n = info.param.path;
        return n.substr(n.find('/') + 1);
    });

// One faulty component entry. Unlike the rows for files, it carries its own "type" key, so that a
// missing type can be tested as well.
struct BadValue {
    const char* component;  // the component entry, without its braces
    const char* message;
};

// A fixture of its own, because a parametrised suite has a single parameter type and BadFile is
// already taken by the suite above.
class FieldValueErrors : public TemplateFixture, public ::testing::WithParamInterface<BadValue> {};

TEST_P(FieldValueErrors, NameTheKey) {
    const BadValue& c = GetParam();
    // The child "Hud" is there for the reference rows: "Hud" is found but has no Gun, and "/Hud"
    // names an existing child and is still refused because it starts at the top.
    std::string text = std::string(R"({ "children": [ { "name": "Hud" } ], "components": [ { )") + c.component + " } ] }";
    LogCapture log;
    // Parse alone must find the fault; no entity is made here.
    EXPECT_EQ(templates().Parse(Json::parse(text), "Code.json"), nullptr);
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << "wanted: " << c.message << " for " << c.component;
}

// Several rows sit at or past a limit: 3000000000 is above 2147483647, 4294967296 is one more than
// mask can hold, and -1e300 is a valid double beyond the float range. A number that does not fit
// is reported as out of range when it is the field itself, but as "expected an integer" or
// "expected a number" when it is an element of cell or offset.
INSTANTIATE_TEST_SUITE_P(
    Values, FieldValueErrors,
    ::testing::Values(
        BadValue{R"("type": "Probe", "count": 1.5)", "Code.json: /components/0/count: expected an integer"},
        BadValue{R"("type": "Probe", "count": "3")", "Code.json: /components/0/count: expected an integer"},
        BadValue{R"("type": "Probe", "odd/count~": 1.5)", "Code.json: /components/0/odd~1count~0: expected an integer"},
        BadValue{R"("type": "Probe", "count": 3000000000)", "Code.json: /components/0/count: integer out of range"},
        BadValue{R"("type": "Probe", "mask": -1)", "Code.json: /components/0/mask: integer out of range"},
        BadValue{R"("type": "Probe", "mask": 4294967296)", "Code.json: /components/0/mask: integer out of range"},
        BadValue{R"("type": "Probe", "flag": 1)", "Code.json: /components/0/flag: expected true or false"},
        BadValue{R"("type": "Probe", "label": 3)", "Code.json: /components/0/label: expected a string"},
        BadValue{R"("type": "Probe", "offset": [1, "a"])", "Code.json: /components/0/offset/1: expected a number"},
        BadValue{R"("type": "Probe", "offset": {"x": 1})", "Code.json: /components/0/offset: missing \"y\""},
        BadValue{R"("type": "Probe", "cell": [1.5, 2])", "Code.json: /components/0/cell/0: expected an integer"},
        BadValue{R"("type": "Probe", "numbers": [1, "x"])", "Code.json: /components/0/numbers/1: expected an integer"},
        BadValue{R"("type": "Probe", "biomes": [{"weight": 1}, {"weight": "x"}])", "Code.json: /components/0/biomes/1/weight: expected an integer"},
        BadValue{R"("type": "Probe", "biome": 4)", "Code.json: /components/0/biome: expected an object (Biome)"},
        BadValue{R"("type": "Probe", "tint": [1, 0])", "Code.json: /components/0/tint: expected [r, g, b] or [r, g, b, a]"},
        BadValue{R"("type": "Probe", "tint": "#GG0000")", "Code.json: /components/0/tint: expected \"#RRGGBB\""},
        BadValue{R"("type": "Probe", "area": [0, 0, 1])", "Code.json: /components/0/area: expected [x, y, w, h]"},
        BadValue{R"("type": "Probe", "mode": true)", "Code.json: /components/0/mode: expected a value name of Mode or an integer"},
        BadValue{R"("type": "Probe", "drop": 3)", "Code.json: /components/0/drop: expected a template path"},
        BadValue{R"("type": "Probe", "gun": 3)", "Code.json: /components/0/gun: expected a path of child names"},
        BadValue{R"("type": "Probe", "gun": "Hud")", "Code.json: /components/0/gun: no Gun on \"Hud\""},
        BadValue{R"("type": "Probe", "self": "/Hud")", "Code.json: /components/0/self: bad reference \"/Hud\": a path from the top is for scene files"},
        BadValue{R"("type": "Probe", "radius": "wide")", "Code.json: /components/0/radius: expected a number"},
        BadValue{R"("type": "Probe", "radius": -1e300)", "Code.json: /components/0/radius: number out of the float range"},
        BadValue{R"("type": "Probe", "offset": [1, 1e300])", "Code.json: /components/0/offset/1: expected a number"},
        BadValue{R"("type": "Probe", "cell": [3000000000, 2])", "Code.json: /components/0/cell/0: expected an integer"},
        BadValue{R"("type": "Probe", "enabled": "yes")", "Code.json: /components/0/enabled: expected true or false"},
        BadValue{R"("kind": "Probe")", "Code.json: /components/0: missing \"type\""},
        // A key's "/" and "~" are escaped in the pointer as JSON pointers have them.
        BadValue{R"("type": "Probe", "a/b~c": 1)", "Code.json: /components/0/a~1b~0c: unknown field of Probe"},
        BadValue{R"("type": "Probe", "~/~": 1)", "Code.json: /components/0/~0~1~0: unknown field of Probe"}));

// Reading goes on after a fault, both to the next field and to the next component, so one attempt
// lists three errors. The template is refused all the same.
TEST_F(TemplateFixture, EveryBadFieldOfAComponentIsReported) {
    LogCapture log;
    auto t = ParseCode(R"({ "components": [ { "type": "Probe", "count": "a", "label": 1 },
                                            { "type": "Gun", "damage": [] } ] })");
    EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(log.Contains("/components/0/count: expected an integer", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/components/0/label: expected a string", LogLevel::Error));
    EXPECT_TRUE(log.Contains("/components/1/damage: expected a number", LogLevel::Error));
}

TEST_F(TemplateFixture, EachFaultNamesItsOwnPlaceAfterDeeperOnes) {
    // The reader steps into and out of values for every field: a fault found after a deeper one
    // must name its own place, nothing left over from the deeper one.
    LogCapture log;
    // biomes/1/weight lies three steps below the component and count just one. If steps were left
    // over, count would be reported under /components/0/biomes.
    auto t = ParseCode(R"({ "components": [ { "type": "Probe", "biomes": [{"weight": 1}, {"weight": "x"}],
                                              "count": "a", "offset": [1, "b"], "label": 2 },
                                            { "type": "Gun", "damage": [] } ] })");
    EXPECT_EQ(t, nullptr);
    // The messages start with the file name, which pins the pointer from its first character; a
    // stray step in the middle would break the match.
    for (const char* message : {"Code.json: /components/0/biomes/1/weight: expected an integer",
                                "Code.json: /components/0/count: expected an integer",
                                "Code.json: /components/0/offset/1: expected a number",
                                "Code.json: /components/0/label: expected a string",
                                "Code.json: /components/1/damage: expected a number"})
        EXPECT_TRUE(log.Contains(message, LogLevel::Error)) << "wanted: " << message;
}

TEST_F(TemplateFixture, ChildrenNestedTooDeeplyAreRefused) {
    Json node = Json::object();
    // Each round wraps the tree so far as the only child of a new node. Five levels beyond the
    // limit leave no doubt about where counting starts, and using the constant keeps the test
    // right when the limit changes.
    for (int i = 0; i < Templates::kMaxTreeDepth + 5; ++i) node = Json{{"children", Json::array({node})}};
    LogCapture log;
    EXPECT_EQ(templates().Parse(node, "Deep.json"), nullptr);
    // The text stops before the number, so the check does not depend on the limit's value.
    EXPECT_TRUE(log.Contains("children nest deeper than", LogLevel::Error));
}

TEST_F(TemplateFixture, ABadTemplateIsReportedOnce) {
    LogCapture log;
    EXPECT_EQ(templates().Instantiate("Bad/UnknownType"), nullptr);
    // The count is stored instead of being fixed at 1, as a single failed attempt may log more
    // than one error. The second attempt must add none, which means the failure is remembered.
    int errors = log.Count(LogLevel::Error);
    EXPECT_GT(errors, 0);
    EXPECT_EQ(templates().Instantiate("Bad/UnknownType"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), errors);
}

}  // namespace
}  // namespace ff::test
