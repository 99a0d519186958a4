/*
 * Shows a coin reward and pays it when a button is pressed: the plain amount at once, or double
 * after a watched ad. Show wires both buttons for the current reward; each click hides the box,
 * calls Pay, and on success shows the message and runs Finish. Rewards tied to an award go through
 * AwardDataManager, others straight to the coin stores.
 */
#include "achievements/RewardMessageBox.h"

#include "achievements/AwardDataManager.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/MessageBoxUp.h"
#include "interface/广告管理器.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

void RewardMessageBox::Awake() {
    Instance = this;
    entity()->SetActive(false);
}

bool RewardMessageBox::IsOpen() const { return entity() && entity()->activeSelf(); }

void RewardMessageBox::Hide() { entity()->SetActive(false); }

// Replaces each "xxx" and searches on behind the inserted number: "xxx + xxx" with 50 gives "50 +
// 50". Without a language manager the text is empty.
std::string RewardMessageBox::CoinText(const char* key, int coin) {
    LanguageDataManager* texts = LanguageDataManager::Instance.get();
    std::string text = texts ? texts->GetContent(key) : std::string();
    const std::string number = std::to_string(coin);
    for (size_t at = text.find("xxx"); at != std::string::npos; at = text.find("xxx", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

bool RewardMessageBox::Pay(int coin, int awardIndex, bool doubled) {
    // A negative index means a reward with no award behind it, so there is no claim to record.
    if (awardIndex >= 0) {
        AwardDataManager* awards = AwardDataManager::Instance.get();
        return awards && awards->Claim(awardIndex, coin, doubled);
    }
    PlayerDataUtility::Coin(PlayerDataUtility::Coin() + coin);
    PlayerDataUtility::总获得金币(PlayerDataUtility::总获得金币() + coin);
    return true;
}

void RewardMessageBox::Finish(const std::function<void()>& achievementProcess) {
    if (achievementProcess) achievementProcess();
    // A PlayAwardSound that returns true takes the place of the box's own sound.
    if (PlayAwardSound && PlayAwardSound()) return;
    if (!soundAward.empty()) engine().Service<SoundManager>().PlaySound(soundAward, entity()->position());
}

void RewardMessageBox::Show(int coin, std::function<void()> achievementProcess, int awardIndex) {
    entity()->SetActive(true);
    if (coinText) coinText->text = std::to_string(coin);
    Ref<RewardMessageBox> self(this);
    if (buttonGet) {
        // The box is reused, so a listener left from an earlier Show would pay that reward too.
        buttonGet->onClick.RemoveAllListeners();
        buttonGet->onClick.AddListener(
            [self, coin, achievementProcess, awardIndex] {
                if (!self) return;
                self->Hide();
                // A refused payment ends here with the box closed: no message, no callback, no
                // sound.
                if (!self->Pay(coin, awardIndex, false)) return;
                if (MessageBoxUp* up = MessageBoxUp::Instance.get()) up->ShowText(CoinText("获得金币", coin));
                self->Finish(achievementProcess);
            },
            this);
    }
    if (buttonAD) {
        广告管理器* ads = 广告管理器::Instance.get();
        // Without an ads service there is nothing to watch, so no button offers it.
        buttonAD->entity()->SetActive(ads && ads->激励广告可用());
        buttonAD->onClick.RemoveAllListeners();
        buttonAD->onClick.AddListener(
            [self, coin, achievementProcess, awardIndex] {
                if (!self) return;
                self->Hide();
                // Looked up anew, since the manager may have gone since Show; without one the
                // normal amount is paid.
                广告管理器* ads = 广告管理器::Instance.get();
                // Carries its own copies and tests the box again, because the ad may report back
                // after the box is gone.
                auto done = [self, coin, achievementProcess, awardIndex](bool watched) {
                    if (!self) return;
                    // For 50 coins, a watched ad pays 100 and an unfinished one still pays 50.
                    const int paid = watched ? 2 * coin : coin;
                    if (!self->Pay(paid, awardIndex, watched)) return;
                    if (MessageBoxUp* up = MessageBoxUp::Instance.get())
                        up->ShowText(watched ? CoinText("获得金币", paid) : CoinText("播放未完成获得金币", paid));
                    self->Finish(achievementProcess);
                };
                if (ads) ads->显示激励广告(done);
                else done(false);
            },
            this);
    }
}

}  // namespace ff
