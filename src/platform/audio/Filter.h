#pragma once
/// A state-variable filter (the trapezoidal form, stable under fast cutoff sweeps): low-, high-
/// or band-pass with resonance. Coefficients are set at control rate by the voice.
#include <cmath>

namespace ff {

enum class FilterType { None, LowPass, HighPass, BandPass };

class Filter {
public:
    explicit Filter(FilterType type = FilterType::None) : type_(type) {}

    FilterType type() const { return type_; }

    /// `cutoff` in Hz, `q` the resonance (0.707 is flat; higher rings).
    void Set(double cutoff, double q, double sampleRate) {
        double fc = cutoff < 10.0 ? 10.0 : cutoff;
        if (fc > 0.45 * sampleRate) fc = 0.45 * sampleRate;
        double g = std::tan(3.141592653589793 * fc / sampleRate);
        k_ = 1.0 / (q < 0.1 ? 0.1 : q);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    float Process(float in) {
        if (type_ == FilterType::None) return in;
        double v3 = in - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::LowPass: return float(v2);
            case FilterType::HighPass: return float(in - k_ * v1 - v2);
            case FilterType::BandPass: return float(v1 * k_);  // unity gain at the centre
            case FilterType::None: break;
        }
        return in;
    }

private:
    FilterType type_;
    double k_ = 1.4142, a1_ = 1, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}  // namespace ff
