/*
 * Chooses a lane for a comment from two counts and a speed kept per lane. Init cuts the used
 * height into lanes and fills their pools; after that, elements report back through
 * RefreshLineInfo when they start or finish and through RefreshElementInfo once they are fully on
 * screen. A lane goes from 1 moving, 0 informed (closed) to 1 and 1 (open) and back to 0 and 0, so
 * the choice is right only while these reports come in that order.
 */
#include "bulletscreen/BulletScreenArranger.h"

#include <cmath>

#include "bulletscreen/BulletScreenManager.h"
#include "bulletscreen/BulletScreenTextElement.h"

namespace ff {

BulletScreenArranger& BulletScreenArranger::Instance() {
    static BulletScreenArranger arranger;
    return arranger;
}

void BulletScreenArranger::Init(BulletScreenManager& manager) {
    // Raised before the new elements are made, so the old pools are already outdated when the
    // first new one appears.
    ++generation_;
    _manager = &manager;
    const float lineHeight = manager.LineHeight();
    // A strip too low for a full line is left unused: 220 of used height with lines of 40 gives 5
    // lanes.
    const float used = manager.UsedScreenHeight();
    // A bad geometry (no height measured, NaN) gives no lane rather than a huge count.
    _lineMax = (lineHeight > 0.f && std::isfinite(used) && used > 0.f) ? int(used / lineHeight) : 0;
    _lineArray.assign(size_t(_lineMax), LineInfo{});
    _lineElementArray.assign(size_t(_lineMax), {});
    const float width = manager.ScreenWidth();
    const int perLane = manager.LineMaxElement();
    for (int i = 0; i < _lineMax; ++i) {
        LineInfo& line = _lineArray[size_t(i)];
        line.borderPostion = width;
        line.lastSpeed = _speedMax;
        auto& pool = _lineElementArray[size_t(i)];
        pool.reserve(size_t(perLane > 0 ? perLane : 0));
        for (int k = 0; k < perLane; ++k)
            if (BulletScreenTextElement* e = manager.AddBulletScreenTextElement({width, lineHeight * float(i)}, i))
                pool.emplace_back(e);
    }
}

void BulletScreenArranger::SetScreenWidth(const BulletScreenManager& manager, float width) {
    if (_manager.get() != &manager) return;
    for (LineInfo& line : _lineArray) line.borderPostion = width;
    for (auto& pool : _lineElementArray)
        for (const Ref<BulletScreenTextElement>& ref : pool)
            if (BulletScreenTextElement* e = ref.get()) e->Repark(width);
}

int BulletScreenArranger::Utf16Length(std::string_view utf8) {
    int units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

float BulletScreenArranger::GetSpeedForContent(std::string_view content) const {
    const float base = _manager ? _manager->BaseSpeed() : 100.f;
    return base + kSpeedPerCharacter * float(Utf16Length(content));
}

bool BulletScreenArranger::ArrangePositionsForBulletElement(std::string_view content) {
    const float speed = GetSpeedForContent(content);
    const int perLane = _manager ? _manager->LineMaxElement() : 0;
    for (int i = 0; i < _lineMax; ++i) {
        const LineInfo& line = _lineArray[size_t(i)];
        // A comment is still entering. lastSpeed is not yet its speed at this point, so the lane
        // must be passed over before the speed test below.
        if (line.movingCount != line.informedCount) continue;
        if (perLane - line.movingCount < 1) continue;
        // With a base speed of 100, a comment of 2 characters flies at 120 and one of 6 at 160;
        // the longer one may not follow the shorter in the same lane, but the reverse is fine.
        if (speed > line.lastSpeed) continue;
        for (const Ref<BulletScreenTextElement>& ref : _lineElementArray[size_t(i)]) {
            BulletScreenTextElement* e = ref.get();
            // Here AvailableToMove() being true marks an element as taken; the one wanted is the
            // first for which it is false.
            if (!e || e->AvailableToMove()) continue;
            e->SetTextAndMove(content, speed);
            return true;
        }
    }
    return false;
}

void BulletScreenArranger::RefreshElementInfo(const BulletElementInfo& info) {
    if (!ValidLane(info.lineIndex)) return;
    LineInfo& line = _lineArray[size_t(info.lineIndex)];
    line.informedCount += 1;
    line.lastSpeed = info.speed;
}

void BulletScreenArranger::RefreshLineInfo(bool moveState, int lineIndex) {
    if (!ValidLane(lineIndex)) return;
    LineInfo& line = _lineArray[size_t(lineIndex)];
    if (moveState) {
        line.movingCount += 1;
        return;
    }
    line.movingCount -= 1;
    // Both counts fall together, which keeps them equal for a comment that had reported its entry
    // before it finished. An emptied lane goes back to the top speed, so it no longer holds back
    // faster comments.
    line.informedCount -= 1;
    if (line.movingCount == 0) line.lastSpeed = _speedMax;
}

}  // namespace ff
