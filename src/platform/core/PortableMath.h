#pragma once
/// The elementary functions that feed the game's state (aim angles, child positions of rotated
/// parents, the pilot's ways), computed by our own code so every build gets the very same bits.
/// The C libraries may differ here: the desktop's glibc and the web build's musl are each free to
/// give sin, cos, atan2, exp and pow results a last bit apart, and one bit can be enough for a shot
/// to land a frame later. Each function works in double precision from float arguments and rounds
/// once at the end: within one unit in the last place of the float result (for Sin and Cos while
/// |x| < 2^20, which covers every angle the game makes).
/// The square root needs nothing of ours: IEEE 754 rounds it correctly on every machine.
#include <cmath>

namespace ff {

class PortableMath {
public:
    static float Sin(float x);
    static float Cos(float x);
    /// Sin(x) and Cos(x), the very same floats, from one argument reduction.
    static void SinCos(float x, float& sin, float& cos);
    /// The angle of (x, y) in radians, in [-pi, pi], with the signed zeros and infinities as std::atan2.
    static float Atan2(float y, float x);
    static float Exp(float x);
    /// base^exponent with std::pow's answers for zeros, ones, negative bases and infinities.
    static float Pow(float base, float exponent);
    static float Sqrt(float x) { return std::sqrt(x); }

    /// The double-precision kernels behind them (for tests and for other float functions).
    static double SinD(double x);
    static double CosD(double x);
    static double Atan2D(double y, double x);
    static double ExpD(double x);
    static double LogD(double x);
};

}  // namespace ff
