/*
 * Looks the rectangle up on each call, so no pointer is kept here.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Entity.h"
#include "platform/ui/RectTransform.h"

namespace ff {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace ff
