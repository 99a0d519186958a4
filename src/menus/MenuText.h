#pragma once
/// The text of a language key in the interface language, for the menus' own labels; the key
/// itself when there is no language table (tests that build a screen alone).
#include <string>
#include <string_view>

namespace ff {

class MenuText {
public:
    MenuText() = delete;
    static std::string Get(std::string_view key);
    /// The key's text with its "xxx" replaced by `value`.
    static std::string With(std::string_view key, const std::string& value);
};

}  // namespace ff
