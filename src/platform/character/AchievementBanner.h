#pragma once
/// The unlock banner: every achievement unlocked (the list's event) slides in with the caption
/// "achievement unlocked", its unlocked picture and its title, stays `showTime` seconds and slides
/// away; unlocks that come meanwhile wait their turn, none is dropped. It runs on real time, so
/// it keeps going while a menu or a prompt pauses the game.
///
/// Titles and the caption are text keys; the game gives `Translate` to turn them into the
/// interface language (unset: the keys are shown as they stand).
#include <deque>
#include <functional>
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;
class Text;
struct Achievement;

class AchievementBanner : public Component {
public:
    static inline std::function<std::string(const std::string& key)> Translate;

    Ref<Image> icon;
    Ref<Text> titleText;
    Ref<Text> captionText;
    std::string captionKey = "成就解锁";
    /// Anchored vertical positions hidden and shown, the slide speed (units a second).
    float hidePosY = 0.f;
    float showPosY = 120.f;
    float speed = 480.f;
    float showTime = 3.f;
    /// Played as each banner comes in (optional).
    AudioClipRef unlockSound;

    /// Queues an achievement for the banner.
    void Announce(const Achievement& achievement);
    /// True while a banner is on its way in, held or on its way out.
    bool Busy() const { return phase_ != Phase::Idle; }
    /// The title on show ("" when idle).
    std::string ShownTitle() const;
    int Waiting() const { return int(waiting_.size()); }

    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, In, Hold, Out };
    struct Entry {
        std::string title;
        std::string picture;
    };
    std::string Translated(const std::string& key) const;
    void Begin(const Entry& entry);
    float Y() const;
    void SetY(float y);

    std::deque<Entry> waiting_;
    Phase phase_ = Phase::Idle;
    float held_ = 0.f;
};

}  // namespace ff
