/*
 * Keeps the enabled drawables and cameras of a scene and turns them into an ordered series of draw
 * calls. DrawCameras goes through the cameras by depth, clips to each viewport and hands the view
 * to DrawView, which culls, sorts and draws. Each registered object stores its own index in its
 * list, so finding it there needs no search; Add and Remove must keep the two in step. One counter
 * numbers drawables and sorting groups alike, which makes the numbers usable as tie-breaks between
 * them.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <limits>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"

namespace ff {

void RenderWorld::Add(Drawable* d) {
    if (d->registryIndex_ >= 0) return;
    d->registryIndex_ = int(drawables_.size());
    d->sequence_ = ++sequence_;
    drawables_.push_back(d);
}

void RenderWorld::Remove(Drawable* d) {
    int i = d->registryIndex_;
    if (i < 0 || size_t(i) >= drawables_.size() || drawables_[size_t(i)] != d) return;
    // The last drawable fills the gap, as list order does not matter here. If d is itself the
    // last, the next line writes its index back, so -1 has to be set after that.
    drawables_[size_t(i)] = drawables_.back();
    drawables_[size_t(i)]->registryIndex_ = i;
    drawables_.pop_back();
    d->registryIndex_ = -1;
    std::erase(lastOrder_, d);
}

void RenderWorld::Add(Camera* c) {
    if (c->registryIndex_ >= 0) return;
    c->registryIndex_ = int(cameras_.size());
    cameras_.push_back(c);
}

void RenderWorld::Remove(Camera* c) {
    int i = c->registryIndex_;
    if (i < 0 || size_t(i) >= cameras_.size() || cameras_[size_t(i)] != c) return;
    cameras_.erase(cameras_.begin() + i);  // keep registration order: it breaks depth ties
    for (size_t k = size_t(i); k < cameras_.size(); ++k) cameras_[k]->registryIndex_ = int(k);
    c->registryIndex_ = -1;
}

bool RenderWorld::CoversScreen() const {
    // Only a single camera with the exact full viewport counts; two that clear half the screen
    // each give false.
    for (const Camera* c : cameras_)
        if (c->clearFlags == Camera::Clear::SolidColor && c->viewportRect == Rect{0, 0, 1, 1}) return true;
    return false;
}

void RenderWorld::DrawCameras(Renderer& renderer) {
    sortedCameras_.assign(cameras_.begin(), cameras_.end());
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : sortedCameras_) {
        CameraView view = cam->View();
        if (view.viewport.w <= 0 || view.viewport.h <= 0) continue;
        renderer.PushClip(view.viewport);
        if (cam->clearFlags == Camera::Clear::SolidColor) renderer.ClearRect(view.viewport, cam->backgroundColor);
        DrawView(renderer, view, cam->cullingMask);
        renderer.PopClip();
    }
}

void RenderWorld::DrawView(Renderer& renderer, const CameraView& view, unsigned layerMask) {
    items_.clear();
    for (Drawable* d : drawables_) {
        Entity* e = d->entity();
        if (!e || !((layerMask >> unsigned(e->layer())) & 1u)) continue;
        Rect bounds;
        if (d->WorldBounds(bounds) && !view.Sees(bounds)) continue;

        // The nearest sorting group above (the drawable's own entity included).
        const SortingGroup* group = nullptr;
        for (const Entity* a = e; a && !group; a = a->parent())
            if (auto* g = a->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled()) group = g;

        Item it;
        it.innerLayer = d->sortingLayer();
        it.innerOrder = d->sortingOrder();
        it.sequence = d->sequence_;
        it.drawable = d;
        if (group) {
            auto* g = const_cast<SortingGroup*>(group);
            // 0 means not numbered yet, since ++sequence_ starts at 1. A group keeps the number it
            // gets in the first view where one of its members passes culling.
            if (g->sequence_ == 0) g->sequence_ = ++sequence_;
            it.layer = group->sortingLayer();
            it.order = group->sortingOrder();
            it.group = g->sequence_;
            // Negated so that ascending order runs down the screen: entities at y 3 and 1 get -3
            // and -1, and the one at 1 is drawn later, on top. All members share the group's y.
            it.y = -group->entity()->position().y;
        } else {
            it.layer = d->sortingLayer();
            it.order = d->sortingOrder();
            it.group = d->sequence_;
            it.y = d->SortsByY() ? -e->position().y : -std::numeric_limits<float>::infinity();
        }
        items_.push_back(it);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.y != b.y) return a.y < b.y;  // higher up the screen first, so lower ones cover them
        if (a.group != b.group) return a.group < b.group;
        if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        return a.sequence < b.sequence;
    });
    lastOrder_.clear();
    for (const Item& it : items_) {
        it.drawable->Draw(renderer, view);
        lastOrder_.push_back(it.drawable);
    }
}

}  // namespace ff
