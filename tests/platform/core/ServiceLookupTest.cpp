// The engine's services and a scene's systems are found by kind in a table: what a lookup
// answers must follow every making, replacing and tearing down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

struct Clock : EngineService {
    explicit Clock(Engine&) {}
    int value = 1;
};
struct FakeClock : Clock {
    explicit FakeClock(Engine& e) : Clock(e) { value = 2; }
};
// Makes a Clock while it is made, as services that lean on others do.
struct Leaning : EngineService {
    explicit Leaning(Engine& e) : clock(e.Service<Clock>()) {}
    Clock& clock;
};
// Notes, as it goes, which services it still finds.
struct Witness : EngineService {
    Witness(Engine& e, std::vector<std::string>* notes) : engine(e), notes(notes) {}
    explicit Witness(Engine& e) : Witness(e, nullptr) {}
    ~Witness() override {
        if (notes) notes->push_back(std::string("clock ") + (engine.FindService<Clock>() ? "found" : "gone"));
    }
    Engine& engine;
    std::vector<std::string>* notes;
};

TEST(ServiceLookup, FollowsMakingAndReplacing) {
    test::TestScene t;
    Engine& e = t.engine();
    EXPECT_EQ(e.FindService<Clock>(), nullptr);
    Leaning& leaning = e.Service<Leaning>();
    ASSERT_NE(e.FindService<Clock>(), nullptr);
    EXPECT_EQ(&leaning.clock, e.FindService<Clock>());
    EXPECT_EQ(&e.Service<Clock>(), &leaning.clock);
    EXPECT_EQ(&e.Service<Leaning>(), &leaning);

    // A replacement is what both lookups answer from then on.
    Clock& fake = e.SetService<Clock>(std::make_unique<FakeClock>(e));
    EXPECT_EQ(&e.Service<Clock>(), &fake);
    EXPECT_EQ(e.FindService<Clock>(), &fake);
    EXPECT_EQ(e.Service<Clock>().value, 2);
}

TEST(ServiceLookup, AServiceTornDownIsNoLongerFound) {
    std::vector<std::string> notes;
    {
        test::TestScene t;
        Engine& e = t.engine();
        // Services go latest first: the witness made after the clock sees it, the one made
        // before it finds it gone.
        e.SetService<Witness>(std::make_unique<Witness>(e, &notes));
        e.Service<Clock>();
        struct Late : Witness {
            using Witness::Witness;
        };
        e.SetService<Late>(std::make_unique<Late>(e, &notes));
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"clock found", "clock gone"}));
}

struct Counter : SceneSystem {
    explicit Counter(Scene&) {}
};
struct Watcher : SceneSystem {
    explicit Watcher(Scene& s) : scene(s) {}
    ~Watcher() override { counterFound = scene.FindSystem<Counter>() != nullptr; }
    Scene& scene;
    static inline bool counterFound = true;
};

TEST(ServiceLookup, SystemsAreOnePerSceneAndGoWithIt) {
    test::TestScene t;
    Engine& e = t.engine();
    Scene& first = t.scene();
    EXPECT_EQ(first.FindSystem<Counter>(), nullptr);
    first.System<Watcher>();
    Counter& c = first.System<Counter>();
    EXPECT_EQ(first.FindSystem<Counter>(), &c);
    EXPECT_EQ(&first.System<Counter>(), &c);
    // A scene of its own has its own.
    Scene other(e, "Other", -1);
    EXPECT_EQ(other.FindSystem<Counter>(), nullptr);
    EXPECT_NE(&other.System<Counter>(), &c);
    // Systems go latest first: the watcher, made before the counter, finds it gone.
    Watcher::counterFound = true;
    e.scenes().LoadScene(0);
    t.Step();
    EXPECT_FALSE(Watcher::counterFound);
    EXPECT_EQ(t.scene().FindSystem<Counter>(), nullptr);
}

}  // namespace
