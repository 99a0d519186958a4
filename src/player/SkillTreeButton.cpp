/*
 * Paints one talent and passes clicks on to the screen. `Setup` writes icon, level and lock from
 * the data it is given; `OnClick` finds the `SkillTree` among its parents, has it clear the old
 * highlight and show this talent, then highlights itself. `locked` is set by `Setup` and read by
 * both `OnClick` and the screen's detail area.
 */
#include "player/SkillTreeButton.h"

#include <string>

#include "platform/audio/SoundManager.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/SkillDataManager.h"
#include "player/SkillTree.h"

namespace ff {

namespace {

void SetAlpha(Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void Show(Component* c, bool on) {
    if (c) c->entity()->SetActive(on);
}

}  // namespace

void SkillTreeButton::Awake() {
    if (Button* button = GetComponent<Button>()) {
        button->onClick.AddListener([this] {
            PlayClickSound();
            OnClick();
        }, this);
    }
}

SkillTree* SkillTreeButton::Tree() const { return entity()->GetComponentInParent<SkillTree>(); }

const Sprite* SkillTreeButton::IconOf(int index) const {
    // The order is the talent index, so a new sprite must go at the position of its talent.
    const std::array<const Sprite*, 10> icons{spriteHealthAdd, spritePotionAdd, spriteBlood, 幸运图片, 鬼手图片,
                                              火力图片,        轻盈图片,        护体图片,    穿杨图片, 速冷图片};
    return index >= 0 && index < int(icons.size()) ? icons[size_t(index)] : nullptr;
}

void SkillTreeButton::Setup(const SkillData& data, const SkillSaveData& save) {
    if (Image* icon = skillImg.get(); icon && data.index >= 0 && data.index < 10) icon->SetSprite(IconOf(data.index));
    if (Text* t = levelText.get()) t->text = std::to_string(save.skillLevel) + "/" + std::to_string(data.level);
    // -1 marks a talent that builds on no other, so it is open from the start.
    if (data.unlockSkillIndex == -1) {
        SetLock(false);
        return;
    }
    SkillDataManager* talents = SkillDataManager::Instance.get();
    // Without the data manager the lock cannot be checked, and the talent stays locked.
    SetLock(!talents || talents->IsLocked(data));
}

void SkillTreeButton::SetLock(bool on) {
    locked = on;
    SetAlpha(skillImg.get(), on ? kLockedIconAlpha : 1.f);
    Show(lockImg.get(), on);
    Show(levelText.get(), !on);
    if (CanvasGroup* link = linkGroup.get()) link->alpha = on ? 0.35f : 1.f;
}

void SkillTreeButton::OnClick() {
    if (SkillTree* tree = Tree()) {
        // Clearing must come before `selected` is set below, or this button would lose its own new
        // highlight.
        tree->DeSelectAll();
        tree->Select(*this);
    }
    if (!locked) {
        selected = true;
        if (Image* face = buttonImg.get(); face && selectedButton) face->SetSprite(selectedButton);
    }
}

void SkillTreeButton::CancelClick() {
    // The screen calls this on all its buttons; those not highlighted keep their sprite untouched.
    if (!selected) return;
    selected = false;
    if (Image* face = buttonImg.get(); face && normalButton) face->SetSprite(normalButton);
}

void SkillTreeButton::PlayClickSound() {
    if (!clickSound.empty()) engine().Service<SoundManager>().PlaySound(clickSound, entity()->position());
}

}  // namespace ff
