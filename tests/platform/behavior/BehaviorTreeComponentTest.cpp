/*
 * Runs BehaviorTree components on entities in a TestScene and compares the journal lines their
 * tasks write, in order, with what each step of the scene should cause. PutTree hands the scene's
 * BehaviorTreeLibrary a tree under a path, Enemy makes an entity whose component names that path,
 * and stepping the scene ticks it. Task types have to be registered before a tree that uses them
 * is put in the library. The last tests fill the component's fields through the registry and load
 * a tree from a real XML file.
 */
#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "platform/behavior/BehaviorComponents.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeLibrary.h"
#include "platform/core/Log.h"
#include "platform/templates/ComponentRegistry.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// Kills its own enemy from inside the tick: disables the entity's tree.
class DisableOwnTree : public BehaviorTask {
protected:
    BehaviorStatus OnUpdate() override {
        // The tree being disabled is the one running this update, so the call has to leave the
        // running tick able to finish.
        if (auto* tree = GetComponent<BehaviorTree>()) tree->DisableBehavior();
        return BehaviorStatus::Success;
    }
};

// Sets a variable through the entity's tree component when it wakes, as a weapon-setting task
// does.
class AnnounceOnAwake : public BehaviorTask {
protected:
    void OnAwake() override {
        // This runs while the tree is still waking, so the component must already give access to
        // the tree's variables.
        if (auto* tree = GetComponent<BehaviorTree>()) tree->SetVariable("ChaseDistance", 6.f);
    }
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Success; }
};

class TreeOwner : public ::testing::Test {
protected:
    TreeOwner() {
        // Put refuses unknown tasks at once, so these names must be in the registry before a test
        // calls PutTree.
        auto& tasks = scene.engine().Service<BehaviorTaskRegistry>();
        tasks.Add<StepTask>("Step", [this] { return std::make_unique<StepTask>(journal); });
        tasks.Add<FloatProbe>("Probe", [this] { return std::make_unique<FloatProbe>(journal); });
        tasks.Add<DisableOwnTree>("DisableOwnTree");
        tasks.Add<AnnounceOnAwake>("AnnounceOnAwake");
    }
    void PutTree(const std::string& path, std::string_view body) {
        library().Put(path, "<root BTCPP_format=\"4\"><BehaviorTree ID=\"T\">" + std::string(body) +
                                "</BehaviorTree></root>");
    }
    BehaviorTreeLibrary& library() { return scene.engine().Service<BehaviorTreeLibrary>(); }
    BehaviorTree* Enemy(const std::string& path, const char* name = "Enemy") {
        auto* tree = scene.scene().CreateEntity(name)->AddComponent<BehaviorTree>();
        // The path is set only after AddComponent, so the component can't look up its tree while
        // it is being added.
        tree->behavior = path;
        return tree;
    }

    // The journal outlives the scene: trees still running when the scene goes write their ends.
    BehaviorJournal journal;
    TestScene scene;
};

TEST_F(TreeOwner, BuildsAtStartAndTicksEveryFrame) {
    PutTree("Behaviors/Run", R"(<Step id="a"/>)");
    journal.results["a"] = R;
    Enemy("Behaviors/Run");
    scene.Step(3);
    // The first step wakes, starts and updates the task, and the other two only update it. No end
    // is written because the task is still running.
    EXPECT_EQ(journal.Take(), "a.awake a.start a.update a.update a.update");
}

TEST_F(TreeOwner, TasksWakingReachTheTreeThroughTheComponent) {
    PutTree("Behaviors/Awake", R"(<Sequence><AnnounceOnAwake/><Probe in="{ChaseDistance}"/></Sequence>)");
    Enemy("Behaviors/Awake");
    scene.Step();
    // Probe records nothing when it wakes, so the one line is its update, with its default id and
    // the value set during waking.
    EXPECT_EQ(journal.Take(), "probe=6");
}

TEST_F(TreeOwner, DisablingEndsRunningTasksAndEnablingStartsOver) {
    PutTree("Behaviors/Run", R"(<Sequence><Step id="a"/><Step id="b"/></Sequence>)");
    journal.results["b"] = R;
    BehaviorTree* tree = Enemy("Behaviors/Run");
    scene.Step(2);
    journal.Take();
    tree->DisableBehavior();
    // Read before the next step: disabling ends tasks at once. Only b was running, as a had
    // already succeeded.
    EXPECT_EQ(journal.Take(), "b.end");
    scene.Step(5);
    EXPECT_EQ(journal.Take(), "");
    tree->EnableBehavior();
    scene.Step();
    // The instance is kept while disabled, so nothing wakes a second time, but the Sequence begins
    // again at a instead of going on with b.
    EXPECT_EQ(journal.Take(), "a.start a.update a.end b.start b.update");
}

TEST_F(TreeOwner, ATaskThatDisablesItsOwnTreeEndsTheOthersAfterTheTick) {
    PutTree("Behaviors/Die", R"(<Parallel><Step id="b"/><Sequence><Step id="a"/><DisableOwnTree/></Sequence></Parallel>)");
    journal.results["b"] = R;
    BehaviorTree* tree = Enemy("Behaviors/Die");
    scene.Step();
    // Both steps wake before the first one starts. Parallel updates b before the Sequence, and b,
    // still running, gets its end only through the disabling, after a has finished.
    EXPECT_EQ(journal.Take(), "b.awake a.awake b.start b.update a.start a.update a.end b.end");
    EXPECT_FALSE(tree->enabled());
    EXPECT_EQ(tree->Instance()->status(), BehaviorStatus::Idle);
    scene.Step(3);
    EXPECT_EQ(journal.Take(), "");
}

TEST_F(TreeOwner, RestartEndsResetsAndRunsFromTheRoot) {
    PutTree("Behaviors/Run", R"(<Sequence><Step id="a"/><Step id="b"/></Sequence>)");
    journal.results["b"] = R;
    BehaviorTree* tree = Enemy("Behaviors/Run");
    scene.Step(2);
    journal.Take();
    tree->RestartBehavior();
    scene.Step();
    // The running b is ended first, then each step is reset, including a, which had already
    // finished. There is no second awake, so what a task sets up on waking must survive a restart.
    EXPECT_EQ(journal.Take(), "b.end a.reset b.reset a.start a.update a.end b.start b.update");
}

TEST_F(TreeOwner, EnemiesOfAKindShareTheAssetButNotTheirVariables) {
    PutTree("Behaviors/Kind", R"(<Probe in="{ChaseDistance}"/>)");
    BehaviorTree* first = Enemy("Behaviors/Kind", "First");
    BehaviorTree* second = Enemy("Behaviors/Kind", "Second");
    // Set before the first step, so the component must have an instance to hold the variable by
    // then.
    EXPECT_TRUE(first->SetVariable("ChaseDistance", 6.f));
    EXPECT_TRUE(second->SetVariable("ChaseDistance", 2.f));
    scene.Step();
    EXPECT_EQ(journal.Take(), "probe=6 probe=2");
    // Addresses are compared: both instances point at the very asset the library hands out, not at
    // equal copies.
    EXPECT_EQ(&first->Instance()->asset(), &second->Instance()->asset());
    EXPECT_EQ(library().Load("Behaviors/Kind").get(), &first->Instance()->asset());
}

TEST_F(TreeOwner, ABrokenTreeIsLoggedOnceAndItsEnemiesStayInert) {
    LogCapture log;
    BehaviorTree* a = Enemy("Behaviors/NoSuchTree", "A");
    BehaviorTree* b = Enemy("Behaviors/NoSuchTree", "B");
    scene.Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("NoSuchTree", LogLevel::Error));
    EXPECT_EQ(a->Instance(), nullptr);
    EXPECT_EQ(b->Instance(), nullptr);
    EXPECT_FALSE(a->SetVariable("ChaseDistance", 1.f));
    EXPECT_FALSE(a->GetVariable<float>("ChaseDistance"));
    // With no instance behind the component, these calls and the step after them have to pass
    // without effect.
    a->DisableBehavior();
    a->RestartBehavior();
    scene.Step();
}

TEST_F(TreeOwner, ARefusedTreeIsNotParsedAgainForEachEnemy) {
    LogCapture log;
    library().Put("Behaviors/Bad", "<root BTCPP_format=\"4\"><BehaviorTree ID=\"T\"><Nope/></BehaviorTree></root>");
    // The error comes from Put itself, before there is an enemy. The count staying at 1 below
    // shows the refusal is remembered for the path.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Enemy("Behaviors/Bad", "A");
    Enemy("Behaviors/Bad", "B");
    scene.Step(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(BehaviorComponents, TheTreePathIsATemplateField) {
    ComponentRegistry registry;
    RegisterBehaviorComponents(registry);
    auto component = registry.Create("BehaviorTree");
    ASSERT_TRUE(component);
    const TypeInfo* info = registry.Find("BehaviorTree");
    ASSERT_TRUE(info);
    FieldReader reader(registry, nullptr);
    // Field readers take an untyped pointer, so it has to come from asObject of the same type
    // info.
    void* object = info->asObject(component.get());
    ASSERT_TRUE(info->FindField("behavior"));
    EXPECT_TRUE(info->FindField("behavior")->read(object, Json("Behaviors/M_1_1"), reader));
    EXPECT_TRUE(info->FindField("restartWhenComplete")->read(object, Json(false), reader));
    auto* tree = static_cast<BehaviorTree*>(component.get());
    EXPECT_EQ(tree->behavior, "Behaviors/M_1_1");
    EXPECT_FALSE(tree->restartWhenComplete);
}

}  // namespace
}  // namespace ff::test

#include <filesystem>
#include <fstream>

#include "support/TempPath.h"

namespace ff::test {
namespace {

// Trees are files under the assets folder: "Behaviors/M_1_1" is Behaviors/M_1_1.xml, read once.
TEST(BehaviorTreeFiles, APathNamesAnXmlFileUnderTheAssetsThatIsReadOnce) {
    std::filesystem::path assets = TempPath("ff-behavior-assets");
    std::filesystem::create_directories(assets / "Behaviors");
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the library reads it.
        std::ofstream(assets / "Behaviors" / "M_1_1.xml")
            << "<root BTCPP_format=\"4\"><BehaviorTree ID=\"M\"><Wait seconds=\"2\"/></BehaviorTree></root>";
    }
    EngineConfig config = TestScene::DefaultConfig();
    // Must be set before the scene is built from the config.
    config.assetsDir = assets.string();
    TestScene scene(config);
    auto& library = scene.engine().Service<BehaviorTreeLibrary>();
    auto first = library.Load("Behaviors/M_1_1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->file(), "Behaviors/M_1_1.xml");
    // Wait is not registered by this test, so it has to come with the engine.
    EXPECT_EQ(first->nodes().front().type->name, "Wait");
    std::filesystem::remove(assets / "Behaviors" / "M_1_1.xml");
    EXPECT_EQ(library.Load("Behaviors/M_1_1"), first);  // from the cache, the file is not read again
    // With the cache empty and the file gone, the next Load has nothing to find. The asset held by
    // `first` stays alive through its own pointer.
    library.Clear();
    LogCapture log;
    EXPECT_FALSE(library.Load("Behaviors/M_1_1"));
    std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace ff::test
