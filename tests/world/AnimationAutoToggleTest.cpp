// Animations run only while the player is within twenty units.
#include "WorldViewScene.h"

#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AnimationAutoToggle.h"

namespace ff::test {
namespace {

// The tree stays put while the player moves, with one frame per position for the toggle to react.
// At 19.9 the animator runs and at exactly 20 it does not, so the limit itself counts as far. The
// last position, about 17 away, shows that a stopped animator is started again.
TEST(AnimationAutoToggle, TheAnimatorRunsExactlyWhileThePlayerIsNearerThanTwenty) {
    WorldViewScene ts;
    Entity* player = ts.Player({0, 0});
    Entity* tree = ts.scene().CreateEntity("Tree");
    tree->AddComponent<SpriteRenderer>();
    auto* animator = tree->AddComponent<Animator>();
    auto* toggle = tree->AddComponent<AnimationAutoToggle>();
    EXPECT_EQ(toggle->animator.get(), animator) << "the entity's own animator by default";
    struct Case {
        Vec2 at;
        bool on;
    } cases[] = {{{5, 5}, true}, {{19.9f, 0}, true}, {{20, 0}, false}, {{0, -35}, false}, {{-12, 12}, true}};
    for (const Case& c : cases) {
        player->SetPosition(c.at);
        ts.Step();
        EXPECT_EQ(animator->enabled(), c.on) << c.at.x << "," << c.at.y;
    }
}

// The toggle has to keep looking for a player after its start. The torch is 100 away, so the first
// frame with a player must switch off what the frame without one left running.
TEST(AnimationAutoToggle, SceneryBuiltBeforeThePlayerFindsItLater) {
    WorldViewScene ts;
    Entity* torch = ts.scene().CreateEntity("Torch");
    torch->SetPosition({100, 0});
    torch->AddComponent<SpriteRenderer>();
    auto* animator = torch->AddComponent<Animator>();
    torch->AddComponent<AnimationAutoToggle>();
    ts.Step();
    EXPECT_TRUE(animator->enabled()) << "nothing to measure against: left as it is";
    ts.Player({0, 0});
    ts.Step();
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
}  // namespace ff::test
