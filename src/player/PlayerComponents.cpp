#include "player/PlayerComponents.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/audio/AudioComponents.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterAutoAim.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterInitWeapon.h"
#include "player/MyCharacterMovement.h"
#include "player/MyGUIManager.h"
#include "player/MyCharacterSkillShield.h"
#include "player/MyInputManager.h"
#include "player/SkillDataManager.h"
#include "player/SkillTree.h"
#include "player/SkillTreeButton.h"
#include "player/TargetArrow.h"

namespace ff {

void RegisterPlayerComponents(ComponentRegistry& reg) {
    if (!reg.Find<Character>()) RegisterCharacterComponents(reg);

    reg.Add<MyCharacterMovement>("MyCharacterMovement").Inherit<CharacterMovement>();
    reg.Add<MyCharacterDash2D>("MyCharacterDash2D").Inherit<CharacterDash2D>().Field("bar", &MyCharacterDash2D::bar);
    reg.Add<MyInputManager>("MyInputManager")
        .Inherit<InputManager>()
        .Field("ButtonPick", &MyInputManager::ButtonPick)
        .Field("skillTree", &MyInputManager::skillTree);
    reg.Add<MyGUIManager>("MyGUIManager")
        .Inherit<GUIManager>()
        .Field("barB", &MyGUIManager::barB)
        .Field("barX", &MyGUIManager::barX)
        .Field("barY", &MyGUIManager::barY)
        .Field("joystickFixed", &MyGUIManager::joystickFixed)
        .Field("joystickFloating", &MyGUIManager::joystickFloating);
    reg.Add<MyCharacterSkillShield>("MyCharacterSkillShield").Field("skillUsing", &MyCharacterSkillShield::skillUsing);
    reg.Add<TargetArrow>("TargetArrow").Field("ArrowCanvas", &TargetArrow::ArrowCanvas);
    reg.Add<MyCharacterAutoAim>("MyCharacterAutoAim")
        .Field("aimTargetMask", &MyCharacterAutoAim::aimTargetMask)
        .Field("obstacleMask", &MyCharacterAutoAim::obstacleMask);
    reg.Add<MyCharacterInitWeapon>("MyCharacterInitWeapon")
        .Field("weapons", &MyCharacterInitWeapon::weapons)
        .Field("targetInventoryName", &MyCharacterInitWeapon::targetInventoryName);
    reg.Add<SkillDataManager>("SkillDataManager");
    reg.Add<SkillTreeButton>("SkillTreeButton")
        .Field("skillIndex", &SkillTreeButton::skillIndex)
        .Field("buttonImg", &SkillTreeButton::buttonImg)
        .Field("skillImg", &SkillTreeButton::skillImg)
        .Field("lockImg", &SkillTreeButton::lockImg)
        .Field("levelText", &SkillTreeButton::levelText)
        .Field("linkGroup", &SkillTreeButton::linkGroup)
        .Field("selectedButton", &SkillTreeButton::selectedButton)
        .Field("normalButton", &SkillTreeButton::normalButton)
        .Field("spriteHealthAdd", &SkillTreeButton::spriteHealthAdd)
        .Field("spritePotionAdd", &SkillTreeButton::spritePotionAdd)
        .Field("spriteBlood", &SkillTreeButton::spriteBlood)
        .Field("幸运图片", &SkillTreeButton::幸运图片)
        .Field("鬼手图片", &SkillTreeButton::鬼手图片)
        .Field("火力图片", &SkillTreeButton::火力图片)
        .Field("轻盈图片", &SkillTreeButton::轻盈图片)
        .Field("护体图片", &SkillTreeButton::护体图片)
        .Field("穿杨图片", &SkillTreeButton::穿杨图片)
        .Field("速冷图片", &SkillTreeButton::速冷图片)
        .Field("clickSound", &SkillTreeButton::clickSound);
    reg.Add<SkillTree>("SkillTree")
        .Field("skillTitleText", &SkillTree::skillTitleText)
        .Field("skillDesText", &SkillTree::skillDesText)
        .Field("nowStateText", &SkillTree::nowStateText)
        .Field("upgradeStateText", &SkillTree::upgradeStateText)
        .Field("coinText", &SkillTree::coinText)
        .Field("upgradeButton", &SkillTree::upgradeButton)
        .Field("descriptionGroup", &SkillTree::descriptionGroup)
        .Field("ownedCoinText", &SkillTree::ownedCoinText)
        .Field("soundUpgrade", &SkillTree::soundUpgrade)
        .Field("天赋树广告按钮", &SkillTree::天赋树广告按钮);
}

}  // namespace ff
