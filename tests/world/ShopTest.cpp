// The spawn room's shop: stocked once when its room is first built and kept through leaving and
// coming back, the same wares for the same seed, closed below 500 coins ever earned, prices and
// ammunition from the weapon table, armour at 1200 with its uses, the price tags, short or odd
// ware lists; and buying through the real prompt: exactly the price, too few coins, two presses
// in one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "WorldTestScene.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/WeaponDataManager.h"
#include "interface/MessageBoxUp.h"
#include "inventory/MyPickableArmor.h"
#include "inventory/MyPickableWeapon.h"
#include "inventory/MyWeaponButton.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Inventory.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Text.h"
#include "player/MyInputManager.h"
#include "world/Shop.h"

namespace ff::test {
namespace {

using J = nlohmann::ordered_json;

// Ten cells wide and eight high, with an opening on each side; the stock test leaves through the
// right one and returns from the next room.
const std::vector<std::string> kShopRoom = {
    "####U#####",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "L...C....R",  //
    "#........#",  //
    "#........#",  //
    "####D#####",  //
};

/// What the fixture's shop sells; unset lists keep the shipped shop's.
struct ShopSetup {
    // An unset list and an empty one differ: unset leaves the template's own wares, while an empty
    // list replaces them with nothing, which is how a shop without armour is made.
    std::optional<std::vector<std::string>> weapons;
    std::optional<std::vector<std::string>> props;
    // The lowest amount at which the shop opens, so tests that do not care about the threshold get
    // an open shop.
    int coinsEarned = 500;
};

// Turns item ids into template paths, for example "Shoe01" into "Pickables/Shoe01".
J Paths(const std::vector<std::string>& ids) {
    J out = J::array();
    for (auto& id : ids) out.push_back("Pickables/" + id);
    return out;
}

/// The shipped shop template in a fixture spawn room, its five shipped stands under it.
J ShopRoom(const ShopSetup& setup) {
    J room = FixtureRoom("ShopRoom", kShopRoom);
    J shop = {{"template", "World/Shop"}, {"name", "Shop"}, {"position", {1.5, 5.5}}};
    J fields = {{"type", "Shop"}};
    // The field is written only when the test gives a list, since writing it overrides the value
    // from the template.
    if (setup.weapons) fields["weapons"] = Paths(*setup.weapons);
    if (setup.props) fields["props"] = Paths(*setup.props);
    shop["components"] = J::array({fields});
    J stands = J::array();
    // The stands are named pos1 to pos5 and stand 1.5 units apart, at x from 0 to 6. The first
    // four take weapons and the last one armour.
    for (int i = 0; i < Shop::kStands; ++i)
        stands.push_back({{"template", "World/ShopStand"}, {"name", "pos" + std::to_string(i + 1)},
                          {"position", {1.5 * i, 0}}});
    shop["children"] = stands;
    // Replaces the children of Colliders instead of adding to them, so the shop is all that is
    // left under it.
    for (J& child : room["children"])
        if (child["name"] == "Colliders") child["children"] = J::array({shop});
    return room;
}

// Builds everything a purchase needs, but no room yet. A test may still change the weapon table
// after construction; then Open enters the level, which builds and stocks the shop, and the
// helpers read its stands.
class ShopScene {
public:
    explicit ShopScene(const ShopSetup& setup = {})
        : w([&](FixtureAssets& a) { a.Write("Rooms/ShopRoom.json", ShopRoom(setup)); }) {
        w.AddManagers(false);
        // The only spawn room on offer, so entering the level is bound to build the one with the
        // shop.
        w.rooms->roomSpawnTemplates = {TemplateRef("Rooms/ShopRoom", &w.templates())};
        Entity* managers = w.scene().Find("Managers");
        table = managers->AddComponent<WeaponDataManager>();
        managers->AddComponent<LanguageDataManager>();
        w.templates().Instantiate("UI/Interface/Canvas");
        // Must be set before Open, because the shop decides whether it is open when its room is
        // built.
        PlayerDataUtility::总获得金币(setup.coinsEarned);
        AddBuyer();
        w.Step();
    }
    // The current button is a static pointer that outlives the scene. Without the reset, the next
    // test would start with a pointer to a destroyed button.
    ~ShopScene() { MyWeaponButton::currentWeaponButton = nullptr; }

    /// A player that stands on triggers and holds weapons, three slots and their inventory, and
    /// the armour's carrying inventory.
    void AddBuyer() {
        Entity* p = w.scene().CreateEntity("Player");
        p->SetTag("Player");
        p->SetLayer(Layers::Player);
        auto* rb = p->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        // The body is dynamic but must not fall, or the player would drift off the ware it was
        // placed on.
        rb->SetGravityScale(0.f);
        p->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        p->AddComponent<Character>()->characterType = CharacterTypes::Player;
        p->AddComponent<CharacterHandleWeapon>();
        w.player = p;
        w.scene().CreateEntity("Input")->AddComponent<MyInputManager>();
        // The inventory is created under the name constant that belongs to the weapon button; the
        // one for armour uses the pickable's constant in the same way.
        weaponBag = w.scene().CreateEntity(MyWeaponButton::kInventoryName)->AddComponent<Inventory>();
        weaponBag->numberOfSlots = 3;
        armourBag = w.scene().CreateEntity(MyPickableArmor::kCarryInventory)->AddComponent<Inventory>();
        armourBag->numberOfSlots = 1;
        for (int i = 0; i < 3; ++i) {
            Entity* e = w.scene().CreateEntity("Slot" + std::to_string(i + 1));
            // The entity stays off while the button is added, so weaponIndex is already set when
            // the slot becomes active.
            e->SetActive(false);
            auto* slot = e->AddComponent<MyWeaponButton>();
            slot->weaponIndex = i;
            slots.push_back(slot);
            e->SetActive(true);
        }
    }

    /// Enters level 1 on a map of the spawn room and one room to its right; the room is built.
    void Open(int seed = 1) {
        w.AddMap("Maps/Shop", {"SN"});
        w.world->mapSpritesLevel1 = {"Maps/Shop"};
        // Seeded after the map is set up and right before the level is entered, so the draws made
        // while building the level start from the seed.
        Random::InitState(seed);
        w.world->PlayerEnterNewLevel(1);
        w.Step(3);
    }

    // Searched afresh in the current room on each call, so after going next door it no longer
    // gives the shop. Returns null while there is no room or the room has no shop.
    Shop* shop() {
        Entity* room = w.rooms->roomGrid.get();
        Entity* e = room ? room->FindDeep("Shop") : nullptr;
        return e ? e->GetComponent<Shop>() : nullptr;
    }
    // Gives an empty string for an empty stand. The room must already be built, because the shop
    // itself is not checked for null.
    std::string Id(int stand) {
        Entity* ware = shop()->Ware(stand);
        return ware ? ware->GetComponent<ItemPicker>()->itemID : std::string();
    }
    std::vector<std::string> Stock() {
        std::vector<std::string> ids;
        for (int i = 0; i < Shop::kStands; ++i) ids.push_back(Id(i));
        return ids;
    }
    /// Pickers lying anywhere under the shop, taken or not.
    int PickersUnderShop() { return int(shop()->entity()->GetComponentsInChildren<ItemPicker>(true).size()); }

    /// The player steps onto the ware of `stand` and stays a frame, so the prompt comes up.
    void StandOn(int stand) {
        w.player->SetPosition(shop()->Stand(stand)->position());
        w.Step(2);
    }
    WorldText* Tag(int stand) {
        Entity* tag = shop()->Stand(stand)->Find("Price/Amount");
        return tag ? tag->GetComponent<WorldText>() : nullptr;
    }
    // Asks for the state in the hierarchy, so a tag also counts as hidden when an entity above it
    // is switched off.
    bool TagShown(int stand) { return shop()->Stand(stand)->Find("Price")->activeInHierarchy(); }
    // A message may have to wait behind an earlier one, so both the text on display and the queue
    // are searched.
    bool Says(const std::string& text) {
        MessageBoxUp* box = MessageBoxUp::Instance.get();
        if (!box) return false;
        const auto& queued = box->待显示消息;
        return (box->messageText && box->messageText->text == text) ||
               std::find(queued.begin(), queued.end(), text) != queued.end();
    }

    // Declared first and so destroyed last; the pointers below it borrow objects that live in its
    // scene.
    WorldTestScene w;
    WeaponDataManager* table = nullptr;
    Inventory* weaponBag = nullptr;
    Inventory* armourBag = nullptr;
    std::vector<MyWeaponButton*> slots;
};

TEST(ShopStock, FourDifferentWeaponsAndOneArmourItemStockedOnceAndKeptThroughLeavingAndComingBack) {
    ShopScene s;
    s.Open();
    Shop* shop = s.shop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->stocked());
    const std::vector<std::string> stock = s.Stock();
    const std::set<std::string> weapons(stock.begin(), stock.begin() + Shop::kWeaponStands);
    EXPECT_EQ(weapons.size(), 4u) << "no weapon offered twice, no stand left empty";
    for (int i = 0; i < Shop::kWeaponStands; ++i) {
        EXPECT_NE(shop->Ware(i)->GetComponent<MyPickableWeapon>(), nullptr) << i;
        EXPECT_EQ(shop->Ware(i)->parent(), shop->Stand(i));
        EXPECT_EQ(shop->Ware(i)->localPosition(), Vec2(0, 0));
    }
    EXPECT_NE(shop->Ware(4)->GetComponent<MyPickableArmor>(), nullptr);
    // References to the entities themselves, not their ids: later this tells a ware that was kept
    // from a new one of the same kind.
    std::vector<Ref<Entity>> wares;
    for (int i = 0; i < Shop::kStands; ++i) wares.push_back(shop->Ware(i));
    EXPECT_EQ(s.PickersUnderShop(), 5);

    // Buy one, go next door and come back: the same wares, none added, the bought one still gone.
    PlayerDataUtility::Coin(10000);
    // Far enough inside the budget that the purchase cannot fail for lack of coins.
    s.StandOn(0);
    s.slots[0]->ButtonFirstPressed();
    s.w.Step();
    // Kept to prove that coming back brings the very same room entity, and not a new one built
    // from the same template.
    Ref<Entity> shopRoom = s.w.rooms->roomGrid;
    s.w.world->PlayerEnterExit(ExitDirection::Right, 0);
    s.w.Step(3);
    ASSERT_NE(s.w.rooms->roomGrid, shopRoom);
    // The room left behind is switched off and not destroyed, which is why its stock can survive.
    EXPECT_FALSE(shopRoom->activeSelf());
    s.w.world->PlayerEnterExit(ExitDirection::Left, 0);
    s.w.Step(3);
    ASSERT_EQ(s.w.rooms->roomGrid, shopRoom);
    ASSERT_EQ(s.shop(), shop);
    EXPECT_EQ(shop->Ware(0), nullptr);
    // Compares entities from stand 1 on; stand 0 is the one that was sold.
    for (int i = 1; i < Shop::kStands; ++i) EXPECT_EQ(shop->Ware(i), wares[size_t(i)].get()) << i;
    EXPECT_EQ(s.Stock()[1], stock[1]);
    EXPECT_EQ(s.PickersUnderShop(), 5) << "the bought ware is switched off, and nothing is restocked";
}

TEST(ShopStock, TheSameSeedGivesTheSameShop) {
    std::set<std::vector<std::string>> seen;
    for (int seed : {1, 2, 3, 4, 5}) {
        std::vector<std::string> stocks[2];
        for (auto& stock : stocks) {
            // The scene lives only inside the loop body, so the second run of a seed begins with a
            // new scene and nothing carried over by its objects.
            ShopScene s;
            s.Open(seed);
            stock = s.Stock();
        }
        EXPECT_EQ(stocks[0], stocks[1]) << "seed " << seed;
        seen.insert(stocks[0]);
    }
    // A shop that ignored the seed would pass the comparison above, so at least two of the five
    // seeds have to give different wares.
    EXPECT_GT(seen.size(), 1u) << "the wares are drawn, not fixed";
}

TEST(ShopStock, OpenOnlyFrom500CoinsEverEarned) {
    struct Case {
        int earned;
        bool open;
    };
    // 499 and 500 lie on either side of the threshold; the other two amounts show that it has no
    // second limit nearby.
    for (const Case c : {Case{0, false}, Case{499, false}, Case{500, true}, Case{4000, true}}) {
        ShopSetup setup;
        setup.coinsEarned = c.earned;
        ShopScene s(setup);
        s.Open();
        Shop* shop = s.shop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->open(), c.open) << c.earned;
        // A closed shop creates no wares at all, as even pickers that are switched off would be
        // counted here.
        EXPECT_EQ(s.PickersUnderShop(), c.open ? 5 : 0) << c.earned;
        // A closed shop shows bare floor: no stand, no tag; an open one shows its stands.
        for (int i = 0; i < Shop::kStands; ++i) {
            EXPECT_EQ(shop->Stand(i)->GetComponent<SpriteRenderer>()->enabled(), c.open) << c.earned;
            EXPECT_EQ(s.TagShown(i), c.open) << c.earned;
        }
        EXPECT_EQ(shop->entity()->Find(Shop::kKeepName)->activeSelf(), c.open) << c.earned;
    }
}

TEST(ShopStock, WeaponPricesAndAmmunitionComeFromTheWeaponTable) {
    ShopSetup setup;
    // Exactly as many weapons as weapon stands, so each must be on offer and every row of the
    // table below gets checked.
    setup.weapons = {"M_1_4_W", "M_2_1_W", "M_3_2_W", "M_4_1_W"};
    ShopScene s(setup);
    // Figures of this test's own, so that nothing else can give them; M_4_1_W has no row.
    s.table->weaponDatas = {WeaponData{"M_1_4_W", "a", "白色", 7, 123}, WeaponData{"M_2_1_W", "b", "绿色", 9999, 45},
                            WeaponData{"M_3_2_W", "c", "蓝色", 20, 3001},
                            WeaponData{"M_3_2_W", "c2", "蓝色", 99, 99}};
    struct Want {
        int quantity;
        int price;
    };
    // The quantity is three times the table's ammunition figure: 7 gives 21, 9999 gives 29997 and
    // 20 gives 60. The weapon without a row gets 3 and costs nothing.
    const std::map<std::string, Want> want = {
        {"M_1_4_W", {21, 123}}, {"M_2_1_W", {29997, 45}}, {"M_3_2_W", {60, 3001}}, {"M_4_1_W", {3, 0}}};
    LogCapture log;
    s.Open();
    Shop* shop = s.shop();
    const std::vector<std::string> stock = s.Stock();
    EXPECT_EQ(std::set<std::string>(stock.begin(), stock.begin() + Shop::kWeaponStands),
              std::set<std::string>(setup.weapons->begin(), setup.weapons->end()))
        << "four weapons listed, each offered once";
    // Which weapon lands on which stand is drawn, so the expected figures are looked up by id and
    // not by position.
    for (int i = 0; i < Shop::kWeaponStands; ++i) {
        const std::string id = s.Id(i);
        // Stops the test on an unknown id, because want.at would throw on it.
        ASSERT_TRUE(want.contains(id)) << id;
        EXPECT_EQ(shop->Ware(i)->GetComponent<ItemPicker>()->quantity, want.at(id).quantity) << id;
        EXPECT_EQ(shop->Ware(i)->GetComponent<MyPickableWeapon>()->price, want.at(id).price) << id;
        EXPECT_EQ(shop->Price(i), want.at(id).price) << id;
        // A ware given away has no tag; the others show their price.
        EXPECT_EQ(s.TagShown(i), want.at(id).price > 0) << id;
        if (want.at(id).price > 0) {
            EXPECT_EQ(s.Tag(i)->text, std::to_string(want.at(id).price)) << id;
        }
    }
    int noPrice = 0;
    for (auto& line : log.Lines())
        if (line.text.find("M_4_1_W") != std::string::npos && line.text.find("no price") != std::string::npos) ++noPrice;
    EXPECT_EQ(noPrice, 1) << "a weapon missing from the table is named once";
}

TEST(ShopStock, ArmourIsSoldAt1200WithTheUsesOfItsKind) {
    struct Case {
        const char* id;
        int uses;
    };
    // A list with one entry leaves the draw no choice, so the armour on stand 4 is known.
    for (const Case c : {Case{"Shoe01", 30}, Case{"Shield01", 9}, Case{"TimeNecklace", 18}}) {
        ShopSetup setup;
        setup.props = std::vector<std::string>{c.id};
        ShopScene s(setup);
        s.Open();
        Entity* ware = s.shop()->Ware(4);
        ASSERT_NE(ware, nullptr) << c.id;
        EXPECT_EQ(ware->GetComponent<ItemPicker>()->itemID, c.id);
        EXPECT_EQ(ware->GetComponent<ItemPicker>()->quantity, c.uses) << c.id;
        EXPECT_EQ(ware->GetComponent<MyPickableArmor>()->price, Shop::kArmourPrice) << c.id;
        // The tag is compared with the written number, so a change of the price constant is
        // noticed here.
        EXPECT_EQ(s.Tag(4)->text, "1200") << c.id;
    }
    // An id that the shop does not know still gets a number of uses, 10, instead of none.
    EXPECT_EQ(Shop::ArmourUses("SomethingElse"), 10);
}

TEST(ShopStock, ShortOrOddListsFillWhatTheyCanAndNoArmourIsNoFault) {
    struct Case {
        std::vector<std::string> weapons;
        std::vector<std::string> props;
        int wares;
        bool armour;
        int errors;
    };
    // Wares are the weapons plus the armour: 4 + 0, then 2 + 1, then 3 + 1 because the potion is
    // refused. Two empty weapon stands give a single error, not one each.
    const Case cases[] = {
        {{"M_1_4_W", "M_2_1_W", "M_3_2_W", "M_4_1_W"}, {}, 4, false, 0},
        {{"M_1_4_W", "M_2_1_W"}, {"Shoe01"}, 3, true, 1},
        // A potion is no weapon or armour pickable: not for sale, its stand stays empty.
        {{"M_1_4_W", "M_2_1_W", "M_3_2_W", "Potion"}, {"Shoe01"}, 4, true, 1},
    };
    for (const Case& c : cases) {
        ShopSetup setup;
        setup.weapons = c.weapons;
        setup.props = c.props;
        ShopScene s(setup);
        // Begins after the scene is built, so only messages written while the level is entered are
        // counted.
        LogCapture log;
        s.Open();
        int wares = 0;
        for (int i = 0; i < Shop::kStands; ++i) wares += s.shop()->Ware(i) != nullptr;
        EXPECT_EQ(wares, c.wares) << c.weapons.size();
        EXPECT_EQ(s.shop()->Ware(4) != nullptr, c.armour);
        int errors = 0;
        // Counts only errors whose text starts with "Shop", so messages from other parts of the
        // scene do not disturb the result.
        for (auto& line : log.Lines())
            if (line.level == LogLevel::Error && line.text.starts_with("Shop")) ++errors;
        EXPECT_EQ(errors, c.errors) << c.weapons.size();
        EXPECT_EQ(s.PickersUnderShop(), c.wares) << "a refused ware leaves nothing behind";
    }
}

TEST(ShopBuying, ExactlyThePriceBuysTheWeaponIntoThePressedSlot) {
    ShopScene s;
    s.Open();
    Shop* shop = s.shop();
    // Id, price and quantity are read before the purchase, because afterwards the stand has no
    // ware to ask.
    const std::string id = s.Id(2);
    const int price = shop->Price(2);
    const int quantity = shop->Ware(2)->GetComponent<ItemPicker>()->quantity;
    // A free ware would make the coin check below meaningless.
    ASSERT_GT(price, 0);
    // The call with an argument sets the balance and does not add to it, so paying the full price
    // must leave exactly 0.
    PlayerDataUtility::Coin(price);
    s.StandOn(2);
    ASSERT_EQ(s.slots[1]->state(), MyWeaponButton::States::Pick);
    // The second slot is pressed for the ware on the third stand, with all slots empty: the weapon
    // has to go where the player pressed, not into the first free slot.
    s.slots[1]->ButtonFirstPressed();
    s.w.Step();
    EXPECT_EQ(PlayerDataUtility::Coin(), 0);
    ASSERT_FALSE(s.weaponBag->IsSlotEmpty(1));
    EXPECT_EQ(s.weaponBag->Slot(1)->itemID, id);
    EXPECT_EQ(s.weaponBag->Slot(1)->quantity, quantity);
    EXPECT_EQ(shop->Ware(2), nullptr);
    EXPECT_FALSE(s.TagShown(2)) << "the tag goes with the ware";
    // Only the sold ware loses its tag; the stand beside it keeps its own.
    EXPECT_TRUE(s.TagShown(1));
}

TEST(ShopBuying, TooFewCoinsChangeNothingAndSaySo) {
    ShopScene s;
    s.Open();
    Shop* shop = s.shop();
    const int price = shop->Price(0);
    // One coin short, the closest case that must still be refused.
    PlayerDataUtility::Coin(price - 1);
    s.StandOn(0);
    // Pressed twice, since a first refusal must not change anything that would let the second
    // press through.
    for (int press = 0; press < 2; ++press) {
        s.slots[0]->ButtonFirstPressed();
        s.w.Step();
    }
    EXPECT_EQ(PlayerDataUtility::Coin(), price - 1);
    EXPECT_TRUE(s.weaponBag->IsSlotEmpty(0));
    EXPECT_NE(shop->Ware(0), nullptr);
    EXPECT_EQ(s.slots[0]->state(), MyWeaponButton::States::Pick) << "the prompt stays up";
    // The text is fetched through the language table by its key, so the test does not depend on
    // the wording.
    EXPECT_TRUE(s.Says(LanguageDataManager::Instance->GetContent(MyPickableWeapon::kTooFewCoins)));
    // Red while too dear, gold once the coins are there.
    EXPECT_EQ(s.Tag(0)->color, Shop::kTooDear);
    PlayerDataUtility::Coin(price);
    // The tag needs a frame to notice the new balance and change its colour.
    s.w.Step();
    EXPECT_EQ(s.Tag(0)->color, Shop::kAffordable);

    // Armour too: nothing paid, nothing carried.
    PlayerDataUtility::Coin(Shop::kArmourPrice - 1);
    // Called directly, without standing on the ware or pressing anything, so the refusal has to
    // come from the armour itself.
    EXPECT_FALSE(shop->Ware(4)->GetComponent<MyPickableArmor>()->PickArmor(*s.w.player));
    EXPECT_EQ(PlayerDataUtility::Coin(), Shop::kArmourPrice - 1);
    EXPECT_TRUE(s.armourBag->IsSlotEmpty(0));
    EXPECT_NE(shop->Ware(4), nullptr);
}

TEST(ShopBuying, TwoPressesInOneFrameBuyOnce) {
    ShopScene s;
    s.Open();
    Shop* shop = s.shop();
    const std::string id = s.Id(1);
    const int price = shop->Price(1);
    const int quantity = shop->Ware(1)->GetComponent<ItemPicker>()->quantity;
    // Enough for three weapons and two armours, so a second purchase cannot fail for lack of
    // coins. With a price of 100 there are 2700 coins, 2600 after the weapon and 1400 after the
    // armour.
    PlayerDataUtility::Coin(3 * price + Shop::kArmourPrice * 2);
    s.StandOn(1);
    // Two fingers on two slots, then a second press on the first, all before the next frame.
    s.slots[0]->ButtonFirstPressed();
    // A different, empty slot in the same frame: checking only whether the pressed slot is taken
    // would let the weapon be sold a second time here.
    s.slots[2]->ButtonFirstPressed();
    s.slots[0]->ButtonFirstPressed();
    s.w.Step();
    EXPECT_EQ(PlayerDataUtility::Coin(), 2 * price + Shop::kArmourPrice * 2);
    int holding = 0;
    // Any slot may hold the weapon, as long as it is a single one and the quantity was not added
    // twice.
    for (int i = 0; i < 3; ++i)
        if (!s.weaponBag->IsSlotEmpty(i)) {
            ++holding;
            EXPECT_EQ(s.weaponBag->Slot(i)->itemID, id);
            EXPECT_EQ(s.weaponBag->Slot(i)->quantity, quantity);
        }
    EXPECT_EQ(holding, 1);

    auto* armour = shop->Ware(4)->GetComponent<MyPickableArmor>();
    EXPECT_TRUE(armour->PickArmor(*s.w.player));
    // No step lies between the two calls, so the first one must mark the armour as sold at once
    // and not at the end of the frame.
    EXPECT_FALSE(armour->PickArmor(*s.w.player));
    EXPECT_EQ(PlayerDataUtility::Coin(), 2 * price + Shop::kArmourPrice);
    ASSERT_FALSE(s.armourBag->IsSlotEmpty(0));
    EXPECT_EQ(s.armourBag->Slot(0)->quantity, Shop::ArmourUses(s.armourBag->Slot(0)->itemID));
}

}  // namespace
}  // namespace ff::test
