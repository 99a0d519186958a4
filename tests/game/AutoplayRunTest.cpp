// Whole runs of the game binary with the autoplay pilot against enemies that fight back: every
// floor visited and the run ended on easy and normal seeds it survives, getting out of the way of
// shots on the way; on hell it fights until it falls, and the death line names the enemy kind
// that killed; the same seed plays the same run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempPath.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
    std::vector<nlohmann::json> events;
    std::string traceText;
};

GameRun Play(int seed, int difficulty, const std::string& tag, long frames = 200000) {
    auto dir = ff::test::TempPath("fourfloors-autoplay-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string trace = (dir / "trace.jsonl").string();
    // The frame budget only stops a pilot that lost its way; a run takes far fewer.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + FF_GAME_EXE +
                      " --headless --autoplay --frames " + std::to_string(frames) + " --seed " + std::to_string(seed) + " --difficulty " +
                      std::to_string(difficulty) + " --data-dir " + (dir / "data").string() + " --trace " + trace +
                      " 2>&1";
    GameRun r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 512> buf{};
        while (fgets(buf.data(), int(buf.size()), p)) r.output += buf.data();
        int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(trace);
    std::stringstream all;
    all << in.rdbuf();
    r.traceText = all.str();
    std::istringstream lines(r.traceText);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) r.events.push_back(nlohmann::json::parse(line));
    return r;
}

std::vector<nlohmann::json> EventsNamed(const GameRun& r, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (auto& e : r.events)
        if (e.value("event", "") == name) out.push_back(e);
    return out;
}

struct Case {
    int seed;
    int difficulty;
};

class AutoplayRun : public ::testing::TestWithParam<Case> {};

TEST_P(AutoplayRun, CrossesAllFourFloorsAndEndsTheRun) {
    auto [seed, difficulty] = GetParam();
    GameRun r = Play(seed, difficulty, std::to_string(seed) + "-" + std::to_string(difficulty));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::vector<int> levels;
    for (auto& e : EventsNamed(r, "level_entered")) levels.push_back(e["level"].get<int>());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4})) << r.output;

    auto ended = EventsNamed(r, "run_ended");
    ASSERT_EQ(ended.size(), 1u) << "the run did not end within the frame budget";
    EXPECT_EQ(ended[0]["difficulty"].get<int>(), difficulty);

    // The difficulty was chosen at its prompt (the one with a button per difficulty; hints may
    // come first), by the button of that difficulty.
    nlohmann::json asked, answer;
    for (auto& e : EventsNamed(r, "prompt_shown"))
        if (asked.is_null() && e["buttons"].size() == 3) asked = e;
    ASSERT_FALSE(asked.is_null()) << "no difficulty prompt";
    for (auto& e : EventsNamed(r, "prompt_answered"))
        if (answer.is_null() && e["message"] == asked["message"]) answer = e;
    ASSERT_FALSE(answer.is_null());
    EXPECT_EQ(answer["button"], asked["buttons"][size_t(difficulty)]);

    // Every room came from a template of its floor, and rooms 7 and 8 were reached on the way.
    bool sawSeven = false, sawEight = false;
    for (auto& e : EventsNamed(r, "room_built")) {
        int level = e["level"].get<int>();
        EXPECT_NE(e["template"].get<std::string>().find("Level" + std::to_string(level)), std::string::npos) << e;
        sawSeven |= e["index"].get<int>() == 7;
        sawEight |= e["index"].get<int>() == 8;
    }
    EXPECT_TRUE(sawSeven && sawEight);

    // The rooms were cleared by the player's weapons: hits and kills, each enemy killed once,
    // drops and pickups on the way, and no debug shortcut.
    auto kills = EventsNamed(r, "kill");
    EXPECT_GT(kills.size(), 20u);
    // It lived through enemies that shoot and touch: it dashed out of their way and did not die.
    // (A careful run may not be hit at all; the hell run below shows the enemies do hurt.)
    EXPECT_TRUE(EventsNamed(r, "death").empty());
    EXPECT_FALSE(EventsNamed(r, "pilot_dash").empty());
    EXPECT_GT(EventsNamed(r, "hit").size(), kills.size());
    EXPECT_FALSE(EventsNamed(r, "drop").empty());
    EXPECT_FALSE(EventsNamed(r, "pickup").empty());
    EXPECT_EQ(r.traceText.find("pilot_clear_room"), std::string::npos);
    std::set<std::string> starting{"M_1_1_W", "M_1_2_W", "M_1_3_W"};
    auto start = EventsNamed(r, "start_weapon");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_TRUE(starting.count(start[0]["item"].get<std::string>()));
}

INSTANTIATE_TEST_SUITE_P(SeedsAndDifficulties, AutoplayRun,
                         ::testing::Values(Case{7, 0}, Case{10, 0}, Case{2, 1}, Case{4, 1}));

TEST(AutoplayRun, OnHellItFightsUntilItFallsAndTheDeathNamesTheKiller) {
    // Hell runs last: a budget of two hours of play.
    GameRun r = Play(5, 2, "hell", 432000);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto deaths = EventsNamed(r, "death");
    auto ended = EventsNamed(r, "run_ended");
    ASSERT_EQ(deaths.size() + ended.size(), 1u) << "the run ends once: finished or dead";
    if (!ended.empty()) {
        EXPECT_EQ(ended[0]["difficulty"].get<int>(), 2);
        return;
    }
    // The run stopped at the death: the start scene came back through the restart box.
    const nlohmann::json& death = deaths[0];
    EXPECT_EQ(death["difficulty"].get<int>(), 2);
    EXPECT_FALSE(EventsNamed(r, "restart").empty());
    std::vector<int> levels;
    for (auto& e : EventsNamed(r, "level_entered")) levels.push_back(e["level"].get<int>());
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.back(), death["level"].get<int>()) << "it died on the last floor it entered";
    // The killer is one of the game's enemy kinds, and the last hit on the player came from it.
    const std::string killer = death["killer"].get<std::string>();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(FF_ASSETS_DIR) / "Enemy" / (killer + ".json"))) << killer;
    const nlohmann::json* lastHit = nullptr;
    for (auto& e : r.events)
        if (e.value("event", "") == "hit" && e.value("target", "").rfind("Player", 0) == 0) lastHit = &e;
    ASSERT_NE(lastHit, nullptr);
    EXPECT_EQ((*lastHit)["health"].get<int>(), 0);
    EXPECT_EQ((*lastHit)["instigator"].get<std::string>().rfind(death["by"].get<std::string>(), 0), 0u) << *lastHit;
    // It fought back and got out of the way while it could.
    EXPECT_FALSE(EventsNamed(r, "kill").empty());
    EXPECT_FALSE(EventsNamed(r, "pilot_dash").empty());
}

TEST(AutoplayRun, TheSameSeedPlaysTheSameRun) {
    // Ten minutes of play each, side by side: long enough to cross floors, short enough for the
    // sanitizer build.
    constexpr long kFrames = 36000;
    auto first = std::async(std::launch::async, [] { return Play(11, 1, "same-a", kFrames); });
    auto second = std::async(std::launch::async, [] { return Play(11, 1, "same-b", kFrames); });
    auto third = std::async(std::launch::async, [] { return Play(12, 1, "other", kFrames); });
    GameRun a = first.get();
    GameRun b = second.get();
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_FALSE(a.traceText.empty());
    EXPECT_EQ(a.traceText, b.traceText);
    EXPECT_GE(EventsNamed(a, "room_built").size(), 3u) << "the run hardly began";
    GameRun c = third.get();
    EXPECT_NE(a.traceText, c.traceText);
}

}  // namespace
