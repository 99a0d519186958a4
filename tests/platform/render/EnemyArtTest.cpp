// The enemies' art as the engine loads it: for every enemy of the dialogue table, its atlas, its
// five clips with every frame found in its own atlas, and its controller driven by the four
// parameters the game sets (Moving, WindUp, Damage, Alive); the figures stand on their pivot, are
// the size of an ordinary enemy or a boss, and end their death lying on the floor.
// Written by tools/art/make_enemies.py; this checks what it wrote.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Compares the art files on disk with what the engine's libraries make of them. EnemyNames
// supplies the names, and the tests build atlas, clip and controller paths from each one, so a
// single spelling has to fit everywhere. Clip files are also parsed here as plain JSON, because
// the loaded clip alone could not show that a frame was dropped. Frames are compared by address: a
// clip must point at the very Sprite that the SpriteLibrary returns. Size and posture are measured
// on the atlas texels, not taken from the sprite rectangles.
const fs::path kAssets{FF_ASSETS_DIR};

// Parsing runs with exceptions off, so a missing file (read as empty text) or a malformed one
// gives a discarded value. Callers find out through is_object(), which is false for it.
Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Json::parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                       nullptr, false);
}

// Every enemy the dialogue table speaks for (the player has a row too, but no enemy art).
std::vector<std::string> EnemyNames() {
    std::vector<std::string> out;
    Json table = ReadJson(kAssets / "Json" / "EnemyDialogData.json");
    // An unreadable table leaves the list empty rather than failing here. A loop over no names
    // would pass without checking anything, which is why tests that loop assert first that the
    // list is not empty.
    if (table.is_object() && table.contains("list"))
        for (const auto& row : table["list"])
            if (row.contains("EnemyID") && row["EnemyID"] != "Player") out.push_back(row["EnemyID"].get<std::string>());
    return out;
}

bool IsBoss(const std::string& name) { return name.find("_Boss") != std::string::npos; }

// The rows and columns holding fully opaque texels (the glows of a wind-up are translucent).
struct Box {
    // Starts inside out, so the first opaque texel sets all four edges through min and max: a lone
    // texel at (3, 5) gives x0 = x1 = 3 and y0 = y1 = 5. The edges are inclusive, hence the + 1 in
    // w() and h(), which mean nothing while empty() is true.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
    bool empty() const { return x1 < 0; }
};

// The box is relative to the sprite's own rectangle, with y counted down from its top row. A
// missing image and a sprite without opaque texels both give an empty box.
Box OpaqueBox(const Sprite& s) {
    Box b;
    SDL_Surface* img = s.atlas->image(SpriteAtlas::Look::Normal);
    if (!img) return b;
    for (int y = 0; y < s.rect.h; ++y)
        for (int x = 0; x < s.rect.w; ++x) {
            // Steps by pitch, which is in bytes and may exceed width * 4 when rows are padded. The
            // rectangle's corner is added because the image is the whole atlas; four bytes per
            // texel with alpha last are assumed.
            const auto* px = static_cast<const uint8_t*>(img->pixels) + (s.rect.y + y) * img->pitch + (s.rect.x + x) * 4;
            if (px[3] != 255) continue;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    return b;
}

class EnemyArt : public ::testing::Test {
protected:
    SpriteLibrary& sprites() { return ts_.engine().Service<SpriteLibrary>(); }
    AnimationLibrary& anims() { return ts_.engine().Service<AnimationLibrary>(); }

    // Builds names such as "Sprites/Enemies/N:N_walk_2" for enemy N. Tests check the result for
    // null before they read through it.
    const Sprite* Frame(const std::string& name, const std::string& clip, int i) {
        return sprites().Find("Sprites/Enemies/" + name + ":" + name + "_" + clip + "_" + std::to_string(i));
    }

    TestScene ts_;
};

TEST_F(EnemyArt, TheDialogueTableNamesTheEnemiesOfEveryFloor) {
    std::vector<std::string> names = EnemyNames();
    std::set<char> floors;
    int bosses = 0;
    for (const std::string& n : names) {
        // The floor is the third character of the name, so a shorter name has to stop the test
        // before n[2] is read.
        ASSERT_GE(n.size(), 3u) << n;
        floors.insert(n[2]);
        bosses += IsBoss(n);
    }
    // Comparing whole sets catches a floor without enemies as well as a name with an unexpected
    // third character.
    EXPECT_EQ(floors, (std::set<char>{'1', '2', '3', '4'}));
    EXPECT_EQ(bosses, 4) << "one boss a floor";
}

TEST_F(EnemyArt, EveryClipShowsFramesOfTheEnemysOwnAtlasInOrder) {
    struct ClipRule {
        const char* name;
        size_t minFrames, maxFrames;
        bool loop;
    };
    const ClipRule rules[] = {{"idle", 2, 4, true}, {"walk", 4, 4, true}, {"windup", 2, 3, false},
                              {"hurt", 1, 2, false}, {"death", 3, 5, false}};
    std::vector<std::string> names = EnemyNames();
    ASSERT_FALSE(names.empty());
    // Opened before the first lookup, so an error logged by any of the lookups below is counted at
    // the end.
    LogCapture log;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Json file = ReadJson(kAssets / "Sprites" / "EnemyAnimations" / (name + ".json"));
        ASSERT_TRUE(file.is_object() && file.contains("clips")) << "no clip file";
        EXPECT_EQ(file.value("atlas", ""), "Sprites/Enemies/" + name);
        for (const ClipRule& r : rules) {
            const AnimationClip* clip = anims().Clip("Sprites/EnemyAnimations/" + name + ":" + r.name);
            ASSERT_NE(clip, nullptr) << r.name;
            // The file is const here, and operator[] on a const Json must not be given an absent
            // key, so the key is asserted before the frame count is read.
            ASSERT_TRUE(file["clips"].contains(r.name));
            // a frame the file names but the atlas lacks is skipped on load: the counts differ
            EXPECT_EQ(clip->frames.size(), file["clips"][r.name]["frames"].size()) << r.name << ": a frame is missing";
            EXPECT_GE(clip->frames.size(), r.minFrames) << r.name;
            EXPECT_LE(clip->frames.size(), r.maxFrames) << r.name;
            EXPECT_EQ(clip->loop, r.loop) << r.name;
            for (size_t i = 0; i < clip->frames.size(); ++i) {
                // Frame numbers start at 0 and have no gaps. The address comparison below then
                // proves both the order and the atlas, since a lookalike frame from elsewhere
                // would be another Sprite.
                const Sprite* want = Frame(name, r.name, int(i));
                ASSERT_NE(want, nullptr) << r.name << " frame " << i << " is not in Sprites/Enemies/" << name;
                EXPECT_EQ(clip->frames[i], want) << r.name << " frame " << i;
                EXPECT_EQ(clip->frames[i]->pixelsPerUnit, 16.f);
            }
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EnemyArt, TheControllerFollowsMovingWindUpDamageAndAlive) {
    std::vector<std::string> names = EnemyNames();
    ASSERT_FALSE(names.empty());
    LogCapture log;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string path = "Sprites/EnemyControllers/" + name;
        const AnimatorController* c = anims().Controller(path);
        ASSERT_NE(c, nullptr);
        for (const auto& s : c->states) EXPECT_NE(s.clip, nullptr) << "state " << s.name << " has no clip";
        // The index is negative for an absent parameter and would turn into a huge one in the
        // size_t cast, so it is asserted first. The steps below never set Alive to true; their
        // first Idle relies on this default.
        int alive = c->ParameterIndex("Alive");
        ASSERT_GE(alive, 0);
        EXPECT_TRUE(c->parameters[size_t(alive)].defaultValue) << "an enemy starts alive";

        Entity* e = ts_.scene().CreateEntity(name);
        auto* renderer = e->AddComponent<SpriteRenderer>();
        auto* a = e->AddComponent<Animator>();
        a->SetController(std::string_view(path));
        const AnimationClip* hurt = anims().Clip("Sprites/EnemyAnimations/" + name + ":hurt");
        const AnimationClip* death = anims().Clip("Sprites/EnemyAnimations/" + name + ":death");
        // The step table reads hurt->length() and the last check reads death->frames, so both
        // clips must exist before going on.
        ASSERT_TRUE(hurt && death);

        struct Step {
            const char* what;
            std::function<void()> act;
            float seconds;
            const char* state;
        };
        // The steps build on each other: parameters stay set until a later step changes them.
        // Moving and WindUp are both still on when the hurt clip ends, yet the figure is expected
        // in Idle first and in WindUp only after another 0.02 s, so each Advance is checked for a
        // single change of state. Merging or reordering steps changes what the later ones should
        // see.
        const Step steps[] = {
            {"stands idle at first", [] {}, 0.f, "Idle"},
            {"walks while moving", [&] { a->SetBool("Moving", true); }, 0.02f, "Walk"},
            {"shows the tell while the attack winds up", [&] { a->SetBool("WindUp", true); }, 0.02f, "WindUp"},
            {"the wind-up holds as long as it lasts", [] {}, 2.f, "WindUp"},
            {"a hit plays the hurt clip", [&] { a->SetTrigger("Damage"); }, 0.02f, "Hurt"},
            {"a second hit plays it again", [&] { a->SetTrigger("Damage"); }, 0.02f, "Hurt"},
            {"then it goes back", [] {}, hurt->length() + 0.02f, "Idle"},
            {"and on with the wind-up still on", [] {}, 0.02f, "WindUp"},
            {"the attack over, it stands", [&] { a->SetBool("WindUp", false); }, 0.02f, "Idle"},
            {"and walks on", [] {}, 0.02f, "Walk"},
            {"stops", [&] { a->SetBool("Moving", false); }, 0.02f, "Idle"},
            {"dies from any state", [&] { a->SetBool("Moving", true); a->SetBool("Alive", false); }, 0.02f, "Death"},
            {"and stays dead, moving or hit", [&] { a->SetTrigger("Damage"); a->SetBool("WindUp", true); }, 3.f, "Death"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act();
            // Time moves only by this call, so the state checked next follows from this step's
            // parameters and seconds alone.
            a->Advance(s.seconds);
            EXPECT_EQ(a->currentState(), s.state);
        }
        // the death clip has played through and holds its last frame, the body on the floor
        EXPECT_EQ(renderer->sprite, death->frames.back());
        ts_.scene().Destroy(e);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EnemyArt, FiguresStandOnTheirPivotAtTheirSizeAndDieLyingDown) {
    std::vector<std::string> names = EnemyNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Sprite* idle = Frame(name, "idle", 0);
        const AnimationClip* death = anims().Clip("Sprites/EnemyAnimations/" + name + ":death");
        // Also rules out a death clip without frames, because back() on an empty vector is
        // undefined.
        ASSERT_TRUE(idle && death && !death->frames.empty());
        const Sprite* dead = death->frames.back();
        for (const Sprite* s : {idle, dead}) {
            Box b = OpaqueBox(*s);
            ASSERT_FALSE(b.empty()) << s->name;
            // the pivot sits on the top of the ink line under the feet, as on the hero
            float pivotFromTop = (1.f - s->pivot.y) * float(s->rect.h);
            // The pivot is a fraction measured from the bottom while rows count from the top,
            // hence the 1 - y. With a 32 texel high rectangle and pivot.y = 0.25 the result is 24,
            // so row 24 must be the lowest opaque one.
            EXPECT_NEAR(float(b.y1), pivotFromTop, 0.01f) << s->name << ": the feet are off the pivot";
            EXPECT_NEAR(s->pivot.x, 0.5f, 0.01f) << s->name;
        }
        Box stand = OpaqueBox(*idle), lie = OpaqueBox(*dead);
        if (IsBoss(name)) {
            // At 16 texels per unit, 2.5 units are 40 texels and 3.5 units are 56.
            EXPECT_GE(stand.h(), 40) << "a boss stands 2.5 to 3.5 units tall";
            EXPECT_LE(stand.h(), 56);
        } else {
            EXPECT_GE(stand.h(), 16) << "an ordinary enemy stands one to one and a half units tall";
            EXPECT_LE(stand.h(), 24);
        }
        // Asks for less than three quarters of the standing height without dividing. A figure 20
        // texels tall may lie at most 14 high: 14 * 4 = 56 is below 60, while 15 * 4 = 60 is not.
        EXPECT_LT(lie.h() * 4, stand.h() * 3) << "the body at the end of the death lies low";
        EXPECT_GT(lie.w(), lie.h()) << "and lies along the floor";
        // its shadow comes with it
        EXPECT_NE(sprites().Find("Sprites/Enemies/" + name + ":" + name + "_shadow"), nullptr);
    }
}

// Looks the other way round, from the files to the table, so a controller left behind by a removed
// or renamed enemy is noticed.
TEST_F(EnemyArt, EveryControllerFileBelongsToAnEnemyWithArt) {
    std::vector<std::string> names = EnemyNames();
    std::set<std::string> known(names.begin(), names.end());
    int files = 0;
    for (const auto& f : fs::directory_iterator(kAssets / "Sprites" / "EnemyControllers")) {
        std::string name = f.path().stem().string();
        EXPECT_TRUE(known.count(name)) << name << " is no enemy of the dialogue table";
        EXPECT_TRUE(fs::exists(kAssets / "Sprites" / "Enemies" / (name + ".png"))) << name;
        EXPECT_TRUE(fs::exists(kAssets / "Sprites" / "EnemyAnimations" / (name + ".json"))) << name;
        ++files;
    }
    // With every stem known, an equal count means no enemy lacks a controller, provided no two
    // files share a stem. The set has already merged names repeated in the table.
    EXPECT_EQ(size_t(files), known.size());
}

}  // namespace
}  // namespace ff::test
