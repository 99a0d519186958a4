/*
 * Reads a Color from a hex string or an array of numbers, assigning `out` only once every part has
 * parsed, so a failed read leaves the old colour in place.
 */
#include "platform/templates/FieldCodec.h"

namespace ff {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return r.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        if (s[0] != '#') return r.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts opaque and stays so for the six-digit form.
        int bytes[4] = {0, 0, 0, 255};
        // Takes two digits a step, past the '#': in "#FF8000", i = 0, 2, 4 fill bytes 0 to 2 with
        // 255, 128 and 0.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return r.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) return r.Fail("expected [r, g, b] or [r, g, b, a]");
        // With three numbers, alpha keeps its 1.
        float p[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            auto s = r.At(i);
            if (!j[i].is_number()) return r.Fail("expected a number");
            p[i] = j[i].get<float>();
        }
        out = {p[0], p[1], p[2], p[3]};
        return true;
    }
    return r.Fail("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

}  // namespace ff
