#pragma once
/// Places comments of the bullet screen in lanes so that none is drawn over another and none
/// catches up with the one ahead of it. A lane takes a new comment only when every comment in it
/// has fully entered the screen (the entry point at the right border is free), it has an idle
/// element in its pool, and the comment is not faster than the one that entered last. The
/// topmost lane that qualifies wins.
///
/// One instance for the process, made on first use of `Instance()`. `Init` builds the lanes and
/// their fixed element pools through the manager (the manager's entities own the elements; the
/// arranger only points at them) and replaces whatever an earlier `Init` built.
#include <string_view>
#include <vector>

#include "bulletscreen/BulletElementInfo.h"
#include "bulletscreen/LineInfo.h"
#include "platform/core/Object.h"

namespace ff {

class BulletScreenManager;
class BulletScreenTextElement;

class BulletScreenArranger {
public:
    static constexpr float kSpeedMax = 10000.f;
    /// Speed added per character (UTF-16 unit) to the manager's base speed.
    static constexpr float kSpeedPerCharacter = 10.f;

    static BulletScreenArranger& Instance();

    void Init(BulletScreenManager& manager);
    /// Starts `content` in the first lane that qualifies; false when none does.
    bool ArrangePositionsForBulletElement(std::string_view content);
    /// An element of this arranger's current lanes fully entered the screen.
    void RefreshElementInfo(const BulletElementInfo& info);
    /// An element of lane `lineIndex` started (true) or finished (false) moving.
    void RefreshLineInfo(bool moveState, int lineIndex);

    /// The overlay of `manager` changed width (a resized window): the lanes' right border and
    /// every element's parking place follow; idle elements move there at once. Nothing when the
    /// lanes are another manager's.
    void SetScreenWidth(const BulletScreenManager& manager, float width);

    float GetSpeedForContent(std::string_view content) const;
    /// UTF-16 units of a UTF-8 text (characters beyond the basic plane count two).
    static int Utf16Length(std::string_view utf8);

    int lineMax() const { return _lineMax; }
    const std::vector<LineInfo>& lines() const { return _lineArray; }
    const std::vector<std::vector<Ref<BulletScreenTextElement>>>& pools() const { return _lineElementArray; }
    /// Bumped by every `Init`: elements of older pools no longer report into the lanes.
    unsigned generation() const { return generation_; }

private:
    BulletScreenArranger() = default;
    bool ValidLane(int lineIndex) const { return lineIndex >= 0 && lineIndex < _lineMax; }

    Ref<BulletScreenManager> _manager;
    int _lineMax = 0;
    float _speedMax = kSpeedMax;
    std::vector<LineInfo> _lineArray;
    std::vector<std::vector<Ref<BulletScreenTextElement>>> _lineElementArray;
    unsigned generation_ = 0;
};

}  // namespace ff
