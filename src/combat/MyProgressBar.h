#pragma once
/// A progress bar that also prints its value (a health of 7 shows "7") in an optional text.
#include "platform/character/ProgressBar.h"
#include "platform/core/Object.h"

namespace ff {

class WorldText;

class MyProgressBar : public ProgressBar {
public:
    Ref<WorldText> healthText;

    void UpdateBar(float currentValue, float minValue, float maxValue) override;
    /// The shortest decimal form of a value: 7 is "7", 2.5 is "2.5".
    static std::string ShortestText(float value);
};

}  // namespace ff
