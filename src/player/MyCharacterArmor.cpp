#include "player/MyCharacterArmor.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundManager.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "player/DashTrail.h"
#include "player/MyCharacterDash2D.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyCharacterSkillShield.h"
#include "player/SkillTimeBar.h"

namespace ff {

void MyCharacterArmor::Awake() {
    if (entity()->CompareTag("Player")) PlayerInstance = this;
    MyCharacterSkillData::Set时间项链技能(false);
}

void MyCharacterArmor::OnDestroy() {
    if (necklaceTimer_) EndNecklace();
}

Inventory* MyCharacterArmor::ArmorInventory() {
    if (!inventory_ && scene()) inventory_ = Inventory::Find(*scene(), kInventoryName);
    return inventory_.get();
}

InventoryItem* MyCharacterArmor::ArmInventoryItem() {
    Inventory* inv = ArmorInventory();
    InventoryItem* item = inv ? inv->Slot(0) : nullptr;
    return InventoryItem::IsNull(item) ? nullptr : item;
}

void MyCharacterArmor::SkillStart() {
    const InventoryItem* worn = ArmInventoryItem();
    if (!worn) return;
    if (worn->itemID == "Shoe01")
        BootsDash();
    else if (worn->itemID == "Shield01")
        圣光盾技能开始();
    else if (worn->itemID == "TimeNecklace")
        TimeNecklaceSkillStart();
}

void MyCharacterArmor::BootsDash() {
    auto* dash = GetComponent<MyCharacterDash2D>();
    if (!dash) return;
    dash->DashStart();
    if (!dash->IsDashing()) return;
    if (auto* trail = GetComponent<DashTrail>()) trail->Play(dash->dashDuration);
}

void MyCharacterArmor::圣光盾技能开始() {
    auto* shield = GetComponent<MyCharacterSkillShield>();
    if (!shield) {
        Log::Warning("MyCharacterArmor on \"" + entity()->name() + "\": no MyCharacterSkillShield; the holy shield does nothing");
        return;
    }
    if (SkillTimeBar* bar = SkillTimeBar::Instance.get()) bar->显示圣光盾技能时间条(shield->skillDuration);
    shield->SkillStart();
}

void MyCharacterArmor::TimeNecklaceSkillStart() {
    MyCharacterSkillData::Set时间项链技能(true);
    if (SkillTimeBar* bar = SkillTimeBar::Instance.get()) bar->ShowSkillBar(kNecklaceDuration);
    // A second use within the 5 s starts the time again with one sound, instead of letting the
    // first use's end cut the second short.
    if (necklaceTimer_) scene()->timers().Cancel(necklaceTimer_);
    StopNecklaceSound();
    necklaceSound_ = engine().Service<SoundManager>().PlaySound(时间项链音效, entity()->position(), true);
    necklaceTimer_ = scene()->timers().After(
        kNecklaceDuration,
        [this] {
            necklaceTimer_ = 0;
            EndNecklace();
        },
        false, this);
}

void MyCharacterArmor::StopNecklaceSound() {
    if (AudioSource* s = necklaceSound_.get()) engine().Service<SoundManager>().StopLoopingSound(s);
    necklaceSound_ = nullptr;
}

void MyCharacterArmor::EndNecklace() {
    if (necklaceTimer_ && scene()) scene()->timers().Cancel(necklaceTimer_);
    necklaceTimer_ = 0;
    StopNecklaceSound();
    MyCharacterSkillData::Set时间项链技能(false);
}

}  // namespace ff
