#include "player/MyCharacterAutoAim.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/TargetArrow.h"

namespace ff {

namespace {

Vec2 CentreOf(const Collider2D& c) { return c.entity()->position() + c.offset(); }

}  // namespace

void MyCharacterAutoAim::Awake() { character_ = GetComponent<Character>(); }

bool MyCharacterAutoAim::PlayerAim(Vec2 weaponAt, Vec2& out) {
    const Input* input = engine().FindService<Input>();
    if (!input) return false;
    if (input->aimStick() != Vec2{}) {
        out = input->aimStick().Normalized() * 10.f;
        return true;
    }
    Vec2 mouse = input->mousePosition();
    if (mouse != lastMouse_) {
        if (lastMouse_.x > -1e8f) mouseMovedAt_ = time().time;
        lastMouse_ = mouse;
    }
    const PointerState* press = input->FindPointer(PointerState::kMouse);
    bool mouseFiring = press && press->held && !press->overInterface;
    if (!mouseFiring && time().time - mouseMovedAt_ > kMouseAimHold) return false;
    Camera* camera = Camera::Main(*scene());
    if (!camera) return false;
    Vec2 to = camera->ScreenToWorldPoint(mouse) - weaponAt;
    if (to.Length() < 1e-3f) return false;
    out = to;
    return true;
}

Entity* MyCharacterAutoAim::Nearest(LayerMask layers, Vec2 from, Vec2 weaponAt, bool mayHitItself) {
    auto& physics = scene()->System<PhysicsWorld>();
    found_.clear();
    physics.OverlapCircleAll(from, PlayerDataUtility::AimDistance(), layers, found_, QueryTriggers::Hit);
    const Vec2 self = entity()->position();
    Entity* best = nullptr;
    float bestGap = 0.f;
    for (Collider2D* c : found_) {
        Entity* e = c->entity();
        auto* health = e->GetComponentInParent<Health>();
        if (!health || health->currentHealth <= 0) continue;
        Entity* owner = health->entity();
        float gap = Vec2::Distance(self, owner->position());
        // One that would not be taken even in sight needs no look (the costly part).
        if (best && !(gap < bestGap)) continue;
        Vec2 centre = CentreOf(*c);
        Vec2 d = centre - weaponAt;
        float length = d.Length() - 1.f;
        if (length < 0.f) length = 0.1f;
        Vec2 dir = d.Normalized();
        auto hit = physics.Raycast(weaponAt, dir, length, obstacleMask, QueryTriggers::Ignore);
        if (hit && !(mayHitItself && hit.collider && hit.collider->entity() == e)) continue;
        best = owner;
        bestGap = gap;
    }
    return best;
}

void MyCharacterAutoAim::AimAt(Vec2 aim) {
    aim_ = aim;
    if (WeaponAim* a = weaponAim_.get()) a->SetCurrentAim(aim);
}

void MyCharacterAutoAim::AimAlongMovement() {
    Vec2 d;
    if (Character* c = character_.get(); c && c->controller()) {
        d = c->controller()->currentDirection();
        // Standing still keeps the last way walked rather than pointing nowhere.
        if (d == Vec2{}) d = c->controller()->lastDirection().Normalized();
    }
    if (d == Vec2{}) d = aim_.Normalized();
    AimAt(d * 10.f);
}

void MyCharacterAutoAim::Update() {
    auto* handle = GetComponent<CharacterHandleWeapon>();
    weapon_ = handle ? handle->CurrentWeapon() : nullptr;
    Weapon* weapon = weapon_.get();
    target_ = nullptr;
    if (!weapon) return;
    weaponAim_ = weapon->weaponAim();
    if (character_ && character_->condition() == CharacterConditions::Frozen) {
        AimAlongMovement();
        return;
    }
    Vec2 weaponAt = weapon->entity()->position();
    Vec2 own;
    if (PlayerAim(weaponAt, own)) {
        AimAt(own);
        return;
    }
    Vec2 from = entity()->position();
    if (auto* body = GetComponent<Collider2D>()) from = CentreOf(*body);

    if (Entity* enemy = Nearest(aimTargetMask, from, weaponAt, false)) {
        auto* arrow = enemy->GetComponentInChildren<TargetArrow>(true);
        if (arrow != preTargetArrow_.get()) {
            if (TargetArrow* old = preTargetArrow_.get()) old->ArrowHide();
            preTargetArrow_ = arrow;
            if (arrow) arrow->ArrowShow();
        }
        target_ = enemy;
        AimAt(enemy->position() - weaponAt);
        return;
    }
    if (Entity* thing = Nearest(obstacleMask, from, weaponAt, true)) {
        AimAt(thing->position() - weaponAt);
        return;
    }
    AimAlongMovement();
}

}  // namespace ff
