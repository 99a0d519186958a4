#pragma once
/// A calendar date and time of day with a kind (local, universal or unspecified), counted in ticks
/// of 100 ns from 0001-01-01 00:00:00, and its ISO 8601 round-trip text:
///   unspecified "2024-05-01T13:45:30.1234567", universal "...1234567Z", local "...1234567+02:00".
/// Parsing gives the kind back: "Z" is universal, an offset is turned into local time, no
/// designator is unspecified. A plain value; the settings' date accessor stores it as that text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ff {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime MinValue() { return {}; }
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    /// The round-trip text ("o").
    std::string ToRoundTripString() const;
    /// Nothing when `text` is not a round-trip text.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);

    /// Seconds from `earlier` to this one, on the face of both clocks (kinds are not converted).
    double SecondsSince(const DateTime& earlier) const { return double(ticks - earlier.ticks) / kTicksPerSecond; }
    double MinutesSince(const DateTime& earlier) const { return SecondsSince(earlier) / 60.0; }

    bool operator==(const DateTime&) const = default;
};

}  // namespace ff
