// The start-up check of room templates and of the content the game cannot play without.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "WorldTestScene.h"
#include "world/ContentChecks.h"
#include "world/RoomTemplateCheck.h"

namespace ff::test {
namespace {

using J = nlohmann::ordered_json;

/// A fixture room with solid boxes (centre, size) on the obstacles layer under "Colliders".
J RoomWithBoxes(const std::string& name, const std::vector<std::string>& rows,
                const std::vector<std::pair<Vec2, Vec2>>& boxes) {
    // Starts from the plain fixture and changes only the colliders, so floor, walls and doorways
    // still come from the rows.
    J room = FixtureRoom(name, rows);
    for (J& child : room["children"])
        if (child["name"] == "Colliders") {
            // The child list is replaced, not extended, so the room holds exactly the given boxes.
            // Positions are centres: a box at (4.5, 7.5) of size 1 by 1 covers x 4 to 5 and y 7 to
            // 8, which is cell (4, 7).
            child["children"] = J::array();
            int i = 0;
            for (auto [at, size] : boxes)
                child["children"].push_back({{"name", "Crate" + std::to_string(i++)},
                                             {"layer", "Obstacles"},
                                             {"position", {at.x, at.y}},
                                             {"components", J::array({{{"type", "BoxCollider2D"},
                                                                       {"size", {size.x, size.y}}}})}});
        }
    return room;
}

// Rows are written top first, so the unbroken wall is row 2. It parts the upper half with the Up
// doorway from the lower half with the Down doorway, without any crate.
const std::vector<std::string> kSplitRoom = {
    "####U#####",  //
    "#........#",  //
    "#........#",  //
    "##########",  //
    "#...C....#",  //
    "####D#####",  //
};

// The only way between the halves is the single cell (4, 2), one unit wide, which a post can then
// narrow further.
const std::vector<std::string> kNarrowGap = {
    "####U#####",  //
    "#........#",  //
    "####.#####",  //
    "#...C....#",  //
    "####D#####",  //
};

// The passage at (4, 2) has no walls beside it, only cells without floor; crates there stand
// wholly outside the passage's cell and narrow it to 1.
const std::vector<std::string> kVoidSides = {
    "#...U....#",  //
    "#........#",  //
    "### . ####",  //
    "#........#",  //
    "#...D....#",  //
};
// The left crate spans x 3.5 to 4 and the right one x 5 to 5.5, both over y 2 to 3. They touch the
// edges of cell (4, 2) without entering it, so a check that looked only at colliders inside the
// cell would miss them.
const std::vector<std::pair<Vec2, Vec2>> kCratesBesideThePassage = {{{3.75f, 2.5f}, {0.5f, 1.f}}, {{5.25f, 2.5f}, {0.5f, 1.f}}};

// The radius is that of the body that has to get through, so it needs an opening of twice that
// width. The same rows and boxes can therefore pass in one case and fail in another.
struct RoomCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<Vec2, Vec2>> boxes;
    float radius;
    const char* fault;  // a fragment of the one fault expected; null: none
};

class RoomCrossing : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomCrossing, FaultsNameTheFileAndTheDoorways) {
    const RoomCase& c = GetParam();
    // The template is written in the callback that prepares the fixture's assets, so it is in
    // place before the check asks the engine for it.
    WorldTestScene w([&](FixtureAssets& a) { a.Write("Rooms/Case.json", RoomWithBoxes("Case", c.rows, c.boxes)); });
    auto faults = RoomTemplateCheck::Faults(w.engine(), "Rooms/Case", c.radius);
    if (!c.fault) {
        // The streamed part is evaluated only when the expectation fails, which means the list has
        // an entry; front() is not reached on an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_FALSE(faults.empty());
    // One obstacle can part several pairs of doorways and so give several faults. Each must begin
    // with the file's path, but only one has to contain the expected fragment.
    bool found = false;
    for (auto& f : faults) {
        EXPECT_EQ(f.rfind("Rooms/Case.json: ", 0), 0u) << f;
        found = found || f.find(c.fault) != std::string::npos;
    }
    EXPECT_TRUE(found) << faults.front();
}

// The post in the narrowed gap covers x 4 to 4.3 and leaves 0.7: a radius of 0.3 needs 0.6 and
// passes, 0.4 needs 0.8 and fails. Between the crates beside the passage there is 1: a radius of
// 0.45 needs 0.9 and passes, 0.55 needs 1.1 and fails. The last case repeats 0.55 without crates
// and passes, which shows that cells without floor do not stop a body; only the crates did.
INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomCrossing,
    ::testing::Values(
        RoomCase{"open", kPlainRoom, {}, 0.3f, nullptr},
        RoomCase{"wall across", kSplitRoom, {}, 0.3f, "the Up and Down doorways are not joined"},
        // Crates filling the row inside the upper doorway (x 1 to 8, y 6).
        RoomCase{"crates across", kPlainRoom, {{{5.f, 6.5f}, {8.f, 1.f}}}, 0.3f, "the Up and Left doorways are not joined"},
        // A crate on the doorway cell itself.
        RoomCase{"crate in the doorway", kPlainRoom, {{{4.5f, 7.5f}, {1.f, 1.f}}}, 0.3f, "the Up doorway at (4, 7)"},
        // A crate beside the way leaves room enough.
        RoomCase{"crate aside", kPlainRoom, {{{2.5f, 5.5f}, {1.f, 1.f}}}, 0.3f, nullptr},
        // The one-cell gap at (4, 2) narrowed to 0.7 by a post along its left side.
        RoomCase{"narrowed gap, body fits", kNarrowGap, {{{4.15f, 2.5f}, {0.3f, 1.f}}}, 0.3f, nullptr},
        RoomCase{"narrowed gap, body too wide", kNarrowGap, {{{4.15f, 2.5f}, {0.3f, 1.f}}}, 0.4f,
                 "the Up and Down doorways are not joined"},
        // Crates outside a cell still stop a body in it that reaches them.
        RoomCase{"crates beside the passage, body fits", kVoidSides, kCratesBesideThePassage, 0.45f, nullptr},
        RoomCase{"crates beside the passage, body too wide", kVoidSides, kCratesBesideThePassage, 0.55f,
                 "the Up and Down doorways are not joined"},
        RoomCase{"no crates beside the passage, body as wide", kVoidSides, {}, 0.55f, nullptr}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "wall across"
        // becomes "wall_across". Case names must still differ after the replacement, since
        // duplicate test names are refused.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RoomTemplateCheck, TemplatesThatDoNotLoadOrLackTheTileManagerAreFaults) {
    WorldTestScene w([](FixtureAssets& a) {
        a.Write("Rooms/Bare.json", J{{"name", "Bare"}});
        a.WriteText("Rooms/Broken.json", "{ not json");
        J far = FixtureRoom("Far", kPlainRoom);
        // Relies on the fixture putting the component that holds the corners first in the list.
        // The other corner stays at (9, 0), so the room would span about two billion cells each
        // way. The check has to refuse it from the corners alone, before walking over such an
        // area.
        far["components"][0]["leftUpPos"] = {-2000000000, 2000000000};
        a.Write("Rooms/Far.json", far);
    });
    struct Case {
        const char* path;
        const char* fault;
    };
    // Rooms/Missing is never written, while Rooms/Broken exists but is not valid JSON; both must
    // give the same message.
    for (Case c : {Case{"Rooms/Missing", "Rooms/Missing.json: the room template does not load"},
                   Case{"Rooms/Broken", "Rooms/Broken.json: the room template does not load"},
                   Case{"Rooms/Bare", "Rooms/Bare.json: no RoomTilesManager on the root"},
                   Case{"Rooms/Far", "Rooms/Far.json: the room's corners (-2000000000, 2000000000) and (9, 0) span more "
                                     "than 512 cells"}}) {
        auto faults = RoomTemplateCheck::Faults(w.engine(), c.path);
        // Exactly one fault is expected, so a template that fails at this stage must not go on to
        // report doorways as well. The whole text is compared, not a fragment as in the crossing
        // cases.
        ASSERT_EQ(faults.size(), 1u) << c.path;
        EXPECT_EQ(faults.front(), c.fault);
    }
}

/// A game scene naming the player template and, for every floor, pictures and room lists.
J GameScene(const std::string& player, const std::vector<std::string>& normalRooms,
            const std::vector<std::string>& spawnRooms, const std::vector<std::string>& level2Pictures) {
    // Only floor 2's pictures vary between cases; the other floors name pictures that are always
    // registered, so a failure can be traced to the one list that changed.
    J world = {{"type", "WorldManager"},
               {"mapSpritesLevel1", {"Maps/One"}},
               {"mapSpritesLevel2", level2Pictures},
               {"mapSpritesLevel3", {"Maps/Next"}},
               {"mapSpritesLevel4", {"Maps/Last"}}};
    // Floor 4 gets a portal list but no list of normal rooms. Its picture, "SP", has only a spawn
    // and a portal room, so it does not need one.
    J rooms = {{"type", "RoomManager"},
               {"roomSpawnTemplates", spawnRooms},
               {"roomTemplates", normalRooms},
               {"roomPortalTemplates", {"Rooms/Plain"}},
               {"level2RoomTemplates", {"Rooms/Plain"}},
               {"level2RoomPortalTemplates", {"Rooms/Plain"}},
               {"level3RoomTemplates", {"Rooms/Plain"}},
               {"level3RoomPortalTemplates", {"Rooms/Plain"}},
               {"level4RoomPortalTemplates", {"Rooms/Plain"}}};
    return {{"entities", J::array({J{{"name", "Managers"},
                                     {"components", J::array({J{{"type", "LevelManager"}, {"playerPrefab", player}}})}},
                                   J{{"name", "World"}, {"components", J::array({world, rooms})}}})}};
}

// The two results are separate: a template can be refused and its error logged while the game
// still starts. The refused paths must be listed in sorted order, because they are compared with
// the contents of a set.
struct StartCase {
    const char* name;
    J scene;
    bool starts;
    std::vector<const char*> messages;
    std::vector<std::string> refused;
};

class ContentAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ContentAtStart, RefusesWhatTheGameCannotPlayWithout) {
    const StartCase& c = GetParam();
    WorldTestScene w([&](FixtureAssets& a) {
        a.Write("Rooms/Split.json", FixtureRoom("Split", kSplitRoom));
        // A default J is null and stands for a game scene that does not exist, so no file is
        // written for it.
        if (!c.scene.is_null()) a.Write("Scenes/Game.json", c.scene);
    });
    w.AddMap("Maps/One", {"SNP"});
    w.AddMap("Maps/Two", {"SNP"});
    w.AddMap("Maps/Next", {"SNP"});
    w.AddMap("Maps/Last", {"SP"});
    // This picture has no S cell and so no spawn room. Maps/Gone, named by the same case, is not
    // registered at all, so floor 2 is left without a picture to play.
    w.AddMap("Maps/NoSpawn", {"NNP"});
    // Capturing starts after the set-up, so only messages logged by the check itself are counted.
    LogCapture log;
    EXPECT_EQ(ContentChecks::Run(w.engine()), c.starts);
    for (const char* m : c.messages) EXPECT_TRUE(log.Contains(m, LogLevel::Error)) << m;
    // Only a case without expected messages demands a log free of errors; the others require their
    // own messages and allow further ones.
    if (c.messages.empty()) {
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(std::vector<std::string>(RoomTemplateCheck::refused.begin(), RoomTemplateCheck::refused.end()),
              c.refused);
    // The set is static and would carry Rooms/Split over into later tests, where rooms are chosen
    // with the refused templates left out.
    RoomTemplateCheck::refused.clear();
}

// Rooms/Split is refused in two cases with different outcomes. Among the normal rooms Rooms/Plain
// is left to take its place, so the start goes ahead; as the only spawn room it leaves floor 1
// with none, so the start is refused and a second error names the empty list.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentAtStart,
    ::testing::Values(
        StartCase{"good", GameScene("Player/Player", {"Rooms/Plain"}, {"Rooms/Plain"}, {"Maps/Two"}), true, {}, {}},
        StartCase{"one room of two cannot be crossed",
                  GameScene("Player/Player", {"Rooms/Split", "Rooms/Plain"}, {"Rooms/Plain"}, {"Maps/Two"}),
                  true,
                  {"Rooms/Split.json: the Up and Down doorways are not joined"},
                  {"Rooms/Split"}},
        StartCase{"the only spawn room cannot be crossed",
                  GameScene("Player/Player", {"Rooms/Plain"}, {"Rooms/Split"}, {"Maps/Two"}),
                  false,
                  {"Rooms/Split.json: the Up and Down", "roomSpawnTemplates: no usable Spawn room template for floor 1"},
                  {"Rooms/Split"}},
        StartCase{"no player", GameScene("Player/Nobody", {"Rooms/Plain"}, {"Rooms/Plain"}, {"Maps/Two"}), false,
                  {"Player/Nobody.json: the player template does not load"}, {}},
        StartCase{"no playable picture on floor 2",
                  GameScene("Player/Player", {"Rooms/Plain"}, {"Rooms/Plain"}, {"Maps/NoSpawn", "Maps/Gone"}),
                  false,
                  {"mapSpritesLevel2: no level-map picture of floor 2 can be played", "Maps/NoSpawn"},
                  {}},
        StartCase{"no game scene", J(), false, {"Scenes/Game.json: the game scene does not load"}, {}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// The content the game ships passes its own start-up check, every room template included.
TEST(ContentAtStart, TheShippedContentPasses) {
    TestScene ts;
    RegisterWorldTestComponents(ts.engine());
    LogCapture log;
    EXPECT_TRUE(ContentChecks::Run(ts.engine()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The count above says only how many errors there were; this adds the text of each to the test
    // output, so the faulty template can be found.
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
    EXPECT_TRUE(RoomTemplateCheck::refused.empty());
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

/// The templates of the seven normal rooms of a row, built one after the other.
std::vector<std::string> NormalRoomsBuilt(const std::set<std::string>& refused) {
    // Rooms/Other has the same layout as Rooms/Plain, so the two differ only in their path and
    // either can fill any normal room of the row.
    WorldTestScene w([](FixtureAssets& a) { a.Write("Rooms/Other.json", FixtureRoom("Other", kPlainRoom)); });
    w.AddManagers(false);
    w.AddPlayer();
    w.Step();
    w.rooms->roomTemplates = {TemplateRef("Rooms/Other", &w.templates()), TemplateRef("Rooms/Plain", &w.templates())};
    // Set before the level is entered, so that it already applies when the first room is chosen.
    RoomTemplateCheck::refused = refused;
    // One spawn followed by seven normal rooms in a line: each step to the right enters the next,
    // and the seventh move ends in the last.
    w.world->mapSpritesLevel1 = {w.AddMap("Maps/Row", {"SNNNNNNN"})};
    w.world->PlayerEnterNewLevel(1);
    w.Step(2);
    std::vector<std::string> built;
    for (int room = 1; room <= 7; ++room) {
        w.world->PlayerEnterExit(ExitDirection::Right, 0);
        w.Step(2);
        built.push_back(w.rooms->templatePath());
    }
    RoomTemplateCheck::refused.clear();
    return built;
}

TEST(RefusedRoomTemplates, AreNeverBuiltWhileAnotherOfTheirKindIsLeft) {
    // A control run with nothing refused. If Rooms/Other were not drawn here, its absence from the
    // second run would prove nothing, so the test stops at that point.
    auto free = NormalRoomsBuilt({});
    ASSERT_NE(std::count(free.begin(), free.end(), "Rooms/Other"), 0) << "the row should draw both templates";
    auto withRefusal = NormalRoomsBuilt({"Rooms/Other"});
    EXPECT_EQ(withRefusal, std::vector<std::string>(7, "Rooms/Plain"));
}

}  // namespace
}  // namespace ff::test
