/*
 * Fills a label with a pickup's details and positions it over the pickup on the interface canvas.
 * The Setup with a price writes that price and hands on to the other Setup, which writes the rest
 * and then calls PlaceOver. Awake switches the entity off, so whoever wants the label seen must
 * activate it.
 */
#include "inventory/MyButtonPick.h"

#include "inventory/武器颜色.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

std::string MyButtonPick::AmmoLabel(int ammo) { return ammo < 9999 ? std::to_string(ammo) : std::string("∞"); }

void MyButtonPick::Awake() {
    // The entity's name alone decides which of the two references this label takes.
    if (entity()->name().find("Coin") != std::string::npos)
        InstanceCoin = this;
    else
        Instance = this;
    if (!buttonImage) buttonImage = GetComponent<Image>();
    entity()->SetActive(false);
}

void MyButtonPick::OnDestroy() {
    // Compared first, so that a label going away does not clear a reference another label has
    // since taken.
    if (Instance.get() == this) Instance.reset();
    if (InstanceCoin.get() == this) InstanceCoin.reset();
}

void MyButtonPick::Setup(const std::string& name, int ammo, bool /*weaponOrArmour*/, Entity* pickerEntity, int coin) {
    if (Text* t = coinText.get()) t->text = std::to_string(coin);
    Setup(name, ammo, false, pickerEntity);
}

void MyButtonPick::Setup(const std::string& name, int ammo, bool /*weaponOrArmour*/, Entity* pickerEntity) {
    picker = pickerEntity;
    if (Text* t = nameText.get()) {
        t->text = name;
        t->color = 武器颜色::获取颜色(name);
    }
    if (Text* t = ammoCountText.get()) t->text = AmmoLabel(ammo);
    if (pickerEntity) PlaceOver(*pickerEntity);
}

void MyButtonPick::PlaceOver(const Entity& target) {
    auto* rect = GetComponent<RectTransform>();
    Camera* camera = scene() ? Camera::Main(*scene()) : nullptr;
    Entity* parent = entity()->parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = parentRect ? parentRect->canvas() : nullptr;
    if (!canvas && parent) canvas = parent->GetComponent<Canvas>();
    if (!rect || !camera || !canvas) return;
    // Screen point → canvas point → the anchor's frame in the parent (canvas y grows downward).
    const Vec2 onCanvas = canvas->ScreenToCanvas(camera->WorldToScreenPoint(target.position()));
    const Rect box = parentRect->rect();
    // With a box from 0 to 1920 and anchorMin.x 0.5 the anchor lies at 960, so a canvas point at
    // 1000 gives an anchoredPosition.x of 40.
    const Vec2 anchor{box.x + box.w * rect->anchorMin.x, box.y + box.h * rect->anchorMin.y};
    rect->anchoredPosition = {onCanvas.x - anchor.x, onCanvas.y - anchor.y - kRaise};
}

}  // namespace ff
