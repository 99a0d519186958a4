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
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace ff {

namespace {

Vec2 Centre(const Selectable& s) {
    auto* rt = s.GetComponent<RectTransform>();
    if (!rt) return {};
    Rect r = rt->screenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool Usable(const Selectable* s) {
    return s && s->entity() && s->entity()->activeInHierarchy() && s->enabled() && s->IsInteractable();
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

bool IsConfirm(const Input& in) {
    const SDL_Scancode k = in.keyPressed();
    return k == SDL_SCANCODE_RETURN || k == SDL_SCANCODE_KP_ENTER || k == SDL_SCANCODE_SPACE ||
           in.padButtonPressed() == SDL_CONTROLLER_BUTTON_A;
}

}  // namespace

Selectable* PanelNavigator::highlighted() const { return Usable(lit_.get()) ? lit_.get() : nullptr; }

void PanelNavigator::OnDisable() {
    Light(nullptr);
    Component::OnDisable();
}

void PanelNavigator::Light(Selectable* s) {
    if (lit_.get() == s) return;
    lit_ = s;
    Entity* frame = frame_.get();
    if (!s) {
        if (frame) frame->SetActive(false);
        return;
    }
    // A gold frame around the widget, not a tint: tints already mean "chosen" (a language, a tab).
    if (!frame) {
        frame = scene()->CreateEntity("NavigationFrame", s->entity());
        auto* rt = frame->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {kFrameMargin * 2, kFrameMargin * 2};
        auto* img = frame->AddComponent<Image>();
        img->spriteName = "UI/Interface/Interface:frame";
        img->type = Image::Type::Sliced;
        img->sliceBorder = 5;
        img->slicePixelScale = 2;
        img->color = {1.f, 0.82f, 0.3f, 1.f};
        img->raycastTarget = false;
        frame_ = frame;
    } else {
        frame->SetParent(s->entity(), false);
    }
    frame->SetActive(true);
}

void PanelNavigator::Gather(Component& panel) {
    widgets_.clear();
    Entity* root = panel.entity();
    if (!root) return;
    for (Selectable* s : root->GetComponentsInChildren<Selectable>())
        if ((dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s) || dynamic_cast<Slider*>(s)) && Usable(s))
            widgets_.push_back(s);
    // Reading order: rows top to bottom (a few pixels count as one row), then left to right.
    std::stable_sort(widgets_.begin(), widgets_.end(), [](Selectable* a, Selectable* b) {
        Vec2 pa = Centre(*a), pb = Centre(*b);
        if (std::fabs(pa.y - pb.y) > 8.f) return pa.y < pb.y;
        return pa.x < pb.x;
    });
}

Selectable* PanelNavigator::First() const {
    // A close button is never where a blind Enter lands: it would throw the screen away.
    for (Selectable* s : widgets_)
        if (s->entity()->name() != "Close" && !s->GetComponent<PanelCloseButton>()) return s;
    return widgets_.empty() ? nullptr : widgets_.front();
}

Selectable* PanelNavigator::Nearest(const Selectable& from, Vec2 direction) const {
    const Vec2 origin = Centre(from);
    Selectable* best = nullptr;
    float bestCost = 0;
    for (Selectable* s : widgets_) {
        if (s == &from) continue;
        Vec2 d = Centre(*s) - origin;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.f) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats nearer but far off to the side.
        float cost = along + 2.f * across;
        if (!best || cost < bestCost) {
            best = s;
            bestCost = cost;
        }
    }
    return best;
}

int PanelNavigator::Step() {
    const Input& in = engine().Service<Input>();
    // A key tapped within one frame never shows in the held vectors: its press counts.
    int pressed = -1;
    const SDL_Scancode key = in.keyPressed();
    for (int d = 0; d < 4 && pressed < 0; ++d)
        for (SDL_Scancode k : in.MovementKeys(Input::Direction(d)))
            if (k != SDL_SCANCODE_UNKNOWN && k == key) pressed = d;
    switch (in.padButtonPressed()) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pressed = 0; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pressed = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pressed = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pressed = 3; break;
        default: break;
    }
    Vec2 move = in.keyboardMovement();
    if (move.x == 0 && move.y == 0) move = in.padMovement();
    const int held = DirectionOf(move);
    if (pressed >= 0 || held != heldDirection_) {
        heldDirection_ = pressed >= 0 ? pressed : held;
        heldFor_ = 0;
        nextRepeat_ = kRepeatAfter;
        waitForRelease_ = false;
        return heldDirection_;
    }
    if (held < 0 || waitForRelease_) return -1;
    heldFor_ += time().unscaledDeltaTime;
    if (heldFor_ < nextRepeat_) return -1;
    nextRepeat_ += kRepeatEvery;
    return held;
}

void PanelNavigator::Update() {
    Input& in = engine().Service<Input>();
    Component* top = PanelStack::TopIsModal() ? PanelStack::Top() : nullptr;
    // A page waiting for the key to bind takes every key itself.
    if (top && top->entity())
        if (auto* page = top->entity()->GetComponentInChildren<KeyBindingsPage>(); page && page->listening()) top = nullptr;
    if (top != panel_.get()) {
        panel_ = top;
        Light(nullptr);
        // The walk that led into a prompt is still held: it must not move the highlight.
        Vec2 move = in.keyboardMovement();
        if (move.x == 0 && move.y == 0) move = in.padMovement();
        heldDirection_ = DirectionOf(move);
        waitForRelease_ = heldDirection_ >= 0;
    }
    const int step = Step();
    if (!top) return;
    // The mouse or a finger took over: the highlight would only mislead.
    if (lit_)
        for (const PointerState& p : in.pointers())
            if (p.began) Light(nullptr);
    const bool confirm = IsConfirm(in);
    if (step < 0 && !confirm) {
        if (lit_ && !Usable(lit_.get())) Light(nullptr);
        return;
    }
    Gather(*top);
    if (widgets_.empty()) return;
    Selectable* current = Usable(lit_.get()) ? lit_.get() : nullptr;
    // Left and right move a lit slider along its track (a horizontal one), a tenth a step.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && (step == 2 || step == 3) &&
                                                       (slider->direction == UiDirection::LeftToRight ||
                                                        slider->direction == UiDirection::RightToLeft)) {
        float way = (step == 3) == (slider->direction == UiDirection::LeftToRight) ? 1.f : -1.f;
        float n = std::clamp(slider->normalizedValue() + way * kSliderStep, 0.f, 1.f);
        if (slider->wholeNumbers && slider->maxValue > slider->minValue) {
            // Whole-number sliders move at least one number.
            float v = slider->value() + way * std::max(1.f, std::round((slider->maxValue - slider->minValue) * kSliderStep));
            slider->SetValue(std::clamp(v, slider->minValue, slider->maxValue));
        } else {
            slider->SetNormalizedValue(n);
        }
        return;
    }
    if (step >= 0) {
        if (!current)
            current = First();
        else if (Selectable* next = Nearest(*current, kDirections[step]))
            current = next;
        Light(current);
        return;
    }
    if (!current) current = First();
    if (auto* b = dynamic_cast<Button*>(current))
        b->Press();
    else if (auto* t = dynamic_cast<Toggle*>(current))
        t->SetIsOn(!t->isOn());
}

}  // namespace ff
