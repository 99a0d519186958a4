#pragma once
/// Builds the widgets of the menu screens in code, in the look of the game's prompts (panel,
/// button and slider pictures of the interface atlases): one call per widget, placed by anchors
/// in its parent's rectangle. What it makes belongs to the scene like any entity.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextStyle.h"

namespace ff {

class Button;
class Entity;
class Image;
class Slider;
class Text;
class Toggle;

class MenuWidgets {
public:
    MenuWidgets() = delete;

    static constexpr Color kInk = Color::Rgba8(0x2A, 0x1E, 0x26);
    static constexpr Color kCream = Color::Rgba8(0xF2, 0xDE, 0xBA);
    static constexpr Color kGold = Color::Rgba8(0xFF, 0xE0, 0x8C);
    static constexpr Color kGrey = Color::Rgba8(0x8A, 0x80, 0x84);

    /// A bare interface element: anchors min/max in the parent, the size delta and position.
    static Entity* Node(Entity* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 sizeDelta = {}, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});
    /// A fixed-size element whose `corner` (0..1 of itself and of the parent) sits at `position`.
    static Entity* Box(Entity* parent, const std::string& name, Vec2 corner, Vec2 position, Vec2 size);
    /// The whole parent in a colour that takes the touches (a dim behind a panel).
    static Image* Dim(Entity* parent, float alpha);
    /// The nine-sliced picture of a panel or frame on `e`.
    static Image* Panel(Entity* e, const char* sprite = "UI/Interface/Interface:panel");
    static Text* Label(Entity* e, const std::string& text, int size, Color color = kCream,
                       TextAnchor align = TextAnchor::MiddleCenter, int outline = 2);
    /// A label filling a new child of `parent`.
    static Text* LabelIn(Entity* parent, const std::string& name, const std::string& text, int size,
                         Color color = kCream, TextAnchor align = TextAnchor::MiddleCenter);
    /// A button with its label as a child named "Text".
    static Button* MakeButton(Entity* e, const std::string& label, std::function<void()> onClick, int fontSize = 24);
    /// A horizontal slider over 0..1 (or the given range) with a track, fill and handle.
    static Slider* MakeSlider(Entity* e, float minValue = 0.f, float maxValue = 1.f);
    /// A check box with its label to the right.
    static Toggle* MakeToggle(Entity* e, const std::string& label);
    /// The label text of a button made here.
    static Text* ButtonText(Button& b);
};

}  // namespace ff
