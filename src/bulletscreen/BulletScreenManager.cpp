/*
 * Feeds comments from their sources into the arranger's lanes by way of a small waiting buffer.
 * Start makes a hidden sample comment, and MeasureHeight uses it to learn the line height and then
 * has the arranger build lanes and pools through AddBulletScreenTextElement. Incoming texts are
 * translated or repeated into bursts and end in Add, which leaves them in the buffer; Update
 * offers the waiting one to the arranger every frame. Until the height is measured, Ready() is
 * false.
 */
#include "bulletscreen/BulletScreenManager.h"

#include <cmath>

#include "bulletscreen/BulletScreenArranger.h"
#include "bulletscreen/BulletScreenSettings.h"
#include "bulletscreen/BulletScreenTextElement.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/templates/Templates.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace ff {

namespace {

// Measured for the line height: a full-height CJK glyph and Latin ascenders and descenders.
constexpr std::string_view kMeasureSample = "弹幕Ag";
// Shared by the "6" and the "哈" bursts; both ends can occur.
constexpr int kMinSixes = 5, kMaxSixes = 9;

}  // namespace

// Keeps the fraction's part below 1: at a height of 1000, 0.75 gives 750 and 1.25 gives 250. The
// early return avoids fmod by 0, which would give NaN.
float BulletScreenManager::UsedScreenHeight() const {
    if (_screenHeight <= 0.f) return 0.f;
    return std::fmod(_screenHeight * _usedPercentOfScreen, _screenHeight);
}

void BulletScreenManager::Awake() {
    Instance = this;
    // At least one slot is made, whatever _elementsMax says. Slots are later emptied with clear()
    // and filled with assign(), so the room reserved here is reused instead of allocated again per
    // comment.
    _elementArray.assign(size_t(_elementsMax > 0 ? _elementsMax : 1), std::string());
    for (std::string& slot : _elementArray) slot.reserve(BulletScreenTextElement::kTextCapacity);
    burst_.reserve(BulletScreenTextElement::kTextCapacity);
    texts_.Load(engine());
    RefreshLanguage();
}

void BulletScreenManager::RefreshLanguage() { language_ = PlayerDataUtility::当前语言(); }

// The sample used for measuring and the pooled comments are both made here, so the measured height
// fits what is later shown. Returns null without a template instance; an entity lacking a Text
// comes back unfinished, and the callers check for that and destroy it.
Entity* BulletScreenManager::MakeElementEntity() {
    Templates& templates = engine().Service<Templates>();
    const Template* t = _textElement.Get(templates);
    Entity* e = t ? templates.Instantiate(*t, entity()) : nullptr;
    if (!e) return nullptr;
    e->SetActive(false);
    e->SetLocalScale({1.f, 1.f});
    Text* text = e->GetComponent<Text>();
    if (!text) return e;
    if (RectTransform* r = e->GetComponent<RectTransform>()) {
        // Placed from the overlay's top-left corner, so a lane's offset is its y.
        r->pivot = r->anchorMin = r->anchorMax = {0.f, 0.f};
    }
    text->fontSize = _fontSize;
    // Without wrapping, a long comment stays one line high and fits the height measured for its
    // lane.
    text->wrap = false;
    auto* fitter = e->GetComponent<ContentSizeFitter>();
    if (!fitter) fitter = e->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    if (!e->GetComponent<BulletScreenTextElement>()) e->AddComponent<BulletScreenTextElement>();
    return e;
}

// When the template is missing or has no Text, _text ends up null and no measuring starts, so no
// lanes are built for this overlay.
void BulletScreenManager::Start() {
    if (_textElement.empty() || !_textElement.Get(engine().Service<Templates>())) {
        Log::Warning("弹幕元素为空");
        return;
    }
    Entity* t = MakeElementEntity();
    if (!t) {
        Log::Warning("弹幕元素为空");
        return;
    }
    template_ = t;
    _text = t->GetComponent<Text>();
    if (!_text) {
        Log::Warning("弹幕元素未添加Text组件");
        scene()->Destroy(t);
        return;
    }
    StartRoutine(MeasureHeight());
}

// Before Start has run the condition fails, so the first showing leaves the measuring to Start and
// doesn't launch a second routine.
void BulletScreenManager::OnEnable() {
    // Hidden before its line was measured, the overlay measures again when shown.
    if (HasStarted() && !Ready() && _text) StartRoutine(MeasureHeight());
}

Routine BulletScreenManager::MeasureHeight() {
    while (_elementHeight <= 0.f) {
        // Real time: a title menu that pauses the game must not keep the lanes from being built.
        co_await WaitRealSeconds{0.1f};
        Text* text = _text.get();
        // The sample may have been destroyed during the wait, so it is looked up again after each
        // one.
        if (!text) co_return;
        if (RectTransform* overlay = GetComponent<RectTransform>()) {
            const Rect& r = overlay->rect();
            // Until layout has given the overlay a real size, its configured sizeDelta stands in.
            const bool laidOut = r.w > 0.f && r.h > 0.f;
            _screenWidth = laidOut ? r.w : overlay->sizeDelta.x;
            _screenHeight = laidOut ? r.h : overlay->sizeDelta.y;
        }
        text->text.assign(kMeasureSample);
        _elementHeight = BulletScreenTextElement::Measure(*text, engine().Service<UiService>().measureRenderer()).y;
        text->text.clear();
        // Init reads the line height, width and used height back from this object, so they must be
        // set before the call. A height of 0 builds nothing and leads to another try after 0.1
        // seconds.
        if (_elementHeight > 0.f) BulletScreenArranger::Instance().Init(*this);
        if (Entity* t = template_.get()) t->SetActive(false);
    }
    // Lanes and their height come from measured text, which a headless run only estimates: they
    // stay out of the trace, so a windowed session and its headless replay trace alike.
    engine().trace().Write("bullet_screen_ready", {{"width", _screenWidth}});
}

// The start position, lane and emptied text are set before the element's Init runs. On null the
// arranger leaves that place out, and the lane has a smaller pool.
BulletScreenTextElement* BulletScreenManager::AddBulletScreenTextElement(Vec2 position, int lineIndex) {
    Entity* e = MakeElementEntity();
    if (!e) return nullptr;
    auto* element = e->GetComponent<BulletScreenTextElement>();
    if (!element) {
        scene()->Destroy(e);
        return nullptr;
    }
    if (RectTransform* r = e->GetComponent<RectTransform>()) r->anchoredPosition = position;
    if (Text* text = e->GetComponent<Text>()) text->text.clear();
    element->startPos = position;
    element->lineIndex = lineIndex;
    element->Init();
    return element;
}

// Contents beyond the buffer's size are dropped, and slots beyond the contents keep what they had.
void BulletScreenManager::InsertBulletTextElement(const std::vector<std::string>& contents) {
    for (size_t i = 0; i < _elementArray.size() && i < contents.size(); ++i) _elementArray[i].assign(contents[i]);
}

void BulletScreenManager::InsertBulletTextElement(std::string_view content) {
    if (!_elementArray.empty()) _elementArray.front().assign(content.data(), content.size());
}

std::string BulletScreenManager::GetBulletElementText() {
    for (std::string& slot : _elementArray)
        if (!slot.empty()) {
            // Copied rather than moved, so the slot keeps its reserved room.
            std::string out = slot;
            slot.clear();
            return out;
        }
    return {};
}

// Starts at most one comment per call. If the first waiting one finds no lane, those behind it are
// not tried, so order is kept.
void BulletScreenManager::GetAvailablePositions() {
    for (std::string& slot : _elementArray) {
        if (slot.empty()) continue;
        if (BulletScreenArranger::Instance().ArrangePositionsForBulletElement(slot)) {
            slot.clear();
            ++shown_;
        }
        return;
    }
}

void BulletScreenManager::Update() {
    if (Ready())
        if (const RectTransform* overlay = GetComponent<RectTransform>()) {
            const float w = overlay->rect().w;
            // Differences up to half a unit are ignored: from 1280 to 1280.25 nothing happens, to
            // 1281 the lanes follow. Only the width is tracked; the number of lanes stays as
            // built.
            if (w > 0.f && std::fabs(w - _screenWidth) > 0.5f) {
                _screenWidth = w;
                BulletScreenArranger::Instance().SetScreenWidth(*this, w);
            }
        }
    // A waiting comment takes the first lane that frees, instead of waiting for the next comment
    // to push it out (the last comment of a barrage would otherwise never show).
    GetAvailablePositions();
}

// The waiting comment gets one more chance before the new text overwrites the first slot. If no
// lane takes it, it is lost: under a flood the newest comment wins and no backlog builds up.
void BulletScreenManager::Add(std::string_view text) {
    GetAvailablePositions();
    InsertBulletTextElement(text);
}

void BulletScreenManager::AddBurst(std::string_view unit, int count) {
    burst_.clear();
    for (int i = 0; i < count; ++i) burst_.append(unit);
    Add(burst_);
}

// Just the exact text "666" becomes a burst; a longer run such as "6666" is translated and shown
// like other comments.
void BulletScreenManager::SimulateAdd(std::string_view c) {
    if (c == kSixBurst) {
        SimulateSixAdd();
        return;
    }
    Add(texts_.Translate(c, language_));
}

void BulletScreenManager::SimulateSixAdd() { AddBurst("6", random_.RangeInclusive(kMinSixes, kMaxSixes)); }

void BulletScreenManager::SimulateHaAdd() {
    // The syllable is translated first and then repeated, so the burst is made of the current
    // language's own laugh.
    AddBurst(texts_.Translate("哈", language_), random_.RangeInclusive(kMinSixes, kMaxSixes));
}

bool BulletScreenManager::Cheering() const { return cheer_ != 0 && scene()->routines().IsRunning(cheer_); }

void BulletScreenManager::ShootWhenKillBoss() {
    if (!BulletScreenSettings::Enabled(engine())) {
        engine().trace().Write("barrage_skipped", {{"kind", "boss_cheer"}, {"reason", "off"}});
        return;
    }
    // Only a cheer already running is replaced: the line-height routine must finish, or the
    // overlay would never get its lanes.
    if (Cheering()) StopRoutine(cheer_);
    const float density = BulletScreenSettings::Density(engine());
    RefreshLanguage();
    engine().trace().Write("barrage", {{"kind", "boss_cheer"}, {"comments", 5}, {"density", density}});
    cheer_ = StartRoutine(BossCheer(density));
}

Routine BulletScreenManager::BossCheer(float density) {
    static constexpr std::string_view kCheers[] = {"老大威武!", "厉害了我的老大!", "牛逼", "卧槽"};
    const double start = time().unscaledTime;
    cheerSent_ = 0;
    for (;;) {
        const double elapsed = time().unscaledTime - start;
        // Checked before sending, so no comment starts once the ten seconds are over.
        if (elapsed >= kCheerSeconds) break;
        const int r = random_.RangeInclusive(0, 9);
        // 1 to 4 pick a line of kCheers at index r - 1; the other six values, 0 and 5 to 9, send a
        // burst of "6"s.
        if (r >= 1 && r <= 4)
            SimulateAdd(kCheers[r - 1]);
        else
            SimulateSixAdd();
        ++cheerSent_;
        // The cheer thins out as it goes: at 6 seconds and density 2, the pause is 0.2 / 2 = 0.1.
        const float pause = elapsed < 5.0 ? 0.1f : elapsed < 8.0 ? 0.2f : 0.3f;
        co_await WaitSeconds{pause / density};
    }
    engine().trace().Write("barrage_end", {{"kind", "boss_cheer"}, {"sent", cheerSent_}});
    cheer_ = 0;
}

}  // namespace ff
