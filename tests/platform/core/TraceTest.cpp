// The event trace: a line per event, and a file the disk cannot take is said so, once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "support/TempPath.h"

namespace ff {
namespace {

// The frame number comes from the Time object the trace was built with, read at the moment of
// writing. The file is read back only after Close, when the lines must have reached it.
TEST(Trace, LinesReachTheFileAndCloseSucceeds) {
    Time time;
    Trace trace(time);
    auto path = test::TempPath("ff-trace-ok.jsonl");
    ASSERT_TRUE(trace.Open(path.string()));
    time.frameCount = 7;
    trace.Write("hit", {{"damage", 5}});
    trace.Write("quit");
    EXPECT_TRUE(trace.Close());
    EXPECT_FALSE(trace.failed());
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"event":"hit","frame":7,"t":0.0,"damage":5})");
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ(second.rfind(R"({"event":"quit")", 0), 0u);
    std::filesystem::remove(path);
}

// On Linux, /dev/full opens normally and refuses writes with a no-space error. The failure must
// show in failed() before Close, and 50 lost lines must log one error, not 50.
TEST(Trace, AFullDiskIsSaidOnceAndCloseFails) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Time time;
    Trace trace(time);
    LogCapture log;
    ASSERT_TRUE(trace.Open("/dev/full"));  // opens fine; no byte fits
    for (int i = 0; i < 50; ++i) trace.Write("hit", {{"i", i}});
    EXPECT_TRUE(trace.failed());
    EXPECT_FALSE(trace.Close());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot write the trace file /dev/full", LogLevel::Error));
}

}  // namespace
}  // namespace ff
