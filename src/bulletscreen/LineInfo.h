#pragma once
/// The state of one lane of the bullet screen, kept by `BulletScreenArranger`.
/// `movingCount` counts the lane's comments on their way across; `informedCount` those of them
/// whose right edge has passed the right border, so the entry point is free once both are equal.

namespace ff {

struct LineInfo {
    /// Speed of the comment that last finished entering the lane: the next one may not be faster,
    /// or it would catch up with it. The arranger's speed cap while the lane is empty.
    float lastSpeed = 0.f;
    float borderPostion = 0.f;
    int movingCount = 0;
    int informedCount = 0;
};

}  // namespace ff
