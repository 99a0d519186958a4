/*
 * Holds PortableMath's functions against the C library's double versions. Float results may be one
 * unit in the last place off, with an absolute limit near zeros of the function, while the double
 * kernels get much tighter limits. Special values such as signed zeros, infinities and NaN have
 * checks of their own, since random samples would hardly meet them. The random tests use fixed
 * seeds, so a failure can be repeated, and they stop at the first bad sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/PortableMath.h"

namespace ff {
namespace {

// Units in the last place between two finite floats of the same sign (0 when equal).
int64_t UlpsApart(float a, float b) {
    // Comes before the sign test so that +0 and -0 count as equal and not as far apart as
    // possible.
    if (a == b) return 0;
    if (std::signbit(a) != std::signbit(b)) return std::numeric_limits<int64_t>::max();
    int32_t ia, ib;
    std::memcpy(&ia, &a, 4);
    std::memcpy(&ib, &b, 4);
    // Floats of one sign are ordered like their bit patterns read as integers, so neighbours
    // differ by 1: 1.0f is 0x3F800000 and the next float is 0x3F800001. The subtraction is done in
    // 64 bits so that it cannot overflow.
    return std::llabs(int64_t(ia) - int64_t(ib));
}

// The references are the C library's double functions, far more precise than a float.

// Our float results against the double-precision library rounded once: at most one unit apart.
// (Near a zero of the function the last unit is measured against the argument's size instead.)
void ExpectNear(float ours, double reference, float scale, const char* what, float x, float y = 0) {
    float ref = float(reference);
    // Close to a zero the units become so small that counting them would ask for more than the
    // argument itself can carry. For Sin at pi the scale is about 3.14 and the result about
    // -8.7e-8, well under the limit of 3.1e-3, so an error of up to 3.1e-7 passes.
    if (std::fabs(reference) < 1e-3 * scale) {
        EXPECT_LE(std::fabs(double(ours) - reference), 1e-7 * scale) << what << "(" << x << ", " << y << ")";
        return;
    }
    EXPECT_LE(UlpsApart(ours, ref), 1) << what << "(" << x << ", " << y << ") = " << ours << ", want " << ref;
}

// Any NaN matches any other, whatever its sign or payload; other values must agree in each bit.
bool SameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, 4) == 0;  // tells +0 from -0
}

TEST(PortableMath, SinAndCosWithinOneUnitOnAngles) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> degrees(-1440.f, 1440.f), big(-1e5f, 1e5f);
    for (int i = 0; i < 200000; ++i) {
        // Three samples in four are angles of up to four turns either way, given in degrees and
        // converted. The fourth is a radian value of up to 1e5, which makes the reduction to one
        // turn work harder.
        float x = i % 4 == 0 ? big(random) : degrees(random) * 0.017453292f;
        float scale = std::max(1.f, std::fabs(x));
        ExpectNear(PortableMath::Sin(x), std::sin(double(x)), scale, "Sin", x);
        ExpectNear(PortableMath::Cos(x), std::cos(double(x)), scale, "Cos", x);
        // Without this a single broken function could report hundreds of thousands of failures.
        if (HasFailure()) return;
    }
}

TEST(PortableMath, SinAndCosOfChosenValues) {
    const float pi = 3.14159265f;
    for (float x : {0.f, 1e-30f, 1e-8f, 0.5f, 0.7853982f, 1.f, 1.5707964f, 2.f, pi, 4.712389f, 6.2831855f, 10.f, 100.f,
                    1000.f, 12345.678f, 1048575.f, 3e6f, -0.3f, -pi, -100.f}) {
        float scale = std::max(1.f, std::fabs(x));
        ExpectNear(PortableMath::Sin(x), std::sin(double(x)), scale, "Sin", x);
        ExpectNear(PortableMath::Cos(x), std::cos(double(x)), scale, "Cos", x);
    }
    // Exact where the library is exact: the zero angle, with its sign.
    EXPECT_TRUE(SameBits(PortableMath::Sin(0.f), 0.f));
    // EXPECT_EQ would accept +0 here, so the sign needs the bit comparison. Cosine gives 1 for
    // both zeros and has no such sign to lose.
    EXPECT_TRUE(SameBits(PortableMath::Sin(-0.f), -0.f));
    EXPECT_EQ(PortableMath::Cos(0.f), 1.f);
    EXPECT_EQ(PortableMath::Cos(-0.f), 1.f);
    // An infinite angle has no place on the circle, so the answer must be NaN and not some number.
    EXPECT_TRUE(std::isnan(PortableMath::Sin(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(PortableMath::Cos(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(PortableMath::Sin(std::numeric_limits<float>::quiet_NaN())));
}

TEST(PortableMath, SinCosGivesTheBitsOfSinAndCos) {
    const float inf = std::numeric_limits<float>::infinity();
    // The list includes the floats on either side of pi/4 and pi/2, where a reduction may switch
    // from one branch to another, and 1e-45f, which rounds to the smallest float above zero.
    std::vector<float> xs = {0.f,  -0.f, 1e-45f, -1e-45f, 1e-30f, -1e-8f, 0.7853981f, 0.7853982f, 1.5707963f,
                             1.5707964f, 2.3561945f, 3.1415927f, -3.1415927f, 4.712389f, 6.2831855f, -100.f,
                             1048575.f, 3e6f, -3e6f, inf, -inf, std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(15);
    std::uniform_real_distribution<float> degrees(-1440.f, 1440.f);
    for (int i = 0; i < 20000; ++i) xs.push_back(degrees(random) * 0.017453292f);
    for (float x : xs) {
        // No sine or cosine can be 7, so an output that SinCos fails to write is caught.
        float s = 7.f, c = 7.f;
        PortableMath::SinCos(x, s, c);
        EXPECT_TRUE(SameBits(s, PortableMath::Sin(x))) << "sin of " << x << ": " << s;
        EXPECT_TRUE(SameBits(c, PortableMath::Cos(x))) << "cos of " << x << ": " << c;
        if (HasFailure()) return;
    }
}

TEST(PortableMath, Atan2WithinOneUnitAllRound) {
    std::mt19937 random(12);
    std::uniform_real_distribution<float> coordinate(-50.f, 50.f), tiny(-1e-4f, 1e-4f);
    for (int i = 0; i < 200000; ++i) {
        // A tiny coordinate beside a large one puts the angle close to an axis. Every fifteenth
        // sample has both tiny, which tests the quotient of two small numbers.
        float y = i % 3 == 0 ? tiny(random) : coordinate(random);
        float x = i % 5 == 0 ? tiny(random) : coordinate(random);
        // The scale is 1, so angles below 1e-3 are held to an absolute error of 1e-7 and larger
        // ones to one unit.
        ExpectNear(PortableMath::Atan2(y, x), std::atan2(double(y), double(x)), 1.f, "Atan2", y, x);
        if (HasFailure()) return;
    }
}

TEST(PortableMath, Atan2OfAxesZerosAndInfinitiesAsTheLibrary) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.f, -0.f, 1.f, -1.f, 3.f, -2.5f, 1e-40f, 1e30f, inf, -inf};
    for (float y : values)
        for (float x : values) {
            float ours = PortableMath::Atan2(y, x), want = float(std::atan2(double(y), double(x)));
            // UlpsApart takes +0 and -0 as equal, so it is the SameBits check after the loop that
            // pins the sign of Atan2(-0, 2).
            EXPECT_TRUE(SameBits(ours, want) || UlpsApart(ours, want) <= 1)
                << "Atan2(" << y << ", " << x << ") = " << ours << ", want " << want;
        }
    EXPECT_TRUE(SameBits(PortableMath::Atan2(-0.f, 2.f), -0.f));
    // On the negative x axis the sign of a zero y picks the side: +0 gives +pi, where -0 would
    // give -pi.
    EXPECT_TRUE(SameBits(PortableMath::Atan2(0.f, -2.f), 3.14159274f));
    EXPECT_TRUE(std::isnan(PortableMath::Atan2(nan, 1.f)));
    EXPECT_TRUE(std::isnan(PortableMath::Atan2(1.f, nan)));
}

TEST(PortableMath, ExpAndPowWithinOneUnit) {
    std::mt19937 random(13);
    // Exponents within 80 keep Exp inside the normal floats: e^80 is about 5.5e34 and e^-80 about
    // 1.8e-35.
    std::uniform_real_distribution<float> exponent(-80.f, 80.f), base(0.01f, 100.f), power(-12.f, 12.f);
    for (int i = 0; i < 100000; ++i) {
        float x = exponent(random);
        // With the result itself as the scale, the near-zero branch of ExpectNear is not taken, so
        // even very small results are checked in units.
        ExpectNear(PortableMath::Exp(x), std::exp(double(x)), float(std::exp(double(x))), "Exp", x);
        float b = base(random), e = power(random);
        double want = std::pow(double(b), double(e));
        // Keeps out results that a float cannot hold as normal numbers. With the present ranges
        // the extremes are 100^12 = 1e24 and 1e-24, so the guard matters only if the ranges grow.
        if (want > 1e-37 && want < 1e38) ExpectNear(PortableMath::Pow(b, e), want, float(want), "Pow", b, e);
        if (HasFailure()) return;
    }
    // The tweens' use: two to a power in [-10, 0], exact at whole powers.
    for (int k = -10; k <= 0; ++k) EXPECT_EQ(PortableMath::Pow(2.f, float(k)), std::ldexp(1.f, k)) << k;
}

TEST(PortableMath, PowOfSpecialValuesAsTheLibrary) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.f, -0.f, 1.f, -1.f, 2.f, -2.f, 0.5f, -0.5f, 3.f, -3.f, 2.5f, inf, -inf, nan};
    // Each value is used as base and as exponent. That covers the odd rules of the C library, such
    // as 1 for pow(1, NaN) and pow(NaN, 0), and NaN for a negative base with a fractional
    // exponent.
    for (float b : values)
        for (float e : values) {
            float ours = PortableMath::Pow(b, e), want = float(std::pow(double(b), double(e)));
            EXPECT_TRUE(SameBits(ours, want) || UlpsApart(ours, want) <= 1)
                << "Pow(" << b << ", " << e << ") = " << ours << ", want " << want;
        }
}

// The double kernels hold nearly a double's precision, so the float results round from good values.
TEST(PortableMath, TrigonometricKernelsCloseInDouble) {
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> angle(-20.0, 20.0), coordinate(-10.0, 10.0);
    for (int i = 0; i < 50000; ++i) {
        double x = angle(random);
        // A float's unit just below 1 is about 6e-8, so an error of 1e-15 can change the rounded
        // float only when the value lies almost halfway between two floats.
        EXPECT_LE(std::fabs(PortableMath::SinD(x) - std::sin(x)), 1e-15) << "SinD(" << x << ")";
        EXPECT_LE(std::fabs(PortableMath::CosD(x) - std::cos(x)), 1e-15) << "CosD(" << x << ")";
        double y = coordinate(random), z = coordinate(random);
        EXPECT_LE(std::fabs(PortableMath::Atan2D(y, z) - std::atan2(y, z)), 1e-15) << "Atan2D(" << y << ", " << z << ")";
        if (HasFailure()) return;
    }
}

TEST(PortableMath, LogAndExpKernelsCloseInDouble) {
    std::mt19937_64 random(14);
    // e^700 is about 1e304, still below the largest double, so the reference stays finite.
    std::uniform_real_distribution<double> wide(-700.0, 700.0);
    for (int i = 0; i < 50000; ++i) {
        double x = wide(random);
        double e = PortableMath::ExpD(x), want = std::exp(x);
        // The allowed relative error is 4e-16 * (|x| + 1), because a rounding error in the
        // exponent grows with x before it reaches the result. At x = 700 it is about 2.8e-13.
        EXPECT_LE(std::fabs(e - want), 4e-16 * std::fabs(x) * want + 4e-16 * want) << "ExpD(" << x << ")";
        // Taking an exponential gives positive inputs from e^-70 to e^70, spread evenly over their
        // logarithms.
        double y = std::exp(x * 0.1);
        // The error is relative for large logarithms but absolute once the logarithm is below 1,
        // since near y = 1 it goes to zero.
        EXPECT_LE(std::fabs(PortableMath::LogD(y) - std::log(y)), 4e-16 * std::max(1.0, std::fabs(std::log(y))))
            << "LogD(" << y << ")";
        if (HasFailure()) return;
    }
    EXPECT_EQ(PortableMath::LogD(1.0), 0.0);
    EXPECT_TRUE(std::isnan(PortableMath::LogD(-1.0)));
    EXPECT_EQ(PortableMath::LogD(0.0), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace ff
