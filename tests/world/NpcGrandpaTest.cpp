// The old man opens the talent-tree screen when the player's body walks into him, and only then.
#include "WorldViewScene.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "interface/PanelCloseButton.h"
#include "player/MyInputManager.h"
#include "world/NpcGrandpa.h"

namespace ff::test {
namespace {

// Sets up a canvas holding the talent panel and an old man at (5, 0) with a trigger zone two units
// wide, so the zone spans x from 4 to 6. Tests send bodies towards it from the origin.
class Grandpa : public ::testing::Test {
protected:
    Grandpa() {
        Entity* canvas = ts.scene().CreateEntity("Canvas");
        tree = ts.templates().Instantiate("UI/Interface/SkillTree", canvas);
        Entity* npc = ts.scene().CreateEntity("NpcGrandpa");
        npc->SetPosition({5, 0});
        auto* zone = npc->AddComponent<BoxCollider2D>();
        zone->SetSize({2, 2});
        zone->SetIsTrigger(true);
        npc->AddComponent<NpcGrandpa>();
    }
    // A kinematic body is moved by `MovePosition` alone, without gravity or pushes. The tag is
    // what tells the player from other bodies.
    Rigidbody2D* Walker(const char* tag) {
        Entity* e = ts.scene().CreateEntity(tag);
        e->SetTag(tag);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        return rb;
    }
    void WalkRight(Rigidbody2D* rb, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Every step covers 0.25 units and then runs a frame of one fixed time step, so
            // physics sees the positions on the way. Ten steps end at x = 2.5, where the circle's
            // edge at 2.8 is short of the zone; twenty end at 5, in its middle.
            rb->MovePosition(rb->position() + Vec2{0.25f, 0});
            ts.engine().Frame(ts.engine().time().fixedDeltaTime);
        }
    }
    WorldViewScene ts;
    Entity* tree = nullptr;
};

TEST_F(Grandpa, ThePanelIsFoundHiddenAndOpensWhenThePlayerTouchesHim) {
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(tree->activeSelf());
    EXPECT_EQ(NpcGrandpa::FindSkillTree(ts.scene()), tree);
    Rigidbody2D* player = Walker("Player");
    WalkRight(player, 10);
    EXPECT_FALSE(tree->activeSelf()) << "not there yet";
    WalkRight(player, 10);
    EXPECT_TRUE(tree->activeSelf());
}

TEST_F(Grandpa, TheInputManagersPanelComesFirst) {
    Entity* talents = ts.scene().CreateEntity("Talents");
    talents->SetActive(false);
    auto* input = ts.scene().CreateEntity("InputManager")->AddComponent<MyInputManager>();
    input->skillTree = talents;
    // Lets the manager register itself as the instance, which the next line checks before relying
    // on it.
    ts.Step();
    ASSERT_EQ(MyInputManager::MyInstance(), input);
    EXPECT_EQ(NpcGrandpa::FindSkillTree(ts.scene()), talents);
    Rigidbody2D* player = Walker("Player");
    WalkRight(player, 20);
    EXPECT_TRUE(talents->activeSelf());
    EXPECT_FALSE(tree->activeSelf());
}

TEST_F(Grandpa, OtherBodiesDoNotOpenIt) {
    // 25 steps end at x = 6.25, so this body has gone right through the zone and it is the tag
    // that keeps the panel shut.
    WalkRight(Walker("Enemy"), 25);
    EXPECT_FALSE(tree->activeSelf());
}

TEST_F(Grandpa, TheCloseButtonHidesThePanelAgain) {
    tree->SetActive(true);
    Entity* close = tree->Find("Panel/Close");
    ASSERT_NE(close, nullptr);
    // Invokes the click handler directly, so no pointer position or layout is involved.
    close->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(tree->activeSelf());
}

}  // namespace
}  // namespace ff::test
