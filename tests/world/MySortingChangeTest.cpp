// The sorting switch: by code and by the clip event "ChangeToTarget".
#include "WorldViewScene.h"

#include "platform/render/AnimationLibrary.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "world/MySortingChange.h"

namespace ff::test {
namespace {

TEST(MySortingChange, ChangeToTargetMovesTheRendererToItsLayerAndOrder) {
    WorldViewScene ts;
    Entity* pot = ts.scene().CreateEntity("Pot");
    auto* r = pot->AddComponent<SpriteRenderer>();
    auto* s = pot->AddComponent<MySortingChange>();
    s->layerName = "Ground";
    s->order = 7;
    // Setting the two target fields does nothing by itself; the renderer keeps its own layer until
    // `ChangeToTarget` copies them over.
    EXPECT_EQ(r->sortingLayerName(), "Default");
    s->ChangeToTarget();
    EXPECT_EQ(r->sortingLayerName(), "Ground");
    EXPECT_EQ(r->sortingOrder(), 7);
}

TEST(MySortingChange, TheClipEventCallsIt) {
    WorldViewScene ts;
    const Sprite* frame = ts.engine().Service<SpriteLibrary>().Find("Sprites/Dungeon:floor_0");
    ASSERT_NE(frame, nullptr);
    AnimationClip clip;
    clip.name = "break";
    // One sprite serves for all three frames, as the test depends on the frame index and not on
    // the picture.
    clip.frames = {frame, frame, frame};
    clip.fps = 10;
    clip.loop = false;
    // Frames count from zero, so at 10 frames per second frame 2 starts at 0.2 s. The first step
    // of 0.1 s stops short of it; the second goes on to 0.3 s and passes it.
    clip.events = {{2, MySortingChange::kEventName}};
    AnimatorController controller;
    // The state stores the clip's address, so `clip` must stay alive while the animator plays.
    controller.states.push_back({"Break", &clip, 1.f});
    // Registered before the animator asks for the controller by this name.
    ts.engine().Service<AnimationLibrary>().AddController("Test/PotController", controller);

    Entity* pot = ts.scene().CreateEntity("Pot");
    auto* r = pot->AddComponent<SpriteRenderer>();
    auto* animator = pot->AddComponent<Animator>();
    animator->SetController(std::string_view("Test/PotController"));
    auto* s = pot->AddComponent<MySortingChange>();
    s->layerName = "Background";
    s->order = -3;
    ts.StepSeconds(0.1f);
    EXPECT_EQ(r->sortingLayerName(), "Default") << "not before the event's frame";
    ts.StepSeconds(0.2f);
    EXPECT_EQ(r->sortingLayerName(), "Background");
    EXPECT_EQ(r->sortingOrder(), -3);
}

}  // namespace
}  // namespace ff::test
