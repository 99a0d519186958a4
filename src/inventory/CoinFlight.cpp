/*
 * Listens for coin pickups and animates a coin picture from the pickup place to the counter.
 * Launch turns the world position into canvas coordinates and records a flight; Update moves the
 * flights, removes those that have landed and scales the counter. Both ends are in the same canvas
 * space, and all timing uses unscaled time, so coins keep flying while the game is paused.
 */
#include "inventory/CoinFlight.h"

#include <algorithm>

#include "inventory/CoinPickedEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/EventBus.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ff {

void CoinFlight::Awake() {
    if (!target) target = GetComponent<RectTransform>();
    engine().events().Listen<CoinPickedEvent>(this, [this](const CoinPickedEvent& e) { Launch(e.worldPosition); });
}

Vec2 CoinFlight::TargetPoint() const {
    RectTransform* rt = target.get();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return {};
    Rect r = rt->screenRect();
    return canvas->ScreenToCanvas({r.x + r.w / 2, r.y + r.h / 2});
}

void CoinFlight::Launch(Vec2 worldPosition) {
    // Over the limit a pickup only goes without its picture; CoinPicker has already added the
    // coins.
    if (int(flights_.size()) >= maxInFlight) return;
    RectTransform* rt = target.get();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    Camera* camera = Camera::Main(*scene());
    if (!canvas || !camera) return;
    Vec2 from = canvas->ScreenToCanvas(camera->WorldToScreenPoint(worldPosition));
    Entity* coin = scene()->CreateEntity("FlyingCoin", canvas->entity());
    coin->SetLayer(Layers::UI);
    auto* place = coin->AddComponent<RectTransform>();
    place->Place({0, 0}, from, {28, 28});
    place->pivot = {0.5f, 0.5f};
    auto* image = coin->AddComponent<Image>();
    image->raycastTarget = false;
    if (coinSprite) image->SetSprite(coinSprite);
    flights_.push_back({coin, from, time().unscaledTime});
}

void CoinFlight::Update() {
    const double now = time().unscaledTime;
    const Vec2 to = TargetPoint();
    for (Flight& f : flights_) {
        Entity* coin = f.coin.get();
        if (!coin) continue;
        // With the default 0.45 s, 0.225 s gives t = 0.5 and eased = 0.75; a duration of zero
        // lands at once.
        float t = duration > 0 ? std::min(1.f, float((now - f.start) / duration)) : 1.f;
        float eased = 1.f - (1.f - t) * (1.f - t);  // fast off the floor, settling into the counter
        if (auto* place = coin->GetComponent<RectTransform>()) place->anchoredPosition = Vec2::Lerp(f.from, to, eased);
        if (t >= 1.f) {
            scene()->Destroy(coin);
            // Cleared here so that erase_if below drops the flight in this same frame.
            f.coin = nullptr;
            pulseUntil_ = now + 0.15;
        }
    }
    std::erase_if(flights_, [](const Flight& f) { return !f.coin; });
    if (Entity* e = target ? target->entity() : nullptr) {
        float s = now < pulseUntil_ ? 1.25f : 1.f;
        // Written every frame, so a scale set on the target elsewhere does not last.
        e->SetLocalScale({s, s});
    }
}

}  // namespace ff
