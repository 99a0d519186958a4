#pragma once
/// The ids of a fixed set of named input buttons, for components that read them every frame
/// (finding a button by name compares texts). Input only ever adds buttons, so an id once found
/// stays that button's; the ids are looked up again only for another Input or when its button
/// count changed (a name missing before may have been added).
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/input/Input.h"

namespace ff {

template <size_t N>
class ButtonIds {
public:
    explicit constexpr ButtonIds(std::array<std::string_view, N> names) : names_(names) {}

    /// The ids of the names in `input`, in their order; -1 for a name it does not have.
    const std::array<Input::ButtonId, N>& In(const Input& input) {
        if (&input != input_ || input.ButtonCount() != count_) {
            input_ = &input;
            count_ = input.ButtonCount();
            for (size_t i = 0; i < N; ++i) ids_[i] = input.FindButton(names_[i]);
        }
        return ids_;
    }

private:
    std::array<std::string_view, N> names_;
    std::array<Input::ButtonId, N> ids_{};
    const Input* input_ = nullptr;
    int count_ = -1;
};

}  // namespace ff
