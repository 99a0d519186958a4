#pragma once
/// The bullet-screen overlay: a rectangle of the interface over the play area in which viewer
/// comments fly from right to left. It prepares the comment template, measures one text line,
/// has the arranger build its lanes and pools, keeps a small buffer of comments waiting for a
/// lane, and offers the ways comments come in: a plain text, a burst of "6"s or "哈"s, and the
/// ten-second cheer of a boss fight. Comments are shown in the interface language.
///
/// Reached through `Instance`, set at creation. The pooled comment entities are children of the
/// overlay's entity; nothing is created or destroyed once the lanes are built.
#include <string>
#include <string_view>
#include <vector>

#include "bulletscreen/BulletScreenRandom.h"
#include "bulletscreen/BulletScreenTexts.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class BulletScreenTextElement;
class Entity;
class Text;

class BulletScreenManager : public Component {
public:
    static inline Ref<BulletScreenManager> Instance;

    /// How long the boss cheer lasts, seconds of real time.
    static constexpr float kCheerSeconds = 10.f;
    static constexpr const char* kSixBurst = "666";

    // Set in the scene.
    TemplateRef _textElement;
    int _fontSize = 30;
    /// Fraction of the overlay's height the lanes use, taken modulo 1 (1 itself gives no lane).
    float _usedPercentOfScreen = 1.f;
    float _elementSpace = 10.f;
    int _lineMaxElement = 5;
    float _baseSpeed = 100.f;
    int _elementsMax = 50;

    float ScreenWidth() const { return _screenWidth; }
    float UsedScreenHeight() const;
    float LineHeight() const { return _elementHeight + _elementSpace; }
    int LineMaxElement() const { return _lineMaxElement; }
    float BaseSpeed() const { return _baseSpeed; }
    float ElementHeight() const { return _elementHeight; }
    /// True once the lanes are built.
    bool Ready() const { return _elementHeight > 0.f; }

    /// Makes one pooled comment, hidden, parked at `position` of lane `lineIndex`.
    BulletScreenTextElement* AddBulletScreenTextElement(Vec2 position, int lineIndex);
    /// Overwrites the first buffer slots with `contents`.
    void InsertBulletTextElement(const std::vector<std::string>& contents);
    void InsertBulletTextElement(std::string_view content);
    /// The first waiting comment, taken out of the buffer; empty when none waits.
    std::string GetBulletElementText();
    /// The comment waiting in the buffer's first slot (empty: none).
    const std::string& Waiting() const { return _elementArray.empty() ? empty_ : _elementArray.front(); }

    /// Adds a comment written in simplified Chinese; "666" becomes a burst of 5 to 9 "6"s.
    void SimulateAdd(std::string_view c);
    void SimulateSixAdd();
    void SimulateHaAdd();
    /// Starts (or starts again) the ten-second cheer, unless the bullet screen is switched off.
    void ShootWhenKillBoss();
    bool Cheering() const;

    /// Takes the interface language for the comments that follow; done at start and whenever a
    /// barrage or the cheer starts, so a change of language shows from the next one.
    void RefreshLanguage();

    /// Comments handed to the arranger so far (tests and the trace).
    long shownCount() const { return shown_; }
    BulletScreenTexts& texts() { return texts_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine MeasureHeight();
    Routine BossCheer(float density);
    Entity* MakeElementEntity();
    void GetAvailablePositions();
    void Add(std::string_view text);
    void AddBurst(std::string_view unit, int count);

    float _screenWidth = 0.f, _screenHeight = 0.f;
    Ref<Text> _text;
    Ref<Entity> template_;
    float _elementHeight = 0.f;
    std::vector<std::string> _elementArray;
    std::string burst_;
    std::string empty_;
    BulletScreenTexts texts_;
    BulletScreenRandom random_;
    PlayerDataUtility::语言 language_ = PlayerDataUtility::语言::简体;
    RoutineId cheer_ = 0;
    long shown_ = 0;
    long cheerSent_ = 0;
};

}  // namespace ff
