// The start scene's loading screen counts the launch, loads the game scene in the background
// and cycles its dots until the game scene replaces it.
#include "InterfaceWorld.h"

#include "interface/MyLoading.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Runs a whole engine with its own scene list, because the loading screen's work ends in one scene
// replacing another. AddScenes registers the loading scene first, which makes it build index 0,
// and the game scene after it. LoadScene(0) runs the scene's builder, which clones the screen
// template and keeps it in screen; the frames that follow count the launch, load the game scene
// and switch to it. Tests watch the active scene's build index to see whether the switch has
// happened.
class Loading : public ::testing::Test {
protected:
    Loading() {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data.str();
        engine = std::make_unique<Engine>(c);
        RegisterInterfaceTestComponents(*engine);
        PlayerDataUtility::Bind(*engine);
    }
    // The names in preload are resources read before the game scene takes over, so a longer list
    // keeps the loading screen up for more frames.
    void AddScenes(std::vector<std::string> preload = {}) {
        engine->scenes().Add({"Loading",
                              [this](Scene& s) {
                                  Templates::Options o;
                                  o.scene = &s;
                                  screen = engine->Service<Templates>().Instantiate(MyLoading::kTemplate, o);
                              },
                              {}});
        engine->scenes().Add({"Game", [](Scene& s) { s.CreateEntity("World"); }, std::move(preload)});
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }

    TempFolder data;
    std::unique_ptr<Engine> engine;
    Entity* screen = nullptr;
};

TEST_F(Loading, CountsTheLaunchAndLoadsTheGameScene) {
    AddScenes();
    engine->scenes().LoadScene(0);
    ASSERT_NE(screen, nullptr);
    // Loading the scene alone counts nothing; the launch is counted in the first frame.
    EXPECT_EQ(PlayerDataUtility::游戏开启次数(), 0);
    Step();
    EXPECT_EQ(PlayerDataUtility::游戏开启次数(), 1);
    // The frame limit turns a load that never finishes into a failed name check instead of an
    // endless loop.
    for (int i = 0; i < 10 && engine->activeScene()->buildIndex() == 0; ++i) Step();
    EXPECT_EQ(engine->activeScene()->name(), "Game");
    EXPECT_EQ(PlayerDataUtility::游戏开启次数(), 1) << "counted once per start, not per frame";

    // The next start of the app counts again.
    engine->scenes().LoadScene(0);
    Step(3);
    EXPECT_EQ(PlayerDataUtility::游戏开启次数(), 2);
}

TEST_F(Loading, TheDotsCycleAndTheBarFillsWhileTheSceneLoads) {
    // A slow load (many resources read ahead, one a frame) and activation held back, so the
    // screen stays long enough to watch.
    AddScenes(std::vector<std::string>(40, "Json/LevelData"));
    engine->scenes().LoadScene(0);
    auto* loading = screen->GetComponent<MyLoading>();
    ASSERT_NE(loading, nullptr);
    Text* text = loading->LoadingText.get();
    ASSERT_NE(text, nullptr);
    std::vector<std::string> seen;
    for (int i = 0; i < 40 && engine->activeScene()->buildIndex() == 0; ++i) {
        Step();
        // A text is noted only when it differs from the last one, so frames that leave the dots
        // unchanged add nothing: one dot, one dot, two dots gives two entries.
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Loading.");
    EXPECT_EQ(seen[1], "Loading..");
    EXPECT_EQ(seen[2], "Loading...");
    // The wrap back to one dot is checked only if the load lasted long enough to show a fourth
    // text.
    if (seen.size() > 3) {
        EXPECT_EQ(seen[3], "Loading.");
    }
    // The bar belongs to the loading scene, so it is read only while that scene is still active.
    if (engine->activeScene()->buildIndex() == 0) {
        EXPECT_GT(loading->progressBar->fillAmount, 0.f);
    }
    for (int i = 0; i < 60 && engine->activeScene()->buildIndex() == 0; ++i) Step();
    EXPECT_EQ(engine->activeScene()->name(), "Game");
}

TEST_F(Loading, AnUnknownSceneNameIsLoggedAndTheScreenStays) {
    engine->scenes().Add({"Loading",
                          [this](Scene& s) {
                              Templates::Options o;
                              o.scene = &s;
                              // The name is changed as the template is cloned, so the screen
                              // already holds it when its first frame runs.
                              o.configure = [](Entity& root) { root.GetComponent<MyLoading>()->SceneName = "Nowhere"; };
                              screen = engine->Service<Templates>().Instantiate(MyLoading::kTemplate, o);
                          },
                          {}});
    LogCapture log;
    engine->scenes().LoadScene(0);
    // Far more frames than the first test allows for a full load, so staying on this scene is not
    // just a slow switch.
    Step(30);
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
    EXPECT_EQ(engine->activeScene()->name(), "Loading");
}

TEST(InterfaceTemplates, EveryTemplateLoads) {
    InterfaceWorld w;
    // Capturing starts after the world is built, so only what the loads below log is counted.
    LogCapture log;
    for (const char* path : {"UI/Interface/Canvas", "UI/Interface/MessageBoxUp", "UI/Interface/Prompt",
                             "UI/Interface/PromptButton", "UI/Interface/HintMessageBox", "UI/Interface/MessageBox",
                             "UI/Interface/MessageText", "UI/Interface/MessageLog", "UI/Interface/LoadingScreen",
                             "UI/Interface/SkillTree"})
        EXPECT_NE(w.templates().Load(path), nullptr) << path;
    // A template can load and still log an error, for example about one of its parts, so the log
    // is checked besides the pointers. The first captured line is printed on failure.
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
}  // namespace ff::test
