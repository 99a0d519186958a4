#pragma once
/// The reward box: shows the coins of an award with a claim button and, when a rewarded
/// advertisement can be shown, a button that doubles them once the advertisement was watched to
/// the end (an interrupted one still pays the single amount). Closing the app while the
/// advertisement plays pays nothing, and the award stays claimable. Reached through `Instance`;
/// hidden at creation. It dims what lies behind it but leaves pausing to the menu that opened it.
#include <functional>
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class Text;

class RewardMessageBox : public Component {
public:
    static inline Ref<RewardMessageBox> Instance;
    /// `MyMenu.PlayAwardSound()`; false (or unset) when there is no menu: the box plays `soundAward` itself.
    static inline std::function<bool()> PlayAwardSound;

    Ref<Button> buttonAD;
    Ref<Button> buttonGet;
    Ref<Text> coinText;
    AudioClipRef soundAward;

    /// Opens the box for `coin` coins; `achievementProcess` runs after the payment. With an award
    /// index the payment and the award's claimed mark are one step (`AwardDataManager::Claim`),
    /// and an award claimed before pays nothing.
    void Show(int coin, std::function<void()> achievementProcess, int awardIndex = -1);
    bool IsOpen() const;
    void Hide();

    void Awake() override;

private:
    /// False when nothing was paid (the award was claimed before).
    bool Pay(int coin, int awardIndex, bool doubled);
    void Finish(const std::function<void()>& achievementProcess);
    static std::string CoinText(const char* key, int coin);
};

}  // namespace ff
