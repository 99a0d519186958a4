// Maps made to hurt the reader: compressed data that unpacks past its layer, blocks and chunks no
// room can hold, nesting without end. Each is refused with one error naming the file and the fault.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <zlib.h>
#include <zstd.h>

#include "platform/core/Log.h"
#include "platform/tilemap/TiledMapReader.h"

using namespace ff;

namespace {

// Turns each three bytes into four characters of six bits. The loop leaves 0, 1 or 2 bytes over;
// the tail pads with "=" so the length stays a multiple of 4, and empty input gives an empty
// string.
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 is unsigned and would wrap to a huge number for
    // inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The shifts bind tighter than the ors, so v holds 24 bits and v >> 18 is at most 63, a
        // valid index into k without a mask.
        unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], k[v & 63]};
    }
    // One byte over is 8 bits: the first character takes the top 6 and the second the last 2,
    // followed by four zero bits. Two bytes over need three characters and one "=".
    if (bytes.size() - i == 1) {
        unsigned v = bytes[i] << 16;
        out += {k[v >> 18], k[(v >> 12) & 63], '=', '='};
    } else if (bytes.size() - i == 2) {
        unsigned v = bytes[i] << 16 | bytes[i + 1] << 8;
        out += {k[v >> 18], k[(v >> 12) & 63], k[(v >> 6) & 63], '='};
    }
    return out;
}

// `ids` little-endian ids of 1, then `zeros` bytes of 0.
std::vector<unsigned char> Raw(size_t ids, size_t zeros) {
    // Raw(5, 0) is 20 bytes, one id more than the 16 a 2 x 2 layer needs. Raw(4, 16 << 20) starts
    // with the four ids such a layer expects and then runs on for 16 MiB.
    std::vector<unsigned char> raw(ids * 4 + zeros, 0);
    // Setting the lowest byte alone is enough, since the vector starts zeroed: 1, 0, 0, 0 reads as
    // the id 1.
    for (size_t i = 0; i < ids; ++i) raw[4 * i] = 1;
    return raw;
}

// Compresses at zlib's highest level, 9, so that long runs of zeros shrink to a short string, then
// encodes the result for a layer's "data".
std::string Zlib(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out(compressBound(uLong(raw.size())));
    // compress2 reads n as the room in the buffer and overwrites it with the bytes written, which
    // is why the resize below uses n.
    uLongf n = uLongf(out.size());
    compress2(out.data(), &n, raw.data(), uLong(raw.size()), 9);
    out.resize(n);
    return Base64(out);
}

std::string Zstd(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> out(ZSTD_compressBound(raw.size()));
    // ZSTD_compress returns the compressed size. It runs before resize changes the vector, so it
    // still sees the full bound-sized buffer.
    out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
    return Base64(out);
}

const char* kTileset = R"({"firstgid":1,"name":"T","tilewidth":16,"tileheight":16,"tilecount":2,"columns":2,"image":"t.png"})";

// Wraps the layers in a map with one tileset. A given header replaces the default one whole, so it
// must repeat the map and tile sizes, and it must have no comma at either end because the commas
// are added here.
std::string Tmj(const std::string& layers, const std::string& header = R"("width":2,"height":2,"tilewidth":16,"tileheight":16)") {
    return R"({"type":"map","orientation":"orthogonal",)" + header + R"(,"tilesets":[)" + kTileset +
           R"(],"layers":[)" + layers + "]}";
}

// The layer is fixed at 2 x 2, so its data should unpack to 4 ids of 4 bytes, the 16 bytes the
// expected errors speak of.
std::string Layer(const std::string& compression, const std::string& data) {
    return R"({"type":"tilelayer","name":"L","width":2,"height":2,"encoding":"base64","compression":")" + compression +
           R"(","data":")" + data + R"("})";
}

// The layer carries no size of its own, as its chunks hold their own positions and sizes. Callers
// pair it with a header that sets "infinite".
std::string Chunks(const std::string& chunks) {
    return R"({"type":"tilelayer","name":"L","chunks":[)" + chunks + "]}";
}

// Collects openings and closings apart and joins them once, so 20000 levels stay cheap to build.
// The innermost group has an empty "layers", so Groups(2) is a group holding one empty group.
std::string Groups(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"type":"group","name":"G","layers":[)";
        close += "]}";
    }
    return open + close;
}

// Wraps the value from the inside out: depth 2 gives {"m":{"m":1}} under the property "p". The
// result is a bare "properties" member without outer braces, so the caller has to place it inside
// an object.
std::string ClassProperty(int depth) {
    std::string v = "1";
    for (int i = 0; i < depth; ++i) v = R"({"m":)" + v + "}";
    return R"("properties":[{"name":"p","type":"class","value":)" + v + "}]";
}

// The XML counterpart of Groups: whole map text, with no tileset, since no tile is placed.
std::string TmxGroups(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"(<group name="G">)";
        close += "</group>";
    }
    return R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">)" + open + close +
           "</map>";
}

// Nests class properties around a plain leaf. Here the outermost property is itself one of the "m"
// levels, while the JSON builder adds its levels below "p".
std::string TmxClassProperty(int depth) {
    std::string v = R"(<property name="leaf" value="1"/>)";
    for (int i = 0; i < depth; ++i) v = R"(<property name="m" type="class"><properties>)" + v + "</properties></property>";
    return R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16"><properties>)" + v +
           "</properties></map>";
}

// One row of the table. The label becomes the test's name, so it must differ between rows even
// though file names repeat.
struct Hostile {
    const char* label;
    // The extension picks the reader, and the whole name must turn up in the error.
    std::string file;
    std::string text;
    // A fragment of the expected message, so a row may leave out the parts that it does not care
    // about.
    const char* fault;
};

class HostileMaps : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileMaps, AreRefusedWithOneErrorNamingTheFault) {
    const Hostile& c = GetParam();
    // The capture has to exist before the read, or the error would be logged unseen.
    LogCapture log;
    auto map = c.file.ends_with(".tmx") ? TiledMapReader::ReadTmx(c.file, c.text) : TiledMapReader::ReadTmj(c.file, c.text);
    EXPECT_EQ(map, nullptr) << c.label;
    // ASSERT rather than EXPECT: the next line takes the last captured entry, which would be
    // undefined on an empty log. The exact count also catches a reader that reports one fault
    // twice.
    ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.label;
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("Tiled map " + c.file + ": "), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
}

// Most rows pass one limit while keeping the others. Chunks at columns -600 and 600 are both near
// enough to the origin, yet span 1201 columns, more than 1024. The pair at the ends of int would
// overflow an int if their distance were taken, so the expected error is about the position of the
// first. The cut strings keep 12 or 16 characters, multiples of 4, so the base64 stays whole and
// the fault lies in the compressed stream. Depths of 40 and 20 clear the limits of 32 and 16.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileMaps,
    ::testing::Values(
        Hostile{"zlib one id too many", "Long.tmj", Tmj(Layer("zlib", Zlib(Raw(5, 0)))),
                "layer \"L\": compressed data unpacks to more than the layer's 16 bytes"},
        Hostile{"zlib bomb", "Bomb.tmj", Tmj(Layer("zlib", Zlib(Raw(4, 16 << 20)))), "unpacks to more than the layer's 16 bytes"},
        Hostile{"gzip bomb", "Bomb.tmj", Tmj(Layer("gzip", Zlib(Raw(4, 1 << 20)))), "gzip data is damaged"},
        Hostile{"zstd bomb", "Bomb.tmj", Tmj(Layer("zstd", Zstd(Raw(4, 16 << 20)))), "unpacks to more than the layer's 16 bytes"},
        Hostile{"zlib cut short", "Cut.tmj", Tmj(Layer("zlib", Zlib(Raw(4, 0)).substr(0, 12))), "zlib data is damaged or cut short"},
        Hostile{"zstd cut short", "Cut.tmj", Tmj(Layer("zstd", Zstd(Raw(4, 0)).substr(0, 16))), "zstd data is"},
        Hostile{"huge map header", "Huge.tmj", Tmj("", R"("width":100000,"height":100000,"tilewidth":16,"tileheight":16)"),
                "the map is 100000 x 100000 tiles; a room holds at most 1024 x 1024"},
        Hostile{"huge tile width", "Wide.tmj", Tmj("", R"("width":2,"height":2,"tilewidth":2000000000,"tileheight":16)"),
                "the map's tiles are 2000000000 x 16 pixels; at most 4096 each way"},
        Hostile{"huge tmx header", "Huge.tmx",
                R"(<map orientation="orthogonal" width="100000" height="3" tilewidth="16" tileheight="16"/>)",
                "the map is 100000 x 3 tiles"},
        Hostile{"huge finite layer", "Layer.tmj", Tmj(R"({"type":"tilelayer","name":"L","width":3000,"height":1,"data":[1]})"),
                "layer \"L\": a block of 3000 x 1 tiles; a room holds at most 1024 x 1024"},
        Hostile{"chunks at the ends of int", "Far.tmj",
                Tmj(Chunks(R"({"x":-2147483648,"y":0,"width":1,"height":1,"data":[1]},
                              {"x":2147483646,"y":0,"width":16,"height":1,"data":[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]})"),
                    R"("infinite":true,"width":2,"height":2,"tilewidth":16,"tileheight":16)"),
                "layer \"L\": a block at (-2147483648, 0) lies farther out than 16777216 tiles"},
        Hostile{"chunks far apart", "Apart.tmj",
                Tmj(Chunks(R"({"x":-600,"y":0,"width":1,"height":1,"data":[1]},{"x":600,"y":0,"width":1,"height":1,"data":[2]})"),
                    R"("infinite":true,"width":2,"height":2,"tilewidth":16,"tileheight":16)"),
                "the tiles of the map span more than 1024 x 1024 cells (from column -600, row 0 to column 600, row 0)"},
        Hostile{"tmx chunk far out", "Far.tmx",
                R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16" infinite="1">
                   <tileset firstgid="1" name="T" tilewidth="16" tileheight="16" tilecount="2" columns="2"><image source="t.png"/></tileset>
                   <layer name="L"><data encoding="csv"><chunk x="0" y="2147483647" width="1" height="1">1</chunk></data></layer></map>)",
                "a block at (0, 2147483647) lies farther out"},
        Hostile{"object beyond any room", "Far.tmj",
                Tmj(R"({"type":"objectgroup","name":"O","objects":[{"id":3,"x":1e300,"y":0}]})"),
                "layer \"O\", object 3: \"x\" is out of range"},
        Hostile{"tmx object at infinity", "Far.tmx",
                R"(<map orientation="orthogonal" width="2" height="2" tilewidth="16" tileheight="16">
                   <objectgroup name="O"><object id="1" x="0" y="1e39"/></objectgroup></map>)",
                "<object> attribute y=\"1e39\" is out of range"},
        Hostile{"groups nested too deep", "Deep.tmj", Tmj(Groups(40)), "group layers nest deeper than 32"},
        Hostile{"20000 nested groups", "Deeper.tmj", Tmj(Groups(20000)), "nesting deeper than 256 levels"},
        Hostile{"tmx groups nested too deep", "Deep.tmx", TmxGroups(40), "group layers nest deeper than 32"},
        Hostile{"class properties nested too deep", "Class.tmj",
                R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":16,"tileheight":16,)" +
                    ClassProperty(20) + "}",
                "property \"p.m.m.m.m.m.m.m.m.m.m.m.m.m.m.m.m.m\": class properties nest deeper than 16"},
        Hostile{"tmx class properties nested too deep", "Class.tmx", TmxClassProperty(20),
                "class properties nest deeper than 16"}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, so "zlib bomb"
        // becomes "zlib_bomb". Labels that differ in punctuation alone would collide. The cast
        // below matters because isalnum is undefined for negative char values.
        std::string n = info.param.label;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The other side of the table: input exactly at the limits must still load, so a check that is off
// by one shows up here. The table's tests register under "Table/HostileMaps", so this plain TEST
// can share the name.
TEST(HostileMaps, NestingWithinTheLimitsIsRead) {
    LogCapture log;
    auto groups = TiledMapReader::ReadTmj("Ok.tmj", Tmj(Groups(32)));
    ASSERT_NE(groups, nullptr);
    int depth = 0;
    // Follows the first child down and counts until a layer has none. Groups(32) therefore counts
    // 32, the innermost empty group included.
    for (const TiledLayerDef* l = &groups->layers.at(0); ; l = &l->layers.at(0)) {
        ++depth;
        if (l->layers.empty()) break;
    }
    EXPECT_EQ(depth, 32);
    auto props = TiledMapReader::ReadTmj(
        "Ok.tmj", R"({"type":"map","orientation":"orthogonal","width":2,"height":2,"tilewidth":16,"tileheight":16,)" +
                      ClassProperty(16) + "}");
    ASSERT_NE(props, nullptr);
    // Nested class members are flattened to dotted names: "p" plus one ".m" for each of the 16
    // levels. The JSON number 1 reads back as the string "1".
    EXPECT_EQ(props->properties.GetString("p.m.m.m.m.m.m.m.m.m.m.m.m.m.m.m.m"), "1");
    // A full room at the limit, chunked far from the origin.
    std::string ids;
    // A comma goes before every id but the first, giving 1024 ids for one full row.
    for (int i = 0; i < 1024; ++i) ids += i ? ",1" : "1";
    // Several limits are met at once: the chunk is 1024 wide, starts at row -16777216, ends just
    // short of column 16777216, and its tiles are 4096 pixels wide.
    auto wide = TiledMapReader::ReadTmj(
        "Wide.tmj", Tmj(Chunks(R"({"x":16776192,"y":-16777216,"width":1024,"height":1,"data":[)" + ids + "]}"),
                        R"("infinite":true,"width":2,"height":2,"tilewidth":4096,"tileheight":16)"));
    ASSERT_NE(wide, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
    EXPECT_EQ(wide->layers.at(0).cells.size(), 1024u);
    // The last column is 16776192 + 1023 = 16777215, which shows that the far position survives
    // without rounding or overflow.
    EXPECT_EQ(wide->layers.at(0).cells.back().x, 16777215);
}

}  // namespace
