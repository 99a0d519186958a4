// Effects come from the scene's pools: a finished clone is shown again, started afresh as it was
// built; the pools grow only when every clone is out, and go with their scene.
#include <gtest/gtest.h>

#include <memory>

#include "CharacterFixture.h"
#include "platform/audio/SoundManager.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/PooledEffect.h"
#include "platform/character/SpawnPools.h"
#include "platform/core/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

// Checks that effects are reused from the scene's pools instead of being built anew, and that a
// reused clone looks freshly built. The fixture parses one template, spark, and spawns it through
// the current scene's SpawnPools, which keeps a pool for that template under a holder entity. A
// clone becomes free when it is deactivated, so the cases play the end of an effect with
// SetActive(false) and then spawn again. The last case goes through Feedbacks, whose sounds are
// reused by SoundManager in the same way.
class SpawnPoolsTest : public ::testing::Test {
protected:
    SpawnPoolsTest() {
        LogCapture log;
        // The scale, the tint, the offset child and the inactive grandchild all differ from plain
        // defaults, so a reset to defaults would not pass for a return to the built state.
        spark = t.engine().Service<Templates>().Parse(Json::parse(R"({
            "name": "Spark", "scale": [0.5, 0.5],
            "components": [
                {"type": "SpriteRenderer", "sprite": "Sprites/Projectiles:impact_0", "color": "#FF000080"},
                {"type": "Animator", "controller": "Effects/Controllers/impact"}
            ],
            "children": [
                {"name": "Glow", "position": [0, 1], "children": [{"name": "Ring", "active": false}]}
            ]})"), "Spark.json");
        EXPECT_NE(spark, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // Looked up again on each call, so after a scene change it gives the new scene's pools and not
    // the old ones.
    SpawnPools& pools() { return t.scene().System<SpawnPools>(); }
    static std::string Shown(Entity* e) {
        const Sprite* s = e->GetComponent<SpriteRenderer>()->sprite;
        return s ? s->name : "";
    }

    CharacterScene t;
    std::unique_ptr<Template> spark;
};

TEST_F(SpawnPoolsTest, AFinishedCloneIsShownAgainAndThePoolGrowsOnlyWhenAllAreOut) {
    std::vector<Entity*> out;
    // The bound is inclusive: this spawns one clone more than the pool starts with and forces it
    // to grow by exactly one.
    for (int i = 0; i <= SpawnPools::kInitialSize; ++i) out.push_back(pools().Spawn(*spark, {float(i), 2.f}));
    ObjectPool* pool = pools().PoolOf(*spark);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->size(), SpawnPools::kInitialSize + 1);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_NE(out[i], nullptr);
        EXPECT_TRUE(out[i]->activeInHierarchy());
        EXPECT_EQ(out[i]->parent(), pool->holder());
        EXPECT_EQ(out[i]->position(), (Vec2{float(i), 2.f}));
        EXPECT_TRUE(PooledEffect::Holds(*out[i]));
        // The mark also covers descendants, here one that is nested two levels down and inactive.
        EXPECT_TRUE(PooledEffect::Holds(*out[i]->Find("Glow/Ring")));
        // Comparing with all earlier clones shows that no entity was handed out twice while still
        // in use.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(out[i], out[j]);
    }
    EXPECT_EQ(pool->holder()->name(), "[Pool] Spark");

    out[2]->SetActive(false);  // its self-removal switched it off
    t.Step();
    Entity* again = pools().Spawn(*spark, {7.f, 7.f});
    EXPECT_EQ(again, out[2]);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->position(), (Vec2{7.f, 7.f}));
    EXPECT_EQ(pool->size(), SpawnPools::kInitialSize + 1);
    // This entity has been handed out twice by now, yet the count is 1: the first showing is not
    // included.
    EXPECT_EQ(again->GetComponent<PooledEffect>()->uses(), 1);

    // A plain clone of the same template is no pooled effect.
    Entity* plain = t.engine().Service<Templates>().Instantiate(*spark, Vec2{});
    EXPECT_FALSE(PooledEffect::Holds(*plain));
    EXPECT_FALSE(PooledEffect::Holds(*plain->Find("Glow")));
}

TEST_F(SpawnPoolsTest, AReusedCloneStartsAsItWasBuilt) {
    Entity* e = pools().Spawn(*spark, {1.f, 1.f});
    ASSERT_NE(e, nullptr);
    // Counting from 1 leaves room for e, so the whole initial pool is out. Once e is switched off
    // below it is the only free clone, and the next spawn has to return it.
    for (int i = 1; i < SpawnPools::kInitialSize; ++i) pools().Spawn(*spark, {});  // the rest out: e comes back
    auto* picture = e->GetComponent<SpriteRenderer>();
    auto* anim = e->GetComponent<Animator>();
    // Kept before the changes below, as the colour the template gave it.
    const Color tint = picture->color;
    t.StepSeconds(0.3f);
    ASSERT_EQ(Shown(e), "impact_3");  // the one-shot clip played through
    // Whatever the effect did to itself while it showed.
    picture->color.a = 0.f;
    picture->flipX = true;
    picture->SetEnabled(false);
    e->SetLocalRotation(90.f);
    e->SetLocalScale({3.f, 3.f});
    Entity* glow = e->Find("Glow");
    glow->SetLocalPosition({4.f, 4.f});
    glow->SetActive(false);
    e->Find("Glow/Ring")->SetActive(true);
    // Deactivated last, after the changes, so the clone goes back to the pool with all of them
    // still on it.
    e->SetActive(false);

    Entity* again = pools().Spawn(*spark, {5.f, -1.f});
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->position(), (Vec2{5.f, -1.f}));
    EXPECT_FLOAT_EQ(again->localRotation(), 0.f);
    EXPECT_EQ(again->localScale(), (Vec2{0.5f, 0.5f}));
    // The component pointers taken earlier still serve, because reuse restores the same components
    // and does not replace them.
    EXPECT_EQ(picture->color, tint);
    EXPECT_FALSE(picture->flipX);
    EXPECT_TRUE(picture->IsActiveAndEnabled());
    EXPECT_TRUE(glow->activeInHierarchy());
    EXPECT_EQ(glow->localPosition(), (Vec2{0.f, 1.f}));
    EXPECT_FALSE(e->Find("Glow/Ring")->activeSelf());
    // The animation from its first frame, and on from there.
    EXPECT_EQ(Shown(e), "impact_0");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.f);
    // A tenth of a second on, the picture has changed to impact_2, so the animator is running
    // again and not merely showing its first frame.
    t.StepSeconds(0.1f);
    EXPECT_EQ(Shown(e), "impact_2");
}

TEST_F(SpawnPoolsTest, APoolWhoseHolderWasDestroyedFillsAgainAndPoolsGoWithTheirScene) {
    // A Ref turns false once its entity is destroyed, which makes it possible to ask about the
    // clone afterwards; a raw pointer would dangle.
    Ref<Entity> first = pools().Spawn(*spark, {});
    ASSERT_TRUE(first);
    // Destroying the holder takes its child clones with it. The next spawn must notice this and
    // fill the pool anew, back to exactly the initial size.
    t.scene().Destroy(pools().PoolOf(*spark)->holder());
    t.Step();
    EXPECT_FALSE(first);
    Entity* next = pools().Spawn(*spark, {2.f, 0.f});
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    EXPECT_EQ(pools().PoolOf(*spark)->size(), SpawnPools::kInitialSize);

    Ref<Entity> before = next;
    // The spark template belongs to the fixture and outlives the change of scene, so the missing
    // pool below is due to the new scene and not to a new template.
    t.engine().scenes().LoadScene(0);
    t.Step();
    EXPECT_FALSE(before);
    EXPECT_EQ(pools().PoolOf(*spark), nullptr);  // the new scene's own pools
    Entity* fresh = pools().Spawn(*spark, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->scene(), &t.scene());
}

// Feedbacks play their effect and their sound from what finished before: a hit makes nothing.
TEST_F(SpawnPoolsTest, FeedbacksShowTheirEffectFromThePoolAndReuseTheirSound) {
    Entity* shot = t.scene().CreateEntity("Shot");
    auto* fb = shot->AddComponent<Feedbacks>();
    fb->spawn = TemplateRef("Effects/ShieldBubble", &t.engine().Service<Templates>());
    fb->sound = AudioClipRef("Audio/Impact");
    auto& sounds = t.engine().Service<SoundManager>();
    fb->PlayFeedbacks({1.f, 1.f});
    // The pool is found by template, so the lookup needs the very template the reference resolved
    // to when the feedback played.
    const Template* bubble = fb->spawn.Get();
    ASSERT_NE(bubble, nullptr);
    ObjectPool* pool = pools().PoolOf(*bubble);
    ASSERT_NE(pool, nullptr);
    // Gives the last active clone, or null when none is showing. Its result is clear only when
    // exactly one is active, so activeCount is asserted before each use.
    auto shownNow = [pool] {
        Entity* on = nullptr;
        for (int i = 0; i < pool->size(); ++i)
            if (pool->At(i)->activeSelf()) on = pool->At(i);
        return on;
    };
    ASSERT_EQ(pool->activeCount(), 1);
    Entity* shown = shownNow();
    EXPECT_EQ(shown->position(), (Vec2{1.f, 1.f}));
    EXPECT_EQ(sounds.ActiveSounds(), 1);

    shown->SetActive(false);
    // The effect was switched off by hand, but the sound has to run out by itself before it moves
    // from the active to the idle count.
    t.StepSeconds(2.f);  // the sound has ended and was put away
    EXPECT_EQ(sounds.ActiveSounds(), 0);
    EXPECT_EQ(sounds.IdleSounds(), 1);
    // Counted before the second play: an effect or sound entity newly made at the top of the scene
    // would raise it.
    int roots = t.scene().RootCount();
    fb->PlayFeedbacks({3.f, 0.f});
    ASSERT_EQ(pool->activeCount(), 1);
    EXPECT_EQ(shownNow()->position(), (Vec2{3.f, 0.f}));
    EXPECT_EQ(pool->size(), SpawnPools::kInitialSize);
    EXPECT_EQ(sounds.ActiveSounds(), 1);
    // The idle sound was taken up again: one active and none idle means that no second one was
    // made.
    EXPECT_EQ(sounds.IdleSounds(), 0);
    EXPECT_EQ(t.scene().RootCount(), roots);
    EXPECT_EQ(fb->playCount(), 2);
}

}  // namespace
}  // namespace ff::test
