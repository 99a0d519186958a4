// Layers saved as Tiled saves them by default: base64 compressed with zlib, gzip or zstd. The
// fixtures are made by tests/data/tilemap/make-compressed.py from Room.tmx and Room.tmj.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/tilemap/TiledMapReader.h"

using namespace ff;

namespace {

std::string MapFile(const std::string& name) { return std::string(FF_TEST_DATA_DIR) + "/tilemap/Maps/" + name; }

// The parameter is the name of a compressed map file, resolved by MapFile.
class CompressedRoom : public ::testing::TestWithParam<const char*> {};

TEST_P(CompressedRoom, ReadsTheSameLayersAsTheUncompressedMap) {
    // Captures from before the first read, so the error count below covers both maps.
    LogCapture log;
    auto plain = TiledMapReader::Read(MapFile("Room.tmx"));
    auto packed = TiledMapReader::Read(MapFile(GetParam()));
    ASSERT_NE(plain, nullptr);
    // Shows the last log line as the likely cause; the empty check is needed because back() on an
    // empty container is undefined behaviour.
    ASSERT_NE(packed, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(packed->layers, plain->layers);
    EXPECT_EQ(packed->properties, plain->properties);
    EXPECT_EQ(packed->width, plain->width);
    EXPECT_EQ(packed->height, plain->height);
}

INSTANTIATE_TEST_SUITE_P(Files, CompressedRoom,
                         ::testing::Values("RoomZlib.tmx", "RoomGzip.tmx", "RoomZstd.tmx", "RoomZlib.tmj",
                                           "RoomGzip.tmj", "RoomZstd.tmj"),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so "RoomZlib.tmx" becomes "RoomZlib_tmx". Keeping the extension
                             // keeps it distinct from "RoomZlib_tmj".
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

class CompressedChunks : public ::testing::TestWithParam<const char*> {};

TEST_P(CompressedChunks, LandAtTheirCells) {
    LogCapture log;
    auto map = TiledMapReader::Read(MapFile(GetParam()));
    ASSERT_NE(map, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    ASSERT_EQ(map->layers.size(), 1u);
    // Chunk (-16, 0) holds 1 where (x + y) % 3 == 0, chunk (0, 0) holds 2 on its diagonal.
    size_t ones = 0, twos = 0;
    // Only filled cells may be listed: an empty one would take the else branch and fail the check
    // for 2.
    for (const TiledCell& c : map->layers[0].cells) {
        if (c.gid == 1) {
            ++ones;
            // Adding 16 turns the map column back into the chunk's own: x = -15 in row 2 gives (1
            // + 2) % 3 == 0.
            EXPECT_TRUE(c.x < 0 && ((c.x + 16) + c.row) % 3 == 0) << c.x << "," << c.row;
        } else {
            ++twos;
            EXPECT_EQ(c.gid, 2u);
            EXPECT_EQ(c.x, c.row);
        }
    }
    // Counted with the same formula over one 16 by 16 chunk, which gives 86. The loop above checks
    // where the cells are; this catches missing ones.
    size_t expectedOnes = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) expectedOnes += (x + y) % 3 == 0;
    EXPECT_EQ(ones, expectedOnes);
    // The diagonal of a 16 by 16 chunk has 16 cells.
    EXPECT_EQ(twos, 16u);
}

INSTANTIATE_TEST_SUITE_P(Files, CompressedChunks, ::testing::Values("ChunksZlib.tmx", "ChunksZstd.tmx"),
                         [](const auto& info) {
                             // The dot is replaced for the same reason as in the suite above.
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

}  // namespace
