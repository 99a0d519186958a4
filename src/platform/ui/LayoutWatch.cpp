#include "platform/ui/LayoutWatch.h"

#include <cstring>

#include "platform/core/Entity.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

template <class T>
void Put(std::vector<unsigned char>& out, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

void LayoutWatch::Begin(Vec2 origin, float scale, const Rect& root, const void* measure) {
    items_.clear();
    bytes_.clear();
    origin_ = origin;
    scale_ = scale;
    root_ = root;
    measure_ = measure;
}

void LayoutWatch::Add(Kind kind, const void* target) {
    auto offset = uint32_t(bytes_.size());
    Snapshot(kind, target, bytes_);
    items_.push_back({kind, target, offset, uint32_t(bytes_.size() - offset)});
}

void LayoutWatch::Node(const Entity& e) { Add(Kind::Node, &e); }
void LayoutWatch::Placed(const RectTransform& rt) { Add(Kind::Rect, &rt); }
void LayoutWatch::Group(const CanvasGroup& g) { Add(Kind::Group, &g); }
void LayoutWatch::Fitter(const ContentSizeFitter& f) { Add(Kind::Fitter, &f); }
void LayoutWatch::Layout(const LayoutGroup& g) { Add(Kind::Layout, &g); }
void LayoutWatch::Measured(const Text& t) { Add(Kind::Measured, &t); }
void LayoutWatch::Drawn(const Graphic& g) { Add(Kind::Drawn, &g); }

void LayoutWatch::Snapshot(Kind kind, const void* target, std::vector<unsigned char>& out) {
    switch (kind) {
        case Kind::Node: {
            const auto& e = *static_cast<const Entity*>(target);
            Put(out, e.activeSelf());
            Put(out, e.ChildCount());
            for (int i = 0; i < e.ChildCount(); ++i) {
                const Entity* c = e.Child(i);
                Put(out, c);
                Put(out, c->activeSelf());
            }
            Put(out, e.components().size());
            for (const auto& c : e.components()) {
                Put(out, static_cast<const Component*>(c.get()));
                Put(out, c->enabled());
            }
            break;
        }
        case Kind::Rect: {
            const auto& rt = *static_cast<const RectTransform*>(target);
            Put(out, rt.anchorMin);
            Put(out, rt.anchorMax);
            Put(out, rt.pivot);
            Put(out, rt.anchoredPosition);
            Put(out, rt.sizeDelta);
            break;
        }
        case Kind::Group: {
            const auto& g = *static_cast<const CanvasGroup*>(target);
            Put(out, g.alpha);
            Put(out, g.interactable);
            Put(out, g.blocksRaycasts);
            Put(out, g.ignoreParentGroups);
            break;
        }
        case Kind::Fitter: {
            const auto& f = *static_cast<const ContentSizeFitter*>(target);
            Put(out, f.horizontalFit);
            Put(out, f.verticalFit);
            break;
        }
        case Kind::Layout: static_cast<const LayoutGroup*>(target)->AppendLayoutInputs(out); break;
        case Kind::Measured: {
            const auto& t = *static_cast<const Text*>(target);
            Put(out, t.fontSize);
            Put(out, t.wrap);
            Put(out, t.bold);
            Put(out, t.outline);
            Put(out, t.text.size());
            out.insert(out.end(), t.text.begin(), t.text.end());
            break;
        }
        case Kind::Drawn: Put(out, static_cast<const Graphic*>(target)->raycastTarget); break;
    }
}

bool LayoutWatch::Changed(Vec2 origin, float scale, const Rect& root, const void* measure) const {
    if (items_.empty()) return true;
    // Compared bit for bit, as the record is: a value that is not a number stays "unchanged".
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(origin, origin_) || !same(scale, scale_) || !same(root, root_) || measure != measure_) return true;
    for (const Item& item : items_) {
        scratch_.clear();
        Snapshot(item.kind, item.target, scratch_);
        if (scratch_.size() != item.size || std::memcmp(scratch_.data(), bytes_.data() + item.offset, item.size) != 0)
            return true;
    }
    return false;
}

}  // namespace ff
