// The game binary as a user starts it: options, exit codes and what it reports.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempPath.h"

namespace {

// exitCode is -1 when the command could not be opened or did not exit normally. output holds
// standard output and standard error together.
struct Outcome {
    int exitCode;
    std::string output;
};

// Runs the game to its end and blocks until then. args goes into a shell command as it stands, so
// the shell splits it at spaces and several options fit into one string.
Outcome RunGame(const std::string& args) {
    std::string dataDir = ff::test::TempPath("fourfloors-cli-test").string();
    // SDL's dummy drivers let the game run on a machine without a display or sound device. The
    // variables are set for this command alone and leave the test process as it was.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + FF_GAME_EXE + " " + args +
                      " --data-dir " + dataDir + " 2>&1";
    Outcome o{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), p)) o.output += buf.data();
    // pclose waits for the process and returns a wait status, not the exit code, so it has to be
    // unpacked. The output is read to its end first; a child with a full pipe would otherwise
    // never finish.
    int status = pclose(p);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

}  // namespace

TEST(AppCommandLine, HeadlessRunReportsFramesAndSimulatedTime) {
    auto o = RunGame("--headless --frames 600 --seed 3");
    EXPECT_EQ(o.exitCode, 0) << o.output;
    // Simulated time follows from the frame count, 600 frames at 1/60 s each, and not from how
    // long the run really took.
    EXPECT_NE(o.output.find("frames: 600, simulated seconds: 10.000"), std::string::npos) << o.output;
}

struct BadLine {
    const char* args;
    const char* message;
};

// Each row becomes a test of its own, so a failure names the option line at fault.
class AppRejects : public ::testing::TestWithParam<BadLine> {};

TEST_P(AppRejects, WithExitCodeTwoAndAClearMessage) {
    auto o = RunGame(GetParam().args);
    EXPECT_EQ(o.exitCode, 2) << o.output;
    EXPECT_NE(o.output.find(GetParam().message), std::string::npos) << o.output;
}

// RunGame appends --data-dir, so in the bare --frames row another option follows, and a word
// starting with two dashes must not be taken as the value. A single dash is taken: -5 is refused
// as a number, not as missing. The seed 99999999999 is all digits but does not fit in 32 bits, and
// difficulty 3 and levels 0 and 5 lie just outside their ranges.
INSTANTIATE_TEST_SUITE_P(BadOptions, AppRejects,
                         ::testing::Values(BadLine{"--bogus", "unknown option \"--bogus\""},
                                           BadLine{"--frames", "--frames needs a value"},
                                           BadLine{"--frames ten", "--frames takes a whole number"},
                                           BadLine{"--frames -5", "--frames takes a whole number"},
                                           BadLine{"--seed 99999999999", "--seed takes a whole number"},
                                           BadLine{"--difficulty 3", "--difficulty takes a whole number from 0 to 2"},
                                           BadLine{"--level 5", "--level takes a whole number from 1 to 4"},
                                           BadLine{"--level 0", "--level takes a whole number from 1 to 4"},
                                           BadLine{"--trace --headless", "--trace needs a value"},
                                           BadLine{"--menu nowhere", "--menu takes settings, equipment"}));

TEST(AppCommandLine, HelpListsEveryOption) {
    auto o = RunGame("--help");
    EXPECT_EQ(o.exitCode, 0);
    for (const char* opt :
         {"--headless", "--frames", "--seed", "--data-dir", "--trace", "--screenshot", "--lang", "--level"})
        EXPECT_NE(o.output.find(opt), std::string::npos) << opt;
}

TEST(AppCommandLine, TraceFileGetsOneJsonObjectPerLine) {
    auto trace = ff::test::TempPath("fourfloors-cli-trace.jsonl");
    // A trace left by an earlier run goes first, so what is read below was written by this one.
    std::filesystem::remove(trace);
    auto o = RunGame("--headless --frames 30 --seed 5 --trace " + trace.string());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    FILE* f = std::fopen(trace.c_str(), "r");
    ASSERT_NE(f, nullptr);
    // fgets returns a line longer than 4095 bytes in pieces, and each piece would be counted and
    // checked here as a line of its own.
    char line[4096];
    int lines = 0;
    bool sawStart = false;
    while (std::fgets(line, sizeof line, f)) {
        ++lines;
        std::string s(line);
        EXPECT_EQ(s.front(), '{') << s;
        // Both parts must stand on the same line: the start event itself has to carry the seed.
        sawStart |= s.find("\"event\":\"start\"") != std::string::npos && s.find("\"seed\":5") != std::string::npos;
    }
    std::fclose(f);
    EXPECT_GE(lines, 2);
    EXPECT_TRUE(sawStart);
}

TEST(AppCommandLine, LevelStartsTheRunOnThatFloorAtTheGivenDifficulty) {
    auto trace = ff::test::TempPath("fourfloors-cli-level.jsonl");
    std::filesystem::remove(trace);
    auto o = RunGame("--headless --frames 20 --seed 5 --level 3 --difficulty 2 --trace " + trace.string());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    std::ifstream in(trace);
    std::vector<int> levels;
    std::vector<int> roomLevels;
    for (std::string line; std::getline(in, line);) {
        // A line that is not valid JSON throws here and fails the test.
        auto j = nlohmann::json::parse(line);
        // On an object that is not const, [] adds a missing key as null, so a line without an
        // event matches neither name and is passed over.
        if (j["event"] == "level_entered") levels.push_back(j["level"].get<int>());
        if (j["event"] == "room_built") roomLevels.push_back(j["level"].get<int>());
    }
    // The run enters floor 1 first and goes from there straight to floor 3, without entering floor
    // 2.
    EXPECT_EQ(levels, (std::vector<int>{1, 3}));
    ASSERT_FALSE(roomLevels.empty());
    // Rooms of floor 1 may come earlier in the trace, so only the last one built is compared.
    EXPECT_EQ(roomLevels.back(), 3);
}

TEST(AppCommandLine, UnwritableTraceFileFailsTheStart) {
    auto o = RunGame("--headless --frames 1 --trace /nonexistent-dir/trace.jsonl");
    EXPECT_NE(o.exitCode, 0);
    EXPECT_NE(o.output.find("cannot write the trace file"), std::string::npos) << o.output;
}

TEST(AppCommandLine, ThePagesOpenAtTheStartWithoutATemplateFault) {
    for (const char* page : {"--achievements", "--awards"}) {
        auto o = RunGame(std::string("--headless --frames 5 --seed 3 ") + page);
        EXPECT_EQ(o.exitCode, 0) << page << "\n" << o.output;
        // Exit code 0 is not enough: the word must not turn up anywhere in the output, standard
        // error included.
        EXPECT_EQ(o.output.find("error"), std::string::npos) << page << "\n" << o.output;
        EXPECT_NE(RunGame("--help").output.find(page), std::string::npos) << page << " is listed";
    }
}

TEST(AppCommandLine, PrintTextGivesTheKeysTextInEachLanguage) {
    struct Case {
        const char* lang;
        const char* text;
    };
    // The packaged table's texts of the restart button.
    for (const Case& c : {Case{"zh-CN", "重新开始\n"}, Case{"zh-TW", "重新開始\n"}, Case{"en", "Restart\n"}}) {
        auto o = RunGame(std::string("--headless --lang ") + c.lang + " --print-text 设置重生确定");
        EXPECT_EQ(o.exitCode, 0) << o.output;
        // The whole output is compared, with standard error joined in, so not even one log line
        // may appear beside the text.
        EXPECT_EQ(o.output, c.text) << c.lang;
    }
}

TEST(AppCommandLine, PrintTextOfAnUnknownKeyNamesItAndFails) {
    auto o = RunGame("--headless --lang en --print-text 没有这个键");
    // The options are well formed and only the lookup fails, hence 1 and not the 2 of a bad
    // command line.
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.output.find("\"没有这个键\""), std::string::npos) << o.output;
}

TEST(AppCommandLine, AdsTakesNoneOrDemo) {
    auto o = RunGame("--ads admob");
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.output.find("--ads takes none or demo"), std::string::npos) << o.output;
}
