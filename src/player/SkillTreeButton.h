#pragma once
/// One talent of the talent-tree screen: its face, icon, padlock and "level/maximum" text, shown
/// locked until the talent it builds on has a level. Clicking it clicks a sound and shows the
/// talent in the screen's detail area; an unlocked talent is also highlighted. The images, the
/// text and the line to the talent it builds on are its own children; the sprites belong to the
/// sprite library.
#include <array>

#include "foundation/SkillData.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "player/SkillSaveData.h"

namespace ff {

class CanvasGroup;
class Image;
class Text;
class SkillTree;

class SkillTreeButton : public Component {
public:
    static constexpr float kLockedIconAlpha = 0.4f;

    /// The talent shown (set in the scene).
    int skillIndex = 0;
    Ref<Image> buttonImg;
    Ref<Image> skillImg;
    Ref<Image> lockImg;
    Ref<Text> levelText;
    /// The line up to the talent this one builds on, if drawn; dimmed while locked.
    Ref<CanvasGroup> linkGroup;
    bool selected = false;
    bool locked = true;
    const Sprite* selectedButton = nullptr;
    const Sprite* normalButton = nullptr;
    /// The icons of talents 0 … 9.
    const Sprite* spriteHealthAdd = nullptr;
    const Sprite* spritePotionAdd = nullptr;
    const Sprite* spriteBlood = nullptr;
    const Sprite* 幸运图片 = nullptr;
    const Sprite* 鬼手图片 = nullptr;
    const Sprite* 火力图片 = nullptr;
    const Sprite* 轻盈图片 = nullptr;
    const Sprite* 护体图片 = nullptr;
    const Sprite* 穿杨图片 = nullptr;
    const Sprite* 速冷图片 = nullptr;
    AudioClipRef clickSound;

    void Awake() override;

    /// Shows the talent's row and stored level: icon, level text and lock.
    void Setup(const SkillData& data, const SkillSaveData& save);
    void SetLock(bool locked);
    /// Shows this talent in the screen above; highlights it unless it is locked.
    void OnClick();
    void PlayClickSound();
    void CancelClick();

    /// The icon for a talent index; null for an index without one.
    const Sprite* IconOf(int index) const;

private:
    SkillTree* Tree() const;
};

}  // namespace ff
