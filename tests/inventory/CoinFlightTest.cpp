// Picked-up coins fly to the coin counter and are gone when they land; a pile flies as a few.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "inventory/CoinFlight.h"
#include "inventory/CoinPickedEvent.h"
#include "platform/core/EventBus.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ff::test {
namespace {

// The coin counter sits on a canvas, and CoinFlight on it answers CoinPickedEvent with entities
// named FlyingCoin, made as children of the canvas. A tagged main camera is there because the
// coins start from a world position.
class CoinFlights : public ::testing::Test {
protected:
    CoinFlights() {
        Entity* cam = t.scene().CreateEntity("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 6.f;
        canvasEntity = t.scene().CreateEntity("Hud");
        canvasEntity->AddComponent<RectTransform>()->Stretch();
        canvasEntity->AddComponent<Canvas>();
        Entity* counter = t.scene().CreateEntity("Coins", canvasEntity);
        counter->AddComponent<RectTransform>()->Place({0, 0}, {16, 16}, {40, 40});
        flight = counter->AddComponent<CoinFlight>();
        flight->maxInFlight = 3;
        t.Step(2);
    }
    // Leaves out coins already marked for destruction, which stay in the tree until the frame
    // ends.
    int Flying() const {
        int n = 0;
        for (int i = 0; i < canvasEntity->ChildCount(); ++i)
            if (canvasEntity->Child(i)->name() == "FlyingCoin" && !canvasEntity->Child(i)->IsDestroying()) ++n;
        return n;
    }
    CombatScene t;
    Entity* canvasEntity = nullptr;
    CoinFlight* flight = nullptr;
};

TEST_F(CoinFlights, ACoinFliesToTheCounterAndIsGoneWhenItLands) {
    t.engine().events().Raise(CoinPickedEvent{{2, 1}, 5});
    t.Step();
    EXPECT_EQ(Flying(), 1);
    // The flight's length in whole frames, plus 3 for the cut-off fraction and the landing itself.
    t.Step(int(flight->duration / TestScene::kFrame) + 3);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(flight->inFlight(), 0);
}

TEST_F(CoinFlights, APileOfPickupsFliesAsAFewAtMost) {
    // Ten events arrive in the same frame, but maxInFlight is 3, so seven of them start no coin.
    for (int i = 0; i < 10; ++i) t.engine().events().Raise(CoinPickedEvent{{float(i), 0}, 1});
    t.Step();
    EXPECT_EQ(Flying(), 3);
}

}  // namespace
}  // namespace ff::test
