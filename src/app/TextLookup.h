#pragma once
/// `--print-text KEY`: the text a language-table key shows in one interface language, for
/// translators and tests that check a string without starting the game.
#include <string>
#include <string_view>

namespace ff {
class Engine;
}

namespace ff::app {

struct TextLookupResult {
    bool found = false;
    std::string text;   // the key's text when found
    std::string error;  // what went wrong otherwise, naming the key
};

/// Looks `key` up in the engine's language table in the language of `languageTag` ("zh-CN",
/// "zh-TW", "en", …; empty: the device's).
TextLookupResult LookUpText(Engine& engine, std::string_view key, std::string_view languageTag);

}  // namespace ff::app
