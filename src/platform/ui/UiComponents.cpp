/*
 * Describes the interface's enums and components to the registry, pairing the strings used in
 * templates with C++ members. Two helpers add the fields that several components share and hand
 * the builder back, so each component chains its own fields after them. Plain data is registered
 * as a field, written directly; state that must be clamped, redrawn or kept in step with other
 * objects is registered as a property, which goes through accessors. The strings are a contract
 * with the template data: a C++ member can be renamed freely, its string cannot.
 */
#include "platform/ui/UiComponents.h"

#include "platform/render/RenderCodecs.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ff {

namespace {

// Adds what a widget inherits from `Selectable`. The member pointers name the base class but are
// registered on the builder of the concrete type T, so each widget carries these fields under its
// own name. A new field here reaches every widget registered through this helper.
template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& b) {
    return b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("pressedSprite", &Selectable::pressedSprite);
}

// Adds the padding and child alignment shared by the layout groups. Spacing is not included; each
// group registers its own.
template <class T>
TypeBuilder<T>& PaddingFields(TypeBuilder<T>& b) {
    // Padding travels as a `Rect` used as four plain numbers, in the order left, top, right,
    // bottom: 4, 8, 6, 10 means 8 at the top and 6 at the right. The setter reorders them to left,
    // right, top, bottom for the group's own struct, so the two lambdas must be changed together.
    return b
        .Property("padding", [](const T& g) { return Rect{g.padding.left, g.padding.top, g.padding.right, g.padding.bottom}; },
                  [](T& g, Rect r) { g.padding = {r.x, r.w, r.y, r.h}; })
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& reg) {
    // Nested enums carry their owner's name as a prefix, so equally named enums of different
    // components would not collide.
    reg.Enum<Canvas::RenderMode>("Canvas.RenderMode")
        .Value("ScreenSpace", Canvas::RenderMode::ScreenSpace)
        .Value("WorldSpace", Canvas::RenderMode::WorldSpace);
    reg.Enum<Canvas::ScaleMode>("Canvas.ScaleMode")
        .Value("ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize);
    reg.Enum<Image::Type>("Image.Type")
        .Value("Simple", Image::Type::Simple).Value("Sliced", Image::Type::Sliced).Value("Filled", Image::Type::Filled);
    reg.Enum<Image::FillMethod>("Image.FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial360", Image::FillMethod::Radial360);
    reg.Enum<ContentSizeFitter::FitMode>("ContentSizeFitter.FitMode")
        .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
        .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);
    reg.Enum<GridLayoutGroup::Constraint>("GridLayoutGroup.Constraint")
        .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
        .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
        .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount);
    // No owner prefix here, because `Slider` and `Scrollbar` both use this enum for their
    // direction.
    reg.Enum<UiDirection>("UiDirection")
        .Value("LeftToRight", UiDirection::LeftToRight).Value("RightToLeft", UiDirection::RightToLeft)
        .Value("BottomToTop", UiDirection::BottomToTop).Value("TopToBottom", UiDirection::TopToBottom);
    reg.Enum<ScrollRect::MovementType>("ScrollRect.MovementType")
        .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
        .Value("Elastic", ScrollRect::MovementType::Elastic)
        .Value("Clamped", ScrollRect::MovementType::Clamped);
    reg.Enum<OnScreenJoystick::Mode>("OnScreenJoystick.Mode")
        .Value("Fixed", OnScreenJoystick::Mode::Fixed)
        .Value("Floating", OnScreenJoystick::Mode::Floating);

    reg.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // The sorting layer and order go through the canvas's setters, while the other settings are
    // written straight to the members.
    reg.Add<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("worldUnitsPerPixel", &Canvas::worldUnitsPerPixel)
        .Property("sortingLayerName", &Canvas::sortingLayerName,
                  [](Canvas& c, const std::string& name) { c.SetSortingLayerName(name); })
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
    // `Selectable::IsInteractable` reads two of these flags on its way up the parents:
    // `interactable` blocks the widgets below, and `ignoreParentGroups` ends the walk at this
    // group.
    reg.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Has no fields to set; registering the name is enough for a template to ask for it.
    reg.Add<RectMask2D>("RectMask2D");

    // Colour and `raycastTarget` come from the `Graphic` base, and are repeated for `Text` below
    // since each component lists its own fields.
    reg.Add<Image>("Image")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        // A template entry's "type" names the component, so templates set the image's kind here.
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("sliceBorder", &Image::sliceBorder)
        .Field("slicePixelScale", &Image::slicePixelScale)
        .Field("preserveAspect", &Image::preserveAspect);
    // `raycastTarget` starts false for a label, as the `Text` constructor clears it, so a template
    // has to set it for a label that should catch touches. `alignment` is a `TextAnchor`, an enum
    // not registered in this function.
    reg.Add<Text>("Text")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("bold", &Text::bold);
    reg.Add<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    // The builder is kept in a named variable because the helper takes it by non-const reference,
    // which a temporary could not bind to. The same holds for the other groups and the widgets
    // below.
    auto vertical = reg.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    PaddingFields(vertical)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("controlChildWidth", &VerticalLayoutGroup::controlChildWidth);
    auto horizontal = reg.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    PaddingFields(horizontal)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("controlChildHeight", &HorizontalLayoutGroup::controlChildHeight);
    auto grid = reg.Add<GridLayoutGroup>("GridLayoutGroup");
    PaddingFields(grid)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);

    auto button = reg.Add<Button>("Button");
    SelectableFields(button).Field("inputButton", &Button::inputButton);
    // `isOn` is set without notice, so filling in a template does not fire this toggle's own
    // listeners. `isOn` and `group` may be set in either order: turning on inside a group switches
    // the others off, and so does joining one while on. Those others do notify. A null group makes
    // the toggle leave its current one.
    auto toggle = reg.Add<Toggle>("Toggle");
    SelectableFields(toggle)
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Property("group", [](const Toggle& t) { return Ref<ToggleGroup>(t.group()); },
                  [](Toggle& t, Ref<ToggleGroup> g) { t.SetGroup(g.get()); });
    // The member list is not a field: toggles join through their own `group` property, so a
    // template links them from the toggle's side.
    reg.Add<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // `value` is clamped to the range in force when it is set, so it has to come after `minValue`,
    // `maxValue` and `wholeNumbers`. Set first, a value of 50 would meet the default range 0..1
    // and be stored as 1, and raising `maxValue` later would not bring it back.
    auto slider = reg.Add<Slider>("Slider");
    SelectableFields(slider)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // `size` and `value` both clamp to 0..1 and move the handle, and neither depends on the other,
    // so their order is free. `direction` and `handleRect` are plain fields that move nothing by
    // themselves; the handle follows them at the next redraw, such as the one in `OnEnable`.
    auto scrollbar = reg.Add<Scrollbar>("Scrollbar");
    SelectableFields(scrollbar)
        .Field("direction", &Scrollbar::direction)
        .Field("handleRect", &Scrollbar::handleRect)
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify);
    // Registered without the `Selectable` fields, so a template cannot give it state colours or a
    // pressed sprite.
    reg.Add<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    // `mode` takes its names from the "OnScreenJoystick.Mode" enum registered above.
    reg.Add<OnScreenJoystick>("OnScreenJoystick")
        .Field("mode", &OnScreenJoystick::mode)
        .Field("radius", &OnScreenJoystick::radius)
        .Field("deadZone", &OnScreenJoystick::deadZone)
        .Field("background", &OnScreenJoystick::background)
        .Field("knob", &OnScreenJoystick::knob)
        .Field("feedsInput", &OnScreenJoystick::feedsInput)
        .Field("idleAlpha", &OnScreenJoystick::idleAlpha);
}

}  // namespace ff
