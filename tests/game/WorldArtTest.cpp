// The world's art as the engine loads it: every biome tile asset and the frames its rules name,
// the walls' pictures matching the arrangement of their neighbours, the wall foot's open sides,
// every sprite the world's templates and name list use, and every clip and controller of the
// world's animations. Written by tools/art/world/make_world_art.py; this checks what it wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tilemap/RuleTile.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/Tilemap.h"
#include "support/TestScene.h"
#include "world/GroupRuleTile.h"
#include "support/ReadFile.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kAssets{FF_ASSETS_DIR};
const std::vector<std::string> kBiomes = {"Forest", "DungeonBlue", "DungeonGray"};

class WorldArt : public ::testing::Test {
protected:
    WorldArt() : tiles_(ts_.engine().resources()) { GroupRuleTile::RegisterKind(tiles_); }

    SpriteLibrary& sprites() { return ts_.engine().Service<SpriteLibrary>(); }
    AnimationLibrary& anims() { return ts_.engine().Service<AnimationLibrary>(); }

    std::shared_ptr<const RuleTile> Rule(const std::string& path) {
        return std::dynamic_pointer_cast<const RuleTile>(tiles_.Get(path));
    }
    Tilemap& NewMap() { return *ts_.scene().CreateEntity("Map")->AddComponent<Tilemap>(); }

    // Every sprite a rule tile can show.
    static std::vector<std::string> SpritesOf(const RuleTile& t) {
        std::vector<std::string> out{t.defaultData.sprite};
        for (const auto& r : t.rules) out.insert(out.end(), r.sprites.begin(), r.sprites.end());
        return out;
    }

    TestScene ts_;
    TileAssets tiles_;
};

TEST_F(WorldArt, EveryBiomeTileLoadsAndShowsFramesThatExist) {
    for (const std::string& biome : kBiomes) {
        std::vector<std::string> names = {"Ground", "Walls", "GroundDecoration"};
        if (biome != "DungeonGray") names.push_back("WallsToGround");
        for (const std::string& name : names) {
            std::string path = "Tiles/" + biome + "/" + name;
            LogCapture log;
            auto tile = Rule(path);
            ASSERT_NE(tile, nullptr) << path;
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;
            EXPECT_FALSE(tile->rules.empty()) << path;
            for (const std::string& s : SpritesOf(*tile)) {
                EXPECT_EQ(s.rfind("Sprites/World" + biome + ":", 0), 0u) << path << " shows " << s;
                EXPECT_NE(sprites().Find(s), nullptr) << path << " shows the missing " << s;
            }
            EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;
            // Walls are solid everywhere; floors, feet and details never are.
            TileColliderType want = name == "Walls" ? TileColliderType::Grid : TileColliderType::None;
            EXPECT_EQ(tile->defaultData.colliderType, want) << path;
            for (const auto& r : tile->rules) EXPECT_EQ(r.colliderType, want) << path;
        }
        // The grey dungeon has no wall foot: its rooms raise the wall instead.
        EXPECT_EQ(biome == "DungeonGray", !fs::exists(kAssets / "Tiles" / biome / "WallsToGround.json")) << biome;
    }
}

TEST_F(WorldArt, EveryWallPictureFitsTheArrangementOfItsNeighbours) {
    // The frame "walls_<code>" names the arrangement it was drawn for, one letter per neighbour in
    // the rule order (upper left, up, upper right, left, right, lower left, down, lower right):
    // w a wall, o none, x either. Every one of the 256 arrangements must get a picture drawn for it.
    for (const std::string& biome : kBiomes) {
        auto walls = tiles_.Get("Tiles/" + biome + "/Walls");
        auto rule = std::dynamic_pointer_cast<const GroupRuleTile>(walls);
        ASSERT_NE(rule, nullptr) << biome;
        EXPECT_EQ(rule->groupName, "Walls");
        std::set<std::string> frames;
        for (int bits = 0; bits < 256; ++bits) {
            Tilemap& map = NewMap();
            map.SetTile({0, 0}, walls);
            for (int i = 0; i < 8; ++i)
                if (bits >> i & 1) map.SetTile(RuleTile::kNeighbourOffsets[size_t(i)], walls);
            TileTransform t;
            const RuleTile::Rule* matched = rule->MatchingRule({0, 0}, map, t);
            ASSERT_NE(matched, nullptr) << biome << " arrangement " << bits;
            const TileData* d = map.GetTileData({0, 0});
            ASSERT_NE(d, nullptr);
            std::string frame = d->sprite.substr(d->sprite.find(':') + 1);
            ASSERT_EQ(frame.rfind("walls_", 0), 0u) << frame;
            std::string code = frame.substr(6, 8);
            for (int i = 0; i < 8; ++i) {
                char c = code[size_t(i)];
                bool wall = bits >> i & 1;
                EXPECT_TRUE(c == 'x' || (c == 'w') == wall)
                    << biome << ": arrangement " << bits << " shows " << frame << " (neighbour " << i << ")";
            }
            EXPECT_EQ(d->colliderType, TileColliderType::Grid);
            frames.insert(code);
        }
        EXPECT_EQ(frames.size(), 47u) << biome << ": every distinct arrangement has its own picture";
    }
}

TEST_F(WorldArt, TheWallFootShowsTheSidesWithoutAFootNeighbour) {
    // foot_<open sides>_N: w, e, s for the western, eastern and southern neighbours that hold no
    // foot tile; "none" when all three do.
    for (const std::string& biome : {std::string("Forest"), std::string("DungeonBlue")}) {
        auto foot = tiles_.Get("Tiles/" + biome + "/WallsToGround");
        ASSERT_NE(foot, nullptr);
        for (int bits = 0; bits < 8; ++bits) {
            bool w = bits & 1, e = bits & 2, s = bits & 4;
            Tilemap& map = NewMap();
            map.SetTile({0, 0}, foot);
            map.SetTile({0, 1}, foot);  // the one above never matters
            if (!w) map.SetTile({-1, 0}, foot);
            if (!e) map.SetTile({1, 0}, foot);
            if (!s) map.SetTile({0, -1}, foot);
            const TileData* d = map.GetTileData({0, 0});
            ASSERT_NE(d, nullptr);
            std::string want = std::string(w ? "w" : "") + (e ? "e" : "") + (s ? "s" : "");
            if (want.empty()) want = "none";
            EXPECT_NE(d->sprite.find(":foot_" + want + "_"), std::string::npos) << biome << " " << d->sprite;
            const Sprite* sprite = sprites().Find(d->sprite);
            ASSERT_NE(sprite, nullptr) << d->sprite;
            // The cell plus four texels each side and below; the cell's centre on the pivot.
            EXPECT_EQ(sprite->rect.w, 24);
            EXPECT_EQ(sprite->rect.h, 20);
            EXPECT_FLOAT_EQ(sprite->pivot.x * 24, 12.f);
            EXPECT_FLOAT_EQ((1 - sprite->pivot.y) * 20, 8.f);
        }
    }
}

TEST_F(WorldArt, EverySpriteAndTileTheWorldNamesExists) {
    // The world's templates and rooms name sprites "Sprites/World/<Name>" and tiles
    // "Tiles/<Biome>/<Name>"; its name list records them all.
    std::set<std::string> sprites_, tiles;
    std::vector<fs::path> files;
    if (fs::exists(kAssets / "World"))
        for (const auto& f : fs::recursive_directory_iterator(kAssets / "World"))
            if (f.is_regular_file()) files.push_back(f.path());
    if (fs::exists(kAssets / "Rooms"))
        for (const auto& f : fs::recursive_directory_iterator(kAssets / "Rooms"))
            if (f.is_regular_file()) files.push_back(f.path());
    const std::regex spriteRef(R"(Sprites/World/[A-Za-z0-9_]+(:[A-Za-z0-9_]+)?)");
    const std::regex tileRef(R"(Tiles/[A-Za-z]+/[A-Za-z]+)");
    for (const fs::path& f : files) {
        std::string text = ReadFile(f);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), spriteRef); it != std::sregex_iterator(); ++it)
            sprites_.insert(it->str());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tileRef); it != std::sregex_iterator(); ++it)
            tiles.insert(it->str());
    }
    if (files.empty()) GTEST_SKIP() << "no world content yet";
    EXPECT_GE(sprites_.size(), 20u);  // the name list alone names more than twenty
    LogCapture log;
    for (const std::string& s : sprites_) {
        const Sprite* sprite = sprites().Find(s);
        EXPECT_NE(sprite, nullptr) << s;
        if (sprite) {
            EXPECT_EQ(sprite->pixelsPerUnit, 16.f) << s;
        }
    }
    for (const std::string& t : tiles) EXPECT_NE(tiles_.Get(t), nullptr) << t;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WorldArt, EveryClipShowsAllItsFramesAndEveryControllerHasItsClips) {
    const Json clips = Json::parse(ReadFile(kAssets / "Sprites" / "WorldAnimations.json"));
    ASSERT_TRUE(clips.contains("clips"));
    LogCapture log;
    for (auto& [name, c] : clips["clips"].items()) {
        const AnimationClip* clip = anims().Clip("Sprites/WorldAnimations:" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->frames.size(), c["frames"].size()) << name << ": a frame it names is missing";
    }
    int controllers = 0;
    for (const auto& f : fs::directory_iterator(kAssets / "Sprites" / "WorldControllers")) {
        std::string path = "Sprites/WorldControllers/" + f.path().stem().string();
        const AnimatorController* c = anims().Controller(path);
        ASSERT_NE(c, nullptr) << path;
        for (const auto& s : c->states) EXPECT_NE(s.clip, nullptr) << path << " state " << s.name;
        ++controllers;
    }
    EXPECT_GT(controllers, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WorldArt, TallPropsStandOnTheirCell) {
    // Pivots put a prop's foot where the templates put their colliders: the tree's trunk 0.6
    // below the entity, the old man's and the short tree's feet about 0.4 below, the torch's
    // picture one cell under its own (on the face of the wall below).
    struct Case {
        const char* sprite;
        float footBelow;  // world units from the pivot down to the picture's lowest opaque row
        float tolerance;
    };
    for (Case c : {Case{"Sprites/World/Tree", 0.6f, 0.1f}, Case{"Sprites/World/OldMan", 0.45f, 0.1f},
                   Case{"Sprites/World/ShortTree", 0.45f, 0.1f}}) {
        const Sprite* s = sprites().Find(c.sprite);
        ASSERT_NE(s, nullptr) << c.sprite;
        SDL_Surface* img = s->atlas->image(SpriteAtlas::Look::Normal);
        ASSERT_NE(img, nullptr);
        // the lowest row of the frame holding a fully opaque texel (shadows are translucent)
        int lowest = -1;
        for (int y = s->rect.h - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < s->rect.w; ++x) {
                const auto* px = static_cast<const uint8_t*>(img->pixels) + (s->rect.y + y) * img->pitch +
                                 (s->rect.x + x) * 4;
                if (px[3] == 255) {
                    lowest = y;
                    break;
                }
            }
        ASSERT_GE(lowest, 0) << c.sprite;
        float pivotFromTop = (1 - s->pivot.y) * float(s->rect.h);
        float below = (float(lowest + 1) - pivotFromTop) / s->pixelsPerUnit;
        EXPECT_NEAR(below, c.footBelow, c.tolerance) << c.sprite;
    }
    const Sprite* torch = sprites().Find("Sprites/World/Torch");
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->rect.h, 32);
    EXPECT_FLOAT_EQ(torch->pivot.y, 0.75f);
}

}  // namespace
}  // namespace ff::test
