/*
 * Turns state and parameter names into indexes by a linear scan: the first exact match wins, and
 * -1 means the name is absent.
 */
#include "platform/render/AnimatorController.h"

namespace ff {

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

}  // namespace ff
