#include "interface/PanelNavigator.h"

#include <algorithm>
#include <cmath>

#include "interface/KeyBindingsPage.h"
#include "interface/PanelCloseButton.h"
#include "interface/PanelStack.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ff {

namespace {

RectTransform* RectOf(const Component& c) {
    if (auto* list = dynamic_cast<const ScrollRect*>(&c))
        if (RectTransform* v = list->viewport.get()) return v;
    return c.GetComponent<RectTransform>();
}

Vec2 Centre(const Component& c) {
    RectTransform* rt = RectOf(c);
    if (!rt) return {};
    Rect r = rt->screenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

/// The list's content height beyond what its viewport shows, in canvas units.
float ScrollRange(const ScrollRect& list) {
    RectTransform* view = RectOf(list);
    RectTransform* content = list.content.get();
    if (!view || !content) return 0;
    return content->rect().h - view->rect().h;
}

bool Usable(const Component* c) {
    if (!c || !c->entity() || !c->entity()->activeInHierarchy() || !c->enabled()) return false;
    if (auto* s = dynamic_cast<const Selectable*>(c)) return s->IsInteractable();
    if (auto* list = dynamic_cast<const ScrollRect*>(c)) return list->vertical && ScrollRange(*list) > 1.f;
    return false;
}

bool Navigable(const Component* c) {
    return dynamic_cast<const Button*>(c) || dynamic_cast<const Toggle*>(c) || dynamic_cast<const Slider*>(c) ||
           dynamic_cast<const ScrollRect*>(c);
}

/// The held direction: the keyboard's, else the pad's (stick or d-pad).
Vec2 HeldMove(const Input& in) {
    Vec2 move = in.keyboardMovement();
    return move.x == 0 && move.y == 0 ? in.padMovement() : move;
}

/// A page waiting for the key to bind takes every key itself.
bool Listening(const Component& panel) {
    const auto* page = panel.entity() ? panel.entity()->GetComponentInChildren<KeyBindingsPage>() : nullptr;
    return page && page->listening();
}

/// Screen directions (y down) of up, down, left, right.
constexpr Vec2 kDirections[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

int DirectionOf(Vec2 move) {
    // A stick must be clearly over to one side: diagonals between the axes do not step.
    constexpr float kOver = 0.5f;
    if (std::fabs(move.y) >= std::fabs(move.x)) {
        if (move.y > kOver) return 0;
        if (move.y < -kOver) return 1;
    } else {
        if (move.x < -kOver) return 2;
        if (move.x > kOver) return 3;
    }
    return -1;
}


}  // namespace

Component* PanelNavigator::highlighted() const { return Usable(lit_.get()) ? lit_.get() : nullptr; }

void PanelNavigator::OnDisable() {
    Light(nullptr);
    Component::OnDisable();
}

void PanelNavigator::PlaceFrame(Component& c) {
    Entity* frame = frame_.get();
    if (!frame) {
        frame = scene()->CreateEntity("NavigationFrame", c.entity());
        frame->AddComponent<RectTransform>();
        auto* img = frame->AddComponent<Image>();
        img->spriteName = "UI/Interface/Interface:frame";
        img->type = Image::Type::Sliced;
        img->sliceBorder = 5;
        img->slicePixelScale = 2;
        img->color = {1.f, 0.82f, 0.3f, 1.f};
        img->raycastTarget = false;
        frame_ = frame;
    }
    auto* rt = frame->GetComponent<RectTransform>();
    RectTransform* target = c.GetComponent<RectTransform>();
    // A list clips its children: its frame is a sibling drawn over it, in the same place.
    if (dynamic_cast<ScrollRect*>(&c) && target && c.entity()->parent()) {
        frame->SetParent(c.entity()->parent(), false);
        rt->anchorMin = target->anchorMin;
        rt->anchorMax = target->anchorMax;
        rt->pivot = target->pivot;
        rt->anchoredPosition = target->anchoredPosition;
        rt->sizeDelta = target->sizeDelta + Vec2{kFrameMargin * 2, kFrameMargin * 2};
        // The margin grows out around the pivot evenly.
        rt->anchoredPosition += Vec2{kFrameMargin * (2 * target->pivot.x - 1), kFrameMargin * (2 * target->pivot.y - 1)};
    } else {
        frame->SetParent(c.entity(), false);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {kFrameMargin * 2, kFrameMargin * 2};
    }
    frame->SetActive(true);
}

void PanelNavigator::Light(Component* c) {
    if (lit_.get() == c) return;
    lit_ = c;
    if (!c) {
        if (Entity* frame = frame_.get()) frame->SetActive(false);
        return;
    }
    // A gold frame around the widget, not a tint: tints already mean "chosen" (a language, a tab).
    PlaceFrame(*c);
    ScrollIntoView(*c);
}

void PanelNavigator::ScrollIntoView(Component& c) {
    for (Entity* e = c.entity()->parent(); e; e = e->parent()) {
        auto* list = e->GetComponent<ScrollRect>();
        if (!list || !list->content || !c.entity()->IsChildOf(list->content->entity())) continue;
        RectTransform* view = RectOf(*list);
        RectTransform* own = c.GetComponent<RectTransform>();
        const float range = ScrollRange(*list);
        if (!view || !own || range <= 0) return;
        const Rect v = view->rect(), w = own->rect();
        float shift = 0;
        if (w.y < v.y) shift = w.y - v.y;
        else if (w.y + w.h > v.y + v.h) shift = (w.y + w.h) - (v.y + v.h);
        if (shift != 0) list->SetVerticalNormalizedPosition(list->verticalNormalizedPosition() + shift / range);
        return;
    }
}

bool PanelNavigator::Scroll(ScrollRect& list, int way) {
    const float range = ScrollRange(list);
    RectTransform* view = RectOf(list);
    if (range <= 0 || !view) return false;
    const float now = list.verticalNormalizedPosition();
    if ((way < 0 && now <= 0.001f) || (way > 0 && now >= 0.999f)) return false;
    list.SetVerticalNormalizedPosition(now + float(way) * kScrollStep * view->rect().h / range);
    return true;
}

void PanelNavigator::Gather(Component& panel) {
    widgets_.clear();
    Entity* root = panel.entity();
    if (!root) return;
    for (Component* c : root->GetComponentsInChildren<Component>())
        if (Navigable(c) && Usable(c)) widgets_.push_back(c);
    // Reading order: rows top to bottom (a few pixels count as one row), then left to right.
    std::stable_sort(widgets_.begin(), widgets_.end(), [](Component* a, Component* b) {
        Vec2 pa = Centre(*a), pb = Centre(*b);
        if (std::fabs(pa.y - pb.y) > 8.f) return pa.y < pb.y;
        return pa.x < pb.x;
    });
}

Component* PanelNavigator::First() const {
    // A close button is never where a blind Enter lands: it would throw the screen away; nor a list.
    for (Component* c : widgets_)
        if (dynamic_cast<Selectable*>(c) && c->entity()->name() != "Close" && !c->GetComponent<PanelCloseButton>())
            return c;
    return widgets_.empty() ? nullptr : widgets_.front();
}

Component* PanelNavigator::Nearest(const Component& from, Vec2 direction) const {
    RectTransform* own = RectOf(from);
    if (!own) return nullptr;
    const Rect f = own->screenRect();
    const Vec2 origin = Centre(from);
    Component* best = nullptr;
    float bestCost = 0;
    for (Component* c : widgets_) {
        if (c == &from) continue;
        // The list a widget sits in is not "beside" it.
        if (dynamic_cast<ScrollRect*>(c) && from.entity()->IsChildOf(c->entity())) continue;
        RectTransform* rt = RectOf(*c);
        if (!rt) continue;
        const Rect r = rt->screenRect();
        const Vec2 d = Centre(*c) - origin;
        if (d.x * direction.x + d.y * direction.y <= 1.f) continue;  // not that way at all
        // Measured edge to edge, so a big list beside small buttons is as near as it looks.
        float along, across;
        if (direction.x != 0) {
            along = direction.x > 0 ? r.x - (f.x + f.w) : f.x - (r.x + r.w);
            across = std::max({0.f, r.y - (f.y + f.h), f.y - (r.y + r.h)});
        } else {
            along = direction.y > 0 ? r.y - (f.y + f.h) : f.y - (r.y + r.h);
            across = std::max({0.f, r.x - (f.x + f.w), f.x - (r.x + r.w)});
        }
        // Straight ahead beats nearer but off to the side.
        const float cost = std::max(along, 0.f) + 2.f * across;
        if (!best || cost < bestCost) {
            best = c;
            bestCost = cost;
        }
    }
    return best;
}

void PanelNavigator::Press(Component& c) {
    if (auto* b = dynamic_cast<Button*>(&c))
        b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(&c))
        t->SetIsOn(!t->isOn());
}

int PanelNavigator::HeldStep() {
    const Input& in = engine().Service<Input>();
    const int held = DirectionOf(HeldMove(in));
    if (held != heldDirection_) {
        // A new direction from the stick (keys and the d-pad step by their presses).
        const bool fromStick = in.keyboardMovement() == Vec2{} && held >= 0 && !pressedThisFrame_;
        heldDirection_ = held;
        heldFor_ = 0;
        nextRepeat_ = kRepeatAfter;
        waitForRelease_ = false;
        return fromStick ? held : -1;
    }
    if (held < 0 || waitForRelease_) return -1;
    heldFor_ += time().unscaledDeltaTime;
    if (heldFor_ < nextRepeat_) return -1;
    nextRepeat_ += kRepeatEvery;
    return held;
}

int PanelNavigator::Presses(int (&out)[kMaxActions]) const {
    const Input& in = engine().Service<Input>();
    int n = 0;
    for (SDL_Scancode key : in.keysPressed()) {
        if (n == kMaxActions) break;
        if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER || key == SDL_SCANCODE_SPACE) {
            out[n++] = kConfirm;
            continue;
        }
        for (int d = 0; d < 4; ++d)
            for (SDL_Scancode k : in.MovementKeys(Input::Direction(d)))
                if (k != SDL_SCANCODE_UNKNOWN && k == key && n < kMaxActions) out[n++] = d;
    }
    for (SDL_GameControllerButton b : in.padButtonsPressed()) {
        if (n == kMaxActions) break;
        switch (b) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: out[n++] = 0; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out[n++] = 1; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out[n++] = 2; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out[n++] = 3; break;
            case SDL_CONTROLLER_BUTTON_A: out[n++] = kConfirm; break;
            default: break;
        }
    }
    return n;
}

void PanelNavigator::Update() {
    Input& in = engine().Service<Input>();
    Component* top = TopPanel();
    if (top != panel_.get()) {
        panel_ = top;
        Light(nullptr);
        // The walk that led into a prompt is still held: it must not move the highlight.
        heldDirection_ = DirectionOf(HeldMove(in));
        waitForRelease_ = heldDirection_ >= 0;
    }
    int actions[kMaxActions];
    int count = Presses(actions);
    pressedThisFrame_ = count > 0;
    // Held keys count once pressed: their press is in the list already.
    const int held = HeldStep();
    if (count == 0 && held >= 0) actions[count++] = held;
    if (!top) return;
    // The mouse or a finger took over: the highlight would only mislead.
    if (lit_)
        for (const PointerState& p : in.pointers())
            if (p.began) Light(nullptr);
    if (count == 0) {
        if (lit_ && !Usable(lit_.get())) Light(nullptr);
        return;
    }
    if (Listening(*top)) return;
    // Each press in order: a slow frame may hold several (down, down, Enter).
    for (int i = 0; i < count; ++i) {
        if (TopPanel() != top) return;  // a press opened or closed a panel: the rest is not for this one
        Gather(*top);
        if (widgets_.empty()) return;
        Act(actions[i]);
    }
}

Component* PanelNavigator::TopPanel() const { return PanelStack::TopIsModal() ? PanelStack::Top() : nullptr; }

void PanelNavigator::Act(int action) {
    Component* current = Usable(lit_.get()) ? lit_.get() : nullptr;
    if (action == kConfirm) {
        Press(current ? *current : *First());
        return;
    }
    if (!current) {
        Light(First());
        return;
    }
    const int step = action;
    // Left and right move a lit horizontal slider, a tenth a step.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && (step == 2 || step == 3) &&
                                                       (slider->direction == UiDirection::LeftToRight ||
                                                        slider->direction == UiDirection::RightToLeft)) {
        const float way = (step == 3) == (slider->direction == UiDirection::LeftToRight) ? 1.f : -1.f;
        if (slider->wholeNumbers && slider->maxValue > slider->minValue) {
            // Whole-number sliders move at least one number.
            float v = slider->value() + way * std::max(1.f, std::round((slider->maxValue - slider->minValue) * kSliderStep));
            slider->SetValue(std::clamp(v, slider->minValue, slider->maxValue));
        } else {
            slider->SetNormalizedValue(std::clamp(slider->normalizedValue() + way * kSliderStep, 0.f, 1.f));
        }
        return;
    }
    // Up and down scroll a lit list until its end, then leave it.
    if (auto* list = dynamic_cast<ScrollRect*>(current); list && (step == 0 || step == 1))
        if (Scroll(*list, step == 0 ? -1 : 1)) return;
    if (Component* next = Nearest(*current, kDirections[step])) Light(next);
}

}  // namespace ff
