/*
 * Fills one award line and wires its claim button to the shared reward box. The box pays; its
 * callback then fetches the claimed award, runs Setup again on the same line and has the grid
 * recount.
 */
#include "achievements/MenuItemAward.h"

#include "achievements/AwardDataManager.h"
#include "achievements/MenuAwardGrid.h"
#include "achievements/RewardMessageBox.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

void MenuItemAward::Setup(const MyAward& item) {
    myAward_ = item;
    if (descriptionText) descriptionText->text = item.description;
    if (awardText) awardText->text = std::to_string(item.award);
    Button* button = getButton ? getButton->GetComponent<Button>() : nullptr;
    // Setup runs again on the same line after a claim, so the earlier listener has to go first.
    if (button) button->onClick.RemoveAllListeners();
    if (!item.canGet) {
        if (getButton) getButton->SetActive(false);
        if (gotButton) gotButton->SetActive(true);
        return;
    }
    if (getButton) getButton->SetActive(true);
    if (gotButton) gotButton->SetActive(false);
    if (!button) return;
    Ref<MenuItemAward> self(this);
    // Copied out because the click comes long after `item`, a reference, may have gone.
    const int index = item.index;
    const int coins = item.award;
    button->onClick.AddListener(
        [self, index, coins] {
            RewardMessageBox* box = RewardMessageBox::Instance.get();
            if (!box) return;
            box->Show(
                coins,
                [self, index] {
                    AwardDataManager* awards = AwardDataManager::Instance.get();
                    // The line may have been destroyed while the box was open; the Ref shows that.
                    if (!self || !awards) return;
                    if (std::optional<MyAward> got = awards->GotAward(index)) self->Setup(*got);
                    Entity* parent = self->entity()->parent();
                    if (auto* grid = parent ? parent->GetComponent<MenuAwardGrid>() : nullptr) grid->UpdateWaitCountText();
                },
                index);
        },
        this);
}

}  // namespace ff
