/*
 * Reads and writes the menus' choices in the engine's SettingsStore, fetched anew on each call, so
 * the class keeps no state. The getters check what is stored as well, since it may hold values
 * that no setter wrote. The language has a second stage: the choice also goes to DeviceLanguage as
 * an override.
 */
#include "menus/MenuSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/persistence/SettingsStore.h"

namespace ff {

namespace {

SettingsStore& Store(Engine& engine) { return engine.Service<SettingsStore>(); }

bool Offered(const std::string& tag) {
    return std::any_of(std::begin(MenuSettings::kLanguages), std::end(MenuSettings::kLanguages),
                       [&](const MenuSettings::LanguageChoice& c) { return tag == c.tag; });
}

}  // namespace

std::string MenuSettings::Language(Engine& engine) {
    std::string tag = Store(engine).GetString(kLanguageKey);
    if (tag.empty() || Offered(tag)) return tag;
    Log::Error(Store(engine).path() + ": the language \"" + tag + "\" is not one of zh-CN, zh-TW, en; the device's is used");
    // The empty result makes ApplyStoredLanguage leave the device's language alone.
    return {};
}

void MenuSettings::SetLanguage(Engine& engine, const std::string& tag) {
    // An unknown tag changes nothing; an empty one passes, as the choice of the device's language.
    if (!tag.empty() && !Offered(tag)) return;
    Store(engine).SetString(kLanguageKey, tag);
    engine.Service<DeviceLanguage>().SetOverride(tag);
}

void MenuSettings::ApplyStoredLanguage(Engine& engine) {
    auto& device = engine.Service<DeviceLanguage>();
    // An override already in place wins over the stored choice.
    if (device.HasOverride()) return;
    std::string tag = Language(engine);
    if (!tag.empty()) device.SetOverride(tag);
}

// Off when nothing is stored, and only exactly 1 means on; the bullet screen below is on by
// default and off only at 0.
bool MenuSettings::Fullscreen(Engine& engine) { return Store(engine).GetInt(kFullscreenKey, 0) == 1; }
void MenuSettings::SetFullscreen(Engine& engine, bool on) { Store(engine).SetInt(kFullscreenKey, on ? 1 : 0); }

bool MenuSettings::BulletScreen(Engine& engine) { return Store(engine).GetInt(kBulletScreenKey, 1) != 0; }
void MenuSettings::SetBulletScreen(Engine& engine, bool on) { Store(engine).SetInt(kBulletScreenKey, on ? 1 : 0); }

float MenuSettings::Density(Engine& engine) {
    const float d = Store(engine).GetFloat(kDensityKey, 1.f);
    if (d >= kMinDensity && d <= kMaxDensity) return d;
    // NaN fails both comparisons above and would pass through clamp unchanged, so it becomes 1;
    // otherwise 3 gives 2 and 0.1 gives 0.25.
    const float kept = std::isnan(d) ? 1.f : std::clamp(d, kMinDensity, kMaxDensity);
    Log::Error(Store(engine).path() + ": \"" + kDensityKey + "\" is " + std::to_string(d) + ", outside 0.25 to 2; " +
               std::to_string(kept) + " is used");
    Store(engine).SetFloat(kDensityKey, kept);  // said once: the kept value is what is stored now
    return kept;
}

void MenuSettings::SetDensity(Engine& engine, float density) {
    if (std::isnan(density)) return;
    Store(engine).SetFloat(kDensityKey, std::clamp(density, kMinDensity, kMaxDensity));
}

bool MenuSettings::LastRun(Engine& engine, RunResult& out) {
    const std::string text = Store(engine).GetString(kLastRunKey);
    if (text.empty()) return false;
    // With exceptions switched off, broken text gives a discarded value instead of a throw. `out`
    // is still untouched on both failing returns.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(Store(engine).path() + ": the last run's result \"" + kLastRunKey + "\" is not a JSON object; it is left out");
        return false;
    }
    auto number = [&](const char* key) {
        // A missing or non-numeric entry counts as 0, so a partial object still loads.
        auto it = j.find(key);
        return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    out.floor = int(number("floor"));
    out.seconds = float(number("seconds"));
    out.kills = int(number("kills"));
    out.coins = int(number("coins"));
    auto cleared = j.find("cleared");
    out.cleared = cleared != j.end() && cleared->is_boolean() && cleared->get<bool>();
    return true;
}

void MenuSettings::SetLastRun(Engine& engine, const RunResult& r) {
    // The keys must stay the same as those LastRun reads.
    nlohmann::json j = {{"floor", r.floor}, {"seconds", r.seconds}, {"kills", r.kills}, {"coins", r.coins},
                        {"cleared", r.cleared}};
    Store(engine).SetString(kLastRunKey, j.dump());
}

std::string MenuSettings::Duration(float seconds) {
    // Fractions are cut, and negative or NaN input becomes 0: 59.9 shows "0:59", 3725 shows
    // "1:02:05".
    const long t = seconds > 0 ? long(seconds) : 0;
    char buf[32];
    if (t >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", t / 3600, (t % 3600) / 60, t % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", t / 60, t % 60);
    return buf;
}

}  // namespace ff
