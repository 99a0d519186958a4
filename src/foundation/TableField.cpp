/*
 * Converts single JSON values to and from the three field types of a table row. A reader assigns
 * its out parameter only when the value fits. Otherwise it leaves the member as ReadRecord
 * initialised it and, except for a null text, logs file, row and key through WrongType; one bad
 * cell therefore never stops the rest of the row from being read.
 */
#include "foundation/TableField.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/Log.h"

namespace ff::table_detail {

namespace {

void WrongType(const Origin& o, const nlohmann::ordered_json& value, const char* wanted) {
    Log::Warning(o.file + ": row " + std::to_string(o.row) + ", \"" + std::string(o.key) + "\": expected " + wanted +
                 ", found " + value.type_name() + "; read as " + (std::string_view(wanted) == "a text" ? "empty" : "0"));
}

}  // namespace

void ReadValue(const nlohmann::ordered_json& value, int& out, const Origin& origin) {
    // is_number_integer is also true for unsigned values, so these are taken first:
    // 18446744073709551615 read as int64_t would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        auto v = value.get<uint64_t>();
        if (v <= uint64_t(std::numeric_limits<int>::max())) {
            out = int(v);
            return;
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = int(v);
            return;
        }
    } else if (value.is_number_float()) {
        // Table tools sometimes write 3 as 3.0; a whole number is still an int.
        double d = value.get<double>();
        // 3.5 is refused, not rounded. Both int limits are exact in a double, so the comparison
        // loses nothing, and the cast below stays in range.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            out = int(d);
            return;
        }
    }
    WrongType(origin, value, "an int");
}

void ReadValue(const nlohmann::ordered_json& value, float& out, const Origin& origin) {
    if (value.is_number()) {
        double d = value.get<double>();
        // Tested before narrowing: 1e39 lies above the largest float, about 3.4e38, and is
        // reported instead of converted.
        if (std::fabs(d) <= double(std::numeric_limits<float>::max())) {
            out = float(d);
            return;
        }
    }
    WrongType(origin, value, "a number");
}

void ReadValue(const nlohmann::ordered_json& value, std::string& out, const Origin& origin) {
    if (value.is_string()) {
        out = value.get<std::string>();
        return;
    }
    if (value.is_null()) return;  // an absent text
    WrongType(origin, value, "a text");
}

nlohmann::ordered_json WriteValue(int value) { return value; }

nlohmann::ordered_json WriteValue(float value) {
    // Written by its shortest float text, so 0.1f is "0.1" and reads back as the same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return double(value);
    *end = '\0';
    // Widening 0.1f directly would put 0.10000000149011612 in the file. Parsing the short text
    // gives the double nearest 0.1; to_chars adds no terminator, so one is set for strtod.
    return std::strtod(buffer, nullptr);
}

nlohmann::ordered_json WriteValue(const std::string& value) { return value; }

}  // namespace ff::table_detail
