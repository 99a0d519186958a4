// What a ChainWatch reports after each kind of change to an entity's chain of ancestors, for
// chains both shorter and longer than the part it keeps link by link.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ChainWatch.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;
using ff::test::TestScene;
using Change = ChainWatch::Change;

namespace {

// One row of the test table. The change is a plain function pointer, so the lambdas given for it
// can't capture anything and get the scene and the chain as arguments.
struct WatchCase {
    const char* name;
    int depth;  // ancestors above the watched entity
    void (*change)(TestScene&, std::vector<Entity*>& chain);  // chain[0] is the watched one, back() the root
    Change expected;
};

// GoogleTest finds this overload by its name and prints a failing case by its label instead of its
// raw bytes.
void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class ChainWatchChanges : public testing::TestWithParam<WatchCase> {};

TEST_P(ChainWatchChanges, ReportWhatHappenedOnce) {
    const WatchCase& k = GetParam();
    TestScene t;
    std::vector<Entity*> chain{t.scene().CreateEntity("E0")};
    // The chain is built upwards, each new entity becoming the parent of the one before. Depth 2
    // gives E0 under E1 under E2, with E2 as the root.
    for (int i = 1; i <= k.depth; ++i) {
        chain.push_back(t.scene().CreateEntity("E" + std::to_string(i)));
        chain[size_t(i - 1)]->SetParent(chain.back());
    }
    ChainWatch watch;
    // Look reports and remembers in one call, so the second look must say None before the change
    // is made. Otherwise a leftover report could pass for the change's own.
    EXPECT_EQ(watch.Look(chain[0]), Change::Reparented) << "the first look sees a new chain";
    EXPECT_EQ(watch.Look(chain[0]), Change::None);
    k.change(t, chain);
    EXPECT_EQ(watch.Look(chain[0]), k.expected);
    EXPECT_EQ(watch.Look(chain[0]), Change::None) << "told once";
}

std::vector<WatchCase> Cases() {
    std::vector<WatchCase> out;
    // Seven changes at two depths give 14 cases.
    for (int depth : {2, 9}) {
        auto add = [&](const char* name, void (*change)(TestScene&, std::vector<Entity*>&), Change expected) {
            out.push_back({name, depth, change, expected});
        };
        add("Nothing", [](TestScene&, std::vector<Entity*>&) {}, Change::None);
        add("ItMoved", [](TestScene&, std::vector<Entity*>& c) { c[0]->SetLocalPosition({1, 0}); }, Change::Moved);
        add("ItsRootTurned", [](TestScene&, std::vector<Entity*>& c) { c.back()->SetLocalRotation(30); }, Change::Moved);
        add("AParentScaled", [](TestScene&, std::vector<Entity*>& c) { c[1]->SetLocalScale({2, 2}); }, Change::Moved);
        add("ItsRootGotAParent",
            [](TestScene& t, std::vector<Entity*>& c) { c.back()->SetParent(t.scene().CreateEntity("Top"), false); },
            Change::Reparented);
        add("ItLeftItsParent", [](TestScene&, std::vector<Entity*>& c) { c[0]->SetParent(nullptr); },
            Change::Reparented);
        add("ItsRootSwappedForAnother",
            [](TestScene& t, std::vector<Entity*>& c) {
                // The entity just below the root gets a new parent: at depth 2 that is c[1]. The
                // chain keeps its length and only its top link differs, so counting ancestors
                // wouldn't notice.
                c[c.size() - 2]->SetParent(t.scene().CreateEntity("Other"), false);
            },
            Change::Reparented);
    }
    return out;
}

// GoogleTest needs unique test names. Each change occurs once per depth, so the depth is added, as
// in ItMoved_Depth9.
INSTANTIATE_TEST_SUITE_P(Chains, ChainWatchChanges, testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.name) + "_Depth" + std::to_string(info.param.depth);
});

}  // namespace
