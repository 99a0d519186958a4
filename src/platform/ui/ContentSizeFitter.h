#pragma once
/// Sizes its element to its content on the chosen axes: a text to its measured size, a layout
/// group to what its children need (a scroll list's content grows with its rows).
/// Without a fitter, the element's size delta stands.
#include "platform/core/Component.h"

namespace ff {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace ff
