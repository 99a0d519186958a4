#pragma once
/// The settings of the menus that the player data has no property for: the interface language
/// chosen in the menu, fullscreen, the bullet screen's switch and density, and the result of the
/// last run shown on the title. Each reads and writes the engine's settings store at once; a
/// stored value out of its range is kept to the range and said once in the log.
#include <string>

namespace ff {

class Engine;

class MenuSettings {
public:
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kBulletScreenKey = "弹幕开关";
    static constexpr const char* kDensityKey = "弹幕密度";
    static constexpr const char* kLastRunKey = "LastRun";
    static constexpr float kMinDensity = 0.25f;
    static constexpr float kMaxDensity = 2.f;

    MenuSettings() = delete;

    /// "zh-CN", "zh-TW" or "en"; empty: the device's language.
    static std::string Language(Engine& engine);
    /// Stores the choice and makes it the interface language at once (every text follows it).
    static void SetLanguage(Engine& engine, const std::string& tag);
    /// The stored choice becomes the interface language unless one was given for this start.
    static void ApplyStoredLanguage(Engine& engine);
    /// The three languages offered, in menu order, with their names in their own script.
    struct LanguageChoice {
        const char* tag;
        const char* name;
    };
    static constexpr LanguageChoice kLanguages[3] = {{"zh-CN", "简体中文"}, {"zh-TW", "繁體中文"}, {"en", "English"}};

    static bool Fullscreen(Engine& engine);
    static void SetFullscreen(Engine& engine, bool on);

    static bool BulletScreen(Engine& engine);
    static void SetBulletScreen(Engine& engine, bool on);
    static float Density(Engine& engine);
    static void SetDensity(Engine& engine, float density);

    /// One run's result.
    struct RunResult {
        int floor = 0;
        float seconds = 0;
        int kills = 0;
        int coins = 0;
        bool cleared = false;
    };
    /// The last run's result; false when none was stored (or it cannot be read, which is logged).
    static bool LastRun(Engine& engine, RunResult& out);
    static void SetLastRun(Engine& engine, const RunResult& result);

    /// "m:ss" under an hour, "h:mm:ss" from one.
    static std::string Duration(float seconds);
};

}  // namespace ff
