#pragma once
/// The player's bullet-screen settings in the settings store: on or off ("弹幕开关", an int 1 or
/// 0, default on) and the density ("弹幕密度", a float multiplier of how many comments a barrage
/// or a cheer shows, 0.25 to 2, default 1). Read each time a barrage starts, so a change on the
/// settings page counts from the next barrage without a restart. A stored density outside the
/// range is clamped (a non-number reads as 1), with one log line per value seen.
#include <string_view>

namespace ff {

class Engine;

class BulletScreenSettings {
public:
    static constexpr std::string_view kEnabledKey = "弹幕开关";
    static constexpr std::string_view kDensityKey = "弹幕密度";
    static constexpr float kMinDensity = 0.25f;
    static constexpr float kMaxDensity = 2.f;
    static constexpr float kDefaultDensity = 1.f;

    static bool Enabled(Engine& engine);
    static void SetEnabled(Engine& engine, bool on);
    static float Density(Engine& engine);
    /// Stores the density clamped to its range.
    static void SetDensity(Engine& engine, float density);
    /// The density a stored value stands for.
    static float Clamp(float density);

private:
    static inline float lastReported_ = 1.f;  // the last out-of-range value logged, so it is logged once
};

}  // namespace ff
