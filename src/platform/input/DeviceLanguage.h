#pragma once
/// The device's language as a BCP-47-style tag ("zh-CN", "zh-TW", "zh-Hant", "en-US"), read from
/// SDL's preferred locales, or the tag given with `--lang TAG` (the app shell calls SetOverride).
/// The first preferred locale wins; with none reported the tag is "en".
/// An engine service: the device report is read once, on first use, and kept.
#include <optional>
#include <string>
#include <string_view>

#include <SDL2/SDL_locale.h>

#include "platform/core/Engine.h"

namespace ff {

/// Which Chinese script a tag asks for, if any.
enum class ChineseScript { None, Simplified, Traditional };

class DeviceLanguage final : public EngineService {
public:
    explicit DeviceLanguage(Engine&) {}

    /// The override if one is set, else the device's first preferred locale.
    const std::string& Tag();
    /// Replaces the device's report; an empty tag removes the override.
    void SetOverride(std::string_view tag);
    bool HasOverride() const { return override_.has_value(); }

    /// "zh" + "CN" -> "zh-CN"; "zh_Hant" + "TW" -> "zh-Hant-TW"; "EN" + null -> "en". Empty for none.
    static std::string TagFrom(const SDL_Locale& locale);
    /// The first usable entry of SDL's list (ends with a null language); "en" when there is none.
    static std::string TagFromList(const SDL_Locale* list);
    /// Writes a tag in canonical case and with '-' separators: "zh_hant_tw" -> "zh-Hant-TW".
    static std::string Normalize(std::string_view tag);
    /// Traditional for Hant and for the regions that write it (TW, HK, MO); simplified for any
    /// other Chinese; None for other languages.
    static ChineseScript ScriptOf(std::string_view tag);

private:
    std::optional<std::string> override_;
    std::optional<std::string> device_;
};

}  // namespace ff
