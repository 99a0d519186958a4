/*
 * Extends the framework's bar update by writing the current value, not the filled fraction, into
 * the text when there is one.
 */
#include "combat/MyProgressBar.h"

#include <charconv>

#include "platform/render/WorldText.h"

namespace ff {

std::string MyProgressBar::ShortestText(float value) {
    char buf[32];
    // to_chars writes no terminating zero, so the end of the string has to come from r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

void MyProgressBar::UpdateBar(float currentValue, float minValue, float maxValue) {
    ProgressBar::UpdateBar(currentValue, minValue, maxValue);
    if (WorldText* t = healthText.get()) t->text = ShortestText(currentValue);
}

}  // namespace ff
