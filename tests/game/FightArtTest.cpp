// The fight's art as the engine loads it: a held picture and a slot icon for every weapon of the
// weapon table, every shot and effect frame with its clips, the pickups and the coin's spin, and
// the HUD's widgets. Written by tools/art/make_weapons.py, make_projectiles.py, make_items.py and
// assets/UI/make_widgets.py; this checks what they wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

using Json = nlohmann::ordered_json;

Json ReadJson(const std::string& relative) {
    std::ifstream in(std::string(FF_ASSETS_DIR) + "/" + relative, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Json::parse(text, nullptr, false);
}

class FightArt : public ::testing::Test {
protected:
    SpriteLibrary& sprites() { return ts_.engine().Service<SpriteLibrary>(); }
    AnimationLibrary& anims() { return ts_.engine().Service<AnimationLibrary>(); }

    // The texel (x, y) of a sprite's frame, image rows top down, as R, G, B, A.
    static std::array<uint8_t, 4> Texel(const Sprite& s, int x, int y) {
        SDL_Surface* img = s.atlas->image(SpriteAtlas::Look::Normal);
        const auto* p = static_cast<const uint8_t*>(img->pixels) + (s.rect.y + y) * img->pitch + (s.rect.x + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static int OpaqueTexels(const Sprite& s) {
        int n = 0;
        for (int y = 0; y < s.rect.h; ++y)
            for (int x = 0; x < s.rect.w; ++x) n += Texel(s, x, y)[3] > 0;
        return n;
    }
    // The mean colour of a sprite's fully opaque texels at least `minLuma` bright (so the ink
    // outline can be left out).
    static std::array<double, 3> MeanColour(const Sprite& s, int minLuma = 0) {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = 0; y < s.rect.h; ++y)
            for (int x = 0; x < s.rect.w; ++x) {
                auto t = Texel(s, x, y);
                if (t[3] < 255 || (t[0] * 77 + t[1] * 150 + t[2] * 29) >> 8 < minLuma) continue;
                for (int i = 0; i < 3; ++i) sum[size_t(i)] += t[size_t(i)];
                ++n;
            }
        for (double& v : sum) v /= std::max(1, n);
        return sum;
    }

    TestScene ts_;
};

TEST_F(FightArt, EveryWeaponOfTheTableHasAPictureGrippedAtItsPivotAndAnIcon) {
    const Json table = ReadJson("Json/WeaponData.json");
    ASSERT_TRUE(table.contains("list"));
    const std::vector<std::string> qualities = {"白色", "绿色", "蓝色", "紫色", "橙色", "红色"};
    std::map<std::string, std::string> quality;  // id -> quality, first row wins
    for (const auto& row : table["list"]) quality.emplace(row["武器ID"].get<std::string>(), row["品质"].get<std::string>());
    ASSERT_EQ(quality.size(), 23u);
    std::map<std::string, std::vector<int>> areas;
    LogCapture log;
    for (const auto& [id, q] : quality) {
        const Sprite* held = sprites().Find("Sprites/Weapons:" + id);
        ASSERT_NE(held, nullptr) << id;
        EXPECT_GE(held->rect.w, 10) << id;
        EXPECT_LE(held->rect.w, 22) << id;
        EXPECT_LE(held->rect.h, 16) << id;
        // The hand holds the weapon where it is drawn: the pivot lands on an opaque texel.
        int gx = int(held->pivot.x * float(held->rect.w));
        int gy = int((1.f - held->pivot.y) * float(held->rect.h));
        ASSERT_TRUE(gx >= 0 && gx < held->rect.w && gy >= 0 && gy < held->rect.h) << id;
        EXPECT_EQ(Texel(*held, gx, gy)[3], 255) << id << ": the grip is off the picture";
        // Pointing right: the part ahead of the grip is the longer one.
        EXPECT_LT(held->pivot.x, 0.6f) << id;
        const Sprite* icon = sprites().Find("Sprites/Weapons:" + id + "_icon");
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->rect.w, 24) << id;
        EXPECT_EQ(icon->rect.h, 24) << id;
        ASSERT_NE(std::find(qualities.begin(), qualities.end(), q), qualities.end()) << id << " " << q;
        areas[q].push_back(OpaqueTexels(*held));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Better weapons are bigger: the mean size grows with quality.
    double previous = 0;
    for (const std::string& q : qualities) {
        ASSERT_FALSE(areas[q].empty()) << q;
        double mean = 0;
        for (int a : areas[q]) mean += a;
        mean /= double(areas[q].size());
        EXPECT_GE(mean, previous) << q;
        previous = mean;
    }
}

TEST_F(FightArt, EveryShotAndEffectFrameExistsAndEveryClipShowsAllItsFrames) {
    LogCapture log;
    for (const char* name :
         {"pebble", "arrow", "bullet", "spore", "thorn", "leaf", "icicle", "water", "frost_orb", "crystal", "bolt",
          "bone_arrow", "rock", "skull", "shadow", "magma", "golem_core", "void", "star", "cannonball", "scythe_wave",
          "doom_orb", "enemy_orb", "enemy_orb_big", "enemy_needle", "ice_block", "trail"}) {
        const Sprite* s = sprites().Find(std::string("Sprites/Projectiles:") + name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(OpaqueTexels(*s), 5) << name;
    }
    const Json sheet = ReadJson("Sprites/Projectiles.json");
    ASSERT_TRUE(sheet.contains("frames"));
    struct Sequence {
        const char* name;
        int frames;
    };
    for (Sequence seq : {Sequence{"muzzle", 3}, Sequence{"impact", 4}, Sequence{"explosion", 6},
                         Sequence{"frost_burst", 4}, Sequence{"spark", 3}}) {
        for (int i = 0; i < seq.frames; ++i) {
            std::string frame = std::string(seq.name) + "_" + std::to_string(i);
            EXPECT_NE(sprites().Find("Sprites/Projectiles:" + frame), nullptr) << frame;
        }
        EXPECT_FALSE(sheet["frames"].contains(std::string(seq.name) + "_" + std::to_string(seq.frames)))
            << seq.name << " has a frame more than its clip";
        const AnimationClip* clip = anims().Clip(std::string("Sprites/ProjectileAnimations:") + seq.name);
        ASSERT_NE(clip, nullptr) << seq.name;
        EXPECT_EQ(clip->frames.size(), size_t(seq.frames)) << seq.name;
        EXPECT_FALSE(clip->loop) << seq.name << ": an effect plays once";
    }
    const Sprite* ice = sprites().Find("Sprites/Projectiles:ice_block");
    ASSERT_NE(ice, nullptr);
    EXPECT_NEAR(ice->rect.w, 20, 4);
    EXPECT_NEAR(ice->rect.h, 20, 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FightArt, EnemyShotsStandOutFromEveryFloor) {
    // Hot and far from each biome's floor colour, so a player sees them on any floor.
    std::vector<std::array<double, 3>> floors;
    for (const char* biome : {"Forest", "DungeonBlue", "DungeonGray"}) {
        const Sprite* ground = sprites().Find(std::string("Sprites/World") + biome + ":ground_0");
        ASSERT_NE(ground, nullptr) << biome;
        floors.push_back(MeanColour(*ground));
    }
    for (const char* name : {"enemy_orb", "enemy_orb_big", "enemy_needle"}) {
        const Sprite* s = sprites().Find(std::string("Sprites/Projectiles:") + name);
        ASSERT_NE(s, nullptr) << name;
        auto c = MeanColour(*s, 60);  // the shot's fill, without its ink rim
        EXPECT_GT(c[0], c[1] + 60) << name << " is not a hot colour";
        EXPECT_GT(c[0], c[2]) << name << " is not a hot colour";
        for (const auto& f : floors) {
            double d = std::sqrt((c[0] - f[0]) * (c[0] - f[0]) + (c[1] - f[1]) * (c[1] - f[1]) +
                                 (c[2] - f[2]) * (c[2] - f[2]));
            EXPECT_GT(d, 100) << name << " is too close to a floor colour";
        }
    }
}

TEST_F(FightArt, PickupsAndTheCoinSpin) {
    LogCapture log;
    for (const char* name : {"coin_0", "coin_1", "coin_2", "coin_3", "potion", "potion_big", "Shoe01", "Shield01",
                             "TimeNecklace"}) {
        const Sprite* s = sprites().Find(std::string("Sprites/Items:") + name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_LE(std::max(s->rect.w, s->rect.h), 16) << name;
    }
    const Sprite* small = sprites().Find("Sprites/Items:potion");
    const Sprite* big = sprites().Find("Sprites/Items:potion_big");
    ASSERT_TRUE(small && big);
    EXPECT_GT(OpaqueTexels(*big), OpaqueTexels(*small));
    const AnimationClip* spin = anims().Clip("Sprites/ItemAnimations:coin_spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->frames.size(), 4u);
    EXPECT_TRUE(spin->loop);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FightArt, TheHudWidgetsExistInTheirSizes) {
    struct Case {
        const char* name;
        int w, h;  // 0: any
    };
    LogCapture log;
    for (Case c : {Case{"slot_green", 24, 24}, Case{"slot_gray", 24, 24}, Case{"cooldown_fill", 0, 0},
                   Case{"heart", 0, 0}, Case{"shield_icon", 0, 0}, Case{"coin_icon", 0, 0}, Case{"ammo_icon", 0, 0},
                   Case{"health_back", 0, 0}, Case{"health_fill", 0, 0}, Case{"bar_world_back", 16, 3},
                   Case{"bar_world_fill", 16, 3}, Case{"target_arrow", 8, 6}, Case{"pick_label", 0, 0},
                   Case{"fire_button", 0, 0}, Case{"swap_button", 0, 0},
                   // the widgets that were there before stay
                   Case{"panel", 24, 24}, Case{"joystick_base", 64, 64}, Case{"icon_skill", 20, 20}}) {
        const Sprite* s = sprites().Find(std::string("UI/Widgets:") + c.name);
        ASSERT_NE(s, nullptr) << c.name;
        if (c.w) {
            EXPECT_EQ(s->rect.w, c.w) << c.name;
        }
        if (c.h) {
            EXPECT_EQ(s->rect.h, c.h) << c.name;
        }
        EXPECT_GT(OpaqueTexels(*s), 0) << c.name;
    }
    // The cooldown shade is a full disc, so a radial fill cuts it evenly.
    const Sprite* cd = sprites().Find("UI/Widgets:cooldown_fill");
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->rect.w, cd->rect.h);
    EXPECT_GT(Texel(*cd, cd->rect.w / 2, cd->rect.h / 2)[3], 0);
    EXPECT_EQ(Texel(*cd, 0, 0)[3], 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace ff::test
