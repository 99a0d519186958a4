/*
 * Fills the registry with the player's component types, each entry tying a text name to a C++ type
 * and text keys to member pointers. No component is created here; the entries describe which
 * members a template can set by name. Types that extend a framework component take its fields over
 * through `Inherit`, while the three skills built on the ability base add the shared ones through
 * `AbilityFields`. Members without a key are run-time state or are found by the component's own
 * code.
 */
#include "player/PlayerComponents.h"

#include "platform/character/Character.h"
#include "platform/character/CharacterComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/audio/AudioComponents.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/render/RenderCodecs.h"
#include "platform/ui/Toggle.h"
#include "player/DashTrail.h"
#include "player/MenuSettingJoystick.h"
#include "player/MyCharacterArmor.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterAutoAim.h"
#include "player/MyCharacterFireCannon.h"
#include "player/MyCharacterSkillFireWall.h"
#include "player/MyMagic.h"
#include "player/MyMagicBar.h"
#include "player/NecklaceTint.h"
#include "player/SkillTimeBar.h"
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

namespace {
// The ability base is not a registered type, so each skill names the shared fields itself.
template <class A>
TypeBuilder<A>& AbilityFields(TypeBuilder<A>& b) {
    // The pointers are to members of `CharacterAbility`, so `A` has to derive from it. The fields
    // go onto the builder passed in, and the same builder comes back; the callers below ignore the
    // result.
    return b.Field("abilityPermitted", &CharacterAbility::abilityPermitted)
        .Field("abilityStartSfx", &CharacterAbility::abilityStartSfx)
        .Field("abilityStopSfx", &CharacterAbility::abilityStopSfx);
}
}  // namespace

// The strings are the contract with template data, the member pointers are not: renaming a C++
// member is harmless while its key stays, but changing a key cuts off the data that uses the old
// one. Meant to run once per registry, because the `Add` calls have no guard of their own.
void RegisterPlayerComponents(ComponentRegistry& reg) {
    // `Character` stands for the whole framework set: if it is found, the set counts as registered
    // and is not added again. This comes first so that the framework types named by `Inherit`
    // below are already known.
    if (!reg.Find<Character>()) RegisterCharacterComponents(reg);

    // No field of its own: everything that can be set comes from `CharacterMovement`.
    reg.Add<MyCharacterMovement>("MyCharacterMovement").Inherit<CharacterMovement>();
    reg.Add<MyCharacterDash2D>("MyCharacterDash2D").Inherit<CharacterDash2D>().Field("bar", &MyCharacterDash2D::bar);
    // Inherited fields and the type's own two sit side by side under one name, so a template sets
    // both kinds in the same place.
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
    {
        // The builder is kept in a local because `AbilityFields` takes it by non-const reference,
        // after the skill's own fields are on it. The braces let each skill reuse the name `b`.
        auto b = reg.Add<MyCharacterSkillShield>("MyCharacterSkillShield");
        b.Field("shieldSkillBlueprint", &MyCharacterSkillShield::shieldSkillBlueprint)
            .Field("skillUsing", &MyCharacterSkillShield::skillUsing)
            .Field("skillDuration", &MyCharacterSkillShield::skillDuration)
            .Field("flashTime", &MyCharacterSkillShield::flashTime);
        AbilityFields(b);
    }
    {
        auto b = reg.Add<MyCharacterSkillFireWall>("MyCharacterSkillFireWall");
        b.Field("fire", &MyCharacterSkillFireWall::fire)
            .Field("cooldown", &MyCharacterSkillFireWall::cooldown)
            .Field("bar", &MyCharacterSkillFireWall::bar);
        // Without this call the skill would still register, but a template could not set its
        // permission flag or its start and stop sounds.
        AbilityFields(b);
    }
    {
        auto b = reg.Add<MyCharacterFireCannon>("MyCharacterFireCannon");
        b.Field("cannon", &MyCharacterFireCannon::cannon)
            .Field("cooldown", &MyCharacterFireCannon::cooldown)
            .Field("bar", &MyCharacterFireCannon::bar);
        AbilityFields(b);
    }
    // The key is a non-ASCII literal spelled like the member. Saving this source in another
    // encoding can change its bytes, and then the key no longer matches the data; the same holds
    // for the other Chinese keys below.
    reg.Add<MyCharacterArmor>("MyCharacterArmor").Field("时间项链音效", &MyCharacterArmor::时间项链音效);
    reg.Add<DashTrail>("DashTrail")
        .Field("model", &DashTrail::model)
        .Field("interval", &DashTrail::interval)
        .Field("fadeTime", &DashTrail::fadeTime)
        .Field("ghostCount", &DashTrail::ghostCount)
        .Field("tint", &DashTrail::tint);
    // The necklace icon has no key, since `SkillTimeBar::Awake` takes it from the sprite that
    // `iconImage` carries. The shield icon has no such source and must be set here.
    reg.Add<SkillTimeBar>("SkillTimeBar")
        .Field("iconImage", &SkillTimeBar::iconImage)
        .Field("fg", &SkillTimeBar::fg)
        .Field("圣光盾图标", &SkillTimeBar::圣光盾图标);
    // `image_` and `phase_` stay out: `Awake` finds the image on the same entity, and the phase
    // restarts with each switch.
    reg.Add<NecklaceTint>("NecklaceTint")
        .Field("minAlpha", &NecklaceTint::minAlpha)
        .Field("maxAlpha", &NecklaceTint::maxAlpha)
        .Field("period", &NecklaceTint::period);
    reg.Add<MenuSettingJoystick>("MenuSettingJoystick")
        .Field("固定", &MenuSettingJoystick::固定)
        .Field("活动", &MenuSettingJoystick::活动);
    reg.Add<MyMagic>("MyMagic")
        .Field("InitialMagic", &MyMagic::InitialMagic)
        .Field("MaximumMagic", &MyMagic::MaximumMagic)
        .Field("resumeMagicPerSecond", &MyMagic::resumeMagicPerSecond);
    // Both enums give each enumerator a text name, so data can say "Drawn" instead of 1. A new
    // enumerator needs a `Value` line here as well as its entry in the header.
    reg.Enum<MyMagicBar::MagicBarTypes>("MagicBarTypes")
        .Value("Blueprint", MyMagicBar::MagicBarTypes::Blueprint)
        .Value("Drawn", MyMagicBar::MagicBarTypes::Drawn);
    // The registered name is "MagicBarTimeScales", longer than the C++ name `TimeScales`; use the
    // registered one when looking the enum up by name.
    reg.Enum<MyMagicBar::TimeScales>("MagicBarTimeScales")
        .Value("UnscaledTime", MyMagicBar::TimeScales::UnscaledTime)
        .Value("Time", MyMagicBar::TimeScales::Time);
    // Covers every public data member of `MyMagicBar`, so a new setting there needs a line here
    // before a template can reach it. The private progress values and timers are left out; a bar
    // starts from their defaults, full at 1.
    reg.Add<MyMagicBar>("MyMagicBar")
        .Field("MagicBarType", &MyMagicBar::MagicBarType)
        .Field("TimeScale", &MyMagicBar::TimeScale)
        .Field("MagicBarBlueprint", &MyMagicBar::MagicBarBlueprint)
        .Field("Size", &MyMagicBar::Size)
        .Field("BackgroundPadding", &MyMagicBar::BackgroundPadding)
        .Field("ForegroundColor", &MyMagicBar::ForegroundColor)
        .Field("DelayedColor", &MyMagicBar::DelayedColor)
        .Field("BorderColor", &MyMagicBar::BorderColor)
        .Field("BackgroundColor", &MyMagicBar::BackgroundColor)
        .Field("SortingLayerName", &MyMagicBar::SortingLayerName)
        .Field("Delay", &MyMagicBar::Delay)
        .Field("LerpFrontBar", &MyMagicBar::LerpFrontBar)
        .Field("LerpFrontBarSpeed", &MyMagicBar::LerpFrontBarSpeed)
        .Field("LerpDelayedBar", &MyMagicBar::LerpDelayedBar)
        .Field("LerpDelayedBarSpeed", &MyMagicBar::LerpDelayedBarSpeed)
        .Field("InstantiatedOnDeath", &MyMagicBar::InstantiatedOnDeath)
        .Field("MagicBarOffset", &MyMagicBar::MagicBarOffset)
        .Field("AlwaysVisible", &MyMagicBar::AlwaysVisible)
        .Field("DisplayDurationOnHit", &MyMagicBar::DisplayDurationOnHit)
        .Field("HideBarAtZero", &MyMagicBar::HideBarAtZero)
        .Field("HideBarAtZeroDelay", &MyMagicBar::HideBarAtZeroDelay);
    reg.Add<TargetArrow>("TargetArrow").Field("ArrowCanvas", &TargetArrow::ArrowCanvas);
    reg.Add<MyCharacterAutoAim>("MyCharacterAutoAim")
        .Field("aimTargetMask", &MyCharacterAutoAim::aimTargetMask)
        .Field("obstacleMask", &MyCharacterAutoAim::obstacleMask);
    reg.Add<MyCharacterInitWeapon>("MyCharacterInitWeapon")
        .Field("weapons", &MyCharacterInitWeapon::weapons)
        .Field("targetInventoryName", &MyCharacterInitWeapon::targetInventoryName);
    // No fields to set: `Awake` reads the talent table through `SkillDataList` and the levels from
    // the save file.
    reg.Add<SkillDataManager>("SkillDataManager");
    // `skillIndex` is the plain number among references and pictures; a wrong picture key affects
    // one image, a wrong index would tie the button to another talent.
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
