#include "platform/core/PortableMath.h"

#include <array>
#include <cstdint>
#include <limits>

namespace ff {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kThreeQuarterPi = 2.356194490192345;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in three parts, the first two of 33 bits: k * part is exact for |k| < 2^20, so the reduced
// argument keeps its precision.
constexpr double kHalfPiHi = 1.5707963267341256;
constexpr double kHalfPiMid = 6.077100506303966e-11;
constexpr double kHalfPiLo = 2.0222662487959506e-21;
// ln 2 in two parts, the first of 32 bits, for the same reason.
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn2Hi = 0.6931471803691238;
constexpr double kLn2Lo = 1.9082149292705877e-10;
constexpr double kLog2E = 1.4426950408889634;
constexpr double kTanEighthPi = 0.41421356237309503;
constexpr double kSqrtHalf = 0.7071067811865476;
// Where the exact reduction stops holding; beyond, the argument is first taken modulo 2 pi.
constexpr double kReductionLimit = 1048576.0 * kHalfPi;

// Taylor series on |r| <= pi/4: the first left-out term is below 1e-19, far under a double's last bit.
double SinKernel(double r) {
    double r2 = r * r;
    double p = 1.0 / 355687428096000.0;              // 1/17!
    p = p * r2 - 1.0 / 1307674368000.0;              // 1/15!
    p = p * r2 + 1.0 / 6227020800.0;                 // 1/13!
    p = p * r2 - 1.0 / 39916800.0;                   // 1/11!
    p = p * r2 + 1.0 / 362880.0;                     // 1/9!
    p = p * r2 - 1.0 / 5040.0;                       // 1/7!
    p = p * r2 + 1.0 / 120.0;                        // 1/5!
    p = p * r2 - 1.0 / 6.0;                          // 1/3!
    return r + r * r2 * p;
}

double CosKernel(double r) {
    double r2 = r * r;
    double p = -1.0 / 6402373705728000.0;            // 1/18!
    p = p * r2 + 1.0 / 20922789888000.0;             // 1/16!
    p = p * r2 - 1.0 / 87178291200.0;                // 1/14!
    p = p * r2 + 1.0 / 479001600.0;                  // 1/12!
    p = p * r2 - 1.0 / 3628800.0;                    // 1/10!
    p = p * r2 + 1.0 / 40320.0;                      // 1/8!
    p = p * r2 - 1.0 / 720.0;                        // 1/6!
    p = p * r2 + 1.0 / 24.0;                         // 1/4!
    return 1.0 - 0.5 * r2 + r2 * r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more far out); returns r and the quadrant k mod 4.
double Reduce(double x, int& quadrant) {
    if (std::fabs(x) > kReductionLimit) x = std::fmod(x, 4.0 * kHalfPi);
    double k = std::floor(x * kTwoOverPi + 0.5);
    double r = ((x - k * kHalfPiHi) - k * kHalfPiMid) - k * kHalfPiLo;
    quadrant = int(int64_t(k) & 3);
    return r;
}

// (-1)^n / (2n + 1) and 1 / (2n + 1), made by the compiler: the same doubles a division at run
// time gives (IEEE division is correctly rounded), without twelve divisions a call.
constexpr std::array<double, 12> kAtanTerms = [] {
    std::array<double, 12> t{};
    for (int n = 0; n < 12; ++n) t[size_t(n)] = (n % 2 == 0 ? 1.0 : -1.0) / double(2 * n + 1);
    return t;
}();
constexpr std::array<double, 12> kOddReciprocals = [] {
    std::array<double, 12> t{};
    for (int n = 0; n < 12; ++n) t[size_t(n)] = 1.0 / double(2 * n + 1);
    return t;
}();

// atan(t) for 0 <= t <= 1.
double AtanUnit(double t) {
    double base = 0;
    if (t > kTanEighthPi) {
        // atan(t) = pi/4 + atan((t - 1) / (t + 1)), which brings |t| under tan(pi/8).
        base = kQuarterPi;
        t = (t - 1.0) / (t + 1.0);
    }
    // atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))): |t| under 0.2, so the series is short.
    double v = t / (1.0 + std::sqrt(1.0 + t * t));
    double v2 = v * v;
    double p = 1.0 / 25.0;  // the series to v^25: the first left-out term is below 1e-17 of it
    for (int n = 11; n >= 0; --n) p = kAtanTerms[size_t(n)] + p * v2;
    return base + 2.0 * v * p;
}

}  // namespace

double PortableMath::SinD(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN for infinities and NaN
    if (std::fabs(x) < 1e-300) return x;  // keeps the sign of zero
    int q = 0;
    double r = Reduce(x, q);
    switch (q) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double PortableMath::CosD(double x) {
    if (!std::isfinite(x)) return x - x;
    int q = 0;
    double r = Reduce(x, q);
    switch (q) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double PortableMath::Atan2D(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (std::isinf(x) && std::isinf(y)) return std::copysign(x > 0 ? kQuarterPi : kThreeQuarterPi, y);
    if (std::isinf(x)) return std::copysign(x > 0 ? 0.0 : kPi, y);
    if (std::isinf(y)) return std::copysign(kHalfPi, y);
    if (y == 0) return std::signbit(x) ? std::copysign(kPi, y) : y;
    if (x == 0) return std::copysign(kHalfPi, y);
    double ax = std::fabs(x), ay = std::fabs(y);
    double a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
    if (x < 0) a = kPi - a;
    return std::copysign(a, y);
}

double PortableMath::ExpD(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.8) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    // x = k ln2 + r with |r| <= ln2 / 2; e^x = 2^k e^r.
    double k = std::floor(x * kLog2E + 0.5);
    double r = (x - k * kLn2Hi) - k * kLn2Lo;
    // 1 + r (1 + r/2 (1 + r/3 (...))) to r^14/14!: the first left-out term is below 1e-19.
    double p = 1.0;
    for (int n = 14; n >= 1; --n) p = 1.0 + p * r / double(n);
    return std::ldexp(p, int(k));
}

double PortableMath::LogD(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, 0.5 <= m < 1
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    // ln m = 2 atanh(s), s = (m - 1) / (m + 1), |s| under 0.18.
    double s = (m - 1.0) / (m + 1.0);
    double s2 = s * s;
    double p = 1.0 / 25.0;
    for (int n = 11; n >= 0; --n) p = p * s2 + kOddReciprocals[size_t(n)];
    return double(e) * kLn2 + 2.0 * s * p;
}

float PortableMath::Sin(float x) { return float(SinD(x)); }
float PortableMath::Cos(float x) { return float(CosD(x)); }

void PortableMath::SinCos(float x, float& sin, float& cos) {
    const double d = x;
    if (!std::isfinite(d)) {
        sin = cos = float(d - d);
        return;
    }
    int q = 0;
    const double r = Reduce(d, q);
    const double sk = SinKernel(r), ck = CosKernel(r);
    switch (q) {
        case 0: sin = float(sk), cos = float(ck); break;
        case 1: sin = float(ck), cos = float(-sk); break;
        case 2: sin = float(-sk), cos = float(-ck); break;
        default: sin = float(-ck), cos = float(sk); break;
    }
    if (std::fabs(d) < 1e-300) sin = x;  // as SinD: keeps the sign of zero
}
float PortableMath::Atan2(float y, float x) { return float(Atan2D(y, x)); }
float PortableMath::Exp(float x) { return float(ExpD(x)); }

float PortableMath::Pow(float base, float exponent) {
    if (exponent == 0 || base == 1) return 1.f;  // even for NaN, as std::pow
    if (std::isnan(base) || std::isnan(exponent)) return base + exponent;
    const bool integral = std::isfinite(exponent) && std::floor(exponent) == exponent;
    const bool odd = integral && std::fabs(std::fmod(double(exponent), 2.0)) == 1.0;
    if (std::isinf(exponent)) {
        double a = std::fabs(base);
        if (a == 1) return 1.f;
        return (a > 1) == (exponent > 0) ? std::numeric_limits<float>::infinity() : 0.f;
    }
    if (std::isinf(base)) {
        float magnitude = exponent > 0 ? std::numeric_limits<float>::infinity() : 0.f;
        return base < 0 && odd ? -magnitude : magnitude;
    }
    if (base == 0) {
        float magnitude = exponent > 0 ? 0.f : std::numeric_limits<float>::infinity();
        return odd ? std::copysign(magnitude, base) : magnitude;
    }
    if (base < 0 && !integral) return std::numeric_limits<float>::quiet_NaN();
    double magnitude = ExpD(double(exponent) * LogD(std::fabs(double(base))));
    return float(base < 0 && odd ? -magnitude : magnitude);
}

}  // namespace ff

