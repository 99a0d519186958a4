// The game's hit effects shown from the scene's pools: each switches itself off when done (kept,
// not destroyed), starts over when shown again, a frost burst hurts again each time it is shown,
// and a fight's hits allocate nothing once warm.
#include <atomic>
#include <cstdlib>
#include <new>

#include "CombatScene.h"

#include "platform/audio/SoundManager.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/SpawnPools.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Plays hit effects through Feedbacks and inspects their clones in the scene's pools, while
// replaced allocation operators count heap requests in this counter. The fixture makes a source
// for an effect, finds the pool behind its template and picks the clone now shown. The tests
// follow a clone through switching off and reuse, then compare two counter readings around a
// warmed-up fight.
std::atomic<long> gAllocations{0};
}

// Every allocation of this test program is counted. The replacements pair malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough: the counter protects no other data, and only its total is compared.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for zero bytes, which would be mistaken for running out of memory, so
    // at least one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace ff::test {
namespace {

class EffectPool : public ::testing::Test {
protected:
    Feedbacks* Source(const std::string& effect, const std::string& sound = "") {
        auto* fb = s.scene().CreateEntity("Shot")->AddComponent<Feedbacks>();
        fb->spawn = TemplateRef(effect, &s.templates());
        if (!sound.empty()) fb->sound = AudioClipRef(sound);
        return fb;
    }
    // The pool is found by the effect's template; null means that the template reference did not
    // resolve.
    ObjectPool* PoolOf(const Feedbacks& fb) {
        const Template* t = fb.spawn.Get();
        return t ? s.scene().System<SpawnPools>().PoolOf(*t) : nullptr;
    }
    // Returns the first active clone in pool order, so the answer is clear only while a single
    // clone is shown. The tests let earlier clones switch off before playing the next.
    static Entity* Shown(const ObjectPool& pool) {
        for (int i = 0; i < pool.size(); ++i)
            if (Entity* e = pool.At(i); e && e->activeSelf()) return e;
        return nullptr;
    }

    CombatScene s;
};

TEST_F(EffectPool, EachEffectSwitchesItselfOffAndStartsOverWhenShownAgain) {
    struct Case {
        const char* path;
        float within;  // seconds by which it must be done
    };
    const Case cases[] = {{"Effects/Muzzle", 0.3f}, {"Effects/Impact", 0.4f}, {"Effects/Explosion", 0.6f},
                          {"Effects/FrostBurst", 0.4f}, {"Effects/IceBlock", 6.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        Feedbacks* fb = Source(c.path);
        fb->PlayFeedbacks({5.f, 5.f});
        ObjectPool* pool = PoolOf(*fb);
        ASSERT_NE(pool, nullptr);
        s.Step();
        // Held as a Ref so that the later check can tell a clone that was kept from one that was
        // destroyed.
        Ref<Entity> first = Shown(*pool);
        ASSERT_TRUE(first);
        // Sampled one step into the effect, the same age at which the second showing is compared
        // with it.
        const Sprite* opening = first->GetComponentInChildren<SpriteRenderer>()->sprite;
        EXPECT_NE(opening, nullptr);
        s.StepSeconds(c.within);
        EXPECT_TRUE(first) << "kept for the next hit";
        EXPECT_FALSE(first->activeSelf()) << "still shown after " << c.within << " s";
        EXPECT_EQ(pool->activeCount(), 0);

        // Shown again (every clone is off, whichever comes back): the same opening, and done in time.
        fb->PlayFeedbacks({6.f, 5.f});
        s.Step();
        Entity* again = Shown(*pool);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->position(), (Vec2{6.f, 5.f}));
        EXPECT_EQ(again->GetComponentInChildren<SpriteRenderer>()->sprite, opening);
        s.StepSeconds(c.within);
        EXPECT_FALSE(again->activeSelf()) << "a reused clone switches itself off too";
        // An unchanged size shows that the second showing used an existing clone and did not grow
        // the pool.
        EXPECT_EQ(pool->size(), SpawnPools::kInitialSize);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(EffectPool, AFrostBurstShownAgainHurtsTheSameBodyAgain) {
    s.Managers(1);
    Entity* slime = s.AddCharacter("Slime", {0, 0}, CharacterTypes::AI, 100);
    auto* hp = slime->GetComponent<MyHealth>();
    s.Step();
    Feedbacks* fb = Source("Effects/FrostBurst");
    ObjectPool* pool = nullptr;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        fb->PlayFeedbacks({0.f, 0.f});
        pool = PoolOf(*fb);
        ASSERT_NE(pool, nullptr);
        Entity* burst = Shown(*pool);
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->Find("Area")->activeInHierarchy()) << "the area opens each time";
        s.Step(2);
        // Each showing costs 10 exactly once, so the three rounds leave 90, 80 and 70. Starting at
        // 100 keeps the slime alive throughout.
        EXPECT_EQ(hp->currentHealth, 100 - 10 * round);
        s.StepSeconds(0.15f);
        EXPECT_FALSE(burst->Find("Area")->activeSelf()) << "closed a tenth of a second on";
        s.StepSeconds(0.3f);
        // Every clone goes round once before one comes back.
        for (int i = 0; i < SpawnPools::kInitialSize - 1; ++i) {
            // Played far from the slime, so these turns through the pool cost it no health.
            // Waiting 0.45 s each time outlasts the burst, so its clone is off before the next is
            // taken.
            fb->PlayFeedbacks({20.f, 20.f});
            s.StepSeconds(0.45f);
        }
    }
    EXPECT_EQ(pool->size(), SpawnPools::kInitialSize);
}

TEST_F(EffectPool, ShotsEndingEveryFrameAllocateNothingOnceWarm) {
    Feedbacks* impact = Source("Effects/Impact", "Audio/Impact");
    Feedbacks* muzzle = Source("Effects/Muzzle", "Audio/Impact");
    auto& sounds = s.engine().Service<SoundManager>();
    auto frame = [&](int i) {
        Vec2 at{float(i % 7), float(i % 5)};
        impact->PlayFeedbacks(at);
        if (i % 3 == 0) muzzle->PlayFeedbacks(at);
        s.Step();
    };
    for (int i = 0; i < 180; ++i) frame(i);  // warm: the pools and the kept sounds at their peak
    // Only frames run between the two readings; a test assertion in between could allocate and
    // spoil the difference.
    long before = gAllocations.load(std::memory_order_relaxed);
    for (int i = 0; i < 240; ++i) frame(i);
    EXPECT_EQ(gAllocations.load(std::memory_order_relaxed) - before, 0);
    // Sounds and impacts must still be active, or zero allocations could simply mean that nothing
    // was played.
    EXPECT_GT(sounds.ActiveSounds(), 0);
    EXPECT_GT(PoolOf(*impact)->activeCount(), 0);
    // One impact per frame: 180 warming frames plus 240 measured ones.
    EXPECT_EQ(impact->playCount(), 420);
}

}  // namespace
}  // namespace ff::test
