/*
 * Stocks five stands once at Start, then keeps their price tags in step with sales and the
 * player's coins. Start finds the stands and either closes the shop or runs Stock, which has Put
 * place the chosen wares and then ShowTag set up the tags. The arrays wares_, prices_ and amounts_
 * share the stand index: Put fills the first two, ShowTag the third. A sale is noticed by polling,
 * when Update finds a ware that is no longer active. SetWarePrice has to be set before Start runs.
 */
#include "world/Shop.h"

#include "foundation/PlayerDataUtility.h"
#include "foundation/WeaponDataManager.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/templates/Templates.h"

namespace ff {

namespace {

constexpr const char* kStandNames[Shop::kStands] = {"pos1", "pos2", "pos3", "pos4", "pos5"};

struct ArmourKind {
    const char* itemID;
    int uses;
};
// Matched on the exact itemID: "Shield01" gives 9, an ID outside the table gives 10.
constexpr ArmourKind kArmourKinds[] = {{"Shoe01", 30}, {"Shield01", 9}, {"TimeNecklace", 18}};
constexpr int kOtherArmourUses = 10;

}  // namespace

int Shop::ArmourUses(std::string_view itemID) {
    for (const ArmourKind& k : kArmourKinds)
        if (itemID == k.itemID) return k.uses;
    Log::Print("Shop: armour \"" + std::string(itemID) + "\" has no uses of its own; sold with " +
               std::to_string(kOtherArmourUses));
    return kOtherArmourUses;
}

Entity* Shop::Stand(int index) const {
    switch (index) {
        case 0: return pos1.get();
        case 1: return pos2.get();
        case 2: return pos3.get();
        case 3: return pos4.get();
        case 4: return pos5.get();
        default: return nullptr;
    }
}

Entity* Shop::Ware(int index) const {
    if (index < 0 || index >= kStands) return nullptr;
    Entity* w = wares_[size_t(index)].get();
    // A bought ware is switched off by its pick flow and never comes back.
    return w && w->activeSelf() ? w : nullptr;
}

// A sale leaves prices_ as it was, so the test on Ware is what makes a sold stand report 0.
int Shop::Price(int index) const { return Ware(index) ? prices_[size_t(index)] : 0; }

// The order of the fields must match kStandNames; a field that is already set keeps its stand.
void Shop::FindStands() {
    Ref<Entity>* fields[kStands] = {&pos1, &pos2, &pos3, &pos4, &pos5};
    for (int i = 0; i < kStands; ++i)
        if (!*fields[i]) *fields[i] = entity()->Find(kStandNames[i]);
}

void Shop::Start() {
    // Close needs the stands as much as Stock does, so they are found before the coin test. 499
    // coins earned close the shop, 500 open it.
    FindStands();
    if (PlayerDataUtility::总获得金币() < kOpenFromCoinsEarned) {
        Close();
        return;
    }
    open_ = true;
    // Before the room's scenery is placed, which follows in a later frame of the build.
    if (Entity* keep = entity()->Find(kKeepName)) keep->SetActive(true);
    Stock();
}

void Shop::Close() {
    // Only the pictures go: the stands keep their floor as a room without a shop keeps it, so
    // the room draws the same scenery from its seed as it always did.
    for (int i = 0; i < kStands; ++i)
        if (Entity* stand = Stand(i))
            for (SpriteRenderer* r : stand->GetComponentsInChildren<SpriteRenderer>(true)) r->SetEnabled(false);
    SetEnabled(false);
}

void Shop::Stock() {
    stocked_ = true;
    if (!SetWarePrice) {
        Log::Error("Shop: nothing can price the wares; the shop stays empty");
        return;
    }
    // A copy, so the authored lists stay as they are.
    std::vector<TemplateRef> left = weapons;
    // Each pick leaves the list, so six templates are drawn from 6, 5, 4 and then 3. A pick that
    // Put refuses is used up too, and its stand stays empty.
    for (int i = 0; i < kWeaponStands; ++i) {
        if (left.empty()) {
            Log::Error("Shop \"" + entity()->name() + "\": only " + std::to_string(weapons.size()) +
                       " weapons to offer on " + std::to_string(kWeaponStands) + " stands; the rest stay empty");
            break;
        }
        const size_t pick = size_t(Random::Range(0, int(left.size())));
        // Copied before the erase, which would invalidate a reference into the vector.
        const TemplateRef ware = left[pick];
        left.erase(left.begin() + std::ptrdiff_t(pick));
        Put(ware, i, true);
    }
    // No armour to offer is not a fault: the shop then sells weapons only.
    if (!props.empty()) Put(props[size_t(Random::Range(0, int(props.size())))], kWeaponStands, false);

    // The picker is used unchecked below because Put keeps no ware without an ItemPicker.
    nlohmann::ordered_json wares = nlohmann::ordered_json::array();
    for (int i = 0; i < kStands; ++i)
        if (Entity* w = Ware(i))
            wares.push_back({{"stand", kStandNames[i]},
                             {"item", w->GetComponent<ItemPicker>()->itemID},
                             {"price", prices_[size_t(i)]}});
    engine().trace().Write("shop_stocked", {{"wares", wares}});
    for (int i = 0; i < kStands; ++i) ShowTag(i);
}

bool Shop::Put(const TemplateRef& ware, int index, bool weapon) {
    Entity* stand = Stand(index);
    if (!stand) {
        Log::Error("Shop \"" + entity()->name() + "\": no stand " + kStandNames[index] + "; nothing put there");
        return false;
    }
    const Template* t = ware.Get(engine().Service<Templates>());
    if (!t) return false;  // the loader has said why
    // Filled in by the callback during Instantiate. Without an ItemPicker, priced stays false and
    // the clone is destroyed below.
    bool priced = false;
    int price = 0;
    std::string id;
    Entity* clone = engine().Service<Templates>().Instantiate(*t, stand, [&](Entity& root) {
        root.SetLocalPosition({0, 0});
        ItemPicker* picker = root.GetComponent<ItemPicker>();
        if (!picker) return;
        id = picker->itemID;
        if (weapon) {
            WeaponDataManager* table = WeaponDataManager::Instance.get();
            // An ammunition count of 12 gives 36. Without a weapon table the count is taken as 1
            // and the price as 0.
            picker->quantity = kMagazinesSold * (table ? table->获取弹药数(id) : 1);
            price = table ? table->获取价格(id) : 0;
        } else {
            picker->quantity = ArmourUses(id);
            price = kArmourPrice;
        }
        priced = SetWarePrice(root, price);
    });
    if (!clone) return false;
    if (!priced) {
        Log::Error("Shop: \"" + ware.path() + "\" is no weapon or armour pickable with an item; not for sale");
        scene()->Destroy(clone);
        return false;
    }
    // Only a weapon can get here with 0, as armour has a fixed price. It is stocked all the same,
    // and ShowTag hides its tag.
    if (price == 0) Log::Error("Shop: weapon \"" + id + "\" has no price in the weapon table; it is given away");
    wares_[size_t(index)] = clone;
    prices_[size_t(index)] = price;
    return true;
}

void Shop::ShowTag(int index) {
    Entity* stand = Stand(index);
    Entity* tag = stand ? stand->Find("Price") : nullptr;
    if (!tag) return;
    const bool onSale = Ware(index) && prices_[size_t(index)] > 0;
    tag->SetActive(onSale);
    if (!onSale) return;
    Entity* amount = tag->Find("Amount");
    WorldText* text = amount ? amount->GetComponent<WorldText>() : nullptr;
    amounts_[size_t(index)] = text;
    if (text) text->text = std::to_string(prices_[size_t(index)]);
}

void Shop::Update() {
    if (!stocked_) return;
    const int coins = PlayerDataUtility::Coin();
    // shownCoins_ starts at -1, so the first balance of 0 or more counts as a change and colours
    // the tags.
    bool changed = coins != shownCoins_;
    shownCoins_ = coins;
    for (int i = 0; i < kStands; ++i) {
        // A sold ware takes its tag with it.
        if (wares_[size_t(i)] && !Ware(i)) {
            // Clearing the slot makes this branch run once per sale.
            wares_[size_t(i)] = nullptr;
            ShowTag(i);
        }
        if (!changed) continue;
        // A balance equal to the price is enough: 1200 coins show armour as affordable.
        if (WorldText* text = amounts_[size_t(i)].get())
            text->color = coins >= prices_[size_t(i)] ? kAffordable : kTooDear;
    }
}

}  // namespace ff
