/*
 * Flies one pooled comment across its lane and keeps the arranger informed about that lane. Init
 * comes first: it looks up the widgets and notes the pool generation. SetTextAndMove then measures
 * the text and starts the flight, Update moves it and reports the entry once, and
 * SetAvailableToMove(false) parks it for reuse. Reports reach the arranger only while generation_
 * matches its own.
 */
#include "bulletscreen/BulletScreenTextElement.h"

#include "bulletscreen/BulletScreenArranger.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace ff {

namespace {

// Code points from U+2E80 on (CJK, kana, full-width forms) draw about one em wide.
float EstimatedWidth(std::string_view utf8, float fontSize) {
    float w = 0.f;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        unsigned cp = c;
        // A three-byte sequence cut off at the end of the text keeps its lead byte as the code
        // point, so it counts as narrow and nothing is read past the end.
        if (len == 3 && i + 2 < utf8.size())
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        else if (len == 4)
            cp = 0x10000;
        // At font size 20, "牛a" comes to 20 + 11 = 31.
        w += (cp >= 0x2E80 ? 1.f : 0.55f) * fontSize;
        i += size_t(len);
    }
    return w;
}

}  // namespace

Vec2 BulletScreenTextElement::Measure(Text& text, Renderer* renderer) {
    if (renderer) return text.PreferredSize(renderer, 0.f);
    const float size = float(text.fontSize);
    const float outline = 2.f * float(text.outline);
    return {text.text.empty() ? 0.f : EstimatedWidth(text.text, size) + outline, size * 1.25f + outline};
}

void BulletScreenTextElement::Init() {
    _text = GetComponent<Text>();
    _rect = GetComponent<RectTransform>();
    if (Text* t = _text.get()) t->text.reserve(kTextCapacity);
    generation_ = BulletScreenArranger::Instance().generation();
}

void BulletScreenTextElement::Repark(float x) {
    startPos.x = x;
    if (!_availableToMove)
        if (RectTransform* r = _rect.get()) r->anchoredPosition = startPos;
}

float BulletScreenTextElement::x() const {
    const RectTransform* r = _rect.get();
    return r ? r->anchoredPosition.x : startPos.x;
}

void BulletScreenTextElement::SetTextAndMove(std::string_view content, float speed) {
    if (Text* t = _text.get()) {
        t->text.assign(content.data(), content.size());
        const Vec2 size = Measure(*t, engine().Service<UiService>().measureRenderer());
        width_ = size.x;
        if (RectTransform* r = _rect.get()) r->sizeDelta = size;
    } else {
        width_ = 0.f;
    }
    _speed = speed;
    SetAvailableToMove(true);
}

void BulletScreenTextElement::SetAvailableToMove(bool available) {
    _availableToMove = available;
    if (!available) {
        // Cleared for the next flight, which would otherwise never report its entry.
        _informed = false;
        if (RectTransform* r = _rect.get()) r->anchoredPosition = startPos;
    }
    entity()->SetActive(available);
    BulletScreenArranger& arranger = BulletScreenArranger::Instance();
    // An element of pools an earlier Init replaced must not count in the new lanes.
    if (generation_ == arranger.generation()) arranger.RefreshLineInfo(available, lineIndex);
}

void BulletScreenTextElement::Update() {
    if (!_availableToMove) return;
    RectTransform* r = _rect.get();
    if (!r) return;
    r->anchoredPosition.x -= _speed * time().unscaledDeltaTime;
    BulletScreenArranger& arranger = BulletScreenArranger::Instance();
    const bool current = generation_ == arranger.generation();
    // The position is taken as the left edge. With startPos.x 1920 and a width of 200, the entry
    // is reported once x falls below 1720, and the element parks once x falls below -200.
    float right = r->anchoredPosition.x + width_;
    // Tested before the exit below, so even a frame long enough to cross the whole screen reports
    // the entry first and the departure second.
    if (right < startPos.x && !_informed) {
        if (current) arranger.RefreshElementInfo(BulletElementInfo(right, lineIndex, _speed));
        _informed = true;
    }
    right = r->anchoredPosition.x + width_;
    if (right < 0.f) SetAvailableToMove(false);
}

}  // namespace ff
