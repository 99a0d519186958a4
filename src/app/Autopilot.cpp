#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "foundation/LanguageDataManager.h"
#include "interface/消息框多按钮.h"
#include "menus/EndOfRunScreen.h"
#include "menus/MyMenu.h"
#include "menus/主菜单.h"
#include "foundation/PlayerDataUtility.h"
#include "inventory/MyArmorButton.h"
#include "inventory/MyButtonPick.h"
#include "inventory/MyPickableArmor.h"
#include "platform/character/InventoryItem.h"
#include "platform/ui/Image.h"
#include "player/MyGUIManager.h"
#include "player/SkillTimeBar.h"
#include "player/SkillTree.h"
#include "inventory/MyPickableWeapon.h"
#include "inventory/MyWeaponButton.h"
#include "player/MyCharacterAutoAim.h"
#include "player/MyInputManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tilemap/Tilemap.h"
#include "combat/MyWeaponWarning.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterDash2D.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "world/MyRoomChest.h"
#include "world/MyTeleporter.h"
#include "world/NpcGrandpa.h"
#include "world/RoomExit.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "world/WorldManager.h"

namespace ff::app {

namespace {

/// How far from a cell's centre an obstacle must stay for the player's body to pass through it.
constexpr float kClearance = 0.32f;
/// What the player's body bumps into: everything solid but itself, shots and pickups.
constexpr LayerMask kBlocking = Layers::All & ~(Layers::Mask(Layers::Player) | Layers::Mask(Layers::UI) |
                                                Layers::Mask(Layers::Projectile) | Layers::Mask(Layers::Pickable));

Vec2 OffsetOf(ExitDirection side) {
    switch (side) {
        case ExitDirection::Up: return {0, 1};
        case ExitDirection::Down: return {0, -1};
        case ExitDirection::Left: return {-1, 0};
        case ExitDirection::Right: return {1, 0};
        default: return {0, 0};
    }
}

/// The player's character holds a weapon (an emptied slot leaves it with none).
bool PlayerHoldsWeapon(Entity& player) {
    auto* weapons = player.GetComponent<CharacterHandleWeapon>();
    return weapons && weapons->CurrentWeapon();
}

std::string Text(std::string_view key) {
    auto* lang = LanguageDataManager::Instance.get();
    return lang ? lang->GetContent(key) : std::string(key);
}

}  // namespace

void Autopilot::OnDisable() {
    Push({0, 0});
    Hold("Fire", false);
}

void Autopilot::Note(const char* mode, Vec2 at) {
    // A line every few seconds of what the pilot is doing, for whoever reads the trace; written
    // once the frame's movement is known (WriteNote).
    if (time().time - notedAt_ < 5.0 || !engine().trace().IsOpen()) return;
    notedAt_ = time().time;
    noteMode_ = mode;
    noteAt_ = at;
}

void Autopilot::Note(const char* mode, const Entity& who) {
    if (time().time - notedAt_ < 5.0 || !engine().trace().IsOpen()) return;
    Note(mode, who.position());
}

void Autopilot::WriteNote(Vec2 steer) {
    if (!noteMode_) return;
    engine().trace().Write("pilot", {{"mode", noteMode_}, {"at", {noteAt_.x, noteAt_.y}}, {"steer", {steer.x, steer.y}}});
    noteMode_ = nullptr;
}

void Autopilot::Tap(const char* button) {
    // Held for one frame, let go on the next (Update lets go of every tapped button).
    Hold(button, true);
    tapped_.push_back(button);
}

void Autopilot::Hold(const char* button, bool held) {
    if (Input* input = engine().FindService<Input>()) input->SetVirtualButton(button, held);
}

bool Autopilot::InSight(Vec2 from, const Entity& target) const {
    Vec2 to = target.position();
    if (auto* body = target.GetComponent<Collider2D>()) to += body->offset();
    Vec2 d = to - from;
    float length = d.Length();
    if (length < 1e-3f) return true;
    auto hit = scene()->System<PhysicsWorld>().Raycast(from, d / length, length, Layers::Mask(Layers::Obstacles),
                                                      QueryTriggers::Ignore);
    return !hit;
}

bool Autopilot::InSightNow(Vec2 from, const Entity& target) {
    for (const Sighting& s : sightings_)
        if (s.target == &target && s.from == from) return s.seen;
    bool seen = InSight(from, target);
    sightings_.push_back({from, &target, seen});
    return seen;
}

Vec2 Autopilot::FiringSpot(Entity& player, Vec2 from, const Entity& target, bool up) const {
    // A place around the enemy from which a shot reaches it past what is in the way: the nearest
    // to where the body is, a little farther out each ring. A shot leaves from the hand but flies
    // along the aim, the line from the weapon to the target's position; that line is checked, a
    // shot's width wide, from where it leaves to where it meets the target's body.
    Vec2 bodyOffset, weaponOffset, handOffset{0, 0.5f};
    if (auto* body = player.GetComponent<Collider2D>()) bodyOffset = body->offset();
    if (auto* hands = player.GetComponent<CharacterHandleWeapon>(); hands && hands->CurrentWeapon()) {
        Entity* weapon = hands->CurrentWeapon()->entity();
        weaponOffset = weapon->position() - player.position();
        handOffset = weaponOffset;
        if (auto* gun = dynamic_cast<ProjectileWeapon*>(hands->CurrentWeapon()))
            handOffset = weapon->TransformPoint(gun->projectileSpawnOffset) - player.position();
    }
    const Vec2 aimAt = target.position();
    Vec2 centre = aimAt;
    float reach = 0.3f;
    if (auto* body = target.GetComponent<CircleCollider2D>()) centre += body->offset(), reach = body->radius();
    auto& physics = scene()->System<PhysicsWorld>();
    auto reaches = [&](Vec2 bodyAt) {
        Vec2 feet = bodyAt - bodyOffset, hand = feet + handOffset;
        Vec2 dir = (aimAt - (feet + weaponOffset)).Normalized();
        float along = Vec2::Dot(centre - hand, dir);
        if (along <= 0 || Vec2::Distance(hand + dir * along, centre) > reach + 0.1f) return false;  // it flies past
        return !physics.CircleCast(hand, 0.16f, dir, std::max(0.f, along - reach), Layers::Mask(Layers::Obstacles),
                                   QueryTriggers::Ignore);
    };
    Vec2 best = from;
    float bestGap = 1e9f;
    static constexpr float kNear[] = {1.2f, 1.6f}, kFar[] = {3.f, 4.5f, 6.f};
    const std::span<const float> rings = up ? std::span<const float>(kNear) : std::span<const float>(kFar);
    for (float radius : rings) {
        for (int k = 0; k < 16; ++k) {
            float angle = float(k) * 6.2831853f / 16.f;
            Vec2i cell = Vec2i::CellOf(centre + Vec2{PortableMath::Cos(angle), PortableMath::Sin(angle)} * radius);
            Vec2 p = cell.Centre();  // where the walk ends: the centre of a cell
            if (!Walkable(cell) || !reaches(p)) continue;
            float gap = Vec2::Distance(from, p);
            if (gap < 0.5f) continue;  // where it stands now does not work
            if (gap < bestGap) bestGap = gap, best = p;
        }
        if (bestGap < 1e9f) break;
    }
    return best;
}

bool Autopilot::Fight(Entity& player) {
    auto* rooms = RoomManager::Instance.get();
    Entity* enemies = rooms ? rooms->enemiesTransform.get() : nullptr;
    // With no living enemy (what the room's count would say) the look below finds no nearest one.
    if (!enemies) return false;

    Vec2 at = player.position();
    if (auto* body = player.GetComponent<Collider2D>()) at += body->offset();
    Entity* nearest = nullptr;
    Entity* seen = nullptr;
    float nearestGap = 1e9f, seenGap = 1e9f;
    int roomHealth = 0;
    candidates_.clear();
    for (int i = 0; i < enemies->ChildCount(); ++i) {
        Entity* e = enemies->Child(i);
        auto* health = e->IsDestroying() || !e->activeInHierarchy() ? nullptr : e->GetComponent<Health>();
        if (!health || health->currentHealth <= 0) continue;
        float gap = Vec2::Distance(at, e->position());
        roomHealth += health->currentHealth;
        if (gap < nearestGap) nearestGap = gap, nearest = e;
        candidates_.push_back({gap, i, e});
    }
    if (!nearest) return false;
    // The nearest one in sight (the first in the room's order of two as near), looked for when
    // first asked: from the nearest out, so the enemies behind it are not looked at.
    bool looked = false;
    auto look = [&] {
        if (looked) return;
        looked = true;
        std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
            return a.gap < b.gap || (a.gap == b.gap && a.order < b.order);
        });
        for (const Candidate& c : candidates_)
            if (InSightNow(at, *c.who)) {
                seenGap = c.gap, seen = c.who;
                break;
            }
    };
    if (nearest != tracked_.get()) {
        look();
        tracked_ = nearest;
        if (engine().trace().IsOpen())
            engine().trace().Write("pilot_target", {{"enemy", nearest->name()},
                                                {"at", {nearest->position().x, nearest->position().y}},
                                                {"from", {at.x, at.y}}, {"seen", seen == nearest}});
    }

    // Standing on a weapon on the ground turns the slots into pick buttons, and they do not fire:
    // with a slot free, take it (more to fire with); else step off it (the pilot keeps the
    // weapons it has).
    if (MyWeaponButton* active = MyWeaponButton::Current(); active && active->state() == MyWeaponButton::States::Pick) {
        if (FreeSlot() && takeWait_ <= 0) {
            takeWait_ = 0.5f;
            Note("take a weapon", at);
            Tap("Interact");
            Hold("Fire", false);
            Steer({0, 0});
            return true;
        }
        Vec2 from = nearest->position();
        if (MyButtonPick* label = MyButtonPick::Instance.get(); label && label->picker) from = label->picker->position();
        if (MyButtonPick* label = MyButtonPick::InstanceCoin.get(); label && label->picker && label->entity()->activeSelf())
            from = label->picker->position();
        Vec2 away = (at - from).Normalized();
        if (away == Vec2{}) away = {1, 0};
        if (!Walkable(Vec2i::CellOf(at + away))) away = {-away.y, away.x};
        Note("step off a weapon", at);
        Hold("Fire", false);
        Steer(away);
        return true;
    }

    // The aim marker over an enemy says the weapon has one in its sights: a player fires then.
    auto* aim = player.GetComponent<MyCharacterAutoAim>();
    firing_ = (aim && aim->target()) || (look(), seen && seenGap <= fireDistance + 1.f);
    // A held button fires the slot it went down on; when the slots changed under the finger
    // (a weapon picked, a slot emptied) it fires nothing: with no harm done, lift it and press again.
    fireHeld_ = firing_ ? fireHeld_ + time().deltaTime : 0;
    bool lift = firing_ && noHarmTime_ > 0.5f && fireHeld_ > 0.5f;
    if (lift) fireHeld_ = 0;
    Hold("Fire", firing_ && !lift);

    // A slot that ran dry unequips the weapon; a player then taps the next slot.
    switchWait_ -= time().deltaTime;
    if (auto* im = MyInputManager::MyInstance(); im && firing_ && !PlayerHoldsWeapon(player) && switchWait_ <= 0) {
        switchWait_ = 0.5f;
        Hold("SwitchWeapon", true);
    } else {
        Hold("SwitchWeapon", false);
    }

    // Low on health with a potion lying about: drink first, shooting on the way.
    if (auto* health = player.GetComponent<Health>();
        health && health->maximumHealth > 0 &&
        float(health->currentHealth) <= potionHealth * float(health->maximumHealth) && Collect(player, true)) {
        Note("potion", at);
        return true;
    }

    // Too near any enemy (their bodies hurt on touch): step away first, whatever else is going
    // on; sideways along a wall when backing straight off is blocked.
    // Up close to an enemy no shot reaches from farther out, the pilot takes the risk of a touch.
    const float keep = closeIn_ ? 0.9f : keepDistance;
    if (nearestGap < keep) {
        Vec2 away = (at - nearest->position()).Normalized();
        if (!Walkable(Vec2i::CellOf(at + away * 1.5f))) {
            Vec2 side{-away.y, away.x};
            away = Walkable(Vec2i::CellOf(at + side * 1.5f)) ? side : Vec2{away.y, -away.x};
        }
        Note("back off", at);
        Steer(away);
        return true;
    }
    // Shots that do no harm (a tree or rock in the line): find a place with a clear line. Judged
    // on what the weapon aims at, the enemy under the marker.
    Entity* shooting = aim && aim->target() ? aim->target() : (look(), seen);
    if (shooting && firing_) {
        // Progress is any enemy of the room losing health: robust to the aim moving between two.
        if (roomHealth < shotAtHealth_) noHarmTime_ = 0, failedSpots_ = 0, closeIn_ = false;
        else noHarmTime_ += time().deltaTime;
        shotAtHealth_ = roomHealth;
        if (noHarmTime_ > 1.5f) {
            noHarmTime_ = 0;
            approachTime_ = 2.5f;
            ++failedSpots_;
            approached_ = shooting;
            closeIn_ = failedSpots_ >= 2 && failedSpots_ % 2 == 0;
            firingSpot_ = FiringSpot(player, at, *shooting, closeIn_);
        }
    } else {
        shotAtHealth_ = roomHealth;
    }
    if (approachTime_ > 0 && approached_) {
        Note("reposition", at);
        approachTime_ -= time().deltaTime;
        if (Vec2::Distance(at, firingSpot_) < 0.4f) approachTime_ = 0;
        WalkTowards(player, firingSpot_, {0, 0});
        return true;
    }
    look();
    if (seen && seenGap <= fireDistance) {
        // In range and in sight: hold still and shoot; but not from a pocket (a doorway, a corner,
        // a gap between rocks) with no room to step out of a shot's way. From the open nearby,
        // where the enemy is still in sight, when there is such a place.
        if (Openness(Vec2i::CellOf(at)) < kCramped) {
            if (time().time - openSpotAt_ > 0.5 || openFor_ != seen) {
                openSpotAt_ = time().time;
                openFor_ = seen;
                hasOpenSpot_ = OpenSpot(at, *seen, openSpot_);
            }
            if (hasOpenSpot_ && Vec2::Distance(at, openSpot_) > 0.3f) {
                Note("step into the open", at);
                WalkTowards(player, openSpot_, {0, 0});
                return true;
            }
        }
        Note("shoot", at);
        Steer({0, 0});
        return true;
    }
    // Keep walking to one enemy a while: choosing afresh each frame between one in sight and a
    // nearer one behind a wall flips the way back and forth and gets nowhere.
    Entity* goal = chased_.get();
    auto* goalHealth = goal ? goal->GetComponent<Health>() : nullptr;
    chaseTime_ -= time().deltaTime;
    if (!goalHealth || goalHealth->currentHealth <= 0 || chaseTime_ <= 0) {
        goal = seen ? seen : nearest;
        chased_ = goal;
        chaseTime_ = 2.f;
    }
    Note("close in", at);
    WalkTowards(player, goal->position(), {0, 0});
    return true;
}

bool Autopilot::OpenChest(Entity& player) {
    // A cleared room's closed chest: walk up to it and press the action button, as a player does.
    auto* rooms = RoomManager::Instance.get();
    Entity* room = rooms ? rooms->roomGrid.get() : nullptr;
    if (!room) return false;
    // A room switched off shows no chest. Switched on, its chests are looked for again only when
    // it is another room or an entity of the scene changed its children, components or active
    // flag (a root's own flag moves no clock, hence the check above); one marked for destruction
    // is passed over as the look would.
    if (!room->activeInHierarchy()) {
        chestTime_ = 0;
        return false;
    }
    if (room != chestsIn_ || scene()->hierarchyClock() != chestsAt_) {
        room->GetComponentsInChildren(chests_);
        chestsIn_ = room;
        chestsAt_ = scene()->hierarchyClock();
    }
    for (MyRoomChest* chest : chests_) {
        if (chest->IsDestroying() || chest->opened || triedChests_.count(chest->entity())) continue;
        Vec2 at = chest->entity()->position();
        chestTime_ += time().deltaTime;
        if (chestTime_ > 8.f) {  // could not get there: leave it
            triedChests_.insert(chest->entity());
            chestTime_ = 0;
            return false;
        }
        if (Vec2::Distance(player.position(), at) < 1.3f) {
            Steer({0, 0});
            Tap("Interact");
            return true;
        }
        Note("open a chest", player);
        WalkTowards(player, at, {0, 0});
        return true;
    }
    chestTime_ = 0;
    return false;
}

bool Autopilot::Collect(Entity& player, bool potionsOnly) {
    auto* rooms = RoomManager::Instance.get();
    Entity* room = rooms ? rooms->roomGrid.get() : nullptr;
    if (!room) return false;
    auto* health = player.GetComponent<Health>();
    bool hurt = health && health->currentHealth < health->maximumHealth;
    if (potionsOnly && !hurt) return false;
    Entity* best = nullptr;
    float bestGap = 1e9f;
    auto& physics = scene()->System<PhysicsWorld>();
    const Vec2 from = player.position();
    physics.OverlapCircleAll(from, 30.f, Layers::Mask(Layers::Pickable), found_, QueryTriggers::Hit);
    // What the slots and the purse say holds for the whole look round: asked once.
    const bool weaponSlotFree = !potionsOnly && FreeSlot(), armourSlotFree = !potionsOnly && ArmourSlotEmpty();
    std::optional<int> coins;
    auto affords = [&](int price) {
        if (price == 0) return true;
        if (!coins) coins = PlayerDataUtility::Coin();
        return price <= *coins;
    };
    for (Collider2D* c : found_) {
        Entity* e = c->entity();
        if (!e->IsChildOf(room) || !c->enabled()) continue;
        // Clones are named after their template ("Coin(Clone)"): the start of the name tells the kind.
        const std::string& name = e->name();
        bool coin = name.rfind("Coin", 0) == 0;
        bool potion = name.rfind("Potion", 0) == 0;
        bool wanted = (potion && hurt) || (coin && !potionsOnly);
        // A weapon on the ground is worth the walk with a slot free for it and the coins it asks.
        if (!wanted && weaponSlotFree)
            if (auto* ground = e->GetComponent<MyPickableWeapon>()) wanted = affords(ground->price);
        // Armour is worth it while the armour slot shows nothing.
        if (!wanted && armourSlotFree)
            if (auto* ground = e->GetComponent<MyPickableArmor>()) wanted = affords(ground->price);
        if (!wanted) continue;
        const Vec2 at = e->position();
        if (!Walkable(Vec2i::CellOf(at))) continue;
        if (std::any_of(unreachable_.begin(), unreachable_.end(), [e](const Ref<Entity>& r) { return r.get() == e; }))
            continue;
        float gap = Vec2::Distance(from, at);
        if (gap < bestGap) bestGap = gap, best = e;
    }
    if (!best) return false;
    if (best != collecting_.get()) {
        // Rocking between two things out of reach at about the same distance must not start the
        // timer afresh at each switch, or the pilot never gives up; it starts again once the
        // last one was picked up (or given up).
        if (!collecting_) collectTime_ = 0;
        collecting_ = best;
    }
    collectTime_ += time().deltaTime;
    if (collectTime_ > 6.f) {
        unreachable_.push_back(best);
        collecting_ = nullptr;
        return false;
    }
    if (MyWeaponButton* active = MyWeaponButton::Current();
        active && active->state() == MyWeaponButton::States::Pick && FreeSlot() && takeWait_ <= 0) {
        takeWait_ = 0.5f;
        Tap("Interact");
    }
    // On armour with the slot empty, the armour button offers the pick: the action key takes it.
    if (MyArmorButton* slot = MyArmorButton::Instance.get();
        slot && slot->state() == MyArmorButton::States::Pick && ArmourSlotEmpty() && takeWait_ <= 0) {
        takeWait_ = 0.5f;
        Tap("Interact");
    }
    Note("collect", from);
    WalkTowards(player, best->position(), {0, 0});
    return true;
}

bool Autopilot::FreeSlot() const {
    for (int i = 0; i < 3; ++i)
        if (MyWeaponButton* slot = MyWeaponButton::ByIndex(i); slot && slot->IsEmpty()) return true;
    return false;
}

bool Autopilot::ArmourSlotEmpty() const {
    MyArmorButton* slot = MyArmorButton::Instance.get();
    return slot && slot->IsEmpty();
}

void Autopilot::Steer(Vec2 direction) { lastSteer_ = direction; }

bool Autopilot::VisitOldMan(Entity& player) {
    // Once a run, at its start: with coins to spend, the old man of the spawn room opens the
    // talent tree when the body walks into him.
    if (!visitDue_) return false;
    auto* world = WorldManager::Instance.get();
    auto* rooms = RoomManager::Instance.get();
    const bool spawn = world && world->CurrentLevel == 1 && world->currentPoint &&
                       world->currentPoint->roomTemplateType == RoomTemplateType::Spawn;
    Entity* room = rooms ? rooms->roomGrid.get() : nullptr;
    NpcGrandpa* oldMan = room ? room->GetComponentInChildren<NpcGrandpa>() : nullptr;
    visitTime_ += time().deltaTime;
    if (!spawn || PlayerDataUtility::Coin() <= 0) {
        visitDue_ = false;
        return false;
    }
    if (!oldMan) {
        visitDue_ = visitTime_ < 1.f;  // the room's people may come a moment after its floor
        return false;
    }
    if (visitTime_ > 20.f) {  // could not get to him
        visitDue_ = false;
        return false;
    }
    Vec2 at = oldMan->entity()->position();
    // Beside him without the screen opening (the body was in his circle already): step out of
    // his circle and walk in again.
    if (Vec2::Distance(player.position(), at) < 1.2f) nearOldMan_ += time().deltaTime;
    if (nearOldMan_ > 1.f) {
        nearOldMan_ = 0;
        visitAway_ = 1.2f;
    }
    if (visitAway_ > 0) {
        visitAway_ -= time().deltaTime;
        Note("step away from the old man", player);
        WalkTowards(player, at + (player.position() - at).Normalized() * 3.f, {0, 0});
        return true;
    }
    Note("visit the old man", player);
    WalkTowards(player, at, {0, 0});
    return true;
}



void Autopilot::Update() {
    sightings_.clear();
    for (const char* b : tapped_) Hold(b, false);
    tapped_.clear();
    takeWait_ -= time().deltaTime;
    lastSteer_ = {0, 0};
    bool playing = Decide();
    Entity* player = playing ? scene()->FindWithTag("Player") : nullptr;
    if (player) Move(*player);
    else Push(lastSteer_);
}

void Autopilot::Push(Vec2 direction) {
    if (Input* input = engine().FindService<Input>()) input->SetVirtualMovement(direction);
    WriteNote(direction);
}

bool Autopilot::GetPastScreens() {
    // The title: start at once, as a player who came to play (the world waits in the spawn room).
    if (主菜单* title = 主菜单::Instance.get(); title && title->IsOpen()) {
        if (Button* start = title->startButton()) PressOnScreen(start->entity());
        return true;
    }
    // The end of the run: "again", once the player had a moment to read it (real time: it pauses).
    if (EndOfRunScreen* end = EndOfRunScreen::Instance.get(); end && end->IsOpen()) {
        promptWait_ += time().unscaledDeltaTime;
        if (promptWait_ >= 0.4f)
            if (Button* again = end->againButton()) PressOnScreen(again->entity());
        return true;
    }
    if (screenFingerDown_) PressOnScreen(nullptr);  // lift the finger off a screen that went
    return false;
}

void Autopilot::PressOnScreen(Entity* target) {
    // A tap is two frames: the finger goes down on the button's middle, and up on the next.
    Input* input = engine().FindService<Input>();
    if (!input) return;
    if (screenFingerDown_) {
        input->PointerUp(kScreenFinger, screenFingerAt_);
        screenFingerDown_ = false;
        return;
    }
    auto* rect = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Rect r = rect->screenRect();
    screenFingerAt_ = {r.x + r.w / 2, r.y + r.h / 2};
    input->PointerDown(kScreenFinger, screenFingerAt_);
    screenFingerDown_ = true;
}

bool Autopilot::Decide() {
    if (GetPastScreens()) {
        Steer({0, 0});
        return false;
    }
    // Prompts pause the game, so they are answered on real time.
    auto* box = 消息框多按钮::Instance.get();
    if (box && box->IsOpen()) {
        Steer({0, 0});
        promptWait_ += time().unscaledDeltaTime;
        if (promptWait_ >= 0.4f) AnswerPrompt();
        return false;
    }
    promptWait_ = 0;

    // The pause menu, however it came up: close it as a player would, with the pause key.
    if (MyMenu* menu = MyMenu::Instance.get(); menu && menu->IsOpen()) {
        Steer({0, 0});
        Tap("Pause");
        return false;
    }

    // The talent screen the old man opened: buy what the coins pay for, then close it.
    Entity* screen = NpcGrandpa::FindSkillTree(*scene());
    if (screen && screen->activeInHierarchy()) {
        visitDue_ = false;
        Steer({0, 0});
        if (auto* tree = screen->GetComponent<SkillTree>()) talents_.Work(engine(), *tree);
        else screen->SetActive(false);  // a screen without its tree has nothing to buy
        return false;
    }
    talents_.Away(engine());

    Entity* player = scene()->FindWithTag("Player");
    if (!player) return false;
    // Shots fly whatever else goes on: without a room to read, the pilot still keeps out of their way.
    auto* rooms = RoomManager::Instance.get();
    if (!rooms) return true;
    if (rooms->IsBuilding()) return false;
    if (VisitOldMan(*player)) return true;
    if (Fight(*player)) return true;
    if (firing_) {
        firing_ = false;
        Hold("Fire", false);
        Hold("SwitchWeapon", false);
    }
    if (Collect(*player)) return true;
    if (OpenChest(*player)) return true;

    Vec2 push;
    auto goal = ChooseGoal(*player, push);
    if (!goal) return true;
    Note("explore", *player);
    WalkTowards(*player, *goal, push);
    return true;
}

void Autopilot::Sense(Entity& player) {
    auto& physics = scene()->System<PhysicsWorld>();
    Evasion::Body body;
    body.at = player.position();
    if (auto* c = player.GetComponent<CircleCollider2D>()) {
        body.at += c->offset();
        body.radius = c->radius();
    }
    if (auto* m = player.GetComponent<CharacterMovement>()) body.speed = std::max(0.5f, m->MovementSpeed());
    // The dash dial shows when the dash is ready again; a frozen or dead body cannot dash.
    auto* character = player.GetComponent<Character>();
    if (auto* dash = player.GetComponent<CharacterDash2D>()) {
        body.dashDistance = dash->dashDistance;
        body.dashDuration = dash->dashDuration;
        body.canDash = dash->enabled() && !dash->dashing() && dash->cooldown.Ready() && character &&
                       character->condition() == CharacterConditions::Normal;
    }
    if (closeIn_) body.touchDistance = 1.f;
    evasion_.Begin(body);

    // The enemies about, alive, and how they moved since the last frame.
    const long frame = time().frameCount;
    foeEntities_.clear();
    // One query for the enemies and the shots; each kind keeps the order the query met it in.
    const LayerMask enemies = Layers::Mask(Layers::Enemies), shots = Layers::Mask(Layers::Projectile);
    physics.OverlapCircleAll(body.at, watchRadius, enemies | shots, found_, QueryTriggers::Hit);
    for (Collider2D* c : found_) {
        Entity* e = c->entity();
        if (!(Layers::Mask(e->layer()) & enemies)) continue;
        if (!e->CompareTag("Enemy") || std::find(foeEntities_.begin(), foeEntities_.end(), e) != foeEntities_.end())
            continue;
        auto* health = e->GetComponent<Health>();
        if (!health || health->currentHealth <= 0 || e->IsDestroying() || !e->activeInHierarchy()) continue;
        Evasion::Foe foe;
        foe.at = e->position();
        if (auto* circle = e->GetComponent<CircleCollider2D>()) {
            foe.at += circle->offset();
            foe.radius = circle->radius();
        }
        auto past = std::find_if(seen_.begin(), seen_.end(), [e](const Seen& s) { return s.who.get() == e; });
        if (past != seen_.end()) {
            float dt = float(frame - past->frame) * time().deltaTime;
            if (frame - past->frame == 1 && dt > 1e-6f) foe.velocity = (foe.at - past->at) / dt;
            past->at = foe.at;
            past->frame = frame;
        } else {
            seen_.push_back({Ref<Entity>(e), foe.at, frame});
        }
        // The wind-up shows on the body (its animation) and on the weapon (the warning flash).
        bool windingUp = false;
        if (auto* gfx = e->GetComponentInChildren<Animator>()) windingUp = gfx->GetBool("WindUp");
        if (auto* hands = e->GetComponent<CharacterHandleWeapon>(); hands && hands->CurrentWeapon())
            if (auto* warning = hands->CurrentWeapon()->GetComponent<MyWeaponWarning>())
                windingUp = windingUp || warning->warning();
        // One winding up behind a wall cannot shoot through it: only its touch is to be kept off.
        if (windingUp && InSightNow(body.at, *e)) foe.state = Evasion::FoeState::WindingUp;
        evasion_.AddFoe(foe);
        foeEntities_.push_back(e);
    }
    // Forget the enemies gone from view (dead, out of the room, far away).
    seen_.erase(std::remove_if(seen_.begin(), seen_.end(), [frame](const Seen& s) { return !s.who || s.frame != frame; }),
                seen_.end());

    // The shots in flight that can hurt the player, and who is firing them.
    for (Collider2D* c : found_) {
        Entity* e = c->entity();
        if (!(Layers::Mask(e->layer()) & shots)) continue;
        auto* shot = e->GetComponent<Projectile>();
        auto* touch = e->GetComponent<DamageOnTouch>();
        if (!shot || !touch || !c->enabled() || !e->activeInHierarchy()) continue;
        if (!(touch->targetLayerMask & Layers::Mask(Layers::Player))) continue;
        Entity* owner = shot->owner();
        if (owner && owner->CompareTag("Player")) continue;
        Evasion::Shot s;
        s.at = e->position();
        if (auto* circle = e->GetComponent<CircleCollider2D>()) {
            s.at += circle->offset();
            s.radius = circle->radius();
        }
        s.velocity = shot->direction.Normalized() * (shot->speed / 10.f);
        float speed = s.velocity.Length();
        if (speed > 1e-3f) {
            float look = speed * Evasion::kHorizon;
            // The wall that stops it matters only to a shot that can come near.
            s.reach = look;
            if (!Evasion::OutOfReach(body, s))
                if (auto wall = physics.Raycast(s.at, s.velocity / speed, look, Layers::Mask(Layers::Obstacles),
                                                QueryTriggers::Ignore))
                    s.reach = wall.distance;
        }
        evasion_.AddShot(s);
        // A shot just out of an enemy's weapon: that enemy is firing now (at us, if it sees us).
        // Only an enemy about that is not yet marked can be: the others are not looked at.
        if (!owner) continue;
        auto about = std::find(foeEntities_.begin(), foeEntities_.end(), owner);
        if (about == foeEntities_.end()) continue;
        const size_t i = size_t(about - foeEntities_.begin());
        if (evasion_.foes()[i].state == Evasion::FoeState::Calm && Vec2::Distance(owner->position(), s.at) < 3.f &&
            InSightNow(body.at, *owner))
            evasion_.MarkFiring(i);
    }
    if (!evasion_.AnythingToFear()) return;
    // The walls and the floor are measured only along the ways the choice looks at (all of them
    // when the fight's own way is not safe); nothing moves between here and the choice.
    feel_.pilot = this;
    feel_.body = body;
    evasion_.MeasureWith(feel_);
}

float Autopilot::Feel::FreeDistance(int k) {
    // How far the body can go this way before something solid stops it.
    // A body pressed by others (an enemy shoving it, a wall it leans on) touches them at the
    // start of every cast: then look again from half a body ahead with a slimmer body, so what
    // presses from behind does not close every way.
    auto& physics = pilot->scene()->System<PhysicsWorld>();
    Vec2 way = Evasion::Way(k);
    const float look = body.speed * Evasion::kHorizon;
    auto hit = physics.CircleCast(body.at, body.radius * 0.95f, way, look, kBlocking, QueryTriggers::Ignore);
    float free = hit ? hit.distance : look;
    if (hit && hit.distance < 1e-3f) {
        const float step = body.radius * 0.5f;
        auto ahead = physics.CircleCast(body.at + way * step, body.radius * 0.5f, way, look, kBlocking,
                                        QueryTriggers::Ignore);
        free = !ahead ? look : ahead.distance < 1e-3f ? 0.f : step + ahead.distance;
    }
    return free;
}

float Autopilot::Feel::Room(int k, float free) {
    // How much room to dodge there is a step or so this way (the room's floor as read).
    if (pilot->walkable_.empty()) return 1.f;
    float step = std::clamp(free - 0.05f, 0.f, 1.5f);
    return float(pilot->Openness(Vec2i::CellOf(body.at + Evasion::Way(k) * step))) / 24.f;
}

float Autopilot::Feel::RoomHere() {
    if (pilot->walkable_.empty()) return 1.f;
    return float(pilot->Openness(Vec2i::CellOf(body.at))) / 24.f;
}

void Autopilot::Move(Entity& player) {
    Sense(player);
    if (!evasion_.AnythingToFear()) {
        choice_ = {};
        choice_.steer = lastSteer_;
        evadeWay_ = {};
        Push(lastSteer_);
        UseSkills(player, false);
        return;
    }
    choice_ = evasion_.Choose(lastSteer_, evadeWay_);
    evadeWay_ = choice_.threatened ? choice_.steer : Vec2{};
    // A press takes a frame or two to start the dash: one press is enough.
    dashWait_ -= time().deltaTime;
    bool dashed = false;
    if (choice_.dash && dashWait_ <= 0) {
        dashWait_ = 0.15f;
        dashed = true;
        Tap("Dash");
        if (engine().trace().IsOpen())
            engine().trace().Write("pilot_dash", {{"at", {player.position().x, player.position().y}},
                                                  {"way", {choice_.steer.x, choice_.steer.y}}});
    }
    if (choice_.threatened) Note("evade", player);
    Push(choice_.steer);
    UseSkills(player, dashed);
}

void Autopilot::UseSkills(Entity& player, bool dashing) {
    // What came of the presses of three frames ago: the trace tells a skill that started from a
    // press that did nothing.
    MyArmorButton* armour = MyArmorButton::Instance.get();
    auto* gui = MyGUIManager::MyInstance();
    auto dialFull = [](const Ref<Image>& dial) { return dial && dial->fillAmount >= 0.999f; };
    for (PendingSkill& p : pendingSkills_) {
        if (!p.skill || --p.frames > 0) continue;
        bool started = false;
        int left = -1;
        if (p.armour) {
            started = armour && armour->uses() > p.usesBefore;
            if (InventoryItem* worn = armour ? armour->Item() : nullptr) left = worn->quantity;
            else left = 0;
        } else {
            const Ref<Image>* dial = gui ? (p.skill == std::string_view("FireWall") ? &gui->barY : &gui->barX) : nullptr;
            started = dial && *dial && !dialFull(*dial);
        }
        if (engine().trace().IsOpen()) {
            if (p.armour)
                engine().trace().Write("pilot_skill", {{"skill", p.skill}, {"why", p.why}, {"started", started}, {"uses_left", left}});
            else
                engine().trace().Write("pilot_skill", {{"skill", p.skill}, {"why", p.why}, {"started", started}});
        }
        p.skill = nullptr;
    }
    pendingSkills_.erase(std::remove_if(pendingSkills_.begin(), pendingSkills_.end(),
                                        [](const PendingSkill& p) { return !p.skill; }),
                         pendingSkills_.end());

    AutopilotSkills::Seen seen;
    const Vec2 at = evasion_.body().at;
    seen.foes = int(evasion_.foes().size());
    for (const Evasion::Foe& f : evasion_.foes()) seen.nearest = std::min(seen.nearest, Vec2::Distance(at, f.at) - f.radius);
    for (const Entity* e : foeEntities_)
        if (e->name().find("Boss") != std::string::npos) seen.boss = true;
    if (auto* health = player.GetComponent<Health>(); health && health->maximumHealth > 0)
        seen.health = float(health->currentHealth) / float(health->maximumHealth);
    seen.hitIn = choice_.hitIn;
    seen.dashReady = evasion_.body().canDash;
    seen.dashing = dashing;
    InventoryItem* worn = armour ? armour->Item() : nullptr;
    if (worn) {
        seen.armour = worn->itemID;
        const Image* cooling = armour->coolDownImage.get();
        seen.armourReady = armour->state() == MyArmorButton::States::Ready && worn->quantity > 0 &&
                           (!cooling || cooling->fillAmount <= 0.001f);
    }
    if (SkillTimeBar* bar = SkillTimeBar::Instance.get(); bar && bar->iconImage)
        seen.skillRunning = bar->iconImage->entity()->activeInHierarchy();
    if (gui) {
        seen.fireWallReady = dialFull(gui->barY);
        seen.cannonReady = dialFull(gui->barX);
    }
    if (auto* aim = player.GetComponent<MyCharacterAutoAim>(); aim && aim->target())
        seen.aimed = InSightNow(at, *aim->target());

    skillWait_ -= time().deltaTime;
    if (skillWait_ > 0) return;
    pendingSkills_.reserve(8);
    const AutopilotSkills::Use use = AutopilotSkills::Decide(seen);
    auto press = [&](const char* button, const char* skill, const char* why, bool isArmour) {
        Tap(button);
        skillWait_ = 0.3f;  // the dials show the press a frame or two later
        pendingSkills_.push_back({skill, why, isArmour, armour ? armour->uses() : 0, 3});
    };
    // The armour's name is what its button shows; kept as the item's own ID for the trace.
    if (use.armour && worn) {
        const char* id = worn->itemID == "Shield01" ? "Shield01" : worn->itemID == "TimeNecklace" ? "TimeNecklace" : "Shoe01";
        press("Skill", id, use.why, true);
    }
    if (use.fireWall) press(MyInputManager::kThirdShoot, "FireWall", "near", false);
    if (use.cannon) press(MyInputManager::kCannon, "Cannon", "aimed", false);
}

void Autopilot::AnswerPrompt() {
    auto* box = 消息框多按钮::Instance.get();
    std::string message = box->Message();
    int choice = 0;
    if (message == Text("请选择难度")) choice = std::clamp(difficulty, 0, 2);
    // The reminder of rewards waiting: later (claiming them is a walk through the menu's pages
    // the pilot does not take).
    if (message == Text("奖励领取检测消息")) choice = 1;
    auto buttons = box->ButtonTexts();
    if (choice >= int(buttons.size())) choice = 0;
    box->PressButton(choice);
    promptWait_ = 0;
}

RoomExit* Autopilot::ChooseExit() {
    auto* world = WorldManager::Instance.get();
    auto* rooms = RoomManager::Instance.get();
    if (!world || !rooms || !world->currentPoint || !rooms->roomTilesManager) return nullptr;
    auto& current = world->currentPoint;

    // Breadth-first over the level's cells from the current one: the first step of the way to
    // the nearest unexplored cell, or, once all are known, to the nearest portal cell.
    // A level has a few dozen cells: a list searched in order serves as the visited set, and
    // the storage is kept from one choice to the next.
    auto firstStepTowards = [&](auto wanted) -> std::optional<Vec2i> {
        visits_.clear();
        visits_.push_back({current.get(), current->cell(), {0, 0}});
        for (size_t head = 0; head < visits_.size(); ++head) {
            const MapRoomPoint* cell = visits_[head].cell;
            const Vec2i first = visits_[head].firstStep;
            if (cell != current.get() && wanted(*cell)) return first;
            if (!cell->roomGrid && cell != current.get()) continue;  // unexplored: we do not know its doors
            for (Vec2i step : cell->canGoTo) {
                Vec2i next = cell->cell() + step;
                if (std::any_of(visits_.begin(), visits_.end(), [next](const Visit& v) { return v.at == next; }))
                    continue;
                auto n = world->FindCell(next);
                if (!n) continue;
                visits_.push_back({n.get(), next, cell == current.get() ? step : first});
            }
        }
        return std::nullopt;
    };

    usableExits_.clear();
    for (auto& ref : rooms->roomTilesManager->未封出口)
        if (RoomExit* e = ref.get(); e && !e->已封() && e->GoToRoomIndex != 0) usableExits_.push_back(e);
    const std::vector<RoomExit*>& usable = usableExits_;

    auto exitFor = [&](Vec2i step) -> RoomExit* {
        for (RoomExit* e : usable) {
            Vec2 o = OffsetOf(e->方向());
            if (int(o.x) == step.x && int(o.y) == step.y) return e;
        }
        return nullptr;
    };

    if (auto step = firstStepTowards([](const MapRoomPoint& c) { return !c.roomGrid; }))
        if (RoomExit* e = exitFor(*step)) return e;
    if (auto step = firstStepTowards([](const MapRoomPoint& c) { return c.roomTemplateType == RoomTemplateType::Portal; }))
        if (RoomExit* e = exitFor(*step)) return e;
    return usable.empty() ? nullptr : usable.front();
}

std::optional<Vec2> Autopilot::ChooseGoal(Entity& player, Vec2& push) {
    auto* world = WorldManager::Instance.get();
    auto* rooms = RoomManager::Instance.get();
    push = {0, 0};
    if (world && world->currentPoint && world->currentPoint->roomTemplateType == RoomTemplateType::Portal &&
        world->currentPoint->cleared && rooms && rooms->roomGrid) {
        rooms->roomGrid->GetComponentsInChildren(teleporters_);
        for (auto* t : teleporters_) {
            Vec2 at = t->entity()->position();
            if (Vec2::Distance(player.position(), at) < 0.6f) {
                // Standing on it without being asked: step off and come back.
                teleporterTime_ += time().deltaTime;
                if (teleporterTime_ > 3.f) {
                    teleporterTime_ = 0;
                    stepOffTime_ = 1.f;
                }
            }
            if (stepOffTime_ > 0) {
                stepOffTime_ -= time().deltaTime;
                return at + Vec2{0, -2.5f};
            }
            return at;
        }
    }
    teleporterTime_ = 0;
    // The way out only changes with the room or what is known of the level: choose it again
    // after a room change and now and then, not every frame.
    if (!chosenExit_ || chosenIn_ != (rooms ? rooms->roomGrid.get() : nullptr) || time().time - chosenAt_ > 0.5) {
        chosenExit_ = ChooseExit();
        chosenIn_ = rooms ? rooms->roomGrid.get() : nullptr;
        chosenAt_ = time().time;
    }
    RoomExit* exit = chosenExit_.get();
    if (!exit) return std::nullopt;
    push = OffsetOf(exit->方向());
    Vec2 door = exit->entity()->position();
    // Leaning on a doorway that does not let us through (a contact that began before we came):
    // step back into the room and walk in again.
    if (stepOffTime_ > 0) {
        stepOffTime_ -= time().deltaTime;
        push = {0, 0};
        return door - OffsetOf(exit->方向()) * 2.5f;
    }
    if (Vec2::Distance(player.position(), door) < 1.2f) {
        doorTime_ += time().deltaTime;
        if (doorTime_ > 1.5f) {
            doorTime_ = 0;
            stepOffTime_ = 0.8f;
        }
    } else {
        doorTime_ = 0;
    }
    return door;
}

void Autopilot::WalkTowards(Entity& player, Vec2 goal, Vec2 push) {
    // Steer the body, not the feet: the collider may sit off the entity's origin.
    Vec2 at = player.position();
    if (auto* body = player.GetComponent<Collider2D>()) at += body->offset();
    // Keep the way once found: planning again from each new cell can flip between two equal
    // ways and leave the player rocking on the spot.
    repathTime_ -= time().deltaTime;
    bool lost = repathTime_ <= 0 && stuckTime_ > 0.6f;
    if (Vec2::Distance(goal, lastGoal_) > 0.25f || lost || pathAt_ >= path_.size()) {
        lastGoal_ = goal;
        repathTime_ = 1.0f;
        path_.clear();
        pathAt_ = 0;
        FindWay(at, goal, path_);
    }
    while (pathAt_ < path_.size() && Vec2::Distance(at, path_[pathAt_]) < 0.3f) ++pathAt_;
    Vec2 target = pathAt_ < path_.size() ? path_[pathAt_] : goal;
    Vec2 d = target - at;
    // At the doorway (the last step of the way), lean on through it. Not at a step before it:
    // leaning there walks off the way and back, for ever.
    if (pathAt_ + 1 >= path_.size() && d.Length() < 0.6f && (push.x != 0 || push.y != 0)) d = push;

    // Stuck against something: no headway towards the waypoint for a while. Slide sideways for a
    // moment, then plan again.
    float gap = Vec2::Distance(at, target);
    if (gap < bestGap_ - 0.1f) {
        bestGap_ = gap;
        stuckTime_ = 0;
    } else {
        stuckTime_ += time().deltaTime;
    }
    if (target != lastTarget_) {
        lastTarget_ = target;
        bestGap_ = gap;
        stuckTime_ = 0;
    }
    // Held up: shoot what is in the way (with no enemy about, the weapon aims itself at the
    // nearest breakable thing: a pot, a short tree).
    if (!firing_) Hold("Fire", stuckTime_ > 0.4f);
    if (stuckTime_ > 0.7f) {
        d = Vec2{-d.y, d.x} * slideSide_ + d * 0.3f;
        if (stuckTime_ > 1.4f) {
            // The step it could not take (a gap too narrow for the body, between two things the
            // floor reading let through) is left out of the ways planned for a while.
            if (pathAt_ < path_.size() && Vec2i::CellOf(path_[pathAt_]) != Vec2i::CellOf(goal)) {
                stuckCells_.reserve(16);
                if (stuckCells_.size() >= 16) stuckCells_.erase(stuckCells_.begin());
                stuckCells_.push_back({Vec2i::CellOf(path_[pathAt_]), time().time});
            }
            slideSide_ = -slideSide_;
            stuckTime_ = 0;
            bestGap_ = 1e9f;
            repathTime_ = 0;
            roomReadAt_ = -1e9;  // look at the room again too
            path_.clear();
        }
    }
    Steer(d.Normalized());
}

void Autopilot::ReadRoom() {
    auto* rooms = RoomManager::Instance.get();
    RoomTilesManager* tiles = rooms ? rooms->roomTilesManager.get() : nullptr;
    const Entity* room = rooms ? rooms->roomGrid.get() : nullptr;
    // Read again now and then: breakable pots go, and obstacles placed while the room was being
    // put together reach the physics world a step later.
    if (room == roomRead_ && time().time - roomReadAt_ < 1.0) return;
    if (room != roomRead_) stuckCells_.clear();
    roomRead_ = room;
    roomReadAt_ = time().time;
    walkable_.clear();
    Tilemap* ground = tiles ? tiles->groundMap.get() : nullptr;
    Tilemap* walls = tiles ? tiles->wallsMap.get() : nullptr;
    if (!ground) return;
    roomBounds_ = ground->cellBounds();
    int w = roomBounds_.max.x - roomBounds_.min.x, h = roomBounds_.max.y - roomBounds_.min.y;
    if (w <= 0 || h <= 0) return;
    walkable_.assign(size_t(w * h), 0);
    auto& physics = scene()->System<PhysicsWorld>();
    for (int y = roomBounds_.min.y; y < roomBounds_.max.y; ++y)
        for (int x = roomBounds_.min.x; x < roomBounds_.max.x; ++x) {
            Vec2i c{x, y};
            bool open = ground->HasTile(c) && !(walls && walls->HasTile(c)) &&
                        !physics.OverlapCircle(c.Centre(), kClearance, kBlocking, QueryTriggers::Ignore);
            walkable_[size_t((y - roomBounds_.min.y) * w + (x - roomBounds_.min.x))] = open ? 1 : 0;
        }
    for (const StuckCell& c : stuckCells_)
        if (time().time - c.at < 20.0 && roomBounds_.Contains(c.cell))
            walkable_[size_t((c.cell.y - roomBounds_.min.y) * w + (c.cell.x - roomBounds_.min.x))] = 0;
    // The floor changes only here: every cell's openness is to be counted again.
    openness_.assign(walkable_.size(), kNotCounted);
}

int Autopilot::Openness(Vec2i c) const {
    if (!roomBounds_.Contains(c) || walkable_.empty()) return CountOpen(c);
    const int w = roomBounds_.max.x - roomBounds_.min.x;
    unsigned char& known = openness_[size_t((c.y - roomBounds_.min.y) * w + (c.x - roomBounds_.min.x))];
    if (known == kNotCounted) known = static_cast<unsigned char>(CountOpen(c));
    return known;
}

int Autopilot::CountOpen(Vec2i c) const {
    int open = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if ((dx != 0 || dy != 0) && Walkable({c.x + dx, c.y + dy})) ++open;
    return open;
}

bool Autopilot::OpenSpot(Vec2 from, const Entity& target, Vec2& out) {
    // Breadth-first over the floor from where the body is: the nearest cell with room all round
    // from which the target is in sight.
    ReadRoom();
    if (walkable_.empty()) return false;
    const int w = roomBounds_.max.x - roomBounds_.min.x;
    auto index = [&](Vec2i c) { return (c.y - roomBounds_.min.y) * w + (c.x - roomBounds_.min.x); };
    Vec2i start = Vec2i::CellOf(from);
    if (!roomBounds_.Contains(start)) return false;
    spotDepth_.assign(walkable_.size(), -1);
    open_.clear();
    open_.push_back(index(start));
    spotDepth_[size_t(index(start))] = 0;
    static constexpr Vec2i kSteps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (size_t head = 0; head < open_.size(); ++head) {
        int i = open_[head];
        Vec2i c{roomBounds_.min.x + i % w, roomBounds_.min.y + i / w};
        int depth = spotDepth_[size_t(i)];
        if (c != start && Openness(c) >= kRoomy && InSight(c.Centre(), target)) {
            out = c.Centre();
            return true;
        }
        if (depth >= 7) continue;
        for (Vec2i step : kSteps) {
            Vec2i n = c + step;
            if (!Walkable(n) || spotDepth_[size_t(index(n))] >= 0) continue;
            spotDepth_[size_t(index(n))] = depth + 1;
            open_.push_back(index(n));
        }
    }
    return false;
}

bool Autopilot::Walkable(Vec2i c) const {
    if (!roomBounds_.Contains(c) || walkable_.empty()) return false;
    int w = roomBounds_.max.x - roomBounds_.min.x;
    return walkable_[size_t((c.y - roomBounds_.min.y) * w + (c.x - roomBounds_.min.x))] != 0;
}

bool Autopilot::FindWay(Vec2 from, Vec2 to, std::vector<Vec2>& out) {
    out.clear();
    ReadRoom();
    if (walkable_.empty()) return false;
    int w = roomBounds_.max.x - roomBounds_.min.x;
    auto index = [&](Vec2i c) { return (c.y - roomBounds_.min.y) * w + (c.x - roomBounds_.min.x); };
    auto cellAt = [&](int i) { return Vec2i{roomBounds_.min.x + i % w, roomBounds_.min.y + i / w}; };
    Vec2i start = Vec2i::CellOf(from), goal = Vec2i::CellOf(to);
    if (!roomBounds_.Contains(start) || !roomBounds_.Contains(goal)) return false;
    cameFrom_.assign(walkable_.size(), -1);
    open_.clear();
    open_.push_back(index(start));
    cameFrom_[size_t(index(start))] = index(start);
    static constexpr Vec2i kSteps[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    bool found = false;
    for (size_t head = 0; head < open_.size() && !found; ++head) {
        Vec2i c = cellAt(open_[head]);
        for (Vec2i s : kSteps) {
            Vec2i n = c + s;
            if (!roomBounds_.Contains(n) || cameFrom_[size_t(index(n))] >= 0) continue;
            // The goal (a doorway marker) may sit on a cell the walls layer covers at its edge.
            if (n != goal && !Walkable(n)) continue;
            // No cutting of corners, but from the start: a body pressed into a pocket (its own
            // cell and both sides read as blocked) got in along the diagonal and gets out along it.
            if (s.x != 0 && s.y != 0 && c != start && (!Walkable({c.x + s.x, c.y}) || !Walkable({c.x, c.y + s.y})))
                continue;
            cameFrom_[size_t(index(n))] = index(c);
            if (n == goal) {
                found = true;
                break;
            }
            open_.push_back(index(n));
        }
    }
    if (!found) return false;
    for (int i = index(goal); i != index(start); i = cameFrom_[size_t(i)]) out.push_back(cellAt(i).Centre());
    std::reverse(out.begin(), out.end());
    return true;
}

}  // namespace ff::app
