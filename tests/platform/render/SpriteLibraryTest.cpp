// Atlases loaded by resource path: sheets, references, damaged files.
#include <filesystem>
#include <fstream>

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "support/TestScene.h"
#include "support/TempPath.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;

// Members are built in the order root_, then ts_, and the constructor body runs after both, so the
// files are written once the engine is up but before a test calls Find.
class Atlases : public ::testing::Test {
protected:
    // Called twice, for root_ and for ts_, so both calls must yield the same folder or the engine
    // would look elsewhere.
    static EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = ff::test::TempPath("ff_render_atlas_assets").string();
        return c;
    }
    Atlases() : root_(Config().assetsDir) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "Sprites");
        // 32 x 16 texels filled with alpha 255: room for two 16-texel frames side by side, with no
        // see-through texel, as the check of opaque needs.
        SurfacePtr img(SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(img.get(), nullptr, SDL_MapRGBA(img->format, 10, 200, 30, 255));
        for (const char* name : {"Good", "BadSheet", "BadFrame", "Plain"})
            IMG_SavePNG(img.get(), (root_ / "Sprites" / (std::string(name) + ".png")).c_str());
        Sheet("Good", R"({ "pixelsPerUnit": 32, "frames": {
            "a": { "rect": [0, 0, 16, 16], "pivot": [0.5, 0] },
            "b": { "rect": [16, 0, 16, 16], "pixelsPerUnit": 16 } } })");
        // Two closing braces are left out, so the sheet fails as a whole, good frame "a" included.
        Sheet("BadSheet", R"({ "frames": { "a": { "rect": [0, 0, 16, 16] } )");
        // In a 32-texel-wide image "out" would run from 30 to 38, and "flat" has three numbers
        // where a rect takes four; "in" fits.
        Sheet("BadFrame", R"({ "frames": { "in": { "rect": [0, 0, 8, 8] }, "out": { "rect": [30, 0, 8, 8] },
                                           "flat": { "rect": [0, 0, 8] } } })");
        std::ofstream(root_ / "Sprites" / "Broken.png") << "not a png";
    }
    ~Atlases() override { fs::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // lookup reads it.
    void Sheet(const char* name, const char* text) { std::ofstream(root_ / "Sprites" / (std::string(name) + ".json")) << text; }
    SpriteLibrary& lib() { return ts_.engine().Service<SpriteLibrary>(); }

    fs::path root_;
    TestScene ts_{Config()};
};

TEST_F(Atlases, ASheetNamesFramesWithPivotsAndDensity) {
    // Both spellings are covered: path and frame joined by a colon, and the two passed apart.
    const Sprite* a = lib().Find("Sprites/Good:a");
    const Sprite* b = lib().Find("Sprites/Good", "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->rect, (TexelRect{0, 0, 16, 16}));
    EXPECT_EQ(a->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(a->WorldSize(), (Vec2{0.5f, 0.5f}));  // the sheet's 32 texels a unit
    EXPECT_EQ(b->WorldSize(), (Vec2{1, 1}));        // its own 16
    EXPECT_TRUE(a->opaque);
    EXPECT_EQ(lib().Find("Sprites/Good:a"), a);  // cached: the same sprite
    EXPECT_EQ(a->Reference(), "Sprites/Good:a");
    // A PNG without a sheet is one sprite named "".
    const Sprite* plain = lib().Find("Sprites/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, (TexelRect{0, 0, 32, 16}));
}

TEST_F(Atlases, DamagedFilesAreReportedByNameAndReadAsMissing) {
    struct Case {
        const char* ref;
        const char* logged;
        bool found;
    };
    const Case cases[] = {
        {"Sprites/BadSheet:a", "BadSheet.json", false},
        {"Sprites/Broken", "Broken.png", false},
        {"Sprites/Nothing", "Nothing.png", false},
        {"Sprites/BadFrame:out", "\"out\"", false},
        {"Sprites/BadFrame:flat", "\"flat\"", false},
        {"Sprites/BadFrame:in", "", true},  // the good frames of a sheet still load
        {"Sprites/Good:zzz", "zzz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        // A new capture for each row, so the message must come from this lookup and not from an
        // earlier row on the same sheet.
        LogCapture log;
        const Sprite* s = lib().Find(c.ref);
        EXPECT_EQ(s != nullptr, c.found);
        // An empty string marks a row without a log check.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error));
        }
    }
    // Opened after the loop has already reported BadSheet, so it counts just what the repeated
    // lookup logs.
    LogCapture again;
    EXPECT_EQ(lib().Find("Sprites/BadSheet:a"), nullptr);
    EXPECT_EQ(again.Count(LogLevel::Error), 0);  // known bad: not read or reported again
}

}  // namespace
}  // namespace ff::test
