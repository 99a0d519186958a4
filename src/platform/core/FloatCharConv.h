#pragma once
/// Floating-point std::from_chars and std::to_chars for a standard library that lacks them (the
/// web toolchain's libc++). The web build includes this header in every file, so the game's code
/// reads and writes numbers the same way everywhere. It behaves as the standard overloads do:
/// parsing in the general format (no leading blanks or '+', no hex), and writing the shortest text
/// that reads back to the same value, fixed or scientific whichever is shorter (fixed on a tie).
/// The conversions themselves are built everywhere, so a test can hold them to the standard ones.
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace ff::charconv_detail {

template <typename T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
    else return T(std::strtod(text, nullptr));
}

template <typename T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The standard form has no blanks and no '+'; "0x1" reads as the 0 before the x.
    if (p == last || *p == ' ' || *p == '\t' || *p == '\n' || *p == '+') return {first, std::errc::invalid_argument};
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = p == first ? T(0) : -T(0);
        return {p + 1, std::errc()};
    }
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if constexpr (sizeof(T) == sizeof(float)) {
        float f = std::strtof(text.c_str(), nullptr);
        if (errno == ERANGE || (std::isinf(f) && !std::isinf(d))) return {stop, std::errc::result_out_of_range};
        value = f;
    } else {
        if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
        value = T(d);
    }
    return {stop, std::errc()};
}

template <typename T>
std::to_chars_result Write(char* first, char* last, T value) {
    char out[64];
    size_t n = 0;
    if (std::isnan(value)) {
        std::strcpy(out, std::signbit(value) ? "-nan" : "nan");
        n = std::strlen(out);
    } else if (std::isinf(value)) {
        std::strcpy(out, value < 0 ? "-inf" : "inf");
        n = std::strlen(out);
    } else if (value == 0) {
        std::strcpy(out, std::signbit(value) ? "-0" : "0");
        n = std::strlen(out);
    } else {
        // The fewest significant digits that read back to the same value.
        constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
        char sci[48];
        int digits = 1;
        for (; digits <= kMaxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
            if (ReadBack<T>(sci) == value) break;
        }
        // sci is [-]d[.ddd]e[+-]xx: take the digits and the exponent apart.
        const char* s = sci;
        bool negative = *s == '-';
        if (negative) ++s;
        char mantissa[24];
        int m = 0;
        for (; *s && *s != 'e'; ++s)
            if (*s != '.') mantissa[m++] = *s;
        while (m > 1 && mantissa[m - 1] == '0') --m;  // %.Ne may pad with zeros
        int exponent = std::atoi(s + 1);

        char scientific[48];
        int k = 0;
        if (negative) scientific[k++] = '-';
        scientific[k++] = mantissa[0];
        if (m > 1) {
            scientific[k++] = '.';
            for (int i = 1; i < m; ++i) scientific[k++] = mantissa[i];
        }
        k += std::snprintf(scientific + k, sizeof scientific - size_t(k), "e%c%02d", exponent < 0 ? '-' : '+',
                           exponent < 0 ? -exponent : exponent);

        // Fixed: as many decimals as the digits need; whole numbers show all their digits.
        char fixed[400];
        int decimals = m - 1 - exponent > 0 ? m - 1 - exponent : 0;
        int f = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
        if (f < 0 || f >= int(sizeof fixed)) f = int(sizeof fixed);
        const bool useFixed = f <= k && f < int(sizeof out);
        n = size_t(useFixed ? f : k);
        std::memcpy(out, useFixed ? fixed : scientific, n);
    }
    if (size_t(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, out, n);
    return {first + n, std::errc()};
}

}  // namespace ff::charconv_detail

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return ff::charconv_detail::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return ff::charconv_detail::Parse(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return ff::charconv_detail::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return ff::charconv_detail::Write(first, last, value);
}
}  // namespace std
#endif
