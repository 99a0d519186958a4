#include "player/DashTrail.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void DashTrail::Start() {
    ghosts_.reserve(size_t(std::max(ghostCount, 0)));
    for (int i = 0; i < ghostCount; ++i) {
        Entity* e = scene()->CreateEntity(entity()->name() + " DashGhost");
        e->SetActive(false);
        ghosts_.push_back({e->AddComponent<SpriteRenderer>(), 0.f});
    }
}

void DashTrail::Play(float seconds) {
    left_ = std::max(left_, seconds);
    sinceLast_ = interval;  // the first ghost stands where the dash begins
}

int DashTrail::VisibleGhosts() const {
    return int(std::count_if(ghosts_.begin(), ghosts_.end(), [](const Ghost& g) {
        return g.sprite && g.sprite->entity()->activeSelf();
    }));
}

void DashTrail::Leave() {
    if (ghosts_.empty()) return;
    Entity* m = model ? model.get() : entity();
    auto* figure = m->GetComponentInChildren<SpriteRenderer>();
    Ghost& g = ghosts_[next_];
    next_ = (next_ + 1) % ghosts_.size();
    SpriteRenderer* s = g.sprite.get();
    if (!s || !figure || !figure->sprite) return;
    s->sprite = figure->sprite;
    s->flipX = figure->flipX;
    s->color = tint;
    s->SetSortingLayerName(figure->sortingLayerName());
    s->SetSortingOrder(figure->sortingOrder() - 1);
    Entity* e = s->entity();
    e->SetPosition(figure->entity()->position());
    e->SetLocalScale(figure->entity()->lossyScale());
    e->SetActive(true);
    g.age = 0.f;
}

void DashTrail::Update() {
    float dt = time().deltaTime;
    if (left_ > 0.f) {
        sinceLast_ += dt;
        if (sinceLast_ >= interval) {
            sinceLast_ = 0.f;
            Leave();
        }
        left_ -= dt;
    }
    for (Ghost& g : ghosts_) {
        SpriteRenderer* s = g.sprite.get();
        if (!s || !s->entity()->activeSelf()) continue;
        g.age += dt;
        if (g.age >= fadeTime) {
            s->entity()->SetActive(false);
            continue;
        }
        s->color.a = tint.a * (1.f - g.age / fadeTime);
    }
}

void DashTrail::OnDestroy() {
    if (!scene()) return;
    for (Ghost& g : ghosts_)
        if (SpriteRenderer* s = g.sprite.get()) scene()->Destroy(s->entity());
}

}  // namespace ff
