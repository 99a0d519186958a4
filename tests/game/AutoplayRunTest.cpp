// Whole runs of the game binary with the autoplay pilot against enemies that fight back: every
// floor visited and the run ended on easy and normal seeds it survives, getting out of the way of
// shots on the way; on hell it fights until it falls, and the death line names the enemy kind
// that killed; the same seed plays the same run; several runs in one process buy talents with the
// coins of the runs before and use the armour's skill.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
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

/// `extra` adds options; with `fresh` false the data folder of an earlier call with the same tag
/// is played on again.
GameRun Play(int seed, int difficulty, const std::string& tag, long frames = 200000, const std::string& extra = "",
             bool fresh = true) {
    auto dir = ff::test::TempPath("fourfloors-autoplay-" + tag);
    if (fresh) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string trace = (dir / "trace.jsonl").string();
    std::filesystem::remove(trace);
    // The frame budget only stops a pilot that lost its way; a run takes far fewer.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + FF_GAME_EXE +
                      " --headless --autoplay --frames " + std::to_string(frames) + " --seed " + std::to_string(seed) + " --difficulty " +
                      std::to_string(difficulty) + " --data-dir " + (dir / "data").string() + " --trace " + trace + " " +
                      extra + " 2>&1";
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
    // It dashed out of the way, or used its fire wall and cannon so well that it did not need to
    // (the hell run below must dash).
    EXPECT_FALSE(EventsNamed(r, "pilot_dash").empty() && EventsNamed(r, "pilot_skill").empty());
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
                         ::testing::Values(Case{7, 0}, Case{10, 0}, Case{2, 1}, Case{4, 1}, Case{198, 1},
                                           // Once pressed into a pocket by a doorway tree, for ever.
                                           Case{65, 2}));

TEST(AutoplayRun, OnHellItFightsUntilItFallsAndTheDeathNamesTheKiller) {
    // Hell runs last: a budget of two hours of play. A seed the pilot loses (with its skills it
    // now gets through most hell runs, seed 5 among them).
    GameRun r = Play(16, 2, "hell", 432000);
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

/// The talent table of the game: prices by talent and level reached from.
std::map<int, std::vector<int>> TalentPrices() {
    std::ifstream in(std::filesystem::path(FF_ASSETS_DIR) / "Json" / "SkillData.json");
    nlohmann::json table = nlohmann::json::parse(in);
    std::map<int, std::vector<int>> prices;
    for (auto& row : table["list"]) {
        std::stringstream text(row["consumeCoin"].get<std::string>());
        for (std::string one; std::getline(text, one, '-');) prices[row["index"].get<int>()].push_back(std::stoi(one));
    }
    return prices;
}

TEST(AutoplayRun, SeveralRunsInOneProcessBuyTalentsWithTheCoinsOfTheRunsBefore) {
    constexpr int kRuns = 3;
    // Normal: on easy the pilot is hit about once in three runs, too seldom for its armour to be
    // called on for sure.
    GameRun r = Play(7, 1, "runs", 600000, "--runs " + std::to_string(kRuns));
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The runs, one after the other, each over (finished or fallen) before the next starts, and
    // each starting with the coins the one before ended with.
    std::vector<size_t> starts;
    for (size_t i = 0; i < r.events.size(); ++i)
        if (r.events[i]["event"] == "run_started") starts.push_back(i);
    auto over = EventsNamed(r, "run_over");
    ASSERT_EQ(starts.size(), size_t(kRuns));
    ASSERT_EQ(over.size(), size_t(kRuns));
    for (int k = 0; k < kRuns; ++k) {
        const nlohmann::json& start = r.events[starts[size_t(k)]];
        EXPECT_EQ(start["run"].get<int>(), k + 1);
        EXPECT_EQ(over[size_t(k)]["run"].get<int>(), k + 1);
        EXPECT_TRUE(over[size_t(k)]["outcome"] == "finished" || over[size_t(k)]["outcome"] == "died") << over[size_t(k)];
        if (k > 0) {
            EXPECT_EQ(start["coins"], over[size_t(k) - 1]["coins"]) << "run " << k + 1;
        }
    }
    EXPECT_EQ(r.events[starts[0]]["coins"].get<int>(), 0) << "a fresh data folder";

    // At the start of each later run, before anything is picked up: talents bought on the old
    // man's screen at the table's prices, each a level up, the coins down by exactly the prices.
    const auto prices = TalentPrices();
    std::map<int, int> levels;
    int bought = 0;
    for (int k = 0; k < kRuns; ++k) {
        const size_t from = starts[size_t(k)], to = k + 1 < kRuns ? starts[size_t(k) + 1] : r.events.size();
        int coins = r.events[from]["coins"].get<int>();
        bool pickedUp = false;
        for (size_t i = from; i < to; ++i) {
            const nlohmann::json& e = r.events[i];
            if (e["event"] == "pickup") pickedUp = true;
            if (e["event"] != "pilot_talent") continue;
            SCOPED_TRACE(e.dump());
            EXPECT_GT(k, 0) << "run 1 starts with no coins";
            EXPECT_FALSE(pickedUp) << "the talents come first";
            const int talent = e["talent"].get<int>();
            ASSERT_TRUE(prices.count(talent));
            EXPECT_EQ(e["level"].get<int>(), levels[talent] + 1);
            ASSERT_LT(size_t(levels[talent]), prices.at(talent).size());
            EXPECT_EQ(e["price"].get<int>(), prices.at(talent)[size_t(levels[talent])]);
            coins -= prices.at(talent)[size_t(levels[talent])];
            EXPECT_EQ(e["coins"].get<int>(), coins);
            levels[talent] = e["level"].get<int>();
            ++bought;
        }
    }
    EXPECT_GT(bought, 0);
    // The game's own record of the talent purchases agrees with what the pilot read off the screen.
    int recorded = 0;
    for (auto& e : EventsNamed(r, "purchase")) recorded += e.contains("talent");
    EXPECT_EQ(recorded, bought);

    // The data folder keeps the levels and the coins: a new process on it reads them.
    GameRun next = Play(8, 0, "runs", 10, "", false);
    auto started = EventsNamed(next, "run_started");
    ASSERT_EQ(started.size(), 1u) << next.output;
    EXPECT_EQ(started[0]["coins"], over.back()["coins"]);
    std::ifstream saved(ff::test::TempPath("fourfloors-autoplay-runs") / "data" / "SaveData" / "SkillSaveData.json");
    nlohmann::json stored = nlohmann::json::parse(saved);
    std::map<int, int> storedLevels;
    for (auto& s : stored["skillSaveDatas"]) storedLevels[s["skillIndex"].get<int>()] = s["skillLevel"].get<int>();
    for (auto [talent, level] : levels) EXPECT_EQ(storedLevels[talent], level) << "talent " << talent;

    // In a run that wore armour, the pilot used its skill, and the skill started (a use spent).
    bool armourUsed = false;
    for (auto& e : EventsNamed(r, "pilot_skill")) {
        const std::string skill = e["skill"].get<std::string>();
        if (skill != "Shield01" && skill != "TimeNecklace" && skill != "Shoe01") continue;
        armourUsed = armourUsed || e["started"].get<bool>();
    }
    EXPECT_TRUE(armourUsed);
    // The fire wall and the cannon were thrown in the fights too.
    std::set<std::string> abilities;
    for (auto& e : EventsNamed(r, "pilot_skill"))
        if (e["started"].get<bool>()) abilities.insert(e["skill"].get<std::string>());
    EXPECT_TRUE(abilities.count("FireWall"));
    EXPECT_TRUE(abilities.count("Cannon"));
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

// The state lines (to find where two builds of one seed part) come once a frame, carry the random
// state and the bodies, and change nothing of the run itself.
TEST(AutoplayRun, TraceStateAddsALineAFrameAndLeavesTheRunAlone) {
    constexpr long kFrames = 900;
    GameRun plain = Play(4, 0, "state-plain", kFrames);
    GameRun withState = Play(4, 0, "state-on", kFrames, "--trace-state");
    ASSERT_EQ(withState.exitCode, 0) << withState.output;
    std::vector<nlohmann::json> states = EventsNamed(withState, "state");
    ASSERT_EQ(states.size(), size_t(kFrames));
    bool sawPlayer = false;
    for (size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i]["frame"], long(i + 1));
        ASSERT_EQ(states[i]["rng"].size(), 4u);
        for (const auto& body : states[i]["bodies"]) {
            ASSERT_EQ(body.size(), 5u) << body.dump();  // name, x, y and the velocity
            if (body[0] == "Player(Clone)") sawPlayer = true;
        }
    }
    EXPECT_TRUE(sawPlayer);
    EXPECT_NE(states.front()["rng"], states.back()["rng"]) << "the random state moves during a run";
    std::vector<nlohmann::json> rest;
    for (auto& e : withState.events)
        if (e["event"] != "state") rest.push_back(e);
    EXPECT_EQ(rest, plain.events);
}

}  // namespace
