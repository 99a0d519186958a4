// The autoplay pilot in a small fight: the game's player in a walled yard with pillars, four
// enemy stand-ins around it that fire the game's orb at it every few frames from all sides and
// flash the warning of a shot now and then, so that most frames are frames of dodging.
//
// BM_PilotUpdate: one update of the pilot alone (what it senses, decides and chooses), the
// engine's frame stepped untimed between two.
// BM_EvasionChoose: one choice of the way out, on a busy moment (five shots, three enemies, walls
// near), with the walls measured on demand at no cost.
// Counters: the share of updates in which the pilot had to get out of the way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/Evasion.h"
#include "combat/MyHealth.h"
#include "combat/MyWeaponWarning.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Projectile.h"
#include "platform/character/Weapon.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyInputManager.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

class Yard {
public:
    Yard() {
        MyCharacterSkillData::ResetAll();
        RegisterGameComponents(ts.engine());
        PlayerDataUtility::Bind(ts.engine());
        scene().System<PhysicsWorld>();
        auto* input = scene().CreateEntity("InputManager")->AddComponent<MyInputManager>();
        // The talent screen, closed, where the game keeps it (else it is looked for all over the scene).
        Entity* talents = scene().CreateEntity("SkillTree");
        talents->SetActive(false);
        input->skillTree = talents;
        player = ts.engine().Service<Templates>().Instantiate("Player/Player", Vec2{0, 0});
        const float half = 7.f;
        for (Vec2 side : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
            Wall(side * (half + 0.5f), side.x != 0 ? Vec2{1, 2 * half + 2} : Vec2{2 * half + 2, 1});
        for (Vec2 at : {Vec2{-3, 3}, Vec2{3, -3}, Vec2{3, 3}, Vec2{-3, -3}}) Wall(at, {1, 1});
        pilot = scene().CreateEntity("Autopilot")->AddComponent<app::Autopilot>();
        ts.Step(10);
        for (Vec2 at : {Vec2{4, 1}, Vec2{-4, -2}, Vec2{1, 5}, Vec2{-2, -5}}) enemies[count++] = Enemy(at);
        warning = Arm(enemies[0]);
    }
    ~Yard() {
        PlayerDataUtility::Unbind();
        MyCharacterSkillData::ResetAll();
    }
    Scene& scene() { return ts.scene(); }

    /// A frame of the fight: orbs every seventh frame from two of the enemies in turn.
    void Step() {
        if (++frame % 7 == 0)
            for (int i = 0; i < 2; ++i) {
                Entity* e = enemies[(frame / 7 * 2 + i) % count];
                Fire(e, player->position() - e->position());
            }
        if (warning && frame % 90 == 0) warning->ShowWarning(1.f);
        ts.Step();
    }

    test::TestScene ts;
    Entity* player = nullptr;
    app::Autopilot* pilot = nullptr;

private:
    Entity* Wall(Vec2 centre, Vec2 size) {
        Entity* e = scene().CreateEntity("Wall");
        e->SetPosition(centre);
        e->SetLayer(Layers::Obstacles);
        e->AddComponent<BoxCollider2D>()->SetSize(size);
        return e;
    }
    Entity* Enemy(Vec2 at) {
        Entity* e = scene().CreateEntity("M_1_2(Clone)");
        e->SetTag("Enemy");
        e->SetLayer(Layers::Enemies);
        e->SetPosition(at);
        e->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        e->AddComponent<Character>()->characterType = CharacterTypes::AI;
        auto* h = e->AddComponent<MyHealth>();
        h->initialHealth = h->maximumHealth = h->currentHealth = 1000000;
        return e;
    }
    MyWeaponWarning* Arm(Entity* enemy) {
        auto* hands = enemy->AddComponent<CharacterHandleWeapon>();
        hands->shootOnButton = false;
        ts.Step();
        hands->ChangeWeapon(ts.engine().Service<Templates>().Load("Weapons/M_1_1_W"), "M_1_1_W");
        return hands->CurrentWeapon() ? hands->CurrentWeapon()->entity()->AddComponent<MyWeaponWarning>() : nullptr;
    }
    void Fire(Entity* owner, Vec2 direction) {
        Entity* shot = ts.engine().Service<Templates>().Instantiate("Projectiles/EnemyOrb", owner->position());
        if (!shot) return;
        auto* p = shot->GetComponent<Projectile>();
        p->SetOwner(owner);
        p->SetDirection(direction);
    }

    Entity* enemies[4] = {};
    int count = 0;
    int frame = 0;
    MyWeaponWarning* warning = nullptr;
};

void BM_PilotUpdate(benchmark::State& state) {
    Yard yard;
    for (int i = 0; i < 180; ++i) yard.Step();  // warm: pools and the pilot's lists have grown
    long updates = 0, threatened = 0;
    for (auto _ : state) {
        yard.Step();
        auto start = std::chrono::steady_clock::now();
        yard.pilot->Update();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        ++updates;
        threatened += yard.pilot->lastChoice().threatened ? 1 : 0;
    }
    state.counters["threatened"] = updates ? double(threatened) / double(updates) : 0.0;
}
BENCHMARK(BM_PilotUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// Walls everywhere but free of cost to measure: what is timed is the choice itself.
struct Walls final : app::Evasion::Surroundings {
    float FreeDistance(int k) override { return k % 5 == 0 ? 0.3f : 4.f + float(k % 3); }
    float Room(int k, float) override { return k % 4 == 0 ? 0.5f : 1.f; }
    float RoomHere() override { return 0.8f; }
};

void BM_EvasionChoose(benchmark::State& state) {
    app::Evasion e;
    Walls walls;
    app::Evasion::Body body;
    body.canDash = true;
    const Vec2 shots[][2] = {{{3, 0}, {-6, 0}}, {{0, 4}, {0.5f, -6}}, {{-3, -3}, {4, 4}}, {{5, 2}, {-6, -2}}, {{1, -4}, {-1, 6}}};
    const app::Evasion::Foe foes[] = {{{2.5f, 1}, {}, 0.3f, app::Evasion::FoeState::WindingUp},
                                      {{-2, 1.5f}, {1.5f, 0}, 0.3f, app::Evasion::FoeState::Calm},
                                      {{0, -3}, {}, 0.3f, app::Evasion::FoeState::Firing}};
    long dashes = 0;
    for (auto _ : state) {
        e.Begin(body);
        e.MeasureWith(walls);
        for (const auto& s : shots) e.AddShot({s[0], s[1], 0.14f, 1e9f});
        for (const auto& f : foes) e.AddFoe(f);
        auto choice = e.Choose({0.6f, 0.8f}, {0, 1});
        dashes += choice.dash;
        benchmark::DoNotOptimize(choice);
    }
    state.counters["dash"] = double(dashes) / double(state.iterations());
}
BENCHMARK(BM_EvasionChoose);

}  // namespace
