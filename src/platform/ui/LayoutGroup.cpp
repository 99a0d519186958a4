/*
 * Works out how much room a list or grid needs and hands each active child its rectangle.
 * PreferredSize adds up the children's measured sizes; Arrange repeats that sum, aligns the block
 * in the room left inside the padding and passes each place to Drive. Nothing is stored in the
 * group, so both must count the same children in the same order. AppendLayoutInputs turns the
 * settings into bytes that LayoutWatch compares to notice a change.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {
// 0, 0.5 or 1 for the anchor's column and row.
Vec2 AnchorFactors(TextAnchor a) {
    // Anchors are numbered row by row, three to a row: value 5 is column 2, row 1, giving {1,
    // 0.5}.
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}
}  // namespace

void LayoutGroup::Drive(RectTransform& child, const Rect& r) {
    // The flag goes with the rectangle, marking the child as placed by its group rather than by
    // its own anchors.
    child.driven_ = true;
    child.drivenRect_ = r;
}

Vec2 LayoutGroup::AlignOffset(Vec2 free) const {
    Vec2 f = AnchorFactors(childAlignment);
    // Negative room counts as zero, so a block too large for its element starts at the left or top
    // edge and overflows the far side.
    return {std::max(0.f, free.x) * f.x, std::max(0.f, free.y) * f.y};
}

// ---- vertical ------------------------------------------------------------------------------

Vec2 VerticalLayoutGroup::PreferredSize(const Entity& self) const {
    float w = 0, h = 0;
    int n = 0;
    ForEachChild(self, [&](RectTransform& c) {
        w = std::max(w, c.preferredSize().x);
        h += c.preferredSize().y;
        ++n;
    });
    // Gaps lie only between children: three of height 20 with spacing 5 need 70. An empty list
    // needs its padding alone.
    if (n > 1) h += spacing * float(n - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::Arrange(const Entity& self, const Rect& rect) const {
    Rect in = Inner(rect);
    Vec2 need = PreferredSize(self);
    // The padding is already out of `in`, so it must come out of the need too, or it would count
    // twice. With 100 inside and children needing 70, middle alignment starts 15 down.
    need.y -= padding.top + padding.bottom;
    float y = in.y + AlignOffset({0, in.h - need.y}).y;
    Vec2 f = AnchorFactors(childAlignment);
    ForEachChild(self, [&](RectTransform& c) {
        float w = controlChildWidth ? in.w : c.preferredSize().x;
        float h = c.preferredSize().y;
        // Across the list each child is aligned by itself, by its own free width.
        Drive(c, {in.x + std::max(0.f, in.w - w) * f.x, y, w, h});
        y += h + spacing;
    });
}

// ---- horizontal ----------------------------------------------------------------------------

Vec2 HorizontalLayoutGroup::PreferredSize(const Entity& self) const {
    float w = 0, h = 0;
    int n = 0;
    ForEachChild(self, [&](RectTransform& c) {
        w += c.preferredSize().x;
        h = std::max(h, c.preferredSize().y);
        ++n;
    });
    if (n > 1) w += spacing * float(n - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void HorizontalLayoutGroup::Arrange(const Entity& self, const Rect& rect) const {
    Rect in = Inner(rect);
    Vec2 need = PreferredSize(self);
    // As in the vertical list, the padding is taken off so that only children and gaps are
    // compared with the inner width.
    need.x -= padding.left + padding.right;
    float x = in.x + AlignOffset({in.w - need.x, 0}).x;
    Vec2 f = AnchorFactors(childAlignment);
    ForEachChild(self, [&](RectTransform& c) {
        float w = c.preferredSize().x;
        float h = controlChildHeight ? in.h : c.preferredSize().y;
        // A child lower than the row is aligned by its own free height; a taller one starts at the
        // top.
        Drive(c, {x, in.y + std::max(0.f, in.h - h) * f.y, w, h});
        x += w + spacing;
    });
}

// ---- grid ----------------------------------------------------------------------------------

int GridLayoutGroup::Columns(int count, float width) const {
    // At least one, since the row case divides by it.
    int k = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount: return k;
        // Rounded up so that the rows suffice: 7 children in 3 rows take 3 columns.
        case Constraint::FixedRowCount: return std::max(1, (count + k - 1) / k);
        case Constraint::Flexible: break;
    }
    float inner = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one more gap is added before dividing. An inner width of 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    int cols = int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
    // Even an element narrower than one cell gets a column; the callers divide by this.
    return std::max(1, cols);
}

Vec2 GridLayoutGroup::PreferredSize(const Entity& self) const {
    int n = 0;
    ForEachChild(self, [&](RectTransform&) { ++n; });
    const RectTransform* own = self.GetComponent<RectTransform>();
    // No width is passed in, so a flexible grid counts columns from the rectangle its element has
    // now. The fixed modes ignore it.
    int cols = Columns(n, own ? own->rect().w : 0.f);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    // Two children in a four-column grid take the width of two cells.
    int usedCols = std::min(cols, n);
    float w = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const Entity& self, const Rect& rect) const {
    int n = 0;
    ForEachChild(self, [&](RectTransform&) { ++n; });
    // With no children the gap counts below would be -1.
    if (n == 0) return;
    int cols = Columns(n, rect.w);
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    Rect in = Inner(rect);
    Vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // The block is aligned as a whole, so a short last row still starts at its left edge.
    Vec2 start = Vec2{in.x, in.y} + AlignOffset({in.w - block.x, in.h - block.y});
    int i = 0;
    ForEachChild(self, [&](RectTransform& c) {
        // With 3 columns, child 5 goes to column 2, row 1.
        int col = i % cols, row = i / cols;
        Drive(c, {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y), cellSize.x,
                  cellSize.y});
        ++i;
    });
}

namespace {

template <class T>
void Append(std::vector<unsigned char>& out, const T& value) {
    // Copies the value's own memory, so it suits plain values only; what a pointer leads to would
    // not be seen.
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

}  // namespace

// A setting that affects the layout but is not appended here could change without a new layout.
// The order must stay the same between calls, as the bytes are compared by position.
void LayoutGroup::AppendLayoutInputs(std::vector<unsigned char>& out) const {
    Append(out, enabled());
    Append(out, padding.left);
    Append(out, padding.right);
    Append(out, padding.top);
    Append(out, padding.bottom);
    Append(out, childAlignment);
}

void VerticalLayoutGroup::AppendLayoutInputs(std::vector<unsigned char>& out) const {
    LayoutGroup::AppendLayoutInputs(out);
    Append(out, spacing);
    Append(out, controlChildWidth);
}

void HorizontalLayoutGroup::AppendLayoutInputs(std::vector<unsigned char>& out) const {
    LayoutGroup::AppendLayoutInputs(out);
    Append(out, spacing);
    Append(out, controlChildHeight);
}

// The shared settings go first, then all that decides the cells' size and number.
void GridLayoutGroup::AppendLayoutInputs(std::vector<unsigned char>& out) const {
    LayoutGroup::AppendLayoutInputs(out);
    Append(out, cellSize);
    Append(out, spacing);
    Append(out, constraint);
    Append(out, constraintCount);
}

}  // namespace ff
