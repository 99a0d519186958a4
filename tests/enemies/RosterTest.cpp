// The shipped roster of enemies as the game loads it: every template, weapon, shot and tree of
// the 22 enemy kinds resolves against the registered components and tasks; each kind, put in an
// arena with a standing player, finds the player, moves as its footwork says and shoots; bosses
// rotate their weapons and change their fight at half health; and the room builder fills a room
// of every floor with enemies that fight. The figures come from tools/content/enemy_figures.json,
// written with the templates by tools/content/make_enemies.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/CombatScene.h"
#include "combat/MyHealth.h"
#include "enemies/EnemyState.h"
#include "enemies/MyCharacterAttackState.h"
#include "enemies/MyCharacterDialog.h"
#include "enemies/MyEnemyWeapon.h"
#include "enemies/MyEnemyWeaponChange.h"
#include "foundation/EnemyDialogDataManager.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDialogDataManager.h"
#include "game/GameHooks.h"
#include "pathfinding/AStarAgent.h"
#include "pathfinding/AStarManager.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeLibrary.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"
#include "combat/MyWeaponWarning.h"
#include "world/ExitDirection.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// FF_ASSETS_DIR is a macro that has to come from the build; every path in these tests starts from
// it, and the tools folder is reached by stepping up one level.
const fs::path kAssets = FF_ASSETS_DIR;

// The last argument turns parse exceptions off, so a missing or malformed file gives a discarded
// JSON value instead of a throw, and callers have to check what they got before indexing it.
Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in, nullptr, false);
}

// Read once, on first use, and shared by all tests after that. The object is const, so indexing it
// with a key that is absent is not allowed: it will not quietly add a null.
const Json& Figures() {
    static const Json figures = ReadJson(kAssets / ".." / "tools" / "content" / "enemy_figures.json");
    return figures;
}

// Builds the names without looking at the figures file, which is what makes comparing the two
// meaningful. Three floors of six give 18 and level 4 adds 4, so 22. It also supplies the
// parameters of EveryKind, and so runs before any test has started.
std::vector<std::string> Kinds() {
    std::vector<std::string> out;
    for (int floor = 1; floor <= 3; ++floor)
        for (const char* k : {"1", "2", "3", "4", "5", "6_Boss"}) out.push_back("M_" + std::to_string(floor) + "_" + k);
    for (const char* k : {"M_4_1", "M_4_2", "M_4_3", "M_4_6_Boss"}) out.push_back(k);
    return out;
}

// Takes the third character as the floor: "M_3_5" gives '3' - '0' = 3. It holds for single-digit
// floors.
int FloorOf(const std::string& kind) { return kind[2] - '0'; }
bool IsBoss(const std::string& kind) { return kind.ends_with("_Boss"); }

/// Error lines other than missing pictures (the art may lag behind the templates).
std::vector<std::string> Errors(const LogCapture& log) {
    // Returns the texts rather than a count, so that comparing with an empty vector prints the
    // offending messages when a test fails.
    std::vector<std::string> out;
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Error && l.text.find("sprite atlas") == std::string::npos) out.push_back(l.text);
    return out;
}

// ---------------------------------------------------------------------------------------------
// What the files hold

TEST(Roster, TheFiguresCoverExactlyTheKindsTheRoomsAskFor) {
    // Stops the test here if the file did not parse, because the indexing below needs an object
    // with this key.
    ASSERT_TRUE(Figures().is_object() && Figures().contains("enemies")) << "tools/content/enemy_figures.json";
    std::set<std::string> figured;
    for (auto& [name, e] : Figures()["enemies"].items()) figured.insert(name);
    auto kinds = Kinds();
    // Comparing as sets fails both on a kind without figures and on figures for a kind that is not
    // in the list.
    EXPECT_EQ(figured, std::set<std::string>(kinds.begin(), kinds.end()));
    // Level 4 reads its enemies from the spawn table: each one named there is a kind of ours.
    const Json spawns = ReadJson(kAssets / "Json" / "EnemySpawnData.json");
    for (auto& row : spawns["list"]) {
        std::string s = row["enemySpawnString"];
        // Splits entries of the form name:rest, separated by commas. For "M_4_1:2,M_4_2:1" the
        // first pass takes 0 to 7 and moves start to 8; the second finds no comma, so substr runs
        // to the end and start becomes s.size(). An entry without a colon is looked up whole, and
        // an empty string gives no pass at all.
        for (size_t start = 0; start < s.size();) {
            size_t comma = s.find(',', start);
            std::string entry = s.substr(start, comma - start);
            EXPECT_TRUE(figured.contains(entry.substr(0, entry.find(':')))) << entry;
            start = comma == std::string::npos ? s.size() : comma + 1;
        }
    }
}

class Shipped : public ::testing::Test {
protected:
    // The member s is constructed before this body runs, so the scene already exists when the
    // hooks are wired. Each test gets a fixture, and so a scene, of its own.
    Shipped() { WireGameHooks(); }
    Templates& templates() { return s.templates(); }
    CombatScene s;
};

TEST_F(Shipped, EveryEnemyTemplateLoadsWithWhatTheGameNeeds) {
    // A failed ASSERT in this loop ends the whole test, so later kinds go unchecked until it
    // passes; a failed EXPECT lets the loop go on. SCOPED_TRACE puts the kind's name in either
    // message.
    for (const std::string& kind : Kinds()) {
        SCOPED_TRACE(kind);
        // Opened before the load and made anew for each kind, so that an error from loading or
        // from instantiating is charged to the right template.
        LogCapture log;
        const Template* t = templates().Load("Enemy/" + kind);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->root().tag, "Enemy");
        Entity* e = templates().Instantiate(*t, Vec2{0, 0});
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->layer(), Layers::Enemies);
        const Json& f = Figures()["enemies"][kind];
        auto* health = e->GetComponent<MyHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->maximumHealth, f["health"].get<int>());
        auto* tree = e->GetComponent<BehaviorTree>();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->behavior, "Behaviors/" + kind);
        // The casts give the braced list one common element type. A component that is missing
        // stays a null pointer through the cast and fails the check below.
        for (auto* needed : {static_cast<Component*>(e->GetComponent<MyCharacterAttackState>()),
                             static_cast<Component*>(e->GetComponent<MyCharacterDialog>()),
                             static_cast<Component*>(e->GetComponent<EnemyState>()),
                             static_cast<Component*>(e->GetComponent<AStarAgent>()),
                             static_cast<Component*>(e->GetComponent<CharacterMovement>())})
            EXPECT_NE(needed, nullptr);
        auto* hands = e->GetComponent<CharacterHandleWeapon>();
        ASSERT_NE(hands, nullptr);
        EXPECT_FALSE(hands->shootOnButton) << "an enemy fires only when its tree says so";
        auto* change = e->GetComponent<MyEnemyWeaponChange>();
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->weapons.size(), f["weapons"].size());
        if (IsBoss(kind)) {
            EXPECT_GE(change->weapons.size(), 2u) << "a boss rotates its weapons";
            EXPECT_NE(e->GetComponent<MyEnemyDeathBullet>(), nullptr) << "a boss's death clears the floor";
        }
        // Its body hurts the player on touch, from a trigger of its own.
        Entity* touch = e->Find("Touch");
        ASSERT_NE(touch, nullptr);
        auto* damage = touch->GetComponent<DamageOnTouch>();
        ASSERT_NE(damage, nullptr);
        EXPECT_EQ(damage->damageCaused, f["touchDamage"].get<int>());
        // The mask has one bit per layer, so the test is for the player's bit being set; other
        // layers may be in the mask too.
        EXPECT_TRUE(damage->targetLayerMask & Layers::Mask(Layers::Player));
        ASSERT_NE(e->Find("GFX"), nullptr);
        EXPECT_NE(e->Find("GFX")->GetComponent<SpriteRenderer>(), nullptr);
        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        // Removes the enemy at once, so that the next kind is not instantiated on top of it at the
        // origin.
        s.scene().DestroyImmediate(e);
    }
}

TEST_F(Shipped, BossesAreBiggerAndTougherThanTheirFloorsOthers) {
    for (int floor = 1; floor <= 4; ++floor) {
        const std::string boss = "M_" + std::to_string(floor) + "_6_Boss";
        const Json& b = Figures()["enemies"][boss];
        for (const std::string& kind : Kinds()) {
            // Leaves the enemies of the same floor other than the boss itself.
            if (FloorOf(kind) != floor || kind == boss) continue;
            const Json& e = Figures()["enemies"][kind];
            EXPECT_GT(b["radius"].get<double>(), e["radius"].get<double>()) << boss << " vs " << kind;
            // An ordinary enemy with 30 health calls for a boss with at least 120. Level 4 is held
            // to the radius rule alone.
            if (floor < 4) {
                EXPECT_GE(b["health"].get<int>(), 4 * e["health"].get<int>()) << boss << " vs " << kind;
            }
        }
    }
    // From floor to floor the ordinary enemies get tougher (level 4 sets every health itself).
    for (int floor = 2; floor <= 3; ++floor)
        for (int k = 1; k <= 5; ++k) {
            // Pairs kinds by their number within the floor, M_1_3 with M_2_3 and M_2_3 with M_3_3,
            // so health has to rise strictly along each of the five lines. Bosses are not compared
            // here.
            std::string lower = "M_" + std::to_string(floor - 1) + "_" + std::to_string(k);
            std::string upper = "M_" + std::to_string(floor) + "_" + std::to_string(k);
            EXPECT_GT(Figures()["enemies"][upper]["health"].get<int>(), Figures()["enemies"][lower]["health"].get<int>())
                << upper;
        }
}

TEST_F(Shipped, EveryWeaponAndShotResolvesAndItsPoolHoldsItsShotsInFlight) {
    // Collects the weapons named by the enemies, to set against the weapons that have figures: one
    // side larger means an unused weapon, the other a weapon without figures.
    std::set<std::string> held;
    for (const std::string& kind : Kinds())
        for (auto& w : Figures()["enemies"][kind]["weapons"]) held.insert(w.get<std::string>());
    std::set<std::string> figured;
    for (auto& [id, w] : Figures()["weapons"].items()) figured.insert(id);
    EXPECT_EQ(held, figured) << "every weapon is held, and every held weapon has figures";
    for (auto& [id, w] : Figures()["weapons"].items()) {
        SCOPED_TRACE(id);
        LogCapture log;
        Entity* e = templates().Instantiate("EnemyWeapons/" + id, Vec2{0, 0});
        ASSERT_NE(e, nullptr);
        auto* gun = e->GetComponent<ProjectileWeapon>();
        ASSERT_NE(gun, nullptr);
        EXPECT_NE(e->GetComponent<WeaponAim>(), nullptr);
        auto* warning = e->GetComponent<MyWeaponWarning>();
        ASSERT_NE(warning, nullptr);
        EXPECT_NE(warning->spriteRenderer.get(), nullptr) << "the wind-up flash needs the picture Model/GFX";
        auto* figures = e->GetComponent<MyEnemyWeapon>();
        ASSERT_NE(figures, nullptr);
        EXPECT_FLOAT_EQ(figures->beforeUseTime, w["beforeUseTime"].get<float>());
        EXPECT_EQ(figures->shootTimesContinue, w["shootTimesContinue"].get<int>());
        EXPECT_EQ(gun->projectilesPerShot, w["projectilesPerShot"].get<int>());
        // A burst's shots must all be in the pool at once, at the hell pace too.
        const Json& shot = Figures()["shots"][w["shot"].get<std::string>()];
        // The pool must cover the shots of every cycle whose projectiles can still be alive, plus
        // the cycle being fired. With 5 projectiles, 3 shots in a row, a life of 4 s and a cycle
        // of 2 s: 15 per cycle, 2 cycles alive, so 15 * (2 + 1) = 45. The hell cycle is used
        // because shorter cycles overlap more. Raising lifeTime or the burst without raising
        // poolSize fails here.
        int perCycle = gun->projectilesPerShot * figures->shootTimesContinue;
        double cyclesAlive = shot["lifeTime"].get<double>() / w["cycleHell"].get<double>();
        EXPECT_GE(gun->poolSize, int(perCycle * (cyclesAlive + 1)));
        // Resolves the projectile reference; on failure the message gives the path that did not
        // lead to a template.
        const Template* projectile = gun->projectile.Get();
        ASSERT_NE(projectile, nullptr) << gun->projectile.path();
        Entity* p = templates().Instantiate(*projectile, Vec2{0, 0});
        ASSERT_NE(p, nullptr);
        auto* hit = p->GetComponent<DamageOnTouch>();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->damageCaused, shot["damage"].get<int>());
        EXPECT_EQ(Errors(log), std::vector<std::string>{});
        s.scene().DestroyImmediate(p);
        s.scene().DestroyImmediate(e);
    }
}

TEST_F(Shipped, HellHalvesEveryWeaponsThreeTimesAndKeepsTheRest) {
    // Set before any weapon is made, because the times are read straight after Instantiate,
    // without a step in between: the scaling has to be done by then.
    PlayerDataUtility::当前游戏难度 = 游戏难度::困难;
    for (auto& [id, w] : Figures()["weapons"].items()) {
        SCOPED_TRACE(id);
        Entity* e = templates().Instantiate("EnemyWeapons/" + id, Vec2{0, 0});
        ASSERT_NE(e, nullptr);
        auto* figures = e->GetComponent<MyEnemyWeapon>();
        ASSERT_NE(figures, nullptr);
        // A wind-up of 0.6 s in the figures must read 0.3 s here. The same factor holds for the
        // recovery and the cooldown, while chase distance and burst length below are compared
        // unscaled.
        EXPECT_FLOAT_EQ(figures->beforeUseTime, w["beforeUseTime"].get<float>() * 0.5f);
        EXPECT_FLOAT_EQ(figures->afterUseTime, w["afterUseTime"].get<float>() * 0.5f);
        EXPECT_FLOAT_EQ(figures->coolDownTime, w["coolDownTime"].get<float>() * 0.5f);
        EXPECT_FLOAT_EQ(figures->chaseDistance, w["chaseDistance"].get<float>());
        EXPECT_EQ(figures->shootTimesContinue, w["shootTimesContinue"].get<int>());
        s.scene().DestroyImmediate(e);
    }
}

/// The names of the nodes of a parsed tree.
std::set<std::string> NodeNames(const BehaviorTreeAsset& asset) {
    // A set, so a task used several times in one tree counts once. The names are those of the node
    // types, the same strings the registry is asked for.
    std::set<std::string> out;
    for (auto& n : asset.nodes()) out.insert(n.type->name);
    return out;
}

TEST_F(Shipped, EveryTreeFileLoadsAgainstTheRegisteredTasksAndTogetherTheyUseEveryTask) {
    auto& library = s.engine().Service<BehaviorTreeLibrary>();
    // Grows over all the trees in the loop below and is checked after it, since a task need appear
    // in just one of them.
    std::set<std::string> used;
    std::set<std::string> files;
    // Looks at the .xml files directly in the folder and not in subfolders; the stem drops the
    // extension, so "M_1_1.xml" is compared as "M_1_1".
    for (auto& entry : fs::directory_iterator(kAssets / "Behaviors"))
        if (entry.path().extension() == ".xml") files.insert(entry.path().stem().string());
    auto kinds = Kinds();
    EXPECT_EQ(files, std::set<std::string>(kinds.begin(), kinds.end())) << "one tree per enemy kind, no strays";
    for (const std::string& kind : kinds) {
        LogCapture log;
        auto asset = library.Load("Behaviors/" + kind);
        // On failure, shows the last line logged, guarding against an empty log, since back() on
        // an empty vector is undefined.
        ASSERT_NE(asset, nullptr) << kind << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
        // The main tree named inside the file has to match the file name, so a tree copied to a
        // new file without being renamed fails here.
        EXPECT_EQ(asset->mainTree(), kind);
        auto names = NodeNames(*asset);
        used.insert(names.begin(), names.end());
        // Every tree runs the whole attack cycle.
        for (const char* t : {"MyActionWeaponSetting", "MyActionPauseAim", "MyActionWeaponColor", "MyShoot2D",
                              "MyCanShootReachTarget", "MyAimTarget", "MyCharacterStateIsFrozen"})
            EXPECT_TRUE(names.contains(t)) << kind << " does not use " << t;
        if (IsBoss(kind)) {
            EXPECT_TRUE(names.contains("MyHealthCheck")) << kind << " has no second phase";
        }
        EXPECT_EQ(Errors(log), std::vector<std::string>{}) << kind;
    }
    // The game's tasks: the attack cycle, movement, sensing, aiming and speech.
    for (const char* task :
         {"MyActionAttackState", "MyActionBeforeUse", "MyActionWeaponSetting", "MyMovePatrol2D", "MyActionRandomMove",
          "MyMoveTowardsTarget2D", "MyMoveTowardsTargetAStar2D", "MyMoveToOriginPosition", "MyActionWalkSpeed",
          "MyDoNothing", "MyDetectTargetRadius2D", "MyDetectPlayer", "MyCanReachTarget", "MyCanShootReachTarget",
          "MyCharacterStateIsAttack", "MyCharacterStateIsFrozen", "MyConditionAttackWhenSeeTarget",
          "MyConditionalUseAstar", "MyHealthCheck", "MyHealthFull", "MyPlayerIsAlive", "MyTargetIsAlive",
          "MyAimDirection2D", "MyAimTarget", "MyShoot2D", "MyActionPauseAim", "MyActionWeaponColor",
          "MyActionShowDialog"}) {
        // Two separate failures: a name the registry does not know, and a registered task that no
        // shipped tree exercises. A new task added to this list needs a tree that uses it.
        EXPECT_NE(s.engine().Service<BehaviorTaskRegistry>().Find(task), nullptr) << task << " is not registered";
        EXPECT_TRUE(used.contains(task)) << "no tree uses " << task;
    }
}

TEST_F(Shipped, EveryEnemyHasItsLinesForEverySituation) {
    // The tables come first and get one step before any enemy is made. The enemies below are
    // inspected without a further step, so their lines must be in place when Instantiate returns.
    s.scene().CreateEntity("Tables")->AddComponent<EnemyDialogDataManager>();
    s.Step();
    for (const std::string& kind : Kinds()) {
        SCOPED_TRACE(kind);
        Entity* e = templates().Instantiate("Enemy/" + kind, Vec2{0, 0});
        ASSERT_NE(e, nullptr);
        auto* speech = e->GetComponent<MyCharacterDialog>();
        ASSERT_NE(speech, nullptr);
        EXPECT_NE(speech->myDialog.get(), nullptr) << "no bubble to speak in";
        // Lists the addresses, so the loop looks at the enemy's own lists and does not copy them.
        for (auto* lines : {&speech->beforeAttackDialogs, &speech->attackDialogs, &speech->hurtDialogs,
                            &speech->hardHurtDialogs, &speech->dieDialogs, &speech->killPlayerDialogs})
            EXPECT_FALSE(MyCharacterDialog::IsEmpty(*lines));
        s.scene().DestroyImmediate(e);
    }
}

// ---------------------------------------------------------------------------------------------
// In action

/// An open stone arena, 34 by 18 cells, walled round, read into the path grid; the game's
/// managers of a floor; a standing player.
class Arena {
public:
    static constexpr int kWidth = 34, kHeight = 18;
    // Large enough that a player hit throughout a watch stays alive, while any single hit still
    // shows as a drop in health.
    static constexpr int kSturdy = 100000;

    // The difficulty is set before the managers and before any enemy exists, so that weapons made
    // later in the arena are scaled for it.
    explicit Arena(int floor, 游戏难度 difficulty = 游戏难度::普通) {
        WireGameHooks();
        PlayerDataUtility::当前游戏难度 = difficulty;
        s.Managers(floor);
        Entity* m = s.scene().CreateEntity("Grid");
        grid = m->AddComponent<AStarManager>();
        m->AddComponent<EnemyDialogDataManager>();
        Entity* room = s.scene().CreateEntity("Arena");
        // Makes a named child of the room with a Tilemap on it. The shadow layer made this way is
        // left without tiles.
        auto layer = [&](const char* name) { return s.scene().CreateEntity(name, room)->AddComponent<Tilemap>(); };
        Tilemap* ground = layer("Ground");
        Tilemap* walls = layer("Walls");
        Tilemap* shadow = layer("Shadow");
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y) {
                // Every cell gets a floor tile, the border cells too; the outer ring then gets a
                // wall tile on top.
                ground->SetTile({x, y}, floor_);
                if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) walls->SetTile({x, y}, wall_);
            }
        // The corners are cells, top left {0, 17} and bottom right {33, 0}, both inclusive. The
        // call comes after the loop so that the layers are complete when handed over.
        grid->SetMap(ground, walls, shadow, {0, kHeight - 1}, {kWidth - 1, 0});
        // The walls as solid boxes, as the room's tilemap collider makes them.
        s.Wall({kWidth * 0.5f, 0.5f}, {float(kWidth), 1.f});
        // Centre and size, in units of one cell. The top wall is centred at {17, 17.5} with size
        // {34, 1}, which covers the cells of row 17 exactly; the four boxes must stay in line with
        // the wall tiles, or path finding and collisions would disagree.
        s.Wall({kWidth * 0.5f, kHeight - 0.5f}, {float(kWidth), 1.f});
        s.Wall({0.5f, kHeight * 0.5f}, {1.f, float(kHeight)});
        s.Wall({kWidth - 0.5f, kHeight * 0.5f}, {1.f, float(kHeight)});
    }

    /// A player that outlasts any watch (its health is the talent value's).
    Entity* Player(Vec2 at) {
        // The talent value is raised before the character is created, and the same amount is
        // passed to both, so neither can pull the health down to a normal figure.
        MyCharacterSkillData::SetHealthAll(kSturdy);
        player = s.AddCharacter("Player", at, CharacterTypes::Player, kSturdy);
        return player;
    }

    CombatScene s;
    AStarManager* grid = nullptr;
    Entity* player = nullptr;

private:
    // Declared last but usable in the constructor body, because default member initialisers have
    // all run before the body starts.
    TilePtr floor_ = Tile::Make("Floor", "");
    TilePtr wall_ = Tile::Make("Wall", "");
};

/// What an enemy did over a watch: whether it took the player as its target, how near it came,
/// the shots its weapons fired (weapons are replaced as it rotates them) and their templates.
struct Watch {
    bool targeted = false;
    // The caller fills in startDistance; nearest starts so high that the first sample replaces it.
    float startDistance = 0, nearest = 1e9f;
    int shots = 0;
    std::set<std::string> weaponsFired;
    // The attack states in the order seen, one entry per change, so a state that lasts many frames
    // appears once.
    std::vector<MyCharacterAttackState::States> phases;

    // Meant to be called once after each step: a state that comes and goes between two calls is
    // not recorded. The enemy must have a CharacterHandleWeapon, which is used without a null
    // check; the tree and the attack state may be absent.
    void Sample(Entity& enemy, Entity& player) {
        float d = (enemy.position() - player.position()).Length();
        nearest = std::min(nearest, d);
        if (auto* tree = enemy.GetComponent<BehaviorTree>())
            if (auto t = tree->GetVariable<Ref<Entity>>("target"); t && t->get() == &player) targeted = true;
        if (auto* state = enemy.GetComponent<MyCharacterAttackState>())
            if (phases.empty() || phases.back() != state->CurrentState()) phases.push_back(state->CurrentState());
        Weapon* w = enemy.GetComponent<CharacterHandleWeapon>()->CurrentWeapon();
        // A different weapon has its own use count, so counting starts again from 0. This also
        // means that a new Watch counts the uses the held weapon had already made before the first
        // sample.
        if (w != weapon_.get()) {
            weapon_ = w;
            uses_ = 0;
        }
        // Adds the difference since the last sample, so several uses within one step are all
        // counted: from 1 to 3 adds 2.
        if (w && w->useCount() > uses_) {
            shots += w->useCount() - uses_;
            uses_ = w->useCount();
            weaponsFired.insert(Templates::BaseName(w->entity()->name()));
        }
    }

private:
    Ref<Weapon> weapon_;
    int uses_ = 0;
};

/// How far from the player to place a kind: inside its chase distance and, for a kind that
/// keeps its distance, beyond the distance it closes to; close for one that wakes when stepped
/// near; in plain sight for one that fights what it sees.
float PlacementDistance(const Json& e, const Json& weapon) {
    const Json& tree = e["tree"];
    float chase = weapon["chaseDistance"].get<float>();
    // Half a unit inside the wake distance: a wake of 3 gives 2.5. The chase distance plays no
    // part for this sense.
    if (tree["sense"] == "dormant") return tree["wake"].get<float>() - 0.5f;
    // With far 4 and chase 10 the enemy stands at 7, midway between the two, so it is in range and
    // still has room to approach. Without far it stands 2 inside the chase distance, at 8. A sight
    // of 6 then cuts 8 down to 5, one unit inside what it can see.
    float d = tree.contains("far") ? (tree["far"].get<float>() + chase) * 0.5f : chase - 2.f;
    if (tree["sense"] == "sight") d = std::min(d, tree["sight"].get<float>() - 1.f);
    return d;
}

class EveryKind : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryKind, FindsMovesAndShootsAtAStandingPlayer) {
    const std::string kind = GetParam();
    const Json& e = Figures()["enemies"][kind];
    const Json& weapon = Figures()["weapons"][e["weapons"][0].get<std::string>()];
    Arena arena(FloorOf(kind));
    LogCapture log;
    Entity* player = arena.Player({5.5f, 9.f});
    const float d = PlacementDistance(e, weapon);
    // Placed on the player's row, d to the right, so nothing stands between them. The inner right
    // wall is at x = 33, so d has to stay below 27.5 less the enemy's radius.
    Entity* enemy = arena.s.templates().Instantiate("Enemy/" + kind, Vec2{5.5f + d, 9.f});
    ASSERT_NE(enemy, nullptr);
    auto* hp = player->GetComponent<MyHealth>();
    // The tree's running instance is looked for after one step, not straight after Instantiate.
    arena.s.Step();
    ASSERT_NE(enemy->GetComponent<BehaviorTree>()->Instance(), nullptr) << "the tree was refused";
    const int before = hp->currentHealth;
    Watch watch;
    watch.startDistance = d;
    // Eight seconds at 60 steps a second; a kind whose approach and wind-up together take longer
    // than this would fail the checks below.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        arena.s.Step();
        watch.Sample(*enemy, *player);
    }
    EXPECT_TRUE(watch.targeted) << "never took the player as its target";
    EXPECT_GE(watch.shots, 1) << "never fired";
    EXPECT_LT(hp->currentHealth, before) << "never hurt a player standing still";
    const std::string move = e["tree"]["move"];
    // These three ways of moving must close the gap by more than half a unit; for the others no
    // movement is asserted, since their footwork need not bring them nearer.
    if (move == "melee" || move == "chase" || move == "kite") {
        EXPECT_LT(watch.nearest, watch.startDistance - 0.5f) << "never came closer (" << move << ")";
    }
    // Every phase of the cycle was passed through, in the cycle's order.
    using S = MyCharacterAttackState::States;
    // Gives the index of the first time a state was seen, or phases.size() if it never was. Each
    // index must be below the next and the last below the size, so the chain also proves that all
    // four states occurred.
    auto at = [&](S s) { return std::find(watch.phases.begin(), watch.phases.end(), s) - watch.phases.begin(); };
    EXPECT_LT(at(S::BeforeUse), at(S::Use));
    EXPECT_LT(at(S::Use), at(S::AfterUse));
    EXPECT_LT(at(S::AfterUse), at(S::CoolDown));
    EXPECT_LT(at(S::CoolDown), std::ptrdiff_t(watch.phases.size()));
    EXPECT_EQ(Errors(log), std::vector<std::string>{});
}

// Uses the kind as the test's name, so one enemy can be run by a filter. Letters, digits and
// underscores are all a kind may contain for this to work.
INSTANTIATE_TEST_SUITE_P(Roster, EveryKind, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

class EveryBoss : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryBoss, RotatesItsWeaponsAndFightsInAFrenzyBelowItsThreshold) {
    const std::string kind = GetParam();
    const Json& e = Figures()["enemies"][kind];
    Arena arena(FloorOf(kind));
    Entity* player = arena.Player({5.5f, 9.f});
    Entity* boss = arena.s.templates().Instantiate("Enemy/" + kind, Vec2{13.5f, 9.f});
    ASSERT_NE(boss, nullptr);
    Watch calm;
    // Sixteen seconds, twice the watch of EveryKind, to leave time for a change of weapon after
    // the first one has fired.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        arena.s.Step();
        calm.Sample(*boss, *player);
    }
    EXPECT_GE(calm.weaponsFired.size(), 2u) << "one weapon only in 16 s";
    using S = MyCharacterAttackState::States;
    // Makes sure the recovery does happen before the threshold; without this, its absence in the
    // frenzy would prove nothing.
    EXPECT_NE(std::find(calm.phases.begin(), calm.phases.end(), S::AfterUse), calm.phases.end());

    // Below its threshold it drops the recovery: a burst runs straight into the cooldown.
    auto* health = boss->GetComponent<MyHealth>();
    // The threshold is given against the health in the figures and is scaled to the live maximum:
    // 300 of 600 becomes 600 if the maximum is 1200. The multiplication comes first because
    // integer division would otherwise lose the fraction.
    const int below = e["tree"]["phase2"]["below"].get<int>() * health->maximumHealth / e["health"].get<int>();
    // Leaves the boss one point under the threshold if the damage lands in full: 600 - 300 + 1 =
    // 301 taken, 299 left.
    health->Damage(health->currentHealth - below + 1, nullptr, 0.f, 0.f);
    ASSERT_GT(health->currentHealth, 0);
    // A new Watch, so that the recoveries recorded while calm do not count against the frenzy.
    Watch frenzy;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        arena.s.Step();
        frenzy.Sample(*boss, *player);
    }
    auto use = std::find(frenzy.phases.begin(), frenzy.phases.end(), S::Use);
    ASSERT_NE(use, frenzy.phases.end()) << "no burst in the frenzy";
    // Checks that a state follows the burst before it is dereferenced; a watch that ended during
    // the first burst would have none.
    ASSERT_NE(use + 1, frenzy.phases.end());
    EXPECT_EQ(*(use + 1), S::CoolDown);
    EXPECT_EQ(std::find(frenzy.phases.begin(), frenzy.phases.end(), S::AfterUse), frenzy.phases.end());
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryBoss,
                         ::testing::Values("M_1_6_Boss", "M_2_6_Boss", "M_3_6_Boss", "M_4_6_Boss"));

/// The game's world on the shipped content (World/World enters level 1 as it starts), its
/// managers, and a player standing where the room builder puts it.
class ShippedWorld {
public:
    explicit ShippedWorld(int seed) {
        WireGameHooks();
        PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
        // Seeded before the world is created, so random choices made while building it repeat from
        // run to run.
        Random::InitState(seed);
        Entity* m = s.scene().CreateEntity("Managers");
        m->AddComponent<游戏管理器>();
        m->AddComponent<AchievementManager>();
        m->AddComponent<FakeAds>();
        m->AddComponent<AStarManager>();
        m->AddComponent<LevelDataManager>();
        m->AddComponent<LanguageDataManager>();
        m->AddComponent<PlayerDialogDataManager>();
        m->AddComponent<EnemyDialogDataManager>();
        MyCharacterSkillData::SetHealthAll(Arena::kSturdy);
        // The managers and the player are in the scene before the world, which enters level 1 as
        // it starts and may need them then.
        player = s.AddCharacter("Player", {0, 0}, CharacterTypes::Player, Arena::kSturdy);
        world = s.templates().Instantiate("World/World");
        // EXPECT rather than ASSERT, because a failed ASSERT returns from the function, which
        // gtest does not allow in a constructor.
        EXPECT_NE(world, nullptr);
        s.Step();
    }
    CombatScene s;
    Entity* player = nullptr;
    Entity* world = nullptr;
};

TEST(RosterRooms, ARoomOfEveryFloorFillsWithEnemiesThatFindApproachAndShootTheStandingPlayer) {
    for (int floor = 1; floor <= 4; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        // A separate world for each floor, with seeds 41 to 44, so no state of one floor's fight
        // carries into the next and a failure can be repeated.
        ShippedWorld w(40 + floor);
        WorldManager* world = WorldManager::Instance.get();
        ASSERT_NE(world, nullptr);
        if (floor == 1) {
            // Level 1 starts in the spawn room: through its first open exit into a room with enemies.
            w.s.Step(3);
            ASSERT_FALSE(world->currentPoint->canGoTo.empty());
            Vec2i step = world->currentPoint->canGoTo.front();
            // canGoTo holds grid steps while PlayerEnterExit wants a side, so the side is found by
            // matching offsets. Up remains if none matches.
            ExitDirection side = ExitDirection::Up;
            for (ExitDirection d : kExitSides)
                if (ExitOffset(d) == step) side = d;
            world->PlayerEnterExit(side, 0);
        } else {
            // Later levels start beside their spawn cell, in a room with enemies (the boss's on level 4).
            world->PlayerEnterNewLevel(floor);
        }
        // Gives the room a moment to fill before the enemies are gathered; those that appear later
        // are not watched.
        w.s.StepSeconds(0.2f);
        std::vector<Entity*> enemies;
        // Other things in the room can have health as well, so the tag picks out the enemies.
        for (MyHealth* h : RoomManager::Instance->roomGrid->GetComponentsInChildren<MyHealth>(true))
            if (h->entity()->CompareTag("Enemy")) enemies.push_back(h->entity());
        ASSERT_GE(enemies.size(), 2u) << "a room with enemies";
        auto* hp = w.player->GetComponent<MyHealth>();
        const int before = hp->currentHealth;
        std::vector<Watch> watches(enemies.size());
        // Measured once the room has filled, and enemy i keeps watch i throughout, so the two
        // vectors must stay in the same order.
        for (size_t i = 0; i < enemies.size(); ++i)
            watches[i].startDistance = (enemies[i]->position() - w.player->position()).Length();
        for (int frame = 0; frame < 60 * 6; ++frame) {
            w.s.Step();
            for (size_t i = 0; i < enemies.size(); ++i) watches[i].Sample(*enemies[i], *w.player);
        }
        int targeted = 0, closer = 0, shots = 0;
        for (auto& watch : watches) {
            // The flags add up as 0 or 1. The checks are on the room as a whole: one enemy that
            // targets, one that comes closer and one shot are enough, and they need not be the
            // same enemy.
            targeted += watch.targeted;
            closer += watch.nearest < watch.startDistance - 0.5f;
            shots += watch.shots;
        }
        EXPECT_GE(targeted, 1);
        EXPECT_GE(closer, 1);
        EXPECT_GE(shots, 1);
        EXPECT_LT(hp->currentHealth, before);
    }
}

}  // namespace
}  // namespace ff::test
