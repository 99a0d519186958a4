#pragma once
/// The root of an interface: its entity tree of `RectTransform`s and widgets is laid out, drawn
/// and hit-tested as one. A screen canvas covers the logical screen (1280x720), scaled from its
/// reference resolution, and is drawn after the cameras by the interface's render pass, higher
/// `sortingOrder` in front. A world canvas sits at its entity in the world, sized by its own
/// RectTransform, and is drawn by the cameras like a sprite (sorting layer and order).
///
/// Each layout walks the tree once: alpha and touch blocking of `CanvasGroup`s, clipping of
/// `RectMask2D`s, layout groups and fitters; it keeps the ordered list of what to draw, which is
/// also what touches are tested against, front to back. A canvas whose tree and fields are as
/// they were at its last layout keeps that layout: nothing is measured or placed again
/// (`LayoutWatch` tells), unless that layout gave a wrapped, fitted text another width. The canvas owns that list only; the
/// widgets belong to their entities. A canvas under another canvas is just part of that one.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Drawable.h"
#include "platform/ui/LayoutWatch.h"

namespace ff {

class Entity;
class Graphic;
class Renderer;
class RectTransform;

class Canvas : public Drawable {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    RenderMode renderMode = RenderMode::ScreenSpace;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280.f, 720.f};
    /// 0: scale with the width, 1: with the height, between: a log-average of the two.
    float matchWidthOrHeight = 0.5f;
    /// Canvas units to screen pixels with ConstantPixelSize.
    float scaleFactor = 1.f;
    /// World canvases: world units per canvas unit (times the entity's scale).
    float worldUnitsPerPixel = 1.f / 64.f;

    /// The screen the canvas covers, logical pixels; the display's logical size unless set.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    /// Canvas units per screen pixel of the last layout.
    float scale() const { return scale_; }
    Vec2 CanvasToScreen(Vec2 p) const { return origin_ + p * scale_; }
    Rect CanvasToScreen(const Rect& r) const;
    Vec2 ScreenToCanvas(Vec2 p) const { return scale_ != 0 ? (p - origin_) / scale_ : p; }
    /// True unless it lies under another canvas.
    bool isRootCanvas() const;

    /// Lays the tree out for the screen (screen canvases). `measure` sizes texts; may be null.
    void Layout(Renderer* measure);
    /// Lays the tree out as one camera sees it (world canvases).
    void LayoutInView(const CameraView& view, Renderer* measure);
    /// Draws the last layout.
    void DrawElements(Renderer& renderer);

    struct Hit {
        Graphic* graphic = nullptr;
        bool interactable = true;  // no CanvasGroup above it says otherwise
    };
    /// The front-most graphic that takes touches at the screen point, per the last layout.
    bool Raycast(Vec2 screen, Hit& out) const;
    /// Graphics drawn by the last layout (tests and tools).
    int elementCount() const { return int(elements_.size()); }
    /// Layouts that measured and placed the whole tree (calls that kept the last layout, or laid
    /// out only the parts that changed, do not count).
    int layoutsRun() const { return layoutsRun_; }
    /// Parts of the tree laid out again on their own: an element whose place depends on nothing
    /// but its parent's rectangle and its own subtree (no layout group above it) is laid out
    /// again with what lies below it, the rest of the tree kept.
    int partsLaidOut() const { return partsLaidOut_; }

    bool WorldBounds(Rect& out) const override;
    void Draw(Renderer& renderer, const CameraView& view) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Kind : uint8_t { Graphic, PushClip, PopClip };
    struct Element {
        Kind kind = Kind::Graphic;
        Ref<Graphic> graphic;
        Rect screen;
        Rect clip;
        bool clipped = false;
        float alpha = 1.f;
        bool hittable = false;
        bool interactable = true;
    };
    struct Walk {
        float alpha = 1.f;
        bool interactable = true;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    // Where each entity of the last layout sits in its records, in the order it was met.
    struct NodeRecord {
        Entity* entity;
        Rect parentRect;
        Walk walk;  // as it came from above
        uint32_t itemBegin, itemEnd;  // its subtree's watch items
        uint32_t elemBegin, elemEnd;  // its subtree's elements
        uint32_t nodeEnd;             // one past its subtree's last record
        bool alone;                   // laid out by its parent's rectangle and its own fields only
    };
    void Run(Rect root, Renderer* measure);
    // Lays out again each part that changed on its own; false when some change needs the whole tree.
    bool RelayoutParts(Renderer* measure);
    void Measure(Entity& e, Renderer* measure);
    void Arrange(Entity& e, const Rect& parentRect, Walk walk);

    LayoutWatch watch_;
    std::vector<NodeRecord> nodes_;
    // Where a part is recorded while it is laid out again, to be put in place of its old records.
    LayoutWatch partWatch_;
    std::vector<NodeRecord> partNodes_;
    std::vector<Element> partElements_;
    bool settled_ = false;  // the last layout measured every wrapped text at the width it gave it
    bool rewrap_ = false;   // this layout gave a measured text another width
    int partsLaidOut_ = 0;
    int layoutsRun_ = 0;
    std::optional<Vec2> screenSize_;
    // What the screen scale was worked out from; the scale is worked out again when any differs.
    struct ScaleInputs {
        Vec2 screen, reference;
        float match, factor;
        ScaleMode mode;
        bool Same(const ScaleInputs& o) const;
    };
    std::optional<ScaleInputs> scaleInputs_;
    float screenScale_ = 1.f;
    Vec2 origin_;
    float scale_ = 1.f;
    bool registeredInWorld_ = false;
    std::vector<Element> elements_;
};

}  // namespace ff
