// The scene calls Update, LateUpdate and FixedUpdate only on the live components that override
// them, in creation order, with the same rules for components changed during a pass as a walk
// over every component would have.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

using Journal = std::vector<std::string>;

// Notes its Start, Update and LateUpdate, and runs an action in its Update.
class Probe : public Component {
public:
    Probe(Journal* j, std::string id) : j_(j), id_(std::move(id)) {}
    void Start() override { j_->push_back(id_ + ".S"); }
    void Update() override {
        j_->push_back(id_ + ".U");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { j_->push_back(id_ + ".L"); }
    std::function<void()> onUpdate;

private:
    Journal* j_;
    std::string id_;
};

// Overrides only FixedUpdate: its other hooks are the base's.
class FixedOnly : public Component {
public:
    explicit FixedOnly(Journal* j) : j_(j) {}
    void FixedUpdate() override { j_->push_back("F"); }

private:
    Journal* j_;
};

// A leaf whose Update calls the override of the class between it and Component.
class Middle : public Component {
public:
    explicit Middle(Journal* j) : j_(j) {}
    void Update() override { j_->push_back("M.U"); }

protected:
    Journal* j_;
};
class Leaf : public Middle {
public:
    using Middle::Middle;
    void Update() override {
        Middle::Update();
        j_->push_back("Leaf.U");
    }
};

struct Room {
    Journal j;  // outlives the scene
    test::TestScene t;
    std::vector<Probe*> probes;

    explicit Room(int count) {
        for (int i = 0; i < count; ++i) {
            Entity* e = t.scene().CreateEntity("E" + std::to_string(i));
            probes.push_back(e->AddComponent<Probe>(&j, std::string(1, char('a' + i))));
        }
        t.Step();  // all started
        j.clear();
    }
    Journal Frame() {
        j.clear();
        t.Step();
        Journal updates;
        for (auto& s : j)
            if (s.size() > 2 && s.substr(s.size() - 2) == ".U") updates.push_back(s);
        return updates;
    }
};

}  // namespace

TEST(UpdateOrder, AReEnabledComponentKeepsItsPlaceInCreationOrder) {
    Room r(4);
    r.probes[1]->SetEnabled(false);
    r.probes[2]->entity()->SetActive(false);
    EXPECT_EQ(r.Frame(), (Journal{"a.U", "d.U"}));
    r.probes[2]->entity()->SetActive(true);
    r.probes[1]->SetEnabled(true);
    EXPECT_EQ(r.Frame(), (Journal{"a.U", "b.U", "c.U", "d.U"}));
}

TEST(UpdateOrder, ChangesDuringAPassFollowTheCreationOrder) {
    struct Case {
        const char* what;
        int off;                        // the one disabled before the frame, or -1
        int actor;                      // whose Update acts
        std::function<void(Room&)> act;
        Journal firstFrame, nextFrame;
    };
    const std::vector<Case> cases = {
        {"a later one disabled is skipped", -1, 0, [](Room& r) { r.probes[2]->SetEnabled(false); },
         {"a.U", "b.U", "d.U"}, {"a.U", "b.U", "d.U"}},
        {"an earlier one disabled still had its turn", -1, 2, [](Room& r) { r.probes[0]->SetEnabled(false); },
         {"a.U", "b.U", "c.U", "d.U"}, {"b.U", "c.U", "d.U"}},
        {"a later one enabled has its turn at once", 3, 0, [](Room& r) { r.probes[3]->SetEnabled(true); },
         {"a.U", "b.U", "c.U", "d.U"}, {"a.U", "b.U", "c.U", "d.U"}},
        {"an earlier one enabled waits for the next frame", 1, 3, [](Room& r) { r.probes[1]->SetEnabled(true); },
         {"a.U", "c.U", "d.U"}, {"a.U", "b.U", "c.U", "d.U"}},
        {"one disabling itself", -1, 1, [](Room& r) { r.probes[1]->SetEnabled(false); },
         {"a.U", "b.U", "c.U", "d.U"}, {"a.U", "c.U", "d.U"}},
        {"a later one destroyed is still updated until the frame ends", -1, 0,
         [](Room& r) { r.t.scene().Destroy(r.probes[2]->entity()); }, {"a.U", "b.U", "c.U", "d.U"},
         {"a.U", "b.U", "d.U"}},
        {"a later one destroyed at once is not updated", -1, 1,
         [](Room& r) { r.t.scene().DestroyImmediate(r.probes[2]->entity()); }, {"a.U", "b.U", "d.U"},
         {"a.U", "b.U", "d.U"}},
        {"an earlier one destroyed at once leaves the rest their one turn", -1, 2,
         [](Room& r) {
             r.t.scene().DestroyImmediate(r.probes[0]->entity());
             r.t.scene().DestroyImmediate(r.probes[1]->entity());
         },
         {"a.U", "b.U", "c.U", "d.U"}, {"c.U", "d.U"}},
        {"one made during the pass starts next frame", -1, 1,
         [](Room& r) {
             r.t.scene().CreateEntity("New")->AddComponent<Probe>(&r.j, "n");
         },
         {"a.U", "b.U", "c.U", "d.U"}, {"a.U", "b.U", "c.U", "d.U", "n.U"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room r(4);
        if (c.off >= 0) r.probes[size_t(c.off)]->SetEnabled(false);
        bool once = true;
        r.probes[size_t(c.actor)]->onUpdate = [&] {
            if (once) c.act(r);
            once = false;
        };
        EXPECT_EQ(r.Frame(), c.firstFrame);
        EXPECT_EQ(r.Frame(), c.nextFrame);
    }
}

TEST(UpdateOrder, OneMadeDuringAPassIsStartedBeforeItsFirstUpdateAndLateUpdate) {
    Room r(2);
    r.probes[0]->onUpdate = [&r, made = false]() mutable {
        if (made) return;
        made = true;
        r.t.scene().CreateEntity("New")->AddComponent<Probe>(&r.j, "n");
    };
    r.t.Step();
    EXPECT_EQ(r.j, (Journal{"a.U", "b.U", "a.L", "b.L"})) << "not late-updated before it started";
    r.j.clear();
    r.t.Step();
    EXPECT_EQ(r.j, (Journal{"n.S", "a.U", "b.U", "n.U", "a.L", "b.L", "n.L"}));
}

TEST(UpdateOrder, HooksLeftToTheBaseDoNotStopTheOverriddenOnes) {
    Journal j;
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    e->AddComponent<FixedOnly>(&j);
    e->AddComponent<Leaf>(&j);
    t.Step(3);
    int fixed = 0, middle = 0, leaf = 0;
    for (auto& s : j) {
        fixed += s == "F";
        middle += s == "M.U";
        leaf += s == "Leaf.U";
    }
    EXPECT_GT(fixed, 0);
    EXPECT_EQ(middle, 3);
    EXPECT_EQ(leaf, 3);
    // After disabling and enabling again the overridden hooks still run.
    e->SetActive(false);
    e->SetActive(true);
    j.clear();
    t.Step(2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Leaf.U"), 2);
    EXPECT_GT(std::count(j.begin(), j.end(), "F"), 0);
}

TEST(UpdateOrder, TheUpdateListStaysRightAcrossDestroysBelowAndAboveItsClosingPoint) {
    // The list is closed up only once enough entries were removed; a component destroyed while
    // earlier holes are still open must still leave it, and broadcasts must see the live ones in
    // creation order, before and after the closing.
    test::TestScene t;
    Scene& s = t.scene();
    const size_t before = s.ComponentCount();
    std::vector<Component*> live;
    for (int i = 0; i < 40; ++i) live.push_back(s.CreateEntity("E" + std::to_string(i))->AddComponent<Component>());
    t.Step();
    // Rows: the indexes (into what is still live) destroyed in one frame.
    const std::vector<std::vector<size_t>> frames = {{39}, {0}, {5, 6}, {20}, {0, 1, 2, 3, 4, 5, 6, 7}, {3}, {10, 11}};
    for (const auto& row : frames) {
        std::vector<Component*> gone;
        for (size_t i : row) gone.push_back(live[i]);
        for (Component* c : gone) {
            s.Destroy(c->entity());
            std::erase(live, c);
        }
        t.Step();
        std::vector<Component*> seen;
        s.ForEachComponent([&](Component& c) {
            if (std::find(live.begin(), live.end(), &c) != live.end()) seen.push_back(&c);
        });
        EXPECT_EQ(seen, live) << "after destroying " << row.size();
        EXPECT_EQ(s.ComponentCount(), before + live.size());
        size_t visited = 0;
        s.ForEachComponent([&](Component&) { ++visited; });
        EXPECT_EQ(visited, before + live.size());
    }
}

// Switching many off and on again, by turns and in any order (as pools do), before and after
// most of the list is off, leaves exactly the live ones updating in creation order.
TEST(UpdateOrder, ManySwitchedOffAndOnByTurnsStayInCreationOrder) {
    constexpr int kCount = 12;
    Room r(kCount);
    std::vector<bool> on(kCount, true);
    auto expected = [&] {
        Journal out;
        for (int i = 0; i < kCount; ++i)
            if (on[size_t(i)]) out.push_back(std::string(1, char('a' + i)) + ".U");
        return out;
    };
    auto set = [&](int i, bool value) {
        on[size_t(i)] = value;
        if (i % 2) r.probes[size_t(i)]->SetEnabled(value);
        else r.probes[size_t(i)]->entity()->SetActive(value);
    };
    // Off from the back, so more than half the list is off before the first comes back.
    for (int i = kCount - 1; i >= 2; --i) {
        set(i, false);
        if (i % 3 == 0) {
            EXPECT_EQ(r.Frame(), expected()) << "after switching off " << i;
        }
    }
    EXPECT_EQ(r.Frame(), expected());
    // Back on in a scrambled order, one off again now and then.
    for (int k = 0; k < kCount - 2; ++k) {
        int i = 2 + (k * 7) % (kCount - 2);
        set(i, true);
        if (k % 4 == 3) set(2 + (k * 5) % (kCount - 2), false);
        EXPECT_EQ(r.Frame(), expected()) << "after switching on " << i;
    }
    for (int i = 0; i < kCount; ++i) set(i, true);
    EXPECT_EQ(r.Frame(), expected());
}
