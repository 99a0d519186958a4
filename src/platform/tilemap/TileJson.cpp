/*
 * Converts colours, collider names and the common tile fields from text or JSON into engine
 * values. ReadTileData looks up the optional keys and hands their values to ReadColor and
 * ReadCollider, putting the key in front of any message they return. Both colour readers share Hex
 * but place alpha at opposite ends.
 */
#include "platform/tilemap/TileJson.h"

#include <cstdlib>

namespace ff::tile_json {

namespace {

// Reads digits from the left: "1F" gives 1, then 1 * 16 + 15 = 31. Callers pass two digits, so the
// result stays within 0..255.
bool Hex(std::string_view digits, int& out) {
    out = 0;
    for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return false;
        out = out * 16 + v;
    }
    return true;
}

}  // namespace

bool ReadCollider(const Json& j, TileColliderType& out, std::string& error) {
    std::string v = j.is_string() ? j.get<std::string>() : "";
    if (v == "None") out = TileColliderType::None;
    else if (v == "Grid") out = TileColliderType::Grid;
    else return Fail(error, "expected \"None\" or \"Grid\"");
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        int r, g, b, a = 255;
        // The length is tested first, so the substr calls stay in range. "#FF000080" gives red 255
        // and alpha 128.
        if (s.size() >= 7 && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            Hex(std::string_view(s).substr(1, 2), r) && Hex(std::string_view(s).substr(3, 2), g) &&
            Hex(std::string_view(s).substr(5, 2), b) && (s.size() == 7 || Hex(std::string_view(s).substr(7, 2), a))) {
            out = Color::Rgba8(r, g, b, a);
            return true;
        }
        return Fail(error, "colour \"" + s + "\": expected #RRGGBB or #RRGGBBAA");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so three numbers give an opaque colour.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return Fail(error, "colour: expected numbers");
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return Fail(error, "colour: expected \"#RRGGBB\" or [r, g, b, a]");
}

// The '#' may be absent. With eight digits alpha leads: "#80FF0000" is red 255 at alpha 128. On
// failure `out` is left as it was.
bool ReadTiledColor(std::string_view s, Color& out) {
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    int a = 255, r, g, b;
    if (s.size() == 8) {
        if (!Hex(s.substr(0, 2), a)) return false;
        s.remove_prefix(2);
    }
    if (s.size() != 6 || !Hex(s.substr(0, 2), r) || !Hex(s.substr(2, 2), g) || !Hex(s.substr(4, 2), b)) return false;
    out = Color::Rgba8(r, g, b, a);
    return true;
}

// A missing key keeps what `out` already holds, so callers can set defaults first. Fields read
// before a failing one stay written.
bool ReadTileData(const Json& j, std::string_view spriteKey, TileData& out, std::string& error) {
    if (auto s = j.find(spriteKey); s != j.end()) {
        if (!s->is_string()) return Fail(error, "\"" + std::string(spriteKey) + "\": expected a sprite reference");
        out.sprite = s->get<std::string>();
    }
    if (auto c = j.find("color"); c != j.end())
        if (!ReadColor(*c, out.color, error)) return Fail(error, "\"color\": " + error);
    if (auto c = j.find("collider"); c != j.end())
        if (!ReadCollider(*c, out.colliderType, error)) return Fail(error, "\"collider\": " + error);
    return true;
}

}  // namespace ff::tile_json
