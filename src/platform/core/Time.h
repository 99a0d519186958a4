#pragma once
/// Clocks of one engine: scaled game time, real time, frame count, time since the scene loaded.
/// Game waits use scaled time (they stop at time scale 0); interface animations use real time.

namespace ff {

struct Time {
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    /// Longest frame the simulation accepts, so a stall does not turn into a burst of physics steps.
    float maximumDeltaTime = 1.f / 3.f;

    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame
    double time = 0.0;              // scaled seconds since start
    double unscaledTime = 0.0;      // real seconds since start
    double timeSinceLevelLoad = 0.0;
    long frameCount = 0;
    bool inFixedStep = false;

    void Advance(float realSeconds) {
        unscaledDeltaTime = realSeconds < maximumDeltaTime ? realSeconds : maximumDeltaTime;
        deltaTime = unscaledDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime += unscaledDeltaTime;
        timeSinceLevelLoad += deltaTime;
        ++frameCount;
    }
};

}  // namespace ff
