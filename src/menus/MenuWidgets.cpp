/*
 * Assembles interface elements from entities and components. Each new entity comes from Node,
 * which puts it on the UI layer with a RectTransform; Box is Node with one point as both anchors
 * and the pivot. Panel, Label and the Make functions decorate an entity the caller has already
 * placed, adding children where a widget needs them.
 */
#include "menus/MenuWidgets.h"

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ff {

Entity* MenuWidgets::Node(Entity* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta,
                          Vec2 position, Vec2 pivot) {
    Entity* e = parent->scene()->CreateEntity(name, parent);
    e->SetLayer(Layers::UI);
    auto* rt = e->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // With equal anchors this is the size itself; with anchors spread over the parent it is added
    // to the spanned size, so negative values leave a margin.
    rt->sizeDelta = sizeDelta;
    rt->anchoredPosition = position;
    rt->pivot = pivot;
    return e;
}

Entity* MenuWidgets::Box(Entity* parent, const std::string& name, Vec2 corner, Vec2 position, Vec2 size) {
    // The corner {1, 0.5} at position {0, 0} puts the middle of the box's right edge on the middle
    // of the parent's right edge.
    return Node(parent, name, corner, corner, size, position, corner);
}

Image* MenuWidgets::Dim(Entity* parent, float alpha) {
    Entity* e = Node(parent, "Dim", {0, 0}, {1, 1});
    auto* img = e->AddComponent<Image>();
    img->color = {0.05f, 0.03f, 0.05f, alpha};
    return img;
}

Image* MenuWidgets::Panel(Entity* e, const char* sprite) {
    auto* img = e->AddComponent<Image>();
    img->spriteName = sprite;
    img->type = Image::Type::Sliced;
    img->sliceBorder = 8;
    img->slicePixelScale = 3;
    return img;
}

Text* MenuWidgets::Label(Entity* e, const std::string& text, int size, Color color, TextAnchor align, int outline) {
    auto* t = e->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->outline = outline;
    t->outlineColor = kInk;
    return t;
}

Text* MenuWidgets::LabelIn(Entity* parent, const std::string& name, const std::string& text, int size, Color color,
                           TextAnchor align) {
    return Label(Node(parent, name, {0, 0}, {1, 1}), text, size, color, align);
}

Button* MenuWidgets::MakeButton(Entity* e, const std::string& label, std::function<void()> onClick, int fontSize) {
    auto* img = e->AddComponent<Image>();
    img->spriteName = "UI/Interface/Interface:button";
    img->type = Image::Type::Sliced;
    img->sliceBorder = 5;
    img->slicePixelScale = 3;
    auto* b = e->AddComponent<Button>();
    b->pressedColor = {0.92f, 0.92f, 0.92f, 1};
    // An empty function is not added, so a button may be made without an action.
    if (onClick) b->onClick.AddListener(std::move(onClick), b);
    // ButtonText finds the label by this name, so the two must change together.
    Entity* te = Node(e, "Text", {0, 0}, {1, 1}, {-12, -10}, {0, -3});
    Text* t = Label(te, label, fontSize, kInk, TextAnchor::MiddleCenter, 0);
    t->wrap = false;
    t->bold = true;
    return b;
}

Text* MenuWidgets::ButtonText(Button& b) {
    Entity* te = b.entity()->Find("Text");
    // Null for a button without such a child, so callers test the result.
    return te ? te->GetComponent<Text>() : nullptr;
}

Slider* MenuWidgets::MakeSlider(Entity* e, float minValue, float maxValue) {
    // The track is 20 narrower than its row: a row 200 wide gets a track of 180.
    Entity* track = Node(e, "Track", {0, 0.5f}, {1, 0.5f}, {-20, 14});
    auto* back = track->AddComponent<Image>();
    back->spriteName = "UI/Widgets:slider_track";
    back->type = Image::Type::Sliced;
    back->sliceBorder = 3;
    back->slicePixelScale = 2;
    Entity* fill = Node(track, "Fill", {0, 0}, {0, 1});
    auto* fi = fill->AddComponent<Image>();
    fi->spriteName = "UI/Widgets:slider_fill";
    fi->type = Image::Type::Sliced;
    fi->sliceBorder = 3;
    fi->slicePixelScale = 2;
    // The fill lets touches through to what lies under it.
    fi->raycastTarget = false;
    Entity* handle = Node(track, "Handle", {0, 0}, {0, 1}, {30, 0});
    auto* hi = handle->AddComponent<Image>();
    hi->spriteName = "UI/Widgets:handle";
    hi->preserveAspect = true;
    // The touch zone is the whole row, so a thumb need not find the thin track.
    auto* zone = e->AddComponent<Image>();
    // Fully transparent, yet still a target for touches.
    zone->color = Color::Clear();
    auto* s = e->AddComponent<Slider>();
    s->minValue = minValue;
    s->maxValue = maxValue;
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = handle->GetComponent<RectTransform>();
    // The visible handle is the slider's graphic, not the clear zone on the same entity.
    s->targetGraphic = hi;
    return s;
}

Toggle* MenuWidgets::MakeToggle(Entity* e, const std::string& label) {
    auto* zone = e->AddComponent<Image>();
    zone->color = Color::Clear();
    Entity* box = Box(e, "Box", {0, 0.5f}, {0, 0}, {40, 40});
    box->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    auto* bi = box->AddComponent<Image>();
    bi->spriteName = "UI/Widgets:toggle_box";
    // Box and tick let touches through to the clear zone on `e`, so the row around them switches
    // the toggle too.
    bi->raycastTarget = false;
    Entity* check = Node(box, "Check", {0, 0}, {1, 1}, {-6, -6});
    auto* ci = check->AddComponent<Image>();
    ci->spriteName = "UI/Widgets:check";
    ci->raycastTarget = false;
    // Being 52 narrower and moved by 26, the label starts 52 from the left edge, 12 past the 40
    // wide box, and ends at the right edge.
    Entity* te = Node(e, "Text", {0, 0}, {1, 1}, {-52, 0}, {26, 0});
    Label(te, label, 22, kCream, TextAnchor::MiddleLeft)->wrap = false;
    auto* t = e->AddComponent<Toggle>();
    t->graphic = ci;
    t->targetGraphic = bi;
    return t;
}

}  // namespace ff
