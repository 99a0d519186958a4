#pragma once
/// Makes the interface's components known to the template registry by name, with their fields,
/// so interface templates (message boxes, the damage canvas) are data.
namespace ff {

class ComponentRegistry;

/// Registers "RectTransform", "Canvas", "CanvasGroup", "RectMask2D", "Image", "Text",
/// "ContentSizeFitter", "VerticalLayoutGroup", "HorizontalLayoutGroup", "GridLayoutGroup",
/// "Button", "Toggle", "ToggleGroup", "Slider", "Scrollbar", "ScrollRect", "OnScreenJoystick"
/// and their enums. Needs the render components registered first (it shares "TextAnchor").
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace ff
