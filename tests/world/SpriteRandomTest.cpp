// Random variants: one of the set each time the entity is enabled, following the shared seed.
#include "WorldViewScene.h"

#include <set>

#include "platform/core/Random.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "world/SpriteRandom.h"

namespace ff::test {
namespace {

// Runs SpriteRandom over four dungeon floor sprites looked up in the engine's sprite library. Make
// returns the renderer of a rock that is still inactive, so each test triggers a pick by
// activating the entity and then reads the renderer's sprite.
class Variants : public ::testing::Test {
protected:
    Variants() {
        auto& lib = ts.engine().Service<SpriteLibrary>();
        for (const char* f : {"floor_0", "floor_1", "floor_2", "floor_3"}) sprites.push_back(lib.Find("Sprites/Dungeon", f));
    }
    SpriteRenderer* Make() {
        Entity* rock = ts.scene().CreateEntity("Rock");
        // Switched off before the components go on, so the first enabling comes only after the set
        // is filled.
        rock->SetActive(false);
        auto* r = rock->AddComponent<SpriteRenderer>();
        rock->AddComponent<SpriteRandom>()->sprites = sprites;
        return r;
    }
    WorldViewScene ts;
    std::vector<const Sprite*> sprites;
};

TEST_F(Variants, EachEnablingPicksOneOfTheSet) {
    SpriteRenderer* r = Make();
    Random::InitState(5);
    std::set<const Sprite*> seen;
    // If the four picks are equally likely, a given variant is missed in all forty with chance
    // 0.75^40, about 0.00001.
    for (int i = 0; i < 40; ++i) {
        r->entity()->SetActive(true);
        ASSERT_NE(std::find(sprites.begin(), sprites.end(), r->sprite), sprites.end());
        seen.insert(r->sprite);
        r->entity()->SetActive(false);
    }
    EXPECT_EQ(seen.size(), sprites.size()) << "every variant turns up";
}

TEST_F(Variants, TheSameSeedPicksTheSameVariants) {
    auto picks = [&](int seed) {
        // Seeded once per call, not per rock: the six picks follow one sequence, which the second
        // call must repeat in order.
        Random::InitState(seed);
        std::vector<const Sprite*> out;
        for (int i = 0; i < 6; ++i) {
            SpriteRenderer* r = Make();
            r->entity()->SetActive(true);
            out.push_back(r->sprite);
        }
        return out;
    };
    EXPECT_EQ(picks(77), picks(77));
}

TEST_F(Variants, AnEmptySetLeavesTheSprite) {
    Entity* e = ts.scene().CreateEntity("Plain");
    auto* r = e->AddComponent<SpriteRenderer>();
    r->sprite = sprites[0];
    e->AddComponent<SpriteRandom>();
    // The off and on cycle forces a fresh enabling while the set is still empty.
    e->SetActive(false);
    e->SetActive(true);
    EXPECT_EQ(r->sprite, sprites[0]);
}

}  // namespace
}  // namespace ff::test
