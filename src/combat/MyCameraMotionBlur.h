#pragma once
/// A marker kept by camera templates; it has no state and does nothing.
#include "platform/core/Component.h"

namespace ff {

class MyCameraMotionBlur : public Component {};

}  // namespace ff
