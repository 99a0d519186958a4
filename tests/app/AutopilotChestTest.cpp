// The pilot and the chests of a cleared room: it walks up to one and opens it, also one that
// comes into the room after it first looked round, passes over one being destroyed, and sees
// none while its room is switched off.
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "player/MyInputManager.h"
#include "world/MyRoomChest.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"
#include "world/WorldTestScene.h"

namespace ff::test {
namespace {

/// A room of the world without enemies, the pilot in it for `frames` frames.
struct ClearedRoom {
    WorldTestScene w;
    app::Autopilot* pilot = nullptr;

    explicit ClearedRoom(int frames) {
        w.AddManagers(false);
        // The game's own player, driven by the pilot through the input manager.
        w.scene().CreateEntity("InputManager")->AddComponent<MyInputManager>();
        w.player = w.templates().Instantiate("Player/Player", Vec2{0, 0});
        EXPECT_NE(w.player, nullptr);
        w.Step();
        w.world->mapSpritesLevel2 = {w.AddMap("Maps/ChestL2", {"SNN"})};
        w.world->PlayerEnterNewLevel(2);
        w.Step(2);
        w.world->PlayerEnterExit(ExitDirection::Right, 0);
        w.Step(3);
        pilot = w.scene().CreateEntity("Autopilot")->AddComponent<app::Autopilot>();
        w.Step(frames);
    }
    /// A chest put into the room a little way off the body.
    MyRoomChest* AddChest(Vec2 offset) {
        Entity* room = w.rooms->roomGrid.get();
        EXPECT_NE(room, nullptr);
        if (!room) return nullptr;
        const Vec2i cell = Vec2i::CellOf(w.player->position() + offset);
        Entity* e = w.templates().Instantiate("World/Chest", room);
        if (!e) return nullptr;
        e->SetPosition(cell.Centre());
        return e->GetComponent<MyRoomChest>();
    }
    /// Seconds of play, stopping once `done` holds; whether it did.
    template <class Fn>
    bool PlayUntil(float seconds, Fn&& done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            w.Step();
            if (done()) return true;
        }
        return false;
    }
};

TEST(PilotChests, OpensOneThatCameIntoTheRoomAfterItLookedRound) {
    // It has looked at the room (no chest) for a few frames, then one is put near it.
    ClearedRoom r(20);
    ASSERT_EQ(r.w.rooms->GetCurentEnemyCount(), 0);
    MyRoomChest* chest = r.AddChest({-3.f, 0.f});
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(r.PlayUntil(6.f, [&] { return chest->opened; })) << "the new chest was seen and opened";
}

TEST(PilotChests, PassesOverOneMarkedForDestructionWhileItStillStands) {
    // Two chests come in after it looked round, one above the body and one below; it makes for
    // the first. That one is then marked for destruction: until the end of the frame it is still
    // in the room, but the pilot turns to the other at once.
    ClearedRoom r(20);
    MyRoomChest* doomed = r.AddChest({0.f, 2.2f});
    MyRoomChest* stays = r.AddChest({0.f, -2.2f});
    ASSERT_NE(doomed, nullptr);
    ASSERT_NE(stays, nullptr);
    r.w.Step();
    EXPECT_GT(r.pilot->lastChoice().steer.y, 0.5f) << "up, to the first chest";
    r.w.scene().Destroy(doomed->entity());
    r.pilot->Update();  // the doomed chest still stands
    EXPECT_LT(r.pilot->lastChoice().steer.y, -0.5f) << "down, to the chest that stays";
    const Vec2 at = stays->entity()->position();
    EXPECT_TRUE(r.PlayUntil(4.f, [&] { return Vec2::Distance(r.w.player->position(), at) < 1.3f; }))
        << "it went up to it, to press the action button there";
}

TEST(PilotChests, SeesNoneInARoomUnderARootSwitchedOffAndThemAgainOnceItIsBack) {
    // Switching off a root of the scene moves no hierarchy clock, yet the chests of a room under
    // it go out of sight with it.
    ClearedRoom r(20);
    Entity* room = r.w.rooms->roomGrid.get();
    ASSERT_NE(room, nullptr);
    Entity* root = room;
    while (root->parent()) root = root->parent();
    MyRoomChest* chest = r.AddChest({0.f, 2.2f});
    ASSERT_NE(chest, nullptr);
    r.w.Step();
    EXPECT_GT(r.pilot->lastChoice().steer.y, 0.5f) << "up, to the chest";
    root->SetActive(false);
    r.pilot->Update();
    EXPECT_LT(r.pilot->lastChoice().steer.y, 0.5f) << "no chest to walk to in a room switched off";
    root->SetActive(true);
    r.pilot->Update();
    EXPECT_GT(r.pilot->lastChoice().steer.y, 0.5f) << "up again, once it is back";
}

}  // namespace
}  // namespace ff::test
