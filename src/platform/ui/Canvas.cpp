#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace ff {

namespace {
/// The Graphic in a component, if it is one, found once per component kind: laid out every
/// frame, the interface would otherwise try a cast on each of its components each time.
struct GraphicKinds {
    struct Kind {
        const std::type_info* type;
        std::ptrdiff_t offset;  // of the Graphic inside the component; kNot when none
    };
    static constexpr std::ptrdiff_t kNot = PTRDIFF_MAX;
    static inline std::vector<Kind> known;

    static Graphic* Of(Component* c) {
        const std::type_info* type = &typeid(*c);
        for (const Kind& k : known)
            if (k.type == type) return k.offset == kNot ? nullptr : reinterpret_cast<Graphic*>(reinterpret_cast<char*>(c) + k.offset);
        Graphic* g = dynamic_cast<Graphic*>(c);
        if (known.capacity() == 0) known.reserve(64);  // one allocation, ever
        known.push_back({type, g ? reinterpret_cast<char*>(g) - reinterpret_cast<char*>(c) : kNot});
        return g;
    }
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

Vec2 Canvas::screenSize() const { return screenSize_ ? *screenSize_ : RenderSettings::kLogicalSize; }

Rect Canvas::CanvasToScreen(const Rect& r) const {
    Vec2 p = CanvasToScreen(Vec2{r.x, r.y});
    return {p.x, p.y, r.w * scale_, r.h * scale_};
}

bool Canvas::ScaleInputs::Same(const ScaleInputs& o) const {
    // Bit for bit: equal bits give the same scale, whatever the values.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return same(screen, o.screen) && same(reference, o.reference) && same(match, o.match) && same(factor, o.factor) &&
           mode == o.mode;
}

bool Canvas::isRootCanvas() const {
    for (Entity* e = entity() ? entity()->parent() : nullptr; e; e = e->parent())
        if (e->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Layout(Renderer* measure) {
    Vec2 screen = screenSize();
    const ScaleInputs inputs{screen, referenceResolution, matchWidthOrHeight, scaleFactor, scaleMode};
    if (!scaleInputs_ || !scaleInputs_->Same(inputs)) {
        float s = scaleFactor;
        if (scaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
            screen.x > 0 && screen.y > 0) {
            float lw = std::log2(screen.x / referenceResolution.x);
            float lh = std::log2(screen.y / referenceResolution.y);
            s = std::exp2(Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
        }
        if (s <= 0) s = 1.f;
        scaleInputs_ = inputs;
        screenScale_ = s;
    }
    scale_ = screenScale_;
    origin_ = {};
    Run({0, 0, screen.x / scale_, screen.y / scale_}, measure);
}

void Canvas::LayoutInView(const CameraView& view, Renderer* measure) {
    RectTransform* rt = GetComponent<RectTransform>();
    Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    float u = worldUnitsPerPixel * entity()->lossyScale().x;
    Vec2 pos = entity()->position();
    Vec2 topLeft{pos.x - pivot.x * size.x * u, pos.y + pivot.y * size.y * u};
    origin_ = view.WorldToScreen(topLeft);
    scale_ = u * view.pixelsPerUnit;
    Run({0, 0, size.x, size.y}, measure);
}

void Canvas::Run(Rect root, Renderer* measure) {
    // A layout made from the same tree and fields gives the same result, once no text measured at
    // a width the layout then changed (a wrapped text measures at the width the layout before
    // gave it).
    if (settled_ && !watch_.FrameChanged(origin_, scale_, root, measure) && RelayoutParts(measure)) return;
    ++layoutsRun_;
    watch_.Begin(origin_, scale_, root, measure);
    nodes_.clear();
    rewrap_ = false;
    elements_.clear();
    Entity& self = *entity();
    Measure(self, measure);
    if (RectTransform* rt = GetComponent<RectTransform>()) {
        rt->driven_ = true;  // the canvas decides its own rectangle
        rt->drivenRect_ = root;
    }
    Arrange(self, root, Walk{});
    settled_ = !rewrap_;
}

bool Canvas::RelayoutParts(Renderer* measure) {
    rewrap_ = false;
    for (size_t from = 0;;) {
        size_t changed = watch_.FirstChange(from);
        if (changed == LayoutWatch::npos) break;
        // The entity the changed item belongs to: the last one met before it.
        auto owner = std::upper_bound(nodes_.begin(), nodes_.end(), changed,
                                      [](size_t i, const NodeRecord& n) { return i < n.itemBegin; });
        if (owner == nodes_.begin()) return false;
        const size_t index = size_t(owner - nodes_.begin()) - 1;
        const NodeRecord node = nodes_[index];
        if (!node.alone) return false;

        // Lay the part out into the part records, then put them where its old ones were; a part
        // that now takes another number of records (an entity more or less) needs the whole tree.
        std::swap(watch_, partWatch_);
        std::swap(nodes_, partNodes_);
        std::swap(elements_, partElements_);
        watch_.ClearItems();
        nodes_.clear();
        elements_.clear();
        Measure(*node.entity, measure);
        Arrange(*node.entity, node.parentRect, node.walk);
        std::swap(watch_, partWatch_);
        std::swap(nodes_, partNodes_);
        std::swap(elements_, partElements_);
        ++partsLaidOut_;
        if (partNodes_.size() != node.nodeEnd - index || partElements_.size() != node.elemEnd - node.elemBegin ||
            !watch_.Replace(node.itemBegin, node.itemEnd, partWatch_))
            return false;
        std::copy(partElements_.begin(), partElements_.end(), elements_.begin() + long(node.elemBegin));
        for (size_t i = 0; i < partNodes_.size(); ++i) {
            NodeRecord n = partNodes_[i];
            n.itemBegin += node.itemBegin;
            n.itemEnd += node.itemBegin;
            n.elemBegin += node.elemBegin;
            n.elemEnd += node.elemBegin;
            n.nodeEnd += uint32_t(index);
            nodes_[index + i] = n;
        }
        from = node.itemEnd;
    }
    // A text that wraps at a width that changed measures otherwise next time: lay it all out then.
    settled_ = !rewrap_;
    return true;
}

void Canvas::Measure(Entity& e, Renderer* measure) {
    for (int i = 0; i < e.ChildCount(); ++i)
        if (e.Child(i)->activeSelf()) Measure(*e.Child(i), measure);
    RectTransform* rt = e.GetComponent<RectTransform>();
    if (!rt) return;
    auto* fitter = e.GetComponent<ContentSizeFitter>();
    rt->fitX_ = fitter && fitter->enabled() && fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize;
    rt->fitY_ = fitter && fitter->enabled() && fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
    Vec2 pref = rt->sizeDelta;
    if (rt->fitX_ || rt->fitY_) {
        Vec2 content = pref;
        if (auto* group = e.GetComponent<LayoutGroup>(); group && group->enabled()) {
            content = group->PreferredSize(e);
        } else if (auto* text = e.GetComponent<Text>(); text && text->enabled()) {
            // A text that grows sideways never wraps; one of fixed width wraps at the width it had.
            float wrap = (!rt->fitX_ && text->wrap) ? rt->rect_.w : 0.f;
            content = text->PreferredSize(measure, wrap);
        }
        if (rt->fitX_) pref.x = content.x;
        if (rt->fitY_) pref.y = content.y;
    }
    rt->preferred_ = pref;
}

void Canvas::Arrange(Entity& e, const Rect& parentRect, Walk walk) {
    if (!e.activeInHierarchy()) return;
    const size_t index = nodes_.size();
    nodes_.push_back({&e, parentRect, walk, uint32_t(watch_.items()), 0, uint32_t(elements_.size()), 0, 0, false});
    watch_.Node(e);
    RectTransform* rt = e.GetComponent<RectTransform>();
    Rect rect = parentRect;
    if (rt) {
        // Its place depends on its parent's rectangle and what lies in its own subtree only:
        // nothing above places or measures it. A fitter on it measures its own text or group,
        // which a part's layout measures again too, and no one above reads that size.
        const LayoutGroup* above = e.parent() ? e.parent()->GetComponent<LayoutGroup>() : nullptr;
        nodes_[index].alone = !rt->driven_ && !(above && above->enabled());
        if (rt->driven_) {
            rect = rt->drivenRect_;
        } else {
            Vec2 delta = rt->sizeDelta;
            Vec2 span{(rt->anchorMax.x - rt->anchorMin.x) * parentRect.w, (rt->anchorMax.y - rt->anchorMin.y) * parentRect.h};
            if (rt->fitX_) delta.x = rt->preferred_.x - span.x;
            if (rt->fitY_) delta.y = rt->preferred_.y - span.y;
            rect = RectTransform::Compute(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, delta);
        }
        watch_.Placed(*rt);
        if (auto* fitter = e.GetComponent<ContentSizeFitter>()) watch_.Fitter(*fitter);
        if (rt->fitX_ || rt->fitY_) {
            if (auto* text = e.GetComponent<Text>()) watch_.Measured(*text);
        }
        // Its height was measured at the width the layout before gave it.
        rewrap_ = rewrap_ || (rt->fitY_ && !rt->fitX_ && std::memcmp(&rt->rect_.w, &rect.w, sizeof rect.w) != 0);
        rt->rect_ = rect;
        rt->laidOutPosition_ = rt->anchoredPosition;
        rt->canvas_ = this;
        rt->driven_ = false;  // a group drives it again next layout if it still should
    }
    Rect screen = CanvasToScreen(rect);

    if (auto* group = e.GetComponent<CanvasGroup>()) {
        watch_.Group(*group);
        if (group->ignoreParentGroups) walk.alpha = 1.f, walk.interactable = true, walk.blocks = true;
        walk.alpha *= group->alpha;
        walk.interactable = walk.interactable && group->interactable;
        walk.blocks = walk.blocks && group->blocksRaycasts;
    }
    bool masks = e.GetComponent<RectMask2D>() != nullptr && rt;
    if (masks) {
        walk.clip = walk.clipped ? Intersect(walk.clip, screen) : screen;
        walk.clipped = true;
        Element push;
        push.kind = Kind::PushClip;
        push.clip = walk.clip;
        elements_.push_back(push);
    }
    if (rt) {
        for (const auto& c : e.components()) {
            Graphic* g = GraphicKinds::Of(c.get());
            if (!g) continue;
            watch_.Drawn(*g);
            if (!g->IsActiveAndEnabled()) continue;
            Element el;
            el.graphic = g;
            el.screen = screen;
            el.clip = walk.clip;
            el.clipped = walk.clipped;
            el.alpha = walk.alpha;
            el.hittable = g->raycastTarget && walk.blocks;
            el.interactable = walk.interactable;
            elements_.push_back(std::move(el));
        }
    }
    if (auto* group = e.GetComponent<LayoutGroup>()) {
        watch_.Layout(*group);
        if (group->enabled() && rt) group->Arrange(e, rect);
    }
    for (int i = 0; i < e.ChildCount(); ++i) Arrange(*e.Child(i), rect, walk);
    if (masks) {
        Element pop;
        pop.kind = Kind::PopClip;
        elements_.push_back(pop);
    }
    NodeRecord& record = nodes_[index];
    record.itemEnd = uint32_t(watch_.items());
    record.elemEnd = uint32_t(elements_.size());
    record.nodeEnd = uint32_t(nodes_.size());
}

void Canvas::DrawElements(Renderer& renderer) {
    for (Element& el : elements_) {
        switch (el.kind) {
            case Kind::PushClip: renderer.PushClip(el.clip); break;
            case Kind::PopClip: renderer.PopClip(); break;
            case Kind::Graphic:
                if (Graphic* g = el.graphic.get(); g && el.alpha > 0.001f) g->DrawGraphic(renderer, el.screen, el.alpha, scale_);
                break;
        }
    }
}

bool Canvas::Raycast(Vec2 screen, Hit& out) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (it->kind != Kind::Graphic || !it->hittable) continue;
        if (!it->screen.Contains(screen) || (it->clipped && !it->clip.Contains(screen))) continue;
        Graphic* g = it->graphic.get();
        if (!g || !g->IsActiveAndEnabled()) continue;
        out.graphic = g;
        out.interactable = it->interactable;
        return true;
    }
    return false;
}

bool Canvas::WorldBounds(Rect& out) const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (renderMode != RenderMode::WorldSpace || !rt) return false;
    float u = worldUnitsPerPixel * entity()->lossyScale().x;
    Vec2 pos = entity()->position();
    Vec2 size = rt->sizeDelta * u;
    // World rectangles are lower-left based with y up; the canvas pivot is y down.
    out = {pos.x - rt->pivot.x * size.x, pos.y - (1.f - rt->pivot.y) * size.y, size.x, size.y};
    return true;
}

void Canvas::Draw(Renderer& renderer, const CameraView& view) {
    if (renderMode != RenderMode::WorldSpace) return;
    LayoutInView(view, &renderer);
    DrawElements(renderer);
}

void Canvas::OnEnable() {
    scene()->System<UiSystem>().Add(this);
    if (renderMode == RenderMode::WorldSpace) {
        Drawable::OnEnable();
        registeredInWorld_ = true;
    }
}

void Canvas::OnDisable() {
    if (Scene* s = scene()) s->System<UiSystem>().Remove(this);
    if (registeredInWorld_) {
        Drawable::OnDisable();
        registeredInWorld_ = false;
    }
}

}  // namespace ff
