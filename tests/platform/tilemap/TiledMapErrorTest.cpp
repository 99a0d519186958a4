/*
 * Feeds the map reader small broken maps in both formats, TMX and TMJ, and checks that it returns
 * null with one error naming the file and the fault. Helpers wrap a faulty fragment in a sound
 * map, so the fault under test is the one that gets reported. A table drives these cases as
 * separate tests. Two further tests cover paths that cannot be read and the map service, which
 * must log a missing map once however often it is asked for.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/tilemap/TiledMapReader.h"
#include "platform/tilemap/TiledMaps.h"
#include "TilemapFixture.h"

using namespace ff;

namespace {

// Two tiles from firstgid 1, so ids 1 and 2 are valid, 0 is an empty cell and 3 is past the end.
// It also serves on its own as a document whose root is not a map.
const char* kTileset =
    R"(<tileset firstgid="1" name="T" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="t.png"/></tileset>)";

// The tileset part can be replaced, by an external reference or by "" for a map without tilesets.
// The 2 x 2 size means a layer needs 4 ids.
std::string Tmx(const std::string& body, const std::string& tilesets = kTileset) {
    return R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">)" + tilesets + body +
           "</map>";
}

// The JSON twin of Tmx with the same sizes and tileset, so ids mean the same in both formats. The
// tileset is fixed here.
std::string Tmj(const std::string& layer) {
    return R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":16,"tileheight":16,
        "tilesets":[{"firstgid":1,"name":"T","tilewidth":16,"tileheight":16,"tilecount":2,"columns":2,"image":"t.png"}],
        "layers":[)" +
           layer + "]}";
}

struct BadMap {
    const char* label;
    std::string file;  // under the fixture's Maps folder
    std::string text;
    const char* fault;  // a fragment the error must hold
};

class MalformedMaps : public ::testing::TestWithParam<BadMap> {};

TEST_P(MalformedMaps, LogAnErrorNamingTheFileAndGiveNothing) {
    const BadMap& c = GetParam();
    // The full path matters to the rows with an external tileset: "Broken.tsx" is looked up beside
    // the map, in the fixture's folder, although the map text itself comes from the table.
    std::string file = std::string(FF_TEST_DATA_DIR) + "/tilemap/Maps/" + c.file;
    LogCapture log;
    bool json = c.file.ends_with(".tmj");
    auto map = json ? TiledMapReader::ReadTmj(file, c.text) : TiledMapReader::ReadTmx(file, c.text);
    EXPECT_EQ(map, nullptr);
    // Exactly one error: a fault must not set off further messages as the reader backs out.
    // Stopping here also keeps back() below from running on an empty log.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.label;
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find(file), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
}

// The rows go from text that does not parse, through layer data, to tilesets and map attributes.
// In "id past the tileset" the ids 1, 2, 3, 0 have one bad entry, the 3, as the tileset ends at 2.
// In "id of no tileset" the zeros pass as empty cells and the 1 fails. A compressed layer is
// counted after unpacking, hence "expected 4 tile ids, found 1".
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedMaps,
    ::testing::Values(
        BadMap{"truncated XML", "Cut.tmx", R"(<map orientation="orthogonal" width="2")", "XML does not parse"},
        BadMap{"truncated JSON", "Cut.tmj", R"({"type":"map","width":2,)", "JSON does not parse"},
        BadMap{"not a map", "Set.tmx", kTileset, "expected a <map> element"},
        BadMap{"unknown encoding", "Enc.tmx", Tmx(R"(<layer name="L" width="2" height="2"><data encoding="xml64">AAAA</data></layer>)"),
               "unknown encoding \"xml64\""},
        BadMap{"compressed XML data too short", "Zip.tmx",
               Tmx(R"(<layer name="L" width="2" height="2"><data encoding="base64" compression="zlib">eJxjYGBgAAAABAAB</data></layer>)"),
               "layer \"L\": expected 4 tile ids, found 1"},
        BadMap{"damaged zstd data", "Zip.tmj",
               Tmj(R"({"type":"tilelayer","name":"L","width":2,"height":2,"encoding":"base64","compression":"zstd","data":"AAAA"})"),
               "layer \"L\": zstd data is damaged"},
        BadMap{"unknown compression", "Lzma.tmj",
               Tmj(R"({"type":"tilelayer","name":"L","width":2,"height":2,"encoding":"base64","compression":"lzma","data":"AAAA"})"),
               "compression \"lzma\" is not supported (only zlib, gzip and zstd)"},
        BadMap{"damaged base64", "B64.tmx",
               Tmx(R"(<layer name="L" width="2" height="2"><data encoding="base64">AAA*AAAA</data></layer>)"),
               "base64 data is damaged"},
        BadMap{"too few cells", "Short.tmx", Tmx(R"(<layer name="L" width="2" height="2"><data encoding="csv">1,1,1</data></layer>)"),
               "layer \"L\": expected 4 tile ids, found 3"},
        BadMap{"too many cells", "Long.tmj", Tmj(R"({"type":"tilelayer","name":"L","width":2,"height":2,"data":[1,1,1,1,1]})"),
               "expected 4 tile ids, found 5"},
        BadMap{"id past the tileset", "Past.tmx", Tmx(R"(<layer name="L" width="2" height="2"><data encoding="csv">1,2,3,0</data></layer>)"),
               "tile id 3 is past the end of tileset \"T\""},
        BadMap{"id of no tileset", "None.tmx",
               Tmx(R"(<layer name="L" width="2" height="2"><data encoding="csv">0,0,0,1</data></layer>)", ""),
               "tile id 1 belongs to no tileset"},
        BadMap{"missing external tileset", "Lost.tmx", Tmx("", R"(<tileset firstgid="1" source="Nowhere.tsx"/>)"),
               "Nowhere.tsx: file not found"},
        BadMap{"broken external tileset", "Broken.tmx", Tmx("", R"(<tileset firstgid="1" source="Broken.tsx"/>)"),
               "Broken.tsx: XML does not parse"},
        BadMap{"wrong value type", "Type.tmj", R"({"type":"map","width":"four","height":2,"tilewidth":16,"tileheight":16})",
               "\"width\" must be an integer"},
        BadMap{"bad attribute", "Attr.tmx", R"(<map orientation="orthogonal" width="two" height="2" tilewidth="16" tileheight="16"/>)",
               "width=\"two\" is not an integer"},
        BadMap{"isometric", "Iso.tmj", R"({"type":"map","orientation":"isometric","width":2,"height":2,"tilewidth":16,"tileheight":16})",
               "orientation \"isometric\" is not supported"},
        BadMap{"no tile size", "Size.tmx", R"(<map orientation="orthogonal" width="2" height="2"/>)",
               "tile size must be positive"}),
    [](const auto& info) {
        // Test names may hold letters, digits and underscores, so "not a map" becomes "not_a_map".
        // Labels have to stay distinct after this change.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(TiledMapReaderFiles, MissingFileAndUnknownExtensionAreErrors) {
    std::string dir = std::string(FF_TEST_DATA_DIR) + "/tilemap/Maps/";
    // Goes through Read, which takes a path instead of text. The first name has a known extension
    // and the second does not, and both errors must give the full path.
    for (std::string file : {dir + "Nope.tmx", dir + "Room.txt"}) {
        LogCapture log;
        EXPECT_EQ(TiledMapReader::Read(file), nullptr);
        EXPECT_TRUE(log.Contains(file, LogLevel::Error)) << file;
    }
}

class TiledMapsErrors : public test::TilemapFixture {};

// Two requests, one through Instantiate and one through Load, leave a single error in the log, so
// the failure is remembered and not reported again. The empty root count shows that no half-built
// entity stays in the scene.
TEST_F(TiledMapsErrors, AMissingMapIsLoggedOnceAndBuildsNothing) {
    TiledMaps& maps = engine().Service<TiledMaps>();
    LogCapture log;
    EXPECT_EQ(maps.Instantiate("Maps/Nowhere", scene()), nullptr);
    EXPECT_EQ(maps.Load("Maps/Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Maps/Nowhere", LogLevel::Error));
    EXPECT_EQ(scene().RootCount(), 0);
}

}  // namespace
