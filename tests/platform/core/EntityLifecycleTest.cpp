/*
 * Checks when a component's hooks run as entities are created, switched on and off, destroyed or
 * unloaded with their scene. A Recorder component writes each hook it receives into a journal
 * owned by the test, and the test compares that journal, or counts entries in it, between frames.
 * Awake and OnEnable run at once on an active entity, while Start, Update and LateUpdate need a
 * stepped frame. Destruction asked for through the scene waits for the end of the frame, and Ref
 * handles show when it has really happened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

// Records every hook it receives, in order, into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed and must live longer than the component. The id prefixes each entry,
    // so several recorders can share one journal and still be told apart.
    explicit Recorder(std::vector<std::string>* journal, std::string id = "r") : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int updates = 0;

private:
    void Note(const char* what) { journal_->push_back(id_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

// Counts exact matches, id included: "c.OnEnable" doesn't count an entry of "g". Each comparison
// adds 0 or 1.
int CountOf(const std::vector<std::string>& j, const std::string& s) {
    int n = 0;
    for (auto& x : j) n += x == s;
    return n;
}

}  // namespace

TEST(EntityLifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("A");
    e->AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    t.Step();
    // Comparing the whole journal checks the order and also that no hook ran twice or out of turn.
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    t.Step();
    EXPECT_EQ(CountOf(j, "r.Start"), 1);
    EXPECT_EQ(CountOf(j, "r.Update"), 2);
}

TEST(EntityLifecycle, InactiveEntityDefersAwakeUntilActivated) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("A");
    e->SetActive(false);
    e->AddComponent<Recorder>(&j);
    // Two frames pass while the entity is off, and not even Awake may be recorded.
    t.Step(2);
    EXPECT_TRUE(j.empty());
    e->SetActive(true);
    // Activation runs both hooks within the call. Start is absent, as it waits for the next frame.
    EXPECT_EQ(j, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(EntityLifecycle, DeactivatedParentDisablesChildrenAndReactivationRestoresThem) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* parent = t.scene().CreateEntity("Parent");
    Entity* child = t.scene().CreateEntity("Child", parent);
    Entity* grandchild = t.scene().CreateEntity("Grandchild", child);
    auto* c = child->AddComponent<Recorder>(&j, "c");
    auto* g = grandchild->AddComponent<Recorder>(&j, "g");
    t.Step();
    // Only the top of three levels is switched off. The grandchild is checked too, so the change
    // must travel down further than one level.
    parent->SetActive(false);
    EXPECT_FALSE(c->IsActiveAndEnabled());
    EXPECT_FALSE(g->IsActiveAndEnabled());
    EXPECT_EQ(CountOf(j, "c.OnDisable"), 1);
    EXPECT_EQ(CountOf(j, "g.OnDisable"), 1);
    // The child's own flag stays on while its state in the hierarchy is off. Keeping the two apart
    // is what lets the parent's return restore it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    int before = c->updates;
    t.Step(3);
    EXPECT_EQ(c->updates, before);

    parent->SetActive(true);
    EXPECT_TRUE(c->IsActiveAndEnabled());
    EXPECT_TRUE(g->IsActiveAndEnabled());
    // The second OnEnable comes from the reactivation. Awake stays at 1 because it runs once in a
    // component's life.
    EXPECT_EQ(CountOf(j, "c.OnEnable"), 2);
    EXPECT_EQ(CountOf(j, "c.Awake"), 1);
    t.Step();
    EXPECT_EQ(c->updates, before + 1);
}

TEST(EntityLifecycle, ChildSwitchedOffStaysOffWhenParentComesBack) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* parent = t.scene().CreateEntity("Parent");
    Entity* child = t.scene().CreateEntity("Child", parent);
    auto* c = child->AddComponent<Recorder>(&j, "c");
    // The child is switched off by itself before its parent, so the parent's return must not
    // override the child's own flag.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(c->IsActiveAndEnabled());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST(EntityLifecycle, DestroyIsDeferredToEndOfFrameAndNullsHandles) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("Doomed");
    Entity* child = t.scene().CreateEntity("Child", e);
    auto* r = child->AddComponent<Recorder>(&j);
    // One handle each for the entity, its child and the child's component, because destroying the
    // entity must clear all three.
    Ref<Entity> he(e), hc(child);
    Ref<Recorder> hr(r);
    t.Step();
    t.scene().Destroy(e);
    EXPECT_TRUE(he);  // still there until the frame ends
    EXPECT_TRUE(e->IsDestroying());
    // A lookup by name already skips the entity while its handle is still valid, so Find and Ref
    // can disagree until the frame ends.
    EXPECT_EQ(t.scene().Find("Doomed"), nullptr);
    t.Step();
    EXPECT_FALSE(he);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
    // The destroyed child's component gets each closing hook exactly once, though it was its
    // parent that was destroyed.
    EXPECT_EQ(CountOf(j, "r.OnDisable"), 1);
    EXPECT_EQ(CountOf(j, "r.OnDestroy"), 1);
    EXPECT_EQ(t.scene().RootCount(), 0);
}

TEST(EntityLifecycle, DestroyingAComponentLeavesTheEntity) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("A");
    auto* r = e->AddComponent<Recorder>(&j);
    Ref<Recorder> h(r);
    t.scene().Destroy(r);
    EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
    t.Step();
    EXPECT_FALSE(h);
    // A fresh handle to the entity still holds, so only the component has gone, and its list of
    // components is empty.
    EXPECT_TRUE(Ref<Entity>(e));
    EXPECT_TRUE(e->components().empty());
}

TEST(EntityLifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    // The component creates another entity from inside its own Update, while the scene is running
    // that frame's updates. The journal has no value until the test sets it, which must happen
    // before the first step.
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool done = false;
        void Update() override {
            if (done) return;
            // The flag limits it to one spawn. Without it the second frame would add another
            // recorder and spoil the counts below.
            done = true;
            entity()->scene()->CreateEntity("Spawned")->AddComponent<Recorder>(journal, "s");
        }
    };
    auto* sp = t.scene().CreateEntity("Spawner")->AddComponent<Spawner>();
    sp->journal = &j;
    t.Step();
    // Awake and OnEnable run inside AddComponent, but the newcomer takes no further part in the
    // frame that made it, not even in LateUpdate.
    EXPECT_EQ(j, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    t.Step();
    EXPECT_EQ(CountOf(j, "s.Start"), 1);
    EXPECT_EQ(CountOf(j, "s.Update"), 1);
}

TEST(EntityLifecycle, DisabledComponentGetsNoUpdatesButEntityKeepsOthers) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("A");
    auto* a = e->AddComponent<Recorder>(&j, "a");
    auto* b = e->AddComponent<Recorder>(&j, "b");
    t.Step();
    a->SetEnabled(false);
    t.Step(2);
    // Recorder a has the one update from before it was disabled; b has that one plus two more,
    // making 3.
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(b->updates, 3);
}

TEST(EntityLifecycle, SceneUnloadDestroysEverything) {
    std::vector<std::string> j;  // outlives the scene, which reports OnDestroy into it
    test::TestScene t;
    t.scene().CreateEntity("A")->AddComponent<Recorder>(&j);
    Ref<Entity> h(t.scene().Find("A"));
    // Loading a scene takes effect within the call: the old entity is gone, with its OnDestroy
    // recorded, before another frame is stepped.
    t.engine().scenes().LoadScene(0);
    EXPECT_FALSE(h);
    EXPECT_EQ(CountOf(j, "r.OnDestroy"), 1);
    EXPECT_EQ(t.scene().RootCount(), 0);
}
