#pragma once
/// The host's side of the main loop. A desktop program owns its loop; a browser page must hand
/// control back to the browser between frames (to draw, to take input and to stay responsive).
/// `Yield` does that in a page, once a frame for a windowed game (waiting for the next display
/// refresh) and every 16 ms of wall time for a headless one (so a simulated run goes at full
/// speed); elsewhere it does nothing.
namespace ff {

class HostLoop {
public:
    void Yield(bool headless);

private:
    double lastYieldMs_ = 0;
};

}  // namespace ff
