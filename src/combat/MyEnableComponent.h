#pragma once
/// A marker kept by effect templates; it has no state and does nothing.
#include "platform/core/Component.h"

namespace ff {

class MyEnableComponent : public Component {};

}  // namespace ff
