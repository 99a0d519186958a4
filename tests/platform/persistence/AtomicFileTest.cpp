#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/TempFolder.h"

using namespace ff;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// The kept copy is the content of the moment: later writes of the original never reach it, and
// an older copy is replaced.
TEST(AtomicFile, AKeptCopyHoldsTheContentOfItsMoment) {
    test::TempFolder dir;
    std::string error;
    std::string file = dir / "Coin.json", copy = dir / "Coin.json.bak";
    ASSERT_TRUE(AtomicFile::Write(copy, "\"older\"", error));
    ASSERT_TRUE(AtomicFile::Write(file, "\"one\"", error));
    ASSERT_TRUE(AtomicFile::Keep(file, copy, "\"one\"", error)) << error;
    EXPECT_EQ(Slurp(copy), "\"one\"");
    ASSERT_TRUE(AtomicFile::Write(file, "\"two\"", error));
    EXPECT_EQ(Slurp(file), "\"two\"");
    EXPECT_EQ(Slurp(copy), "\"one\"");
}

// Where no link can be made (here: the original is gone) the given text is written instead.
TEST(AtomicFile, AKeptCopyIsWrittenWhenNoLinkCanBeMade) {
    test::TempFolder dir;
    std::string error;
    std::string copy = dir / "Coin.json.bak";
    ASSERT_TRUE(AtomicFile::Keep(dir / "absent.json", copy, "\"text\"", error)) << error;
    EXPECT_EQ(Slurp(copy), "\"text\"");
}
