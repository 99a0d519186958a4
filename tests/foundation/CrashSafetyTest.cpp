// A writer killed at a random moment must leave every value at its old or its new value: the
// coin file, a plain setting and an enciphered counter, written over and over by a child process
// that the test kills with SIGKILL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "FoundationWorld.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Log.h"

using namespace ff;
using P = PlayerDataUtility;

namespace {

// Writes start+1, start+2, ... to the three values in turn; after each full round it reports the
// round's value on `report`. Never returns.
[[noreturn]] void Writer(const std::string& data, int start, int report) {
    EngineConfig c;
    c.assetsDir = test::kFixtureAssets;
    c.dataDir = data;
    Engine engine(c);
    P::Bind(engine);
    for (int v = start + 1; v < start + 100000; ++v) {
        P::Coin(v);
        P::游戏开启次数(v);
        P::杀怪数量(v);
        if (::write(report, &v, sizeof v) != sizeof v) _exit(3);
    }
    _exit(0);
}

}  // namespace

TEST(CrashSafety, AKilledWriterLeavesOldOrNewValues) {
    test::TempFolder data;
    std::mt19937 random(20240611);  // fixed seed: the same kill moments on every run
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int progress = 0;
    int start = 0;
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Writer(data.str(), start, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(useconds_t(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        int last = start;  // the last round the child finished
        int v;
        while (::read(pipeEnds[0], &v, sizeof v) == sizeof v) last = v;
        ::close(pipeEnds[0]);

        EngineConfig c;
        c.assetsDir = test::kFixtureAssets;
        c.dataDir = data.str();
        Engine engine(c);
        P::Bind(engine);
        LogCapture log;  // a damaged store would log; none may be
        int coin = P::Coin(), runs = P::游戏开启次数(), kills = P::杀怪数量();
        // Written in this order, so each value is the finished round's or the next one's, and a
        // later value can only have moved on if the earlier ones did.
        EXPECT_TRUE(coin == last || coin == last + 1) << coin << " after " << last;
        EXPECT_TRUE(runs == last || runs == last + 1) << runs << " after " << last;
        EXPECT_TRUE(kills == last || kills == last + 1) << kills << " after " << last;
        EXPECT_GE(coin, runs);
        EXPECT_GE(runs, kills);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        progress += kills - start;
        start = kills;
    }
    RecordProperty("rounds_written", progress);
    EXPECT_GT(progress, 0) << "the writer never got a round done before the kill";
}
