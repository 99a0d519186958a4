#pragma once
/// The scene's interface event system: its canvases and on-screen joysticks, the per-frame layout,
/// the hit test front to back, and the dispatch of every pointer (mouse and each finger apart) to
/// the widget it pressed, so one finger can hold the joystick while another holds a button.
/// Holds no ownership: canvases and joysticks add themselves when enabled and leave when disabled.
/// `UiService` drives it once a frame, before the scene's updates.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandler.h"

namespace ff {

class Scene;
class Component;
class Entity;
class Renderer;
class OnScreenJoystick;

class UiSystem : public SceneSystem {
public:
    /// Pixels a press must move before a scroll list takes it over.
    static constexpr float kDragThreshold = 10.f;

    explicit UiSystem(Scene& scene);

    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(OnScreenJoystick* j);
    void Remove(OnScreenJoystick* j);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    /// Lays out every screen canvas (texts measured with `measure`, which may be null).
    void Layout(Renderer* measure);
    /// One frame of touches: layout, pointers to widgets, joysticks report.
    void ProcessFrame(Input& input, Renderer* measure);
    /// Draws the screen canvases, lowest sorting order first.
    void DrawScreenCanvases(Renderer& renderer);

    /// The front-most touch-taking graphic at a screen point, over all canvases.
    Canvas::Hit Raycast(Vec2 screen) const;
    /// The widget that would take a press at the point (null: none, or nothing there).
    Component* HandlerAt(Vec2 screen) const;

private:
    struct Press {
        bool active = false;
        int64_t pointerId = 0;
        Ref<Component> handler;  // the widget that heard the press
        Ref<Component> dragger;  // the widget dragging it, once past the threshold
        bool dragChecked = false;
    };
    static PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }
    Component* ResolveHandler(const Canvas::Hit& hit) const;
    Component* FindDragger(Component* from) const;
    Press* FindPress(int64_t id);
    void Dispatch(const PointerState& p);
    const std::vector<Canvas*>& SortedScreenCanvases();
    // Whether the screen canvases are as when sorted_ was made: the same ones in the same order of
    // canvases_, with the same sorting orders and ancestors (an entity's hierarchyVersion changes
    // with its components, so a canvas put on an ancestor shows).
    bool SortedStillHolds() const;

    [[maybe_unused]] Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;
    // What sorted_ was made from: a record a screen canvas, their ancestors in a row.
    struct Seen {
        const Canvas* canvas;
        int order;
        size_t linksEnd;
    };
    struct Link {
        const Entity* entity;
        uint64_t version;
    };
    std::vector<Seen> seen_;
    std::vector<Link> links_;
    bool sortedStale_ = true;  // a canvas of the list left it
    std::vector<OnScreenJoystick*> joysticks_;
    std::array<Press, Input::kMaxPointers> presses_{};
};

}  // namespace ff
