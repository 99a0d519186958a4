#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UiService.h"

namespace ff {

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    // The engine-wide side drives this system every frame and draws it.
    scene.engine().Service<UiService>();
    canvases_.reserve(8);
    sorted_.reserve(8);
    seen_.reserve(8);
    links_.reserve(16);
}

void UiSystem::Add(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::Remove(Canvas* c) {
    std::erase(canvases_, c);
    // The list loses it now; a canvas made later at the same address must not pass for it.
    if (std::erase(sorted_, c) > 0) sortedStale_ = true;
}

void UiSystem::Add(OnScreenJoystick* j) {
    if (std::find(joysticks_.begin(), joysticks_.end(), j) == joysticks_.end()) joysticks_.push_back(j);
}

void UiSystem::Remove(OnScreenJoystick* j) { std::erase(joysticks_, j); }

bool UiSystem::SortedStillHolds() const {
    // Only screen canvases can be in the list: world ones are passed over, whatever they do.
    size_t next = 0, link = 0;
    for (const Canvas* c : canvases_) {
        if (c->renderMode != Canvas::RenderMode::ScreenSpace) continue;
        if (next == seen_.size()) return false;
        const Seen& seen = seen_[next++];
        if (seen.canvas != c || seen.order != c->sortingOrder()) return false;
        // The same ancestors, none of them with other components (a canvas more or less).
        for (const Entity* e = c->entity()->parent(); e; e = e->parent(), ++link)
            if (link == seen.linksEnd || links_[link].entity != e || links_[link].version != e->hierarchyVersion())
                return false;
        if (link != seen.linksEnd) return false;
    }
    return next == seen_.size();
}

const std::vector<Canvas*>& UiSystem::SortedScreenCanvases() {
    if (!sortedStale_ && SortedStillHolds()) return sorted_;
    sortedStale_ = false;
    seen_.clear();
    links_.clear();
    for (const Canvas* c : canvases_) {
        if (c->renderMode != Canvas::RenderMode::ScreenSpace) continue;
        for (const Entity* e = c->entity()->parent(); e; e = e->parent()) links_.push_back({e, e->hierarchyVersion()});
        seen_.push_back({c, c->sortingOrder(), links_.size()});
    }
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->renderMode == Canvas::RenderMode::ScreenSpace && c->isRootCanvas()) sorted_.push_back(c);
    // Insertion sort: stable, and no buffer to allocate for a handful of canvases.
    for (size_t i = 1; i < sorted_.size(); ++i)
        for (size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder() > sorted_[j]->sortingOrder(); --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    return sorted_;
}

void UiSystem::Layout(Renderer* measure) {
    for (Canvas* c : SortedScreenCanvases()) c->Layout(measure);
}

void UiSystem::DrawScreenCanvases(Renderer& renderer) {
    Layout(&renderer);
    for (Canvas* c : sorted_) c->DrawElements(renderer);
}

Canvas::Hit UiSystem::Raycast(Vec2 screen) const {
    Canvas::Hit hit;
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it)
        if ((*it)->Raycast(screen, hit)) return hit;
    // World canvases lie under the screen ones; their last drawn layout is what was seen.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if ((*it)->renderMode == Canvas::RenderMode::WorldSpace && (*it)->Raycast(screen, hit)) return hit;
    return {};
}

Component* UiSystem::ResolveHandler(const Canvas::Hit& hit) const {
    if (!hit.graphic) return nullptr;
    for (Entity* e = hit.graphic->entity(); e; e = e->parent()) {
        for (const auto& c : e->components())
            if (AsHandler(c.get()) && c->IsActiveAndEnabled()) return c.get();
        if (auto* canvas = e->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) break;
    }
    return nullptr;
}

Component* UiSystem::HandlerAt(Vec2 screen) const { return ResolveHandler(Raycast(screen)); }

Component* UiSystem::FindDragger(Component* from) const {
    if (!from) return nullptr;
    PointerHandler* h = AsHandler(from);
    if (h->HandlesDrag()) return from;
    if (h->KeepsPointer()) return nullptr;
    for (Entity* e = from->entity()->parent(); e; e = e->parent())
        for (const auto& c : e->components())
            if (PointerHandler* p = AsHandler(c.get()); p && p->HandlesDrag() && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

UiSystem::Press* UiSystem::FindPress(int64_t id) {
    for (Press& p : presses_)
        if (p.active && p.pointerId == id) return &p;
    return nullptr;
}

void UiSystem::ProcessFrame(Input& input, Renderer* measure) {
    Layout(measure);
    for (const PointerState& p : input.pointers()) Dispatch(p);
    // A joystick's listener may hide a joystick: walk by index.
    for (size_t i = 0; i < joysticks_.size(); ++i) joysticks_[i]->Report();
}

void UiSystem::Dispatch(const PointerState& p) {
    PointerEvent ev;
    ev.pointerId = p.id;
    ev.position = p.position;
    ev.pressPosition = p.pressPosition;
    ev.delta = p.delta;

    Press* press = FindPress(p.id);
    if (p.began) {
        if (press) {  // a release we never saw: let the old press go
            if (Component* c = press->handler.get()) {
                PointerEvent up = ev;
                up.cancelled = true;
                AsHandler(c)->OnPointerUp(up);
            }
            press->active = false;
        }
        press = nullptr;
        for (Press& slot : presses_)
            if (!slot.active) {
                press = &slot;
                break;
            }
        if (!press) return;
        *press = {};
        press->active = true;
        press->pointerId = p.id;
        // Where the finger landed: it may have moved on before the frame saw it.
        Component* handler = ResolveHandler(Raycast(p.pressPosition));
        press->handler = handler;
        if (handler) AsHandler(handler)->OnPointerDown(ev);
    }
    if (!press) return;  // pressed before this scene's interface existed

    if (p.held) {
        if (!press->dragChecked && Vec2::Distance(p.position, p.pressPosition) > kDragThreshold) {
            press->dragChecked = true;
            Component* handler = press->handler.get();
            if (Component* d = FindDragger(handler)) {
                if (handler && d != handler) {
                    PointerEvent cancel = ev;
                    cancel.cancelled = true;
                    AsHandler(handler)->OnPointerUp(cancel);
                    press->handler.reset();
                }
                press->dragger = d;
                AsHandler(d)->OnBeginDrag(ev);
            }
        }
        if (Component* d = press->dragger.get(); d && d->IsActiveAndEnabled() && p.delta.SqrLength() > 0)
            AsHandler(d)->OnDrag(ev);
        if (Component* h = press->handler.get(); h && h->IsActiveAndEnabled()) AsHandler(h)->OnPointerHeld(ev);
    }
    if (p.ended) {
        if (Component* d = press->dragger.get()) AsHandler(d)->OnEndDrag(ev);
        if (Component* h = press->handler.get()) {
            Canvas::Hit hit = Raycast(p.position);
            Entity* under = hit.graphic ? hit.graphic->entity() : nullptr;
            ev.over = under && (under == h->entity() || under->IsChildOf(h->entity()));
            AsHandler(h)->OnPointerUp(ev);
        }
        *press = {};
    }
}

}  // namespace ff
