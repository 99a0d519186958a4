#pragma once
/// Fades and gates a whole subtree of the interface: `alpha` multiplies every graphic below it;
/// with `interactable` false the widgets below do not react (they still block touches); with
/// `blocksRaycasts` false touches pass through everything below to what lies behind.
/// Nested groups multiply, unless one ignores the groups above it.
#include "platform/core/Component.h"

namespace ff {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace ff
