#pragma once
/// Base of the components that place their element's children (lists, grids). The canvas asks a
/// group for the size its children need (after measuring them) and then lets it place each active
/// child that has a `RectTransform`; a placed child's own anchors are ignored for that frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    /// Where the block of children sits when it is smaller than the element.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// What the children need, padding included (canvas units).
    virtual Vec2 PreferredSize(const Entity& self) const = 0;
    /// Places the children inside `rect`, the element's own rectangle.
    virtual void Arrange(const Entity& self, const Rect& rect) const = 0;
    /// Appends the settings the layout depends on, as bytes, so a canvas can tell when they changed.
    virtual void AppendLayoutInputs(std::vector<unsigned char>& out) const;

protected:
    static void Drive(RectTransform& child, const Rect& r);
    /// The rectangle inside the padding.
    Rect Inner(const Rect& rect) const {
        return {rect.x + padding.left, rect.y + padding.top, rect.w - padding.left - padding.right,
                rect.h - padding.top - padding.bottom};
    }
    /// How far to move a block that leaves `free` room, by `childAlignment`.
    Vec2 AlignOffset(Vec2 free) const;

    template <class Fn>
    static void ForEachChild(const Entity& self, Fn&& fn) {
        for (int i = 0; i < self.ChildCount(); ++i) {
            Entity* c = self.Child(i);
            if (!c->activeSelf()) continue;
            if (auto* rt = c->GetComponent<RectTransform>()) fn(*rt);
        }
    }
};

/// Children one under another, `spacing` apart; with `controlChildWidth` each takes the inner width.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool controlChildWidth = true;

    Vec2 PreferredSize(const Entity& self) const override;
    void Arrange(const Entity& self, const Rect& rect) const override;
    void AppendLayoutInputs(std::vector<unsigned char>& out) const override;
};

/// Children side by side, `spacing` apart; with `controlChildHeight` each takes the inner height.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool controlChildHeight = true;

    Vec2 PreferredSize(const Entity& self) const override;
    void Arrange(const Entity& self, const Rect& rect) const override;
    void AppendLayoutInputs(std::vector<unsigned char>& out) const override;
};

/// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize(const Entity& self) const override;
    void Arrange(const Entity& self, const Rect& rect) const override;
    void AppendLayoutInputs(std::vector<unsigned char>& out) const override;
    /// Columns for `count` children in an element `width` wide.
    int Columns(int count, float width) const;
};

}  // namespace ff
