#pragma once
/// What a canvas's last layout was made from, so the next frame can tell whether laying out again
/// could give anything new. The canvas records, while it lays out, each entity's place in the tree
/// (its children and which are active, its components: one hierarchyVersion stands for all
/// three) and the fields of every component the
/// layout reads (rectangles, groups, fitters, layout groups, fitted texts); `Changed` compares the
/// record with the tree as it is now. The interface's fields are plain members written from
/// everywhere, so a change is found by comparing, not by being told; the comparison runs over the
/// flat record and never walks or searches the tree.
///
/// Items are kept in the order the layout met them: an entity before its components and children,
/// so a comparison stops at the first entity whose children or components differ, before it
/// would look at anything that may be gone.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class Component;
class ContentSizeFitter;
class CanvasGroup;
class Entity;
class Graphic;
class LayoutGroup;
class RectTransform;
class Text;

class LayoutWatch {
public:
    /// Starts a record for a layout in this frame of the canvas: where it maps to the screen, its
    /// root rectangle and the renderer that measures its texts.
    void Begin(Vec2 origin, float scale, const Rect& root, const void* measure);
    void Node(const Entity& e);
    void Placed(const RectTransform& rt);
    void Group(const CanvasGroup& g);
    void Fitter(const ContentSizeFitter& f);
    void Layout(const LayoutGroup& g);
    void Measured(const Text& t);
    void Drawn(const Graphic& g);

    /// True when the frame, the tree or a recorded field differs from the record (or nothing
    /// was recorded).
    bool Changed(Vec2 origin, float scale, const Rect& root, const void* measure) const;
    /// True when the frame differs from the recorded one (or nothing was recorded).
    bool FrameChanged(Vec2 origin, float scale, const Rect& root, const void* measure) const;
    /// The first item from `from` on that differs from the record; `npos` when none does.
    size_t FirstChange(size_t from) const;
    static constexpr size_t npos = size_t(-1);
    size_t items() const { return items_.size(); }

    /// Empties the record, keeping the frame (a record of part of a tree).
    void ClearItems();
    /// Puts `part`, a fresh record of items [begin, end), in their place; false, changing
    /// nothing, when it does not take up the same room.
    bool Replace(size_t begin, size_t end, const LayoutWatch& part);

private:
    enum class Kind : uint8_t { Node, Rect, Group, Fitter, Layout, Measured, Drawn };
    struct Item {
        Kind kind;
        const void* target;
        uint32_t offset;  // of its bytes in bytes_
    };
    size_t EndOf(size_t item) const { return item < items_.size() ? items_[item].offset : bytes_.size(); }
    // Gives `out` what the item depends on, as it is now (a sink that records or compares).
    template <class Sink>
    static void Snapshot(Kind kind, const void* target, Sink& out, std::vector<unsigned char>& scratch);
    void Add(Kind kind, const void* target);
    // Whether item `i` is as recorded (`bytes`: the record's bytes).
    bool Holds(size_t i, const Item& item, const unsigned char* bytes) const;

    std::vector<Item> items_;
    std::vector<unsigned char> bytes_;
    mutable std::vector<unsigned char> scratch_;
    Vec2 origin_;
    float scale_ = 0;
    Rect root_;
    const void* measure_ = nullptr;
};

}  // namespace ff
