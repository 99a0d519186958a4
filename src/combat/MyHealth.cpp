/*
 * Carries a hit from Damage, which filters and rewrites it, to Damage2, which subtracts it and
 * reports it, and on to Kill when health reaches zero. A deadly hit on the player may pause in
 * between, at a prompt whose buttons lead either to Revived or back to Damage2. Timed
 * invincibility is shared between Damage and the routine DamageOnAfter through invulnerable and
 * damageOnRoutine_. Effects outside this class go through hooks that are tested before each call.
 */
#include "combat/MyHealth.h"

#include <algorithm>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "combat/DamageNumberPool.h"
#include "combat/PickupText.h"
#include "combat/CharacterSkillState.h"
#include "combat/FloatingDamageNumber.h"
#include "combat/MyHealthBar.h"
#include "combat/MyStaffHanShuangDan.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/MessageBoxUp.h"
#include "interface/广告管理器.h"
#include "interface/消息框多按钮.h"
#include "platform/character/Character.h"
#include "platform/character/ItemPicker.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/Projectile.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/templates/Templates.h"
#include "player/MyCharacterSkillData.h"
#include "player/MyCharacterSkillShield.h"
#include "player/TargetArrow.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

/// The text of a language key; the key itself while no language manager is up.
std::string KeyText(std::string_view key) {
    if (LanguageDataManager* l = LanguageDataManager::Instance.get()) return l->GetContent(key);
    return std::string(key);
}

// Leaving out the first letter matches both "Shadow" and "shadow".
bool IsShadow(const Entity& e) { return e.name().find("hadow") != std::string::npos; }

}  // namespace

bool MyHealth::IsPlayer() const { return entity()->CompareTag("Player"); }

void MyHealth::OnEnable() {
    if (Entity* m = model.get()) m->SetActive(true);
    if (!IsPlayer()) DamageEnabled();
    UpdateHealthBar(false);
}

void MyHealth::Start() {
    Health::Start();
    UpdatePlayerHealth(true);
    // Must come before the doubling below: on floor 4 a non-player under 困难 starts with 2000, not
    // 1000.
    if (WorldManager* w = WorldManager::Instance.get(); w && w->CurrentLevel == 4) {
        maximumHealth = 1000;
        currentHealth = 1000;
    }
    if (!IsPlayer() && PlayerDataUtility::当前游戏难度 == 游戏难度::困难) {
        maximumHealth *= 2;
        currentHealth = maximumHealth;
    }
    UpdateHealthBar(false);
}

void MyHealth::UpdatePlayerHealth(bool full) {
    if (!IsPlayer()) return;
    maximumHealth = MyCharacterSkillData::HealthAll();
    if (full) currentHealth = maximumHealth;
    if (MyHealthBar* bar = GetComponent<MyHealthBar>()) bar->UpdateProgressBar();
}

void MyHealth::Damage(int damage, Entity* instigator, float /*flickerDuration*/, float invincibilityDuration) {
    if (玩家进房间无敌) return;
    if (auto* shield = GetComponent<MyCharacterSkillShield>(); shield && shield->skillUsing) return;
    if (invulnerable) return;
    // A body whose initialHealth is 0 is let through even at zero health; others take no more hits
    // once they are down.
    if (currentHealth <= 0 && initialHealth != 0) return;

    bool player = IsPlayer();
    // The window opens before the damage is worked out, so it also covers a hit held back by the
    // revive prompt.
    if (invincibilityDuration > 0.f && player) {
        DamageDisabled();
        // DamageEnabled clears the flag without stopping a pending wait. That old wait has to be
        // stopped here, or it would end the new window too early.
        if (damageOnRoutine_) StopRoutine(damageOnRoutine_);
        damageOnRoutine_ = StartRoutine(DamageOnAfter(invincibilityDuration));
    }
    if (player) {
        if (damage <= 0) damage = 1;
        switch (PlayerDataUtility::当前游戏难度) {
            case 游戏难度::困难: damage *= 2; break;
            case 游戏难度::简单: damage /= 2; break;
            case 游戏难度::普通: break;
        }
        // The difficulty is applied before the protection, and the result is never below 1. A hit
        // of 5 with 护体 at 3 costs 10 - 3 = 7 under 困难, while under 简单 it is 2 - 3 = -1, raised to
        // 1.
        damage -= MyCharacterSkillData::护体();
        if (damage <= 1) damage = 1;
        游戏管理器* gm = 游戏管理器::Instance.get();
        广告管理器* ads = 广告管理器::Instance.get();
        // The offer needs a hit that would kill, no revival used so far, an ad ready to show and a
        // message box to ask with. If one of these is lacking the hit goes straight on.
        if (currentHealth - damage <= 0 && gm && gm->复活次数 == 0 && ads && ads->激励广告可用() &&
            消息框多按钮::Instance) {
            OpenRevivePrompt(damage, instigator);
            return;  // the hit is held back
        }
    }
    Damage2(damage, instigator);
}

void MyHealth::OpenRevivePrompt(int damage, Entity* instigator) {
    // The buttons may be pressed much later, when the body or the instigator is gone, so the
    // callbacks hold Refs and test them instead of keeping raw pointers.
    Ref<MyHealth> self(this);
    Ref<Entity> by(instigator);
    promptOpened_ = true;
    消息框多按钮::Instance->显示消息(
        KeyText("死亡广告播放按钮消息"), {KeyText("死亡广告播放按钮确认"), KeyText("死亡广告播放按钮取消")},
        {[self] {
             if (!self) return;
             if (广告管理器* ads = 广告管理器::Instance.get())
                 ads->显示激励广告([self](bool 完成) {
                     if (MyHealth* h = self.get()) h->Revived(完成);
                 });
             else if (self)
                 self->Revived(false);
         },
         [self, by, damage] {
             // Declining applies the held hit through Damage2, not Damage: the amount is already
             // scaled, and the invulnerable flag set by this same hit would swallow it.
             if (MyHealth* h = self.get()) h->Damage2(damage, by.get());
             if (消息框多按钮* box = 消息框多按钮::Instance.get()) box->entity()->SetActive(false);
             if (MyHealth* h = self.get()) h->engine().time().timeScale = 1.f;
         }},
        false);
}

void MyHealth::Revived(bool 完成) {
    // Counted whether or not the ad was watched to the end, which stops Damage from offering a
    // second revival while the count stands.
    if (游戏管理器* gm = 游戏管理器::Instance.get()) gm->复活次数 += 1;
    if (完成) {
        currentHealth = maximumHealth;
    } else {
        if (MessageBoxUp* up = MessageBoxUp::Instance.get()) up->ShowText(KeyText("死亡广告播放未完成"));
        // An unfinished ad still keeps the player alive, with 1 health. The held hit is dropped in
        // both branches.
        currentHealth = 1;
    }
    UpdateHealthBar(true);
    if (CharacterSkillState* s = GetComponent<CharacterSkillState>()) s->FrozenToNormal();
    if (消息框多按钮* box = 消息框多按钮::Instance.get()) box->entity()->SetActive(false);
    engine().time().timeScale = 1.f;
    if (engine().trace().IsOpen()) engine().trace().Write("revive", {{"watched", 完成}, {"health", currentHealth}});
}

int MyHealth::Damage2(int damage, Entity* instigator) {
    // 火力 is added for the player's shots only. A projectile is judged by its owner's tag; a frost
    // shot with no owned projectile is judged by its dontShootTag. The bonus also shows in the
    // event, the floating number and the return value.
    if (instigator) {
        Projectile* p = instigator->GetComponent<Projectile>();
        if (p && p->owner()) {
            if (p->owner()->CompareTag("Player")) damage += MyCharacterSkillData::火力();
        } else if (auto* frost = instigator->GetComponent<MyStaffHanShuangDan>(); frost && frost->dontShootTag == "Player") {
            damage += MyCharacterSkillData::火力();
        }
    }
    int previous = currentHealth;
    currentHealth -= damage;
    lastInstigator_ = instigator;
    // Runs before the clamp, so currentHealth may be negative at this point.
    RaiseHit();
    if (currentHealth < 0) currentHealth = 0;
    // Carries the clamped health but the full damage: 10 damage at 3 health reports health 0,
    // damage 10, previous 3.
    engine().events().Raise(HealthDamageEvent{this, character(), instigator, currentHealth, damage, previous});
    if (Animator* a = animator()) a->SetTrigger("Damage");
    if (Feedbacks* f = damageFeedbacks.get()) f->PlayFeedbacks(entity()->position());
    显示语句(instigator);
    if (Trace& trace = engine().trace(); trace.IsOpen())
        trace.Write("hit", {{"target", entity()->name()},
                            {"instigator", instigator ? instigator->name() : std::string()},
                            {"damage", damage},
                            {"health", currentHealth}});
    if (currentHealth <= 0) {
        currentHealth = 0;
        UpdateHealthBar(true);
        Kill();
    } else {
        UpdateHealthBar(true);
    }
    // Comes after Kill, so the deadly hit gets its number and is counted too.
    ShowFloatingNumber(damage);
    CountHitTaken(damage);
    return damage;
}

void MyHealth::ShowFloatingNumber(int damage) {
    Templates& templates = engine().Service<Templates>();
    damageNumber = templates.Load("DamageCanvas");
    if (!damageNumber) return;
    // A random shift of up to half a unit on each axis keeps numbers from quick hits from stacking
    // exactly.
    Vec2 at = entity()->position() + Vec2{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)};
    // Numbers come from the scene's pool once there is one: a busy fight makes dozens a second.
    DamageNumberPool* pool = DamageNumberPool::Instance.get();
    Entity* clone = pool ? pool->Take(*damageNumber, at) : templates.Instantiate(*damageNumber, at);
    if (!clone) return;
    clone->SetRotation(0.f);
    if (auto* number = clone->GetComponentInChildren<FloatingDamageNumber>(true)) number->ShowDamage(damage);
}

void MyHealth::CountHitTaken(int damage) {
    if (damage < 1 || !IsPlayer()) return;
    AchievementManager* a = AchievementManager::Instance.get();
    WorldManager* w = WorldManager::Instance.get();
    if (!a || !w) return;
    switch (w->CurrentLevel) {
        case 1: ++a->第一层受击次数; break;
        case 2: ++a->第二层受击次数; break;
        case 3: ++a->第三层受击次数; break;
        case 4: ++a->第四层受击次数; break;
        default: break;
    }
}

void MyHealth::显示语句(Entity* instigator) {
    if (!CharacterDialog) return;
    DialogLine line;
    if (currentHealth <= 0) {
        line = DialogLine::Die;
    } else {
        float ratio = maximumHealth > 0 ? float(currentHealth) / float(maximumHealth) : 0.f;
        // At 30 of 100 health the ratio is 0.3: a "Boss" still says Hurt, others say HardHurt. A
        // ratio equal to the threshold counts as HardHurt.
        float threshold = entity()->name().find("Boss") != std::string::npos ? 0.2f : 0.5f;
        line = ratio > threshold ? DialogLine::Hurt : DialogLine::HardHurt;
    }
    // A body that cannot speak also silences its killer, since the KillPlayer line is only reached
    // past this point.
    if (!CharacterDialog(*entity(), line)) return;  // no speech component on this character
    if (!instigator || currentHealth > 0) return;
    if (Projectile* p = instigator->GetComponent<Projectile>())
        if (Entity* shooter = p->owner()) CharacterDialog(*shooter, DialogLine::KillPlayer);
}

void MyHealth::Kill() {
    if (killed_) return;  // one death: rewards and drops are given once
    killed_ = true;
    Character* c = character();
    if (!c) c = GetComponent<Character>();
    if (c && c->characterType == CharacterTypes::AI) {
        if (UnlockFirstBlood)
            if (std::optional<int> points = UnlockFirstBlood(); points && AddNewAward)
                AddNewAward(KeyText("第一次杀死小怪兽成就提示"), true, *points);
        if (解锁杀怪数量) 解锁杀怪数量();
        // Life steal heals the player, not this body. Passing this body as instigator lets
        // GetHealth skip the text when the player gained nothing.
        if (int steal = MyCharacterSkillData::Boold(); steal != 0)
            if (Entity* player = scene()->FindWithTag("Player"))
                if (MyHealth* h = player->GetComponent<MyHealth>()) h->GetHealth(steal, entity());
    }
    if (Entity* gfx = entity()->FindDeep("GFX"); gfx && gfx != entity())
        for (SpriteRenderer* s : gfx->GetComponentsInChildren<SpriteRenderer>(true))
            s->SetMaterial(Material(Material::kGreyShader));
    if (IsPlayer()) {
        if (BulletScreenShoot) BulletScreenShoot(1);
        if (解锁死亡) 解锁死亡();
    }
    Health::Kill();
    if (CharacterSkillState* s = GetComponent<CharacterSkillState>()) s->fsm.ChangeState(SkillStates::Die);
    if (DisableBehaviorTree) DisableBehaviorTree(*entity());
    if (disableCollisionsOnDeath)
        for (Collider2D* col : entity()->GetComponentsInChildren<Collider2D>(true)) col->SetEnabled(false);
    // Moves the corpse back in the drawing order, for example from 5 to -5, so that characters
    // still standing are drawn over it.
    if (SortingGroup* g = GetComponent<SortingGroup>()) g->SetSortingOrder(g->sortingOrder() - 10);
    if (TargetArrow* arrow = GetComponent<TargetArrow>()) arrow->ArrowHide();
    if (Trace& trace = engine().trace(); trace.IsOpen()) trace.Write("kill", {{"name", entity()->name()}});
    DropLoot();
}

void MyHealth::DropLoot() {
    if (!dropsFor) return;
    std::string name = entity()->name();
    // Drops are looked up by the plain name, so each "(Clone)", 7 characters long, is cut out:
    // "Slime(Clone)(Clone)" becomes "Slime".
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    std::vector<PickerDrop> drops = dropsFor(name);
    if (drops.empty()) return;
    RoomManager* rooms = RoomManager::Instance.get();
    RoomTilesManager* tiles = rooms ? rooms->roomTilesManager.get() : nullptr;
    Entity* pickers = nullptr;
    if (tiles) {
        // Drops are gathered under one "Pickers" child of the room tiles, created at the first
        // drop. Without a tiles manager they get no parent.
        pickers = tiles->entity()->Find("Pickers");
        if (!pickers) pickers = scene()->CreateEntity("Pickers", tiles->entity());
    }
    Templates& templates = engine().Service<Templates>();
    Vec2 at = entity()->position();
    for (const PickerDrop& d : drops) {
        if (!d.pickable) continue;
        Entity* e = templates.Instantiate(*d.pickable, at, pickers);
        if (!e) continue;
        e->SetRotation(0.f);
        if (auto* picker = e->GetComponent<ItemPicker>()) picker->quantity = d.quantity;
        engine().trace().Write("drop", {{"source", name}, {"item", d.itemID}, {"quantity", d.quantity}});
    }
}

void MyHealth::GetHealth(int health, Entity* instigator) {
    int before = currentHealth;
    currentHealth = std::min(currentHealth + health, maximumHealth);
    UpdateHealthBar(true);
    // The text shows what was really gained: 10 healed at 95 of 100 gives 5. A gain of nothing
    // stays silent if the instigator is a character, while other sources still show it.
    int gained = currentHealth - before;
    if (gained <= 0 && instigator && instigator->GetComponent<Character>()) return;
    Templates& templates = engine().Service<Templates>();
    const Template* canvas = templates.Load("PickupCanvas");
    if (!canvas) return;
    Entity* clone = templates.Instantiate(*canvas, entity()->position());
    if (!clone) return;
    clone->SetRotation(0.f);
    if (auto* text = clone->GetComponentInChildren<PickupText>(true))
        text->ShowPickup(std::string(), gained, Color{0.f, 1.f, 0.f, 1.f}, entity());
}

void MyHealth::DamageDisabled(bool translucence) {
    invulnerable = true;
    if (!translucence) SetSpriteAlpha(0.5f, false);
    for (Collider2D* col : entity()->GetComponentsInChildren<Collider2D>(true))
        if (col->isTrigger()) col->SetEnabled(false);
}

void MyHealth::DamageEnabled() {
    invulnerable = false;
    SetSpriteAlpha(1.f, false);
}

Routine MyHealth::DamageOnAfter(float delay) {
    co_await WaitSeconds(delay);
    // The routine is about to end by itself, so its id is cleared and a later hit will not try to
    // stop it.
    damageOnRoutine_ = 0;
    invulnerable = false;
    // Unlike DamageEnabled, this makes the shadow sprites opaque as well.
    SetSpriteAlpha(1.f, true);
}

void MyHealth::SetSpriteAlpha(float alpha, bool shadowsToo) {
    for (SpriteRenderer* s : entity()->GetComponentsInChildren<SpriteRenderer>(true))
        if (shadowsToo || !IsShadow(*s->entity())) s->color.a = alpha;
}

}  // namespace ff
