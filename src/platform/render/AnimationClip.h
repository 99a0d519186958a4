#pragma once
/// A frame animation: sprites shown one after another at a rate, once or looping, with named
/// events on frames (animation events call game code, e.g. "ChangeToTarget").
/// Clips are owned by the `AnimationLibrary` and live as long as the engine.
///
/// Clip file ("Animations/Hero" is assets/Animations/Hero.json):
///   { "atlas": "Sprites/Hero",
///     "clips": { "walk": { "frames": ["hero_walk_0", "hero_walk_1"], "fps": 8, "loop": true,
///                          "events": [ { "frame": 1, "name": "Step" } ] } } }
/// A frame may also be a full reference "Sprites/Other:frame".
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace ff {

struct AnimationEventKey {
    int frame = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 12.f;
    bool loop = true;
    std::vector<AnimationEventKey> events;

    /// Seconds of one pass.
    float length() const { return fps > 0 && !frames.empty() ? float(frames.size()) / fps : 0.f; }
    /// The frame shown `seconds` into the clip (looping or held on the last frame).
    int FrameAt(float seconds) const;
};

}  // namespace ff
