/*
 * Maps a time to a frame index.
 */
#include "platform/render/AnimationClip.h"

#include <cmath>

namespace ff {

int AnimationClip::FrameAt(float seconds) const {
    int n = int(frames.size());
    if (n == 0) return -1;
    if (fps <= 0) return 0;
    // The small addition keeps a product just under a whole frame from flooring one frame short.
    int f = int(std::floor(seconds * fps + 1e-4f));
    if (f < 0) f = 0;
    if (loop) return f % n;
    return f < n ? f : n - 1;
}

}  // namespace ff
