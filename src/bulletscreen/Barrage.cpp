/*
 * Turns a table row into a checked Barrage, leaving out what can't be used instead of failing. The
 * times are copied and checked first; then the content is cut at its commas, and a piece joins the
 * entries once its text and weight bounds hold up. Findings gather in one string along the way and
 * are logged together at the end. A caller learns from playable() whether enough was left to play.
 */
#include "bulletscreen/Barrage.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"

namespace ff {

namespace {

// The result is a view into the caller's text, so it must be copied, as Parse does for an entry's
// text, before that text goes away.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<float> Number(std::string_view s) {
    s = Trim(s);
    if (s.empty()) return std::nullopt;
    // from_chars does not take a leading '+'.
    if (s.front() == '+') s.remove_prefix(1);
    float v = 0.f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole text: "3a" stops at the "a" and is refused, and a lone "+"
    // leaves nothing to read. from_chars also accepts "inf" and "nan", hence the finite check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

Barrage Barrage::Parse(const BulletScreenData& data, const std::string& file, size_t row) {
    Barrage b;
    b.time1 = data.Time1, b.interval1 = data.Interval1;
    b.time2 = data.Time2, b.interval2 = data.Interval2;
    b.time3 = data.Time3, b.interval3 = data.Interval3;
    std::string problems;
    auto note = [&](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };

    for (float t : {data.Time1, data.Interval1, data.Time2, data.Interval2, data.Time3, data.Interval3})
        if (!std::isfinite(t) || t < 0.f) b.timesValid = false;
    if (!b.timesValid) note("a time or interval is negative or not a number, so the barrage never plays");

    const std::string_view content = data.Content;
    if (Trim(content).empty()) note("it has no comments");
    for (size_t start = 0; !Trim(content).empty();) {
        const size_t comma = content.find(',', start);
        const std::string_view entry =
            content.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::string quoted = "\"" + std::string(entry) + "\"";
        // The last colon splits the entry, so a comment may hold colons itself: "a:b:2" gives the
        // text "a:b" and the weight "2".
        const size_t colon = entry.rfind(':');
        const std::string_view text = Trim(entry.substr(0, colon));
        if (text.empty()) {
            note("entry " + quoted + " has no comment text");
        } else if (colon == std::string_view::npos) {
            note("entry " + quoted + " has no \":weight\"");
        } else {
            const std::string_view weight = entry.substr(colon + 1);
            const size_t bar = weight.find('|');
            // "3" sets both bounds to 3 and "2|5" gives 2 and 5; "1|2|3" is refused, because its
            // upper part "2|3" is not a number.
            auto low = Number(weight.substr(0, bar));
            auto high = bar == std::string_view::npos ? low : Number(weight.substr(bar + 1));
            if (!low || !high || *low < 0.f || *high < *low) {
                note("entry " + quoted + " has a bad weight \"" + std::string(weight) + "\"");
            } else {
                bool repeated = false;
                for (const Entry& e : b.entries) repeated = repeated || e.text == text;
                if (repeated)
                    note("entry " + quoted + " repeats a comment of the row");
                else
                    b.entries.push_back({std::string(text), *low, *high});
            }
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma, as in "a:1,", start equals the content's length, which substr
        // allows; the empty last entry is then noted as having no text.
        start = comma + 1;
    }
    if (!problems.empty())
        Log::Warning(file + ": row " + std::to_string(row) + " (\"" + data.Description + "\"): " + problems +
                     (b.timesValid ? "; those entries are skipped" : ""));
    return b;
}

}  // namespace ff
