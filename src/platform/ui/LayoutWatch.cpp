#include "platform/ui/LayoutWatch.h"

#include <algorithm>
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

// Writes a snapshot at the end of the record.
struct Recorder {
    std::vector<unsigned char>& out;
    template <class T>
    void Put(const T& value) {
        PutBytes(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void PutBytes(const char* p, size_t n) {
        // Grown as a vector grows (the room is kept from one layout to the next), then copied.
        const size_t at = out.size();
        out.resize(at + n);
        if (n) std::memcpy(out.data() + at, p, n);
    }
};

// Compares a snapshot, as it is made, with the recorded one: no copy is kept.
struct Checker {
    const unsigned char* at;
    const unsigned char* end;
    bool same = true;
    template <class T>
    void Put(const T& value) {
        PutBytes(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void PutBytes(const char* p, size_t n) {
        if (!same) return;
        if (size_t(end - at) < n || std::memcmp(at, p, n) != 0) {
            same = false;
            return;
        }
        at += n;
    }
};

// Whether the recorded value at `at`, of the type of `now`, has the bits of `now`; steps past it.
template <class T>
bool Next(const unsigned char*& at, const T& now) {
    const bool same = std::memcmp(at, &now, sizeof(T)) == 0;
    at += sizeof(T);
    return same;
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
    Recorder out{bytes_};
    Snapshot(kind, target, out, scratch_);
    items_.push_back({kind, target, offset});
}

void LayoutWatch::Node(const Entity& e) { Add(Kind::Node, &e); }
void LayoutWatch::Placed(const RectTransform& rt) { Add(Kind::Rect, &rt); }
void LayoutWatch::Group(const CanvasGroup& g) { Add(Kind::Group, &g); }
void LayoutWatch::Fitter(const ContentSizeFitter& f) { Add(Kind::Fitter, &f); }
void LayoutWatch::Layout(const LayoutGroup& g) { Add(Kind::Layout, &g); }
void LayoutWatch::Measured(const Text& t) { Add(Kind::Measured, &t); }
void LayoutWatch::Drawn(const Graphic& g) { Add(Kind::Drawn, &g); }

// Holds compares these same fields in this order, written out by hand for the per-frame check
// (a generic check costs it 2.6 times the instructions): a field added here is added there too.
template <class Sink>
void LayoutWatch::Snapshot(Kind kind, const void* target, Sink& out, std::vector<unsigned char>& scratch) {
    switch (kind) {
        case Kind::Node: {
            // Its children, their order and active flags, and which components it has, all in
            // one number; whether a component is enabled is in the items of the kinds the layout
            // reads, so the others are not even looked at.
            const auto& e = *static_cast<const Entity*>(target);
            out.Put(e.activeSelf());
            out.Put(e.hierarchyVersion());
            break;
        }
        case Kind::Rect: {
            const auto& rt = *static_cast<const RectTransform*>(target);
            out.Put(rt.anchorMin);
            out.Put(rt.anchorMax);
            out.Put(rt.pivot);
            out.Put(rt.anchoredPosition);
            out.Put(rt.sizeDelta);
            break;
        }
        case Kind::Group: {
            const auto& g = *static_cast<const CanvasGroup*>(target);
            out.Put(g.alpha);
            out.Put(g.interactable);
            out.Put(g.blocksRaycasts);
            out.Put(g.ignoreParentGroups);
            break;
        }
        case Kind::Fitter: {
            const auto& f = *static_cast<const ContentSizeFitter*>(target);
            out.Put(f.enabled());
            out.Put(f.horizontalFit);
            out.Put(f.verticalFit);
            break;
        }
        case Kind::Layout:
            scratch.clear();
            static_cast<const LayoutGroup*>(target)->AppendLayoutInputs(scratch);
            out.Put(scratch.size());
            out.PutBytes(reinterpret_cast<const char*>(scratch.data()), scratch.size());
            break;
        case Kind::Measured: {
            const auto& t = *static_cast<const Text*>(target);
            out.Put(t.enabled());
            out.Put(t.fontSize);
            out.Put(t.wrap);
            out.Put(t.bold);
            out.Put(t.outline);
            out.Put(t.text.size());
            out.PutBytes(t.text.data(), t.text.size());
            break;
        }
        case Kind::Drawn: {
            const auto& g = *static_cast<const Graphic*>(target);
            out.Put(g.enabled());
            out.Put(g.raycastTarget);
            break;
        }
    }
}

bool LayoutWatch::FrameChanged(Vec2 origin, float scale, const Rect& root, const void* measure) const {
    if (items_.empty()) return true;
    // Compared bit for bit, as the record is: a value that is not a number stays "unchanged".
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return !same(origin, origin_) || !same(scale, scale_) || !same(root, root_) || measure != measure_;
}

bool LayoutWatch::Changed(Vec2 origin, float scale, const Rect& root, const void* measure) const {
    return FrameChanged(origin, scale, root, measure) || FirstChange(0) != npos;
}

[[gnu::always_inline]] inline bool LayoutWatch::Holds(size_t i, const Item& item, const unsigned char* bytes) const {
    // The fields in the order Snapshot records them; a kind of fixed size needs no bounds, as
    // the record of an item was made by the same kind.
    const unsigned char* at = bytes + item.offset;
    switch (item.kind) {
        case Kind::Node: {
            const auto& e = *static_cast<const Entity*>(item.target);
            return Next(at, e.activeSelf()) && Next(at, e.hierarchyVersion());
        }
        case Kind::Rect: {
            const auto& rt = *static_cast<const RectTransform*>(item.target);
            return Next(at, rt.anchorMin) && Next(at, rt.anchorMax) && Next(at, rt.pivot) &&
                   Next(at, rt.anchoredPosition) && Next(at, rt.sizeDelta);
        }
        case Kind::Group: {
            const auto& g = *static_cast<const CanvasGroup*>(item.target);
            return Next(at, g.alpha) && Next(at, g.interactable) && Next(at, g.blocksRaycasts) &&
                   Next(at, g.ignoreParentGroups);
        }
        case Kind::Fitter: {
            const auto& f = *static_cast<const ContentSizeFitter*>(item.target);
            return Next(at, f.enabled()) && Next(at, f.horizontalFit) && Next(at, f.verticalFit);
        }
        case Kind::Measured: {
            const auto& t = *static_cast<const Text*>(item.target);
            if (!(Next(at, t.enabled()) && Next(at, t.fontSize) && Next(at, t.wrap) && Next(at, t.bold) &&
                  Next(at, t.outline) && Next(at, t.text.size())))
                return false;
            return t.text.empty() || std::memcmp(at, t.text.data(), t.text.size()) == 0;
        }
        case Kind::Drawn: {
            const auto& g = *static_cast<const Graphic*>(item.target);
            return Next(at, g.enabled()) && Next(at, g.raycastTarget);
        }
        case Kind::Layout: break;
    }
    Checker check{at, bytes_.data() + EndOf(i + 1)};
    Snapshot(item.kind, item.target, check, scratch_);
    return check.same && check.at == check.end;
}

size_t LayoutWatch::FirstChange(size_t from) const {
    const Item* items = items_.data();
    const unsigned char* bytes = bytes_.data();
    for (size_t i = from, n = items_.size(); i < n; ++i)
        if (!Holds(i, items[i], bytes)) return i;
    return npos;
}

void LayoutWatch::ClearItems() {
    items_.clear();
    bytes_.clear();
}

bool LayoutWatch::Replace(size_t begin, size_t end, const LayoutWatch& part) {
    if (end > items_.size() || begin > end || part.items_.size() != end - begin) return false;
    const size_t at = EndOf(begin);
    if (EndOf(end) - at != part.bytes_.size()) return false;
    for (size_t i = 0; i < part.items_.size(); ++i) {
        items_[begin + i] = part.items_[i];
        items_[begin + i].offset += uint32_t(at);
    }
    std::copy(part.bytes_.begin(), part.bytes_.end(), bytes_.begin() + long(at));
    return true;
}

}  // namespace ff
