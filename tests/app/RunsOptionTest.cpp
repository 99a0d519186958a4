// The --runs option: how many runs the pilot plays in one process, checked before anything starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace ff::app {
namespace {

// Feeds argument lists to ParseCommandLine and checks either the parsed run count or a fragment of
// the error message. Each table row becomes a test of its own, and an empty `error` marks a row
// that must parse. In the failing rows `runs` is just a filler 0 that is not compared.
struct RunsCase {
    std::vector<std::string> args;
    int runs;           // when good
    const char* error;  // a part of the message; empty: good
};

class RunsOption : public ::testing::TestWithParam<RunsCase> {};

TEST_P(RunsOption, IsANumberOfRunsForThePilot) {
    const RunsCase& c = GetParam();
    ParseResult r = ParseCommandLine(c.args);
    if (std::string(c.error).empty()) {
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.options.runs, c.runs);
    } else {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

// Both bounds are tried: 1000 passes while 0 and 1001 fail. --runs may come before --autoplay, but
// without it even a valid 2 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunsOption,
    ::testing::Values(RunsCase{{"--autoplay"}, 1, ""}, RunsCase{{"--autoplay", "--runs", "3"}, 3, ""},
                      RunsCase{{"--runs", "1000", "--headless", "--autoplay"}, 1000, ""},
                      RunsCase{{"--autoplay", "--runs", "0"}, 0, "--runs takes a whole number from 1 to 1000, not \"0\""},
                      RunsCase{{"--autoplay", "--runs", "1001"}, 0, "from 1 to 1000"},
                      RunsCase{{"--autoplay", "--runs", "two"}, 0, "not \"two\""},
                      RunsCase{{"--autoplay", "--runs"}, 0, "option --runs needs a value"},
                      RunsCase{{"--runs", "2"}, 0, "option --runs needs --autoplay"}));

TEST(RunsOption, IsInTheHelp) { EXPECT_NE(UsageText().find("--runs N"), std::string::npos); }

}  // namespace
}  // namespace ff::app
