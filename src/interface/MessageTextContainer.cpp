#include "interface/MessageTextContainer.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace ff {

void MessageTextContainer::Update() {
    Entity* self = entity();
    for (int i = 0; i < self->ChildCount(); ++i) {
        auto* rt = self->Child(i)->GetComponent<RectTransform>();
        if (!rt) continue;
        // Canvas y grows downwards, so "lower" is +y.
        Vec2 target{0.f, space * float(i)};
        rt->anchoredPosition = Vec2::Lerp(rt->anchoredPosition, target, 0.1f);
    }
}

}  // namespace ff
