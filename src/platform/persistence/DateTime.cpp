/*
 * Turns calendar dates into tick counts and back, and writes and reads their round-trip text.
 * Whole days go through the chrono calendar types, shifted so that day 0 is 0001-01-01, and the
 * time of day is plain arithmetic on the remainder. The local zone enters only through
 * localtime_r: Now and ParseRoundTrip ask for the offset at a universal instant, while
 * ToRoundTripString has to work back from a wall-clock time. FromParts checks nothing, so
 * ParseRoundTrip tests every range before calling it.
 */
#include "platform/persistence/DateTime.h"

#include <chrono>
#include <ctime>

namespace ff {

namespace {

using namespace std::chrono;

constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = 719162;

// The date must be valid: chrono rolls a day past the month's end into the next month, so 31 April
// would count as 1 May.
int64_t DaysFromCivil(int y, int m, int d) {
    return int64_t(sys_days(year(y) / month(unsigned(m)) / day(unsigned(d))).time_since_epoch().count()) + kEpochDays;
}

year_month_day CivilFromDays(int64_t daysSinceYearOne) {
    return year_month_day(sys_days(days(daysSinceYearOne - kEpochDays)));
}

// Seconds since 1970 of a tick count read as a universal time.
int64_t UnixSeconds(int64_t ticks) {
    int64_t s = ticks / DateTime::kTicksPerSecond;
    return s - kEpochDays * 86400;
}

// The local zone's offset from universal time, in seconds, at the universal instant `unixSeconds`.
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    time_t t = time_t(unixSeconds);
    std::tm local{};
    // A time the system cannot convert counts as offset 0, so it is treated as universal.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// The offset that applies to a local wall-clock time.
int64_t LocalOffsetAtLocal(int64_t wallTicks) {
    int64_t wall = UnixSeconds(wallTicks);
    // Two rounds settle the offset except in the skipped hour of a clock change.
    int64_t offset = LocalOffsetAtUtc(wall);
    return LocalOffsetAtUtc(wall - offset);
}

// Pads on the left and never cuts a longer number. Negative values must be made positive first,
// since the zeros would land before the minus sign.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (int(digits.size()) < width) out.append(size_t(width) - digits.size(), '0');
    out += digits;
}

// Checks the bounds itself and takes digits only, no sign or space; `out` is untouched on failure.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

DateTime DateTime::UtcNow() {
    auto since = duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(system_clock::now().time_since_epoch());
    return {since.count() + kEpochDays * kTicksPerDay, DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    DateTime utc = UtcNow();
    int64_t offset = LocalOffsetAtUtc(UnixSeconds(utc.ticks));
    return {utc.ticks + offset * kTicksPerSecond, DateTimeKind::Local};
}

DateTime DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int64_t fractionTicks, DateTimeKind kind) {
    int64_t ticks = DaysFromCivil(y, mo, d) * kTicksPerDay + (int64_t(h) * 3600 + mi * 60 + s) * kTicksPerSecond +
                    fractionTicks;
    return {ticks, kind};
}

std::string DateTime::ToRoundTripString() const {
    int64_t day = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    year_month_day ymd = CivilFromDays(day);
    std::string out;
    // 27 characters up to the seventh fraction digit, plus 6 for an offset such as "+02:00".
    out.reserve(33);
    AppendPadded(out, int(ymd.year()), 4);
    out += '-';
    AppendPadded(out, unsigned(ymd.month()), 2);
    out += '-';
    AppendPadded(out, unsigned(ymd.day()), 2);
    out += 'T';
    int64_t seconds = rest / kTicksPerSecond;
    AppendPadded(out, seconds / 3600, 2);
    out += ':';
    // For 13:45:30 `seconds` is 49530: divided by 60 that is 825, and 825 % 60 gives 45 minutes.
    AppendPadded(out, seconds / 60 % 60, 2);
    out += ':';
    AppendPadded(out, seconds % 60, 2);
    out += '.';
    AppendPadded(out, rest % kTicksPerSecond, 7);
    if (kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind == DateTimeKind::Local) {
        int64_t offset = LocalOffsetAtLocal(ticks) / 60;
        out += offset < 0 ? '-' : '+';
        // The sign is already written; a negative offset would put a second minus into both
        // fields. -210 minutes becomes "-03:30".
        if (offset < 0) offset = -offset;
        AppendPadded(out, offset / 60, 2);
        out += ':';
        AppendPadded(out, offset % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test comes before the first direct index, so the separators are never read past
    // the end.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (y < 1 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // Catches days the month does not have, such as 2023-02-29, and day 0.
    if (!year_month_day(year(y) / month(unsigned(mo)) / day(unsigned(d))).ok()) return std::nullopt;
    size_t at = 19;
    int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are counted but not added, so a long run cannot overflow
            // `fraction` before it is refused below.
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0 || digits > 7) return std::nullopt;
        // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5000000, half a second.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }
    DateTime value = FromParts(y, mo, d, h, mi, s, fraction);
    if (at == text.size()) return value;
    if (text[at] == 'Z' && at + 1 == text.size()) {
        value.kind = DateTimeKind::Utc;
        return value;
    }
    // The length test guarantees that all six characters of the offset exist before `at + 3` is
    // read.
    if ((text[at] == '+' || text[at] == '-') && at + 6 == text.size() && text[at + 3] == ':') {
        int oh, om;
        if (!Digits(text, at + 1, 2, oh) || !Digits(text, at + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
        // Subtracting the written offset gives the universal instant, and this machine's offset
        // there gives the local time. 13:45:30-05:00 is 18:45:30 universal, which a machine at
        // +02:00 holds as 20:45:30.
        int64_t offset = (int64_t(oh) * 3600 + om * 60) * (text[at] == '-' ? -1 : 1);
        int64_t utc = value.ticks - offset * kTicksPerSecond;
        int64_t local = utc + LocalOffsetAtUtc(UnixSeconds(utc)) * kTicksPerSecond;
        // Near year 1 or year 9999 the shift can leave the range that ticks may hold.
        if (local < 0 || local > kMaxTicks) return std::nullopt;
        return DateTime{local, DateTimeKind::Local};
    }
    return std::nullopt;
}

}  // namespace ff
