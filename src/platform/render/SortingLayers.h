#pragma once
/// The project's sorting layers, back to front. A renderer names its layer; an unknown name draws
/// on "Default" (and is logged once by the renderer that meets it).
#include <array>
#include <string_view>

namespace ff {

class SortingLayers {
public:
    static constexpr std::array<std::string_view, 5> kNames = {"Background", "Ground", "Default",
                                                               "Foreground", "UI"};
    static constexpr int kDefault = 2;

    /// The layer's place back to front, or -1 for an unknown name.
    static constexpr int IndexOf(std::string_view name) {
        for (size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return int(i);
        return -1;
    }
    static constexpr std::string_view NameOf(int index) {
        return index >= 0 && index < int(kNames.size()) ? kNames[size_t(index)] : std::string_view{};
    }
};

}  // namespace ff
