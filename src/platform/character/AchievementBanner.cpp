/*
 * Shows unlock events one at a time as a sliding banner. Awake subscribes to the event bus and
 * parks the banner at its hidden height; an event goes to Announce, which starts the banner when
 * it is idle and queues the entry otherwise. Update then moves the phase from In through Hold to
 * Out, and on reaching the hidden height takes the next entry from the queue.
 */
#include "platform/character/AchievementBanner.h"

#include <algorithm>

#include "platform/audio/SoundManager.h"
#include "platform/character/Achievement.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

void AchievementBanner::Awake() {
    engine().events().Listen<AchievementUnlockedEvent>(this, [this](const AchievementUnlockedEvent& e) {
        if (e.achievement) Announce(*e.achievement);
    });
    SetY(hidePosY);
}

std::string AchievementBanner::Translated(const std::string& key) const { return Translate ? Translate(key) : key; }

std::string AchievementBanner::ShownTitle() const {
    return phase_ != Phase::Idle && titleText ? titleText->text : std::string();
}

void AchievementBanner::Announce(const Achievement& a) {
    // The entry copies the title and picture, so a queued banner does not depend on the
    // achievement staying alive. The title is translated here, the caption later in Begin.
    Entry entry{Translated(a.Title), a.UnlockedImage};
    if (phase_ == Phase::Idle) Begin(entry);
    else waiting_.push_back(std::move(entry));
}

void AchievementBanner::Begin(const Entry& entry) {
    if (titleText) titleText->text = entry.title;
    if (captionText) captionText->text = Translated(captionKey);
    if (icon) {
        icon->sprite = nullptr;
        icon->spriteName = entry.picture;
    }
    phase_ = Phase::In;
    held_ = 0.f;
    if (!unlockSound.empty()) engine().Service<SoundManager>().PlaySound(unlockSound, entity()->position());
}

float AchievementBanner::Y() const {
    auto* rt = GetComponent<RectTransform>();
    return rt ? rt->anchoredPosition.y : hidePosY;
}

void AchievementBanner::SetY(float y) {
    if (auto* rt = GetComponent<RectTransform>()) rt->anchoredPosition.y = y;
}

void AchievementBanner::Update() {
    const float dt = time().unscaledDeltaTime;
    const float step = speed * dt;
    auto toward = [&](float target) {
        float y = Y();
        // Clamping to the target lets the exact comparison below detect arrival. With speed 480
        // and a frame of 0.1 s the step is 48, so from 100 toward 120 the result is 120, not 148.
        y = y < target ? std::min(target, y + step) : std::max(target, y - step);
        SetY(y);
        return y == target;
    };
    switch (phase_) {
        case Phase::Idle: break;
        case Phase::In:
            if (toward(showPosY)) phase_ = Phase::Hold;
            break;
        case Phase::Hold:
            held_ += dt;
            if (held_ >= showTime) phase_ = Phase::Out;
            break;
        case Phase::Out:
            if (toward(hidePosY)) {
                // Idle comes first for an empty queue; otherwise Begin sets In again at once, and
                // the slide starts with the next Update.
                phase_ = Phase::Idle;
                if (!waiting_.empty()) {
                    Entry next = std::move(waiting_.front());
                    waiting_.pop_front();
                    Begin(next);
                }
            }
            break;
    }
}

}  // namespace ff
