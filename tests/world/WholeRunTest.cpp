// A whole run over the shipped content, driven through the world's own operations: the game
// scene's world entity enters level 1 at start, each level is crossed room by room towards its
// portal (every room cleared of its stand-in enemies on the way), and the next level is entered
// until the fourth is done. The same seed walks the same rooms.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "WorldTestScene.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDialogDataManager.h"
#include "platform/core/Random.h"
#include "world/GMTool.h"
#include "world/MyPortal.h"

namespace ff::test {
namespace {

struct RunLog {
    std::vector<std::string> built;  // the trace lines of levels, rooms and exits
    std::vector<std::string> errors;
    int levels = 0;
};

/// The side to leave `from` by to get one step nearer the nearest portal cell.
std::optional<ExitDirection> TowardsPortal(const WorldManager& world) {
    auto from = world.currentPoint;
    std::map<Vec2i, Vec2i> firstStep;
    std::deque<Vec2i> q;
    for (Vec2i g : from->canGoTo) {
        firstStep[from->cell() + g] = g;
        q.push_back(from->cell() + g);
    }
    while (!q.empty()) {
        Vec2i c = q.front();
        q.pop_front();
        auto cell = world.FindCell(c);
        if (!cell) continue;
        if (cell->roomTemplateType == RoomTemplateType::Portal) {
            Vec2i g = firstStep[c];
            for (ExitDirection d : kExitSides)
                if (ExitOffset(d) == g) return d;
        }
        for (Vec2i g : cell->canGoTo)
            if (!firstStep.contains(c + g) && c + g != from->cell()) {
                firstStep[c + g] = firstStep[c];
                q.push_back(c + g);
            }
    }
    return std::nullopt;
}

RunLog PlayRun(int seed, 游戏难度 difficulty) {
    RunLog run;
    TestScene ts;
    const std::string traceFile =
        (std::filesystem::temp_directory_path() / ("ff-run-" + std::to_string(::getpid()) + ".jsonl")).string();
    EXPECT_TRUE(ts.engine().trace().Open(traceFile));
    RegisterWorldTestComponents(ts.engine());
    PlayerDataUtility::Bind(ts.engine());
    PlayerDataUtility::当前游戏难度 = difficulty;
    LogCapture log;
    Random::InitState(seed);

    Entity* m = ts.scene().CreateEntity("Managers");
    m->AddComponent<AStarManager>();
    m->AddComponent<LevelDataManager>();
    m->AddComponent<LanguageDataManager>();
    m->AddComponent<PlayerDialogDataManager>();
    auto* gm = m->AddComponent<GMTool>();
    Entity* p = ts.scene().CreateEntity("Player");
    p->SetTag("Player");
    p->SetLayer(Layers::Player);
    Entity* worldEntity = ts.engine().Service<Templates>().Instantiate("World/World");
    EXPECT_NE(worldEntity, nullptr);
    if (!worldEntity) return run;
    ts.Step();  // Start: level 1

    WorldManager* world = WorldManager::Instance.get();
    RoomManager* rooms = RoomManager::Instance.get();
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(world->CurrentLevel, level);
        ++run.levels;
        for (int guard = 0; guard < 40; ++guard) {
            ts.Step(2);
            gm->KillAll();
            ts.StepSeconds(0.25f);
            EXPECT_TRUE(world->currentPoint->cleared);
            if (world->currentPoint->roomTemplateType == RoomTemplateType::Portal) break;
            auto side = TowardsPortal(*world);
            EXPECT_TRUE(side.has_value());
            if (!side) return run;
            world->PlayerEnterExit(*side, 0);
        }
        EXPECT_EQ(world->currentPoint->roomTemplateType, RoomTemplateType::Portal);
        ts.Step();
        auto portals = rooms->roomGrid->GetComponentsInChildren<MyPortal>(true);
        EXPECT_EQ(portals.size(), 1u);
        if (!portals.empty()) {
            EXPECT_TRUE(portals[0]->opened);
        }
        if (level < 4) world->PlayerEnterNewLevel(level + 1);
    }
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Error && l.text.find("sprite atlas") == std::string::npos) run.errors.push_back(l.text);
    ts.engine().trace().Close();
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"room_built\"") != std::string::npos || line.find("\"exit_passed\"") != std::string::npos ||
            line.find("\"level_entered\"") != std::string::npos)
            run.built.push_back(line);
    std::filesystem::remove(traceFile);
    PlayerDataUtility::Unbind();
    return run;
}

TEST(WholeRun, EveryDifficultyCrossesTheFourLevelsOfTheShippedContent) {
    for (游戏难度 d : {游戏难度::简单, 游戏难度::普通, 游戏难度::困难}) {
        RunLog run = PlayRun(7 + int(d), d);
        EXPECT_EQ(run.levels, 4);
        // On the way to each portal of levels 1 to 3 the run passes rooms 7 and 8.
        std::map<int, int> deepest;
        for (auto& line : run.built) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] != "room_built") continue;
            int level = j["level"], index = j["index"];
            deepest[level] = std::max(deepest[level], index);
            if (j["kind"] == "Portal") {
                EXPECT_GE(index, level < 4 ? 8 : 1) << line;
            }
        }
        for (int level = 1; level <= 3; ++level) EXPECT_GE(deepest[level], 8) << level;
        EXPECT_EQ(deepest[4], 1);
        for (auto& e : run.errors) ADD_FAILURE() << "difficulty " << int(d) << ": " << e;
    }
}

TEST(WholeRun, TheSameSeedWalksTheSameRooms) {
    RunLog a = PlayRun(11, 游戏难度::普通), b = PlayRun(11, 游戏难度::普通), c = PlayRun(12, 游戏难度::普通);
    ASSERT_FALSE(a.built.empty());
    EXPECT_EQ(a.built, b.built);
    EXPECT_NE(a.built, c.built);
}

}  // namespace
}  // namespace ff::test
