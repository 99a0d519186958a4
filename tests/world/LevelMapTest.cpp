// Level-map pictures and the cells made from them: reading PNG rows bottom-up, the kinds of room
// by colour, the scan order that picks the spawn cell, the neighbour rules, and the rules a
// picture must keep to be played.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "world/LevelMapPicture.h"
#include "world/LevelMapRules.h"
#include "world/MapRoomPoint.h"
#include "world/WorldManager.h"

namespace ff {
namespace {

using Cells = std::vector<std::shared_ptr<MapRoomPoint>>;

// The rows are written top first, so the last string is y = 0. In the letters used here `S` is a
// spawn cell, `N` a normal one, `P` a portal, `g` a colour of no kind, and `.` leaves a gap.
// `spawn` is an out parameter: it holds the chosen cell afterwards, or stays null when the picture
// has no red pixel.
Cells Scan(const std::vector<std::string>& rows, std::shared_ptr<MapRoomPoint>& spawn) {
    return WorldManager::Scan(LevelMapPicture::FromRows("Maps/Test", rows), spawn);
}

TEST(LevelMap, OneRedPixelIsASpawnCellSealedOnEverySide) {
    std::shared_ptr<MapRoomPoint> spawn;
    Cells cells = Scan({"S"}, spawn);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(spawn, cells[0]);
    EXPECT_EQ(cells[0]->roomTemplateType, RoomTemplateType::Spawn);
    // The vectors are compared element by element, so the order Up, Right, Down, Left is part of
    // the rule. A side at the edge of the picture counts as sealed, which for a 1 x 1 picture
    // means all four.
    EXPECT_EQ(cells[0]->sealDirection, (std::vector<ExitDirection>{ExitDirection::Up, ExitDirection::Right,
                                                                   ExitDirection::Down, ExitDirection::Left}));
    EXPECT_TRUE(cells[0]->canGoTo.empty());
    // -1 marks a cell no one has entered yet; the number is given when a room is made for it, such
    // as 0 for the spawn room of level 1.
    EXPECT_EQ(cells[0]->roomIndex, -1);
    EXPECT_FALSE(cells[0]->cleared);
    EXPECT_FALSE(cells[0]->roomGrid);
}

TEST(LevelMap, APixelWithAlphaZeroIsNoCellWhateverItsColour) {
    // The first pixel is red but fully transparent, the second is opaque black. If colour were
    // looked at before alpha, the first would become a cell and be taken for the spawn cell. Here
    // the one cell left is at x = 1, and its left side is sealed because a transparent neighbour
    // is no room.
    auto picture = std::make_shared<const LevelMapPicture>(
        "Maps/Test", 2, 1, std::vector<Color>{{1, 0, 0, 0}, {0, 0, 0, 1}});
    std::shared_ptr<MapRoomPoint> spawn;
    Cells cells = WorldManager::Scan(picture, spawn);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->x, 1);
    EXPECT_EQ(spawn, nullptr);
    EXPECT_EQ(cells[0]->sealDirection, (std::vector<ExitDirection>{ExitDirection::Up, ExitDirection::Right,
                                                                   ExitDirection::Down, ExitDirection::Left}));
}

TEST(LevelMap, TheSpawnCellIsTheLastRedOneInScanOrder) {
    struct Case {
        std::vector<std::string> rows;
        Vec2i spawn;
    };
    // Scan order: x first, then y upwards; rows are written top row first.
    const Case cases[] = {
        {{"S.", ".S"}, {1, 0}},  // greater x wins over greater y
        {{"S", "S"}, {0, 1}},    // same x: the higher one
        {{"..S", "S.."}, {2, 1}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<MapRoomPoint> spawn;
        Scan(c.rows, spawn);
        ASSERT_NE(spawn, nullptr);
        EXPECT_EQ(spawn->cell(), c.spawn) << c.rows[0];
    }
}

TEST(LevelMap, CellsComeInScanOrderWithSeedsFromTheSharedSource) {
    // The seeds come from the shared random source, so its state is set just before the scan to
    // make them repeatable.
    Random::InitState(42);
    std::shared_ptr<MapRoomPoint> spawn;
    Cells cells = Scan({"NP", "SN"}, spawn);
    std::vector<Vec2i> order;
    for (auto& c : cells) order.push_back(c->cell());
    // `SN` is the bottom row, so both cells of column 0 come first, (0, 0) then (0, 1), followed
    // by column 1.
    EXPECT_EQ(order, (std::vector<Vec2i>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    // Replays the same sequence from the start. The seeds match if the scan draws one number from
    // 0 to 100000 per cell, in scan order, with no other draw between them; one extra draw would
    // shift the seeds that follow it.
    Random::InitState(42);
    for (auto& c : cells) EXPECT_EQ(c->seed, Random::Range(0, 100000));
}

TEST(LevelMap, NeighboursAreListedUpRightDownLeft) {
    struct Case {
        std::vector<std::string> rows;
        Vec2i cell;
        // These are offsets from the cell, not positions: {-1, 0} for the cell (1, 0) means the
        // neighbour at (0, 0). Each of the four sides shows up either here or in `sealed`.
        std::vector<Vec2i> canGoTo;
        std::vector<ExitDirection> sealed;
    };
    using E = ExitDirection;
    // In the first case the cell (1, 0) has a gap above it and the picture's edge to the right and
    // below, so these three sides are sealed, and the `N` at (0, 0) is its one way out.
    const Case cases[] = {
        // Neighbours above and to the left.
        {{"N.", "NN"}, {1, 0}, {{-1, 0}}, {E::Up, E::Right, E::Down}},
        {{"NN", "NN"}, {1, 0}, {{0, 1}, {-1, 0}}, {E::Right, E::Down}},
        // Bottom row and left column are sealed whatever lies elsewhere.
        {{"NNN", "NNN", "NNN"}, {1, 0}, {{0, 1}, {1, 0}, {-1, 0}}, {E::Down}},
        {{"NNN", "NNN", "NNN"}, {0, 1}, {{0, 1}, {1, 0}, {0, -1}}, {E::Left}},
        {{"NNN", "NNN", "NNN"}, {1, 1}, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}, {}},
        // Diagonal pixels are no neighbours.
        {{".N", "N."}, {0, 0}, {}, {E::Up, E::Right, E::Down, E::Left}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<MapRoomPoint> spawn;
        Cells cells = Scan(c.rows, spawn);
        // Looked up by position, because a cell's index in the scan depends on how many gaps come
        // before it.
        auto it = std::find_if(cells.begin(), cells.end(), [&](auto& p) { return p->cell() == c.cell; });
        ASSERT_NE(it, cells.end());
        EXPECT_EQ((*it)->canGoTo, c.canGoTo) << c.rows[0] << " at " << c.cell.x << "," << c.cell.y;
        EXPECT_EQ((*it)->sealDirection, c.sealed) << c.rows[0] << " at " << c.cell.x << "," << c.cell.y;
    }
}

TEST(LevelMap, KindsFollowTheColourAndAnUnknownOneIsLoggedAsASpawnCell) {
    LogCapture log;
    std::shared_ptr<MapRoomPoint> spawn;
    // With a single row the scan order is the x order, so index i in the list is the i-th letter.
    // The green `g` matches no kind, yet it still becomes a cell, of kind Spawn.
    Cells cells = Scan({"NPSg"}, spawn);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->roomTemplateType, RoomTemplateType::Normal);
    EXPECT_EQ(cells[1]->roomTemplateType, RoomTemplateType::Portal);
    EXPECT_EQ(cells[2]->roomTemplateType, RoomTemplateType::Spawn);
    EXPECT_EQ(cells[3]->roomTemplateType, RoomTemplateType::Spawn);
    EXPECT_TRUE(log.Contains("Maps/Test", LogLevel::Error));
    EXPECT_TRUE(log.Contains("RGBA(0.000, 1.000, 0.000, 1.000)", LogLevel::Error));
    // The count of one shows that the three known colours log nothing and that the unknown pixel
    // is reported once, with the picture's name and its colour.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LevelMap, ColoursCompareWithATinyTolerance) {
    RoomTemplateType kind;
    // The result says whether a kind matched, and the kind itself comes back through the second
    // argument.
    EXPECT_TRUE(MapRoomPoint::KindOfColor({1, 0, 0, 1}, kind));
    EXPECT_EQ(kind, RoomTemplateType::Spawn);
    EXPECT_TRUE(MapRoomPoint::KindOfColor({1.f - 1e-7f, 0, 0, 1}, kind));
    // One step of an 8-bit channel is already too far: 254 / 255 is about 0.996, some 0.004 below
    // full red. Alpha is compared as well, so the half-transparent black on the next line is not a
    // normal room.
    EXPECT_FALSE(MapRoomPoint::KindOfColor(Color::Rgba8(254, 0, 0), kind));
    EXPECT_FALSE(MapRoomPoint::KindOfColor({0, 0, 0, 0.5f}, kind));
}

TEST(LevelMap, APngIsReadWithItsFirstRowAtTheTop) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    auto file = (std::filesystem::temp_directory_path() / ("ff-levelmap-" + std::to_string(::getpid()) + ".png")).string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint8_t*>(s->pixels);
    auto put = [&](int x, int row, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        // A surface row takes `pitch` bytes, which may be more than width times 4, so the row
        // offset has to use the pitch. RGBA32 puts the bytes in the order red, green, blue, alpha
        // in memory on any platform.
        uint8_t* p = px + row * s->pitch + x * 4;
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 2; ++x) put(x, row, 0, 0, 0, 0);
    put(0, 0, 255, 0, 0, 255);  // top left: red
    put(1, 2, 0, 0, 255, 255);  // bottom right: blue
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);

    std::string error;
    auto picture = LevelMapPicture::LoadPng(file, "Maps/Saved", error);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(file);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), 2);
    EXPECT_EQ(picture->height(), 3);
    // Row r of the file becomes y = height - 1 - r. With three rows the red pixel of row 0 is
    // found at y = 2, and the blue one of row 2 at y = 0.
    EXPECT_EQ(picture->GetPixel(0, 2), (Color{1, 0, 0, 1}));
    EXPECT_EQ(picture->GetPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(picture->GetPixel(0, 0).a, 0.f);
}

TEST(LevelMap, AFileThatIsNoPictureFailsWithAReason) {
    auto file = (std::filesystem::temp_directory_path() / ("ff-levelmap-bad-" + std::to_string(::getpid()) + ".png")).string();
    { std::ofstream(file) << "not a picture"; }
    std::string error;
    // A failed load is told by a null picture together with a text in `error`. The file does exist
    // here, so it is the content that is refused, not the path.
    EXPECT_EQ(LevelMapPicture::LoadPng(file, "Maps/Bad", error), nullptr);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(file);
}

// A PNG whose header claims `w` x `h`, cut short after the header (30 bytes in all).
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length 8 is given because the text holds zero bytes; without it the string would end
    // before its first character. The four bytes 00 00 00 0d are the chunk's data length, 13, and
    // its type follows.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG numbers are big-endian, highest byte first: 257 is written as 00 00 01 01.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xff);
    // Width and height fill 8 of the 13 data bytes. The next five are bit depth 8, colour type 6
    // (RGBA) and three zero settings; the sixth byte already belongs to the checksum. That makes 8
    // + 8 + 8 + 6 = 30 bytes.
    b += std::string("\x08\x06\0\0\0\0", 6);
    return b;
}

TEST(LevelMap, APictureLargerThanAnyLevelIsRefusedBeforeDecoding) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* fault;
    };
    // No case holds pixel data, so a message quoting the size proves it was taken from the header.
    // Offset 12 is the chunk type, after 8 signature bytes and 4 length bytes. Cutting at 20 bytes
    // keeps the width and loses the height.
    const Case cases[] = {
        {"header claims 2^31 square", PngHeader(0x7fffffff, 0x7fffffff), "the picture is 2147483647 x 2147483647 pixels"},
        {"header claims 10000 square", PngHeader(10000, 10000), "a level map is at most 256 x 256"},
        {"one side too long", PngHeader(3, 257), "the picture is 3 x 257 pixels"},
        {"zero width", PngHeader(0, 4), "the picture is 0 x 4 pixels"},
        {"no IHDR", PngHeader(4, 4).replace(12, 4, "IDAT"), "not a PNG picture"},
        {"header cut short", PngHeader(4, 4).substr(0, 20), "not a PNG picture"},
    };
    auto file = (std::filesystem::temp_directory_path() / ("ff-levelmap-big-" + std::to_string(::getpid()) + ".png")).string();
    // Opening the file for writing empties it, so a longer case leaves no tail behind the shorter
    // one that follows.
    for (const Case& c : cases) {
        { std::ofstream(file, std::ios::binary) << c.bytes; }
        std::string error;
        EXPECT_EQ(LevelMapPicture::LoadPng(file, "Maps/Big", error), nullptr) << c.label;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.label << ": " << error;
    }
    std::filesystem::remove(file);
}

TEST(LevelMap, APictureOfTheLargestSizeIsRead) {
    auto file = (std::filesystem::temp_directory_path() / ("ff-levelmap-max-" + std::to_string(::getpid()) + ".png")).string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, LevelMapPicture::kMaxSide, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // The surface is one row high, so `pitch` bytes cover all of it. 0xff in every byte gives
    // opaque white, which makes the pixel at the last x count as a room.
    SDL_memset(s->pixels, 0xff, size_t(s->pitch));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    std::string error;
    auto picture = LevelMapPicture::LoadPng(file, "Maps/Max", error);
    std::filesystem::remove(file);
    ASSERT_NE(picture, nullptr) << error;
    // The limit is inclusive: a side of exactly `kMaxSide` pixels loads, while the 257 pixels
    // above are refused.
    EXPECT_EQ(picture->width(), LevelMapPicture::kMaxSide);
    EXPECT_TRUE(picture->HoldsRoom(LevelMapPicture::kMaxSide - 1, 0));
}

// --- Rules ------------------------------------------------------------------------------------

std::vector<std::string> Check(const std::vector<std::string>& rows, int level) {
    // The picture lives just until the end of this statement, so the faults have to be strings of
    // their own and not views into it.
    return LevelMapRules::Check(*LevelMapPicture::FromRows("Maps/Rule", rows), level);
}

// An empty `part` is found in any text, so callers must treat "no fault expected" separately, as
// the table test below does.
bool Mentions(const std::vector<std::string>& faults, const std::string& part) {
    for (auto& f : faults)
        if (f.find(part) != std::string::npos) return true;
    return false;
}

TEST(LevelMapRules, APlayableFirstLevelBreaksNoRule) {
    // The portal is nine rooms from the spawn room.
    EXPECT_TRUE(Check({"..N.....", "SNNN....", "...N.N..", "...NNNNP"}, 1).empty());
    // Level 4 has its own rules: a spawn cell with a portal beside it is enough, while on level 1
    // so few rooms would be a fault.
    EXPECT_TRUE(Check({"SP"}, 4).empty());
}

TEST(LevelMapRules, EachFaultIsNamedWithThePicture) {
    struct Case {
        std::vector<std::string> rows;
        int level;
        const char* fault;
        // Tells the faults that keep a picture from being played from those that are just
        // reported. Two cases block: no spawn cell at all, and, on level 2, a spawn cell without a
        // neighbour, since the later levels start in the room beside it.
        bool blocking;
    };
    // For `SNNNNNNP` the portal is at x = 7, seven steps from the spawn cell, hence "as room 7".
    // In `NSNNNNNNNNP` the spawn cell at x = 1 has a room on both sides, so the start of level 2
    // would not be certain. In the level 4 case with `.PP` the two lower portals touch other
    // portals but not the spawn cell.
    const Case cases[] = {
        {{"NNNNNNNNP"}, 1, "no spawn cell", true},
        {{"S.NNNNNNNNP"}, 2, "has no neighbour", true},
        {{"SNNNNNNNNPS"}, 1, "2 spawn cells", false},
        {{"SNNNNNNNNNgP"}, 1, "no room kind", false},
        {{"SNNN"}, 1, "no portal cell", false},
        {{"SNP"}, 1, "3 rooms", false},
        {{"SNNNNNNP"}, 1, "as room 7", false},
        {{"NSNNNNNNNNP"}, 2, "has 2 neighbours", false},
        {{"SNP"}, 4, "normal cells", false},
        {{"SP.", ".PP"}, 4, "not beside the spawn cell", false},
        {{"SNNNNNNNNP", "........N."}, 1, "", false},  // a dead end below the path is fine
        {{"SNNNNNNNNP.N"}, 1, "cannot be reached", false},
    };
    for (const Case& c : cases) {
        auto faults = Check(c.rows, c.level);
        // An empty text stands for a picture without faults. It has to be handled here, as
        // `Mentions` would find an empty text in any fault.
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << c.rows[0] << ": " << (faults.empty() ? "" : faults[0]);
            continue;
        }
        // Looks for one fault among several, because a picture can break more than one rule: `SNP`
        // on level 1 has too few rooms and also a portal close to the spawn cell.
        EXPECT_TRUE(Mentions(faults, c.fault)) << c.rows[0] << " on level " << c.level << " should say: " << c.fault;
        for (auto& f : faults) EXPECT_NE(f.find("Maps/Rule"), std::string::npos) << f;
        auto blocking = LevelMapRules::Blocking(*LevelMapPicture::FromRows("Maps/Rule", c.rows), c.level);
        // Compares whether there is a blocking fault, not which one it is.
        EXPECT_EQ(!blocking.empty(), c.blocking) << c.rows[0];
    }
}

}  // namespace
}  // namespace ff
