// The weapons as content: every weapon of the weapon table has a template that loads, can be held
// and fires the table's number of shots; its shots fly out to the table's range and then go back
// to their pool (or at the latest at the end of their lifetime); a shot on a target hurts it by the
// table's damage, explosions hurt what stands around the blast, frost freezes; the effects remove
// themselves; every weapon item names a weapon that exists. The figures are read from
// tools/content/weapon_figures.json, the table that tools/content/make_weapons.py writes the
// templates from.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/CharacterSkillState.h"
#include "combat/CombatScene.h"
#include "combat/MyHealth.h"
#include "combat/MyProjectileWeapon.h"
#include "combat/MyStaffWeapon.h"
#include "combat/ProjectileSelfBoom.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/ObjectPool.h"
#include "platform/character/Projectile.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kAssets{FF_ASSETS_DIR};

Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Json::parse(text, nullptr, false);
}

const Json& Figures() {
    static const Json figures = ReadJson(kAssets / ".." / "tools" / "content" / "weapon_figures.json");
    return figures;
}

/// The weapon ids of the weapon table, in table order, each once.
std::vector<std::string> TableWeaponIds() {
    std::vector<std::string> ids;
    const Json table = ReadJson(kAssets / "Json" / "WeaponData.json");
    if (!table.is_object() || !table.contains("list")) return ids;
    for (const auto& row : table["list"]) {
        std::string id = row.value("武器ID", "");
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

TEST(WeaponTable, EveryWeaponOfTheTableHasItsFigures) {
    const std::vector<std::string> ids = TableWeaponIds();
    ASSERT_EQ(ids.size(), 23u);
    ASSERT_TRUE(Figures().is_object() && Figures().contains("weapons")) << "tools/content/weapon_figures.json";
    std::set<std::string> figured;
    for (const auto& [id, f] : Figures()["weapons"].items()) figured.insert(id);
    EXPECT_EQ(figured, std::set<std::string>(ids.begin(), ids.end()));
}

/// Damage a held trigger deals per second when every shot lands: the slots fire a burst's shots
/// 0.1 s apart and then wait the full cooldown; an explosion or frost burst adds its own damage.
double DamagePerSecond(const Json& f, bool everyShotOfTheFan) {
    int burst = std::max(1, f["burst"].get<int>());
    double cycle = f["coolDown"].get<double>() + (burst - 1) * 0.1;
    double area = 0;
    if (f["explosion"].is_array()) area = f["explosion"][1].get<double>();
    if (f["frostBurst"].is_array()) area = f["frostBurst"][1].get<double>();
    double shots = everyShotOfTheFan ? f["shots"].get<double>() : 1.0;
    return (f["damage"].get<double>() + area) * shots * burst / cycle;
}

TEST(WeaponTable, BetterQualitiesDealMoreDamageAndTheStartersClearFloorOne) {
    const std::vector<std::string> order = {"白色", "绿色", "蓝色", "紫色", "橙色", "红色"};
    std::map<std::string, double> best;
    const Json table = ReadJson(kAssets / "Json" / "WeaponData.json");
    for (const auto& row : table["list"]) {
        const std::string id = row["武器ID"];
        double& b = best[row["品质"].get<std::string>()];
        b = std::max(b, DamagePerSecond(Figures()["weapons"][id], true));
    }
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_GT(best[order[i]], best[order[i - 1]]) << order[i] << " against " << order[i - 1];
    // A starting weapon takes a 20-health enemy of floor 1 down in under 2 s of held fire.
    for (const char* id : {"M_1_1_W", "M_1_2_W", "M_1_3_W"})
        EXPECT_LT(20.0 / DamagePerSecond(Figures()["weapons"][id], false), 2.0) << id;
    // A red weapon takes a 2000-health enemy of floor 4 down in seconds, even with one line of fire.
    for (const char* id : {"M_4_6_W_1", "M_4_6_W_2"})
        EXPECT_LT(2000.0 / DamagePerSecond(Figures()["weapons"][id], false), 15.0) << id;
}

// ---------------------------------------------------------------------------------------------
// One weapon in a headless fight: a player holding it at the origin, nothing else in the room.

class WeaponContent : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        id = GetParam();
        ASSERT_TRUE(Figures()["weapons"].contains(id)) << id;
        fig = Figures()["weapons"][id];
        shooter = s.AddCharacter("Hero", {0, 0}, CharacterTypes::Player, 50);
        hands = shooter->AddComponent<CharacterHandleWeapon>();
        hands->shootOnButton = false;
        s.Step();
    }

    /// Equips the weapon of this case; null (with a failure) when it does not load or equip.
    ProjectileWeapon* Equip() {
        LogCapture log;
        const Template* t = s.templates().Load("Weapons/" + id);
        EXPECT_NE(t, nullptr) << id;
        if (!t) return nullptr;
        hands->ChangeWeapon(t, id);
        s.Step();
        auto* gun = dynamic_cast<ProjectileWeapon*>(hands->CurrentWeapon());
        EXPECT_NE(gun, nullptr) << id << ": not a projectile weapon";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << id << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        return gun;
    }

    /// Steps until every shot of the pool is back, at most `seconds`; the seconds it took.
    float StepUntilPoolEmpty(ProjectileWeapon& gun, float seconds) {
        float t = 0.f;
        while (gun.pool().activeCount() > 0 && t < seconds) {
            s.Step();
            t += TestScene::kFrame;
        }
        return t;
    }

    CombatScene s;
    std::string id;
    Json fig;
    Entity* shooter = nullptr;
    CharacterHandleWeapon* hands = nullptr;
};

TEST_P(WeaponContent, LoadsAsItsKindWithTheTablesCooldownBurstAndPool) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    bool staff = dynamic_cast<MyStaffWeapon*>(gun) != nullptr;
    EXPECT_EQ(staff, fig["kind"] == "staff") << id;
    EXPECT_NE(dynamic_cast<MyProjectileWeapon*>(gun), nullptr) << id;
    EXPECT_FLOAT_EQ(gun->CoolDownTime, fig["coolDown"].get<float>()) << id;
    EXPECT_EQ(gun->连发数, fig["burst"].get<int>()) << id;
    EXPECT_EQ(gun->projectilesPerShot, fig["shots"].get<int>()) << id;
    EXPECT_EQ(gun->weaponUseSfx.path(), "Audio/" + fig["sound"].get<std::string>()) << id;
    // The slots and enemy tasks pace the weapon: it must be ready again within a burst's 0.1 s.
    EXPECT_LT(gun->timeBetweenUses, 0.1f) << id;
    EXPECT_GE(gun->pool().size(), fig["pool"].get<int>()) << id;
    ASSERT_NE(gun->weaponAim(), nullptr) << id;
    // The held picture is this weapon's, drawn above the hero.
    auto* model = gun->weaponAim()->model.get();
    ASSERT_NE(model, nullptr) << id;
    auto* picture = model->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr) << id;
    ASSERT_NE(picture->sprite, nullptr) << id;
    EXPECT_EQ(picture->sprite->name, id);
    EXPECT_GT(picture->sortingOrder(), 0) << id;
}

TEST_P(WeaponContent, FiresTheTablesShotsThatFlyToTheRangeAndGoBackToThePool) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    const int shots = fig["shots"].get<int>();
    const float range = fig["range"].get<float>();
    const float flight = fig["flightTime"].get<float>();
    const float lifeTime = fig["lifeTime"].get<float>();
    const int before = gun->useCount();
    hands->ShootStart();
    EXPECT_EQ(gun->useCount(), before + 1) << id;
    EXPECT_EQ(gun->pool().activeCount(), shots) << id;

    // Most of the way out every shot still flies.
    s.StepSeconds(flight * 0.8f);
    EXPECT_EQ(gun->pool().activeCount(), shots) << id << ": a shot ended before its range";
    for (int i = 0; i < gun->pool().size(); ++i) {
        Entity* shot = gun->pool().At(i);
        if (!shot->activeSelf()) continue;
        const float flown = (shot->position() - gun->spawnPosition()).Length();
        EXPECT_GT(flown, range * 0.6f) << id;
        EXPECT_LT(flown, range + 0.5f) << id;
        auto* boom = shot->GetComponent<ProjectileSelfBoom>();
        ASSERT_NE(boom, nullptr) << id;
        EXPECT_FLOAT_EQ(boom->waitDistanceToBoom, range) << id;
        // A trail streams behind the shot only where the table asks for one, along its flight.
        Entity* trail = shot->Find("Trail");
        EXPECT_EQ(trail != nullptr, fig["trail"].get<bool>()) << id;
        if (trail) {
            EXPECT_NEAR(trail->rotation(), shot->GetComponent<Projectile>()->direction.AngleDegrees(), 1.f) << id;
        }
    }
    // Just past the range all of them are back, well before their lifetime cap.
    float took = StepUntilPoolEmpty(*gun, flight * 0.5f + 0.25f);
    EXPECT_EQ(gun->pool().activeCount(), 0) << id << ": shots still out past the range";
    EXPECT_LT(flight * 0.8f + took, lifeTime) << id << ": ended by the lifetime cap, not the range";

    // The pool hands the same shots out again.
    hands->ShootStart();
    s.StepSeconds(0.1f);
    hands->ShootStart();
    EXPECT_EQ(gun->pool().activeCount(), 2 * shots) << id;
}

TEST_P(WeaponContent, FiringAtTheSlotsPaceTakesEveryRequestAndNeverGrowsThePool) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    const int poolSize = gun->pool().size();
    // The slots' rhythm: a burst's shots 0.1 s apart, then the full cooldown (to the next frame).
    const int burst = std::max(1, fig["burst"].get<int>());
    const float coolDown = fig["coolDown"].get<float>();
    const float lifeTime = fig["lifeTime"].get<float>();
    int requests = 0;
    float t = 0.f;
    while (t < lifeTime * 2.f) {
        for (int i = 0; i < burst; ++i) {
            hands->ShootStart();
            ++requests;
            EXPECT_EQ(gun->useCount(), requests) << id << ": request " << requests << " dropped";
            float wait = i + 1 < burst ? 0.1f : coolDown;
            s.StepSeconds(wait);
            t += std::ceil(wait / TestScene::kFrame - 1e-3f) * TestScene::kFrame;
        }
    }
    EXPECT_EQ(gun->pool().size(), poolSize) << id << ": the pool grew while firing";
}

TEST_P(WeaponContent, AShotThatMeetsNothingEndsAtItsLifetimeCap) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    // A shot held in place (no range ever reached) still goes back by its lifetime.
    hands->ShootStart();
    const float lifeTime = fig["lifeTime"].get<float>();
    for (int i = 0; i < gun->pool().size(); ++i) {
        Entity* shot = gun->pool().At(i);
        if (!shot->activeSelf()) continue;
        shot->GetComponent<Projectile>()->speed = 0.f;
        shot->GetComponent<Projectile>()->acceleration = 0.f;
    }
    s.StepSeconds(lifeTime * 0.9f);
    EXPECT_EQ(gun->pool().activeCount(), fig["shots"].get<int>()) << id;
    StepUntilPoolEmpty(*gun, lifeTime * 0.1f + 0.1f);
    EXPECT_EQ(gun->pool().activeCount(), 0) << id;
}

TEST_P(WeaponContent, AShotOnATargetHurtsItByTheTablesDamage) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    // One shot straight at a tough enemy: the fan is closed so the one shot is sure to land.
    gun->projectilesPerShot = 1;
    gun->spread = 0.f;
    gun->randomSpread = false;
    // Shots leave from the hand, above the holder's feet.
    const float hand = gun->projectileSpawnOffset.y;
    Entity* target = s.AddCharacter("Target", {3, hand}, CharacterTypes::AI, 100000);
    // A second enemy beside the blast but off the shot's line.
    Entity* bystander = s.AddCharacter("Bystander", {3.4f, hand + 0.9f}, CharacterTypes::AI, 100000);
    // The ice the game's characters show while frozen.
    target->GetComponent<CharacterSkillState>()->frozenFX = TemplateRef("Effects/IceBlock");
    s.Step();
    auto* health = target->GetComponent<MyHealth>();
    auto* other = bystander->GetComponent<MyHealth>();
    const int start = health->currentHealth;
    hands->ShootStart();
    s.StepSeconds(3.f / (fig["speed"].get<float>() / 10.f) + 0.5f);

    int expected = fig["damage"].get<int>();
    int around = 0;
    if (fig["explosion"].is_array()) around = fig["explosion"][1].get<int>();
    if (fig["frostBurst"].is_array()) around = fig["frostBurst"][1].get<int>();
    EXPECT_EQ(start - health->currentHealth, expected + around) << id;
    EXPECT_EQ(other->maximumHealth - other->currentHealth, around) << id << ": the area around the hit";

    bool freezes = fig["frost"].get<float>() > 0.f || fig["frostBurst"].is_array();
    auto* state = target->GetComponent<CharacterSkillState>();
    EXPECT_EQ(state->State() == SkillStates::Frozen, freezes) << id;
    Entity* ice = state->frozenGO.get();
    EXPECT_EQ(ice != nullptr, freezes) << id;
    if (ice) {
        EXPECT_EQ(Templates::BaseName(ice->name()), "IceBlock") << id;
        EXPECT_EQ(ice->parent(), target) << id;
    }
}

TEST_P(WeaponContent, AWallStopsTheShotsWithTheirEndEffectButNotAWallAtTheMuzzle) {
    ProjectileWeapon* gun = Equip();
    ASSERT_NE(gun, nullptr);
    const int shots = fig["shots"].get<int>();
    const float flight = fig["flightTime"].get<float>();
    const std::string effect = fig["explosion"].is_array() ? "Explosion" : fig["frostBurst"].is_array() ? "FrostBurst" : "Impact";
    struct Case {
        float wallX;
        bool stops;
    };
    for (const Case c : {Case{0.5f, false}, Case{3.f, true}}) {
        Entity* wall = s.Wall({c.wallX, 0}, {0.2f, 8.f});
        s.Step();
        hands->ShootStart();
        // Long enough to cross the far wall, short of the range.
        const float crossing = 3.5f / (fig["speed"].get<float>() / 10.f);
        s.StepSeconds(std::min(crossing, flight * 0.8f));
        if (c.stops) {
            EXPECT_EQ(gun->pool().activeCount(), 0) << id << ": shots through a wall";
            // The end effects show from the scene's pools, under their holders.
            int effects = 0;
            std::function<void(Entity*)> look = [&](Entity* e) {
                if (Templates::BaseName(e->name()) == effect && e->activeInHierarchy() &&
                    std::fabs(e->position().x - c.wallX) < 0.6f)
                    ++effects;
                for (int i = 0; i < e->ChildCount(); ++i) look(e->Child(i));
            };
            for (int i = 0; i < s.scene().RootCount(); ++i) look(s.scene().Root(i));
            EXPECT_GE(effects, 1) << id << ": no " << effect << " where the shots met the wall";
        } else {
            EXPECT_EQ(gun->pool().activeCount(), shots) << id << ": stopped by the wall at the muzzle";
        }
        s.scene().Destroy(wall);
        StepUntilPoolEmpty(*gun, fig["lifeTime"].get<float>());
        s.StepSeconds(0.6f);  // the end effects clear away
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, WeaponContent, ::testing::ValuesIn(TableWeaponIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// ---------------------------------------------------------------------------------------------
// Enemy shots, effects, items

class FightContent : public ::testing::Test {
protected:
    CombatScene s;
};

TEST_F(FightContent, EnemyShotsHurtThePlayerAndEndAtTheirRange) {
    ASSERT_TRUE(Figures().contains("enemyShots"));
    ASSERT_EQ(Figures()["enemyShots"].size(), 3u);
    for (const auto& [name, f] : Figures()["enemyShots"].items()) {
        CombatScene scene;
        LogCapture log;
        Entity* enemy = scene.AddCharacter("Enemy", {0, 0}, CharacterTypes::AI, 10);
        Entity* player = scene.AddCharacter("Hero", {2, 0}, CharacterTypes::Player, 50);
        // A gun built around the shot, as the enemies' weapons will be.
        Entity* e = scene.scene().CreateEntity("EnemyGun", enemy);
        e->SetActive(false);
        auto* gun = e->AddComponent<MyProjectileWeapon>();
        gun->projectile = TemplateRef("Projectiles/" + name);
        gun->timeBetweenUses = 0.f;
        e->AddComponent<WeaponAim>();
        e->SetActive(true);
        gun->SetOwner(enemy->GetComponent<Character>(), nullptr);
        scene.Step();
        ASSERT_TRUE(gun->pool().filled()) << name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << name;
        auto* hp = player->GetComponent<MyHealth>();
        int before = hp->currentHealth;
        gun->WeaponInputStart();
        scene.StepSeconds(2.f / (f["speed"].get<float>() / 10.f) + 0.3f);
        EXPECT_EQ(before - hp->currentHealth, f["damage"].get<int>()) << name;
        EXPECT_EQ(gun->pool().activeCount(), 0) << name << ": the shot ends on its hit";

        // Aimed away from the player it flies out to its range and comes back.
        gun->GetComponent<WeaponAim>()->SetCurrentAim({-1, 0});
        gun->WeaponInputStart();
        float flight = f["flightTime"].get<float>();
        scene.StepSeconds(flight * 0.8f);
        EXPECT_EQ(gun->pool().activeCount(), 1) << name;
        scene.StepSeconds(flight * 0.2f + 0.25f);
        EXPECT_EQ(gun->pool().activeCount(), 0) << name;
    }
}

TEST_F(FightContent, EffectsPlayTheirClipAndRemoveThemselves) {
    struct Case {
        const char* path;
        float within;  // seconds by which it must be gone
    };
    const Case cases[] = {{"Effects/Muzzle", 0.3f}, {"Effects/Impact", 0.4f}, {"Effects/Explosion", 0.6f},
                          {"Effects/FrostBurst", 0.4f}, {"Effects/IceBlock", 6.2f}};
    for (const Case& c : cases) {
        LogCapture log;
        Entity* fx = s.templates().Instantiate(c.path, Vec2{5, 5});
        ASSERT_NE(fx, nullptr) << c.path;
        Ref<Entity> ref(fx);
        s.Step();
        EXPECT_TRUE(ref) << c.path << " gone at once";
        auto* picture = fx->GetComponentInChildren<SpriteRenderer>(true);
        ASSERT_NE(picture, nullptr) << c.path;
        EXPECT_NE(picture->sprite, nullptr) << c.path;
        s.StepSeconds(c.within);
        EXPECT_FALSE(ref) << c.path << " still there after " << c.within << " s";
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.path;
    }
}

TEST_F(FightContent, TheFloatingDamageNumberShowsAHit) {
    LogCapture log;
    Entity* enemy = s.AddCharacter("Enemy", {0, 0}, CharacterTypes::AI, 40);
    s.Step();
    enemy->GetComponent<MyHealth>()->Damage(7, nullptr, 0.f, 0.f);
    s.Step();
    bool shown = false;
    for (int i = 0; i < s.scene().RootCount(); ++i)
        if (Templates::BaseName(s.scene().Root(i)->name()) == "DamageCanvas") shown = true;
    EXPECT_TRUE(shown);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FightContent, EveryWeaponItemNamesAWeaponTemplate) {
    int weapons = 0;
    for (const auto& file : fs::directory_iterator(kAssets / "Items")) {
        if (file.path().extension() != ".json") continue;
        const Json item = ReadJson(file.path());
        ASSERT_TRUE(item.is_object()) << file.path();
        if (!item.contains("weapon")) continue;
        ++weapons;
        const std::string path = item["weapon"];
        LogCapture log;
        const Template* t = s.templates().Load(path);
        EXPECT_NE(t, nullptr) << file.path().filename() << " names " << path;
        EXPECT_EQ(path, "Weapons/" + item["itemID"].get<std::string>()) << file.path().filename();
    }
    EXPECT_EQ(weapons, int(TableWeaponIds().size()));
}

}  // namespace
}  // namespace ff::test
