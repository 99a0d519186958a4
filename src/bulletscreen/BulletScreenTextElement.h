#pragma once
/// One comment of the bullet screen: a pooled text that idles hidden at its parking place just
/// beyond the right border of its lane, and while it carries a comment flies left on real time
/// (so comments keep flying while the game is paused). It tells the arranger when it starts,
/// when its right edge has passed the right border, and when it has left the screen.
///
/// Its width is measured when it takes a comment (by the interface's renderer, or estimated from
/// the font size when no display is open), so its reports never rest on a stale layout.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Text;
class RectTransform;

class BulletScreenTextElement : public Component {
public:
    /// Bytes each pooled text keeps room for, so taking a comment does not allocate.
    static constexpr size_t kTextCapacity = 160;

    float _speed = 100.f;
    /// Parking position: x just beyond the right border, y the lane's offset from the top.
    Vec2 startPos;
    int lineIndex = 0;

    bool AvailableToMove() const { return _availableToMove; }
    void SetAvailableToMove(bool available);
    void SetTextAndMove(std::string_view content, float speed);
    /// Moves the parking place to `x` (the overlay's new width); an idle element goes there now,
    /// a flying one reports its entry against the new border.
    void Repark(float x);
    /// Finds the text widget and its rectangle; remembers the arranger's pools it belongs to.
    void Init();

    float width() const { return width_; }
    float x() const;
    bool informed() const { return _informed; }

    void Update() override;

    /// The size of a text as drawn: measured by `renderer` when there is one, else estimated
    /// (CJK glyphs a font size wide, others about half, one line of 1.25 font sizes plus outline).
    static Vec2 Measure(Text& text, class Renderer* renderer);

private:
    Ref<Text> _text;
    Ref<RectTransform> _rect;
    bool _availableToMove = false;
    bool _informed = false;
    float width_ = 0.f;
    unsigned generation_ = 0;
};

}  // namespace ff
