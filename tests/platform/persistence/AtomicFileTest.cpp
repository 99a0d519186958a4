#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/TempFolder.h"
#include "support/ReadFile.h"

using namespace ff;


// The kept copy is the content of the moment: later writes of the original never reach it, and
// an older copy is replaced.
TEST(AtomicFile, AKeptCopyHoldsTheContentOfItsMoment) {
    test::TempFolder dir;
    std::string error;
    std::string file = dir / "Coin.json", copy = dir / "Coin.json.bak";
    ASSERT_TRUE(AtomicFile::Write(copy, "\"older\"", error));
    ASSERT_TRUE(AtomicFile::Write(file, "\"one\"", error));
    ASSERT_TRUE(AtomicFile::Keep(file, copy, "\"one\"", error)) << error;
    EXPECT_EQ(ff::test::ReadFile(copy), "\"one\"");
    ASSERT_TRUE(AtomicFile::Write(file, "\"two\"", error));
    EXPECT_EQ(ff::test::ReadFile(file), "\"two\"");
    EXPECT_EQ(ff::test::ReadFile(copy), "\"one\"");
}

// Where no link can be made (here: the original is gone) the given text is written instead.
TEST(AtomicFile, AKeptCopyIsWrittenWhenNoLinkCanBeMade) {
    test::TempFolder dir;
    std::string error;
    std::string copy = dir / "Coin.json.bak";
    ASSERT_TRUE(AtomicFile::Keep(dir / "absent.json", copy, "\"text\"", error)) << error;
    EXPECT_EQ(ff::test::ReadFile(copy), "\"text\"");
}
