/*
 * Looks properties up by name and parses their text on each call, so a getter of the wrong type
 * yields its fallback and leaves the stored text alone.
 */
#include "platform/tilemap/TiledProperties.h"

#include <charconv>
#include <cstdlib>

#include "platform/tilemap/TileJson.h"

namespace ff {

// A static string, because GetString returns its default fallback by reference.
const std::string& TiledProperties::Empty_() {
    static const std::string empty;
    return empty;
}

const std::string& TiledProperties::GetString(std::string_view name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second.text;
}

int TiledProperties::GetInt(std::string_view name, int fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second.text;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text: "12" gives 12, while "12px", "" and an overflowing
    // value give the fallback.
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

float TiledProperties::GetFloat(std::string_view name, float fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second.text;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : fallback;
}

bool TiledProperties::GetBool(std::string_view name, bool fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    if (it->second.text == "true" || it->second.text == "1") return true;
    if (it->second.text == "false" || it->second.text == "0") return false;
    // Other spellings, such as "True" or "yes", count as unreadable.
    return fallback;
}

Color TiledProperties::GetColor(std::string_view name, Color fallback) const {
    auto it = values_.find(name);
    Color c;
    return it != values_.end() && tile_json::ReadTiledColor(it->second.text, c) ? c : fallback;
}

// The view points into the stored value, so it must not be kept past a change to that property.
std::string_view TiledProperties::TypeOf(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::string_view{} : std::string_view(it->second.type);
}

}  // namespace ff
