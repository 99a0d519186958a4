/*
 * Compares the project's own number conversion with std::to_chars and std::from_chars, for writing
 * double and float and for reading double. Both sides get the same input, and the texts, values
 * and verdicts must agree. Writing is tried on chosen edge values and on random ones, reading on a
 * table of good and bad texts.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "platform/core/FloatCharConv.h"

namespace ff {
namespace {

// Without a format or precision, std::to_chars writes the shortest text that reads back as the
// same value. It adds no closing zero, so the string ends at r.ptr.
template <typename T>
std::string Standard(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <typename T>
std::string Ours(T v) {
    char buf[64];
    auto r = charconv_detail::Write(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

// The web build writes numbers with these, the desktop with the standard library: the texts
// (and so the traces and saved files) must be the same.
TEST(FloatCharConv, WritesWhatTheStandardWritesForChosenValues) {
    // The list covers both zeros, the infinities, the smallest and largest doubles, and sizes
    // where the shortest text may turn to exponent form.
    for (double v : {0.0, -0.0, 1.0, -1.0, 100.0, 1e9, 1e20, 1e21, 123456789.0, 0.1, 0.0001, 1e-5, 1.5e-7, 2.5,
                     1.0 / 3.0, 6.02214076e23, 5e-324, 1.7976931348623157e308, 0.016666666666666666, 1e100,
                     double(INFINITY), -double(INFINITY)})
        EXPECT_EQ(Ours(v), Standard(v)) << v;
    for (float v : {0.f, 1.f, 0.1f, 100.f, 1e9f, 3.4028235e38f, 1e-45f, 0.016666668f, 1234.5678f, 51.5f})
        EXPECT_EQ(Ours(v), Standard(v)) << v;
}

TEST(FloatCharConv, WritesWhatTheStandardWritesForRandomValues) {
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        double d = unit(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(Ours(d), Standard(d)) << d;
        // Values stay within 1e30 in size, which fits a float, so narrowing rounds but doesn't
        // overflow. The shortest text of the float usually differs from that of the double.
        float f = float(d);
        ASSERT_EQ(Ours(f), Standard(f)) << f;
    }
}

TEST(FloatCharConv, ReadsWhatTheStandardReadsAndRefusesWhatItRefuses) {
    struct Case {
        const char* text;
        bool ok;
        size_t used;
    };
    // used is the number of characters read: "-2e3x" stops before the x after 4, and "0x10" reads
    // just the 0. "1e400" is well formed but too large for a double, so it is refused.
    for (const Case& c : {Case{"1.5", true, 3}, Case{"-2e3x", true, 4}, Case{"0.1", true, 3}, Case{"+1", false, 0},
                          Case{" 1", false, 0}, Case{"0x10", true, 1}, Case{"abc", false, 0}, Case{"1e400", false, 5},
                          Case{".5", true, 2}, Case{"", false, 0}}) {
        std::string text = c.text;
        double ours = 0, standard = 0;
        auto a = charconv_detail::Parse(text.data(), text.data() + text.size(), ours);
        auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(a.ec == std::errc(), b.ec == std::errc()) << c.text;
        EXPECT_EQ(a.ec == std::errc(), c.ok) << c.text;
        // Value and length are compared for accepted texts only, so the used number of a refused
        // row isn't checked.
        if (c.ok) {
            EXPECT_EQ(ours, standard) << c.text;
            EXPECT_EQ(size_t(a.ptr - text.data()), c.used) << c.text;
        }
    }
}

}  // namespace
}  // namespace ff
