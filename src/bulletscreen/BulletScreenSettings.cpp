/*
 * Reads and writes the two bullet-screen settings straight through the engine's SettingsStore and
 * keeps no copy of either. Density goes through Clamp both when stored and when read, so a value
 * that reached the store by another way still comes out in range.
 */
#include "bulletscreen/BulletScreenSettings.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/SettingsStore.h"

namespace ff {

bool BulletScreenSettings::Enabled(Engine& engine) {
    return engine.Service<SettingsStore>().GetInt(kEnabledKey, 1) != 0;
}

void BulletScreenSettings::SetEnabled(Engine& engine, bool on) {
    engine.Service<SettingsStore>().SetInt(kEnabledKey, on ? 1 : 0);
}

float BulletScreenSettings::Clamp(float density) {
    // An infinity also falls back to 1, not to the nearer limit.
    if (!std::isfinite(density)) return kDefaultDensity;
    return density < kMinDensity ? kMinDensity : density > kMaxDensity ? kMaxDensity : density;
}

float BulletScreenSettings::Density(Engine& engine) {
    const float stored = engine.Service<SettingsStore>().GetFloat(kDensityKey, kDefaultDensity);
    const float density = Clamp(stored);
    // NaN never equals itself, so without the isnan pair a stored NaN would be logged at every
    // read.
    const bool same = stored == lastReported_ || (std::isnan(stored) && std::isnan(lastReported_));
    if (density != stored && !same) {
        lastReported_ = stored;
        Log::Warning(std::string("settings \"") + std::string(kDensityKey) + "\": " + std::to_string(stored) +
                     " is outside " + std::to_string(kMinDensity) + " to " + std::to_string(kMaxDensity) +
                     "; using " + std::to_string(density));
    }
    return density;
}

void BulletScreenSettings::SetDensity(Engine& engine, float density) {
    engine.Service<SettingsStore>().SetFloat(kDensityKey, Clamp(density));
}

}  // namespace ff
