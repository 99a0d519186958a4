#pragma once
/// What a flying comment reports once it has fully entered the screen.

namespace ff {

struct BulletElementInfo {
    float positionX = 0.f;  // the comment's right edge at the report
    int lineIndex = 0;
    float speed = 0.f;

    BulletElementInfo() = default;
    BulletElementInfo(float positionX, int lineIndex, float speed)
        : positionX(positionX), lineIndex(lineIndex), speed(speed) {}
};

}  // namespace ff
