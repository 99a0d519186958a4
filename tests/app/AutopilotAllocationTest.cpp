// Counts every allocation of this test program, so a test can show that a frame of the pilot
// allocates nothing once its lists have grown: in a small fight with shots and a winding-up
// enemy, and in a room of the world with enemies to fight, a way out to choose and paths to plan.
#include <atomic>
#include <cstdlib>
#include <new>

#include "PilotScene.h"
#include "world/WorldTestScene.h"

#include "support/CountedAllocations.inc"

namespace ff::test {
namespace {

struct Measured {
    long allocations = 0;
    int threatened = 0;  // frames in which the pilot had to get out of the way
};

/// Allocations made by `frames` frames of the pilot alone: each frame the engine steps, then
/// the pilot's own update is run once more and counted.
Measured PilotAllocations(app::Autopilot& pilot, const std::function<void()>& step, int frames) {
    Measured m;
    for (int i = 0; i < frames; ++i) {
        step();
        long before = ff::test::AllocationCount();
        pilot.Update();
        m.allocations += ff::test::AllocationCount() - before;
        m.threatened += pilot.lastChoice().threatened ? 1 : 0;
    }
    return m;
}

TEST(PilotAllocations, NoneInAFightWithShotsAndAWindUp) {
    PilotScene t;
    Entity* enemy = t.Enemy(t.Body() + Vec2{3, 1});
    MyWeaponWarning* warning = t.ArmWithWarning(enemy);
    ASSERT_NE(warning, nullptr);
    Entity* other = t.Enemy(t.Body() + Vec2{-4, -2});
    int fired = 0;
    // Orbs every few frames from two sides, the first enemy winding up now and then.
    auto step = [&] {
        if (++fired % 7 == 0) {
            t.Orb(enemy, enemy->position(), t.Body() - enemy->position());
            t.Orb(other, other->position(), t.Body() - other->position());
        }
        if (fired % 90 == 0) warning->ShowWarning(1.f);
        t.Step();
    };
    for (int i = 0; i < 180; ++i) step();  // warm: the pools and the pilot's lists have grown
    Measured m = PilotAllocations(*t.pilot, step, 240);
    EXPECT_EQ(m.allocations, 0);
    EXPECT_GT(m.threatened, 60) << "the frames measured were frames of dodging";
}

TEST(PilotAllocations, NoneInARoomOfTheWorld) {
    WorldTestScene w;
    w.AddManagers();
    w.AddPlayer();
    w.Step();
    w.world->mapSpritesLevel2 = {w.AddMap("Maps/PilotL2", {"SNN"})};
    w.world->PlayerEnterNewLevel(2);
    w.Step(2);
    w.world->PlayerEnterExit(ExitDirection::Right, 0);
    w.Step(3);
    ASSERT_GT(w.rooms->GetCurentEnemyCount(), 0) << "a room with enemies to fight";
    auto* pilot = w.scene().CreateEntity("Autopilot")->AddComponent<app::Autopilot>();
    auto step = [&] { w.Step(); };
    for (int i = 0; i < 240; ++i) step();  // it has planned its way and looked at the room
    EXPECT_EQ(PilotAllocations(*pilot, step, 300).allocations, 0);
    EXPECT_GT(w.rooms->GetCurentEnemyCount(), 0) << "still fighting: the fight was what was measured";
}

}  // namespace
}  // namespace ff::test
