#pragma once
/// One row of the barrage table, read into what the barrage routine plays: the comments with
/// their weight bounds, and the three phases (ends in seconds of real time since the start, and
/// the pause between comments in each).
///
/// The row's `Content` is "text:weight,text:weight,..."; a weight is a number or "low|high", drawn
/// anew in that range each time the barrage starts. An entry with an empty text, a missing or bad
/// weight (not a number, negative, low above high) or a text already in the row is skipped; the
/// row's bad entries are named in one log line with the file and the row. Times that are not
/// numbers or are negative leave the row unplayable, also logged.
#include <string>
#include <vector>

#include "foundation/BulletScreenData.h"

namespace ff {

class Barrage {
public:
    struct Entry {
        std::string text;
        float low = 0.f;
        float high = 0.f;
    };

    std::vector<Entry> entries;
    float time1 = 0.f, interval1 = 0.f;
    float time2 = 0.f, interval2 = 0.f;
    float time3 = 0.f, interval3 = 0.f;
    bool timesValid = true;

    /// `file` and `row` name the row in messages.
    static Barrage Parse(const BulletScreenData& data, const std::string& file, size_t row);

    bool playable() const { return timesValid && !entries.empty(); }
    /// The pause after a comment shown `elapsed` seconds after the start.
    float IntervalAt(float elapsed) const {
        return elapsed < time1 ? interval1 : elapsed < time2 ? interval2 : interval3;
    }
};

}  // namespace ff
