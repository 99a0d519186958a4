// The framework's items: definitions read by id, inventory slots, the pick event, the item
// picker's delay and automatic pick, the pick flow and the chest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/character/Inventory.h"
#include "platform/character/InventoryEngineChest.h"
#include "platform/character/InventoryItems.h"
#include "platform/character/ItemPicker.h"
#include "platform/character/PickableItem.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/templates/Templates.h"
#include "platform/character/CharacterFixture.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;

/// A character scene whose assets folder holds the item files a test writes.
class ItemScene : public CharacterScene {
public:
    // Config() runs before the base class is built, so the folder exists by the time the engine
    // gets its path. It has to be static, as there is no object yet to call it on.
    ItemScene() : CharacterScene(Config()) {}
    // The error code overload keeps a failed removal from throwing out of the destructor.
    ~ItemScene() {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    }
    static fs::path Root() { return TempPath("ff-items"); }
    // Empties the folder before use, so files left by an earlier scene cannot leak into this one.
    // As Root() is shared, two of these scenes must not be alive at the same time: the second
    // would delete the first one's files.
    static EngineConfig Config() {
        fs::remove_all(Root());
        fs::create_directories(Root() / "Items");
        EngineConfig c = DefaultConfig();
        c.assetsDir = Root().string();
        return c;
    }
    void WriteItem(const std::string& id, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before a test calls Find.
        std::ofstream(Root() / "Items" / (id + ".json")) << text;
    }
    // Writes the shortest definition that passes the checks. Class 2 also needs a "weapon" key, so
    // it is added just there: ("Coin", 0) gives the pickable "Pickables/Coin" and no weapon.
    void WriteItem(const std::string& id, int itemClass) {
        WriteItem(id, R"({"itemID": ")" + id + R"(", "itemClass": )" + std::to_string(itemClass) +
                          R"(, "icon": "Sprites/None:x", "pickable": "Pickables/)" + id + R"(")" +
                          (itemClass == 2 ? R"(, "weapon": "Weapons/)" + id + R"("})" : std::string("}")));
    }
    InventoryItems& items() { return engine().Service<InventoryItems>(); }

    /// A pickup on the "Pickable" layer with a trigger, a picker and a pickable.
    Entity* Pickup(const std::string& id, Vec2 at, float delay = 0.f) {
        // The entity's name serves as the item id too, so the matching file has to be written with
        // WriteItem before the pickup is used.
        Entity* e = scene().CreateEntity(id);
        e->SetLayer(Layers::Pickable);
        e->SetPosition(at);
        auto* c = e->AddComponent<CircleCollider2D>();
        c->SetRadius(0.4f);
        c->SetIsTrigger(true);
        auto* p = e->AddComponent<ItemPicker>();
        p->itemID = id;
        // Differs from the definition's quantity of 1, so a test can tell that the amount in the
        // bag came from the picker.
        p->quantity = 4;
        p->canPickDelay = delay;
        p->targetInventoryName = "Bag";
        e->AddComponent<PickableItem>();
        return e;
    }
    Inventory* Bag(int slots = 2) {
        // The name matters: pickups from Pickup() are aimed at the inventory called "Bag".
        Entity* e = scene().CreateEntity("Bag");
        auto* inv = e->AddComponent<Inventory>();
        inv->numberOfSlots = slots;
        return inv;
    }
};

TEST(InventoryItems, ReadsADefinitionOnceAndCopiesItIndependently) {
    ItemScene s;
    s.WriteItem("M_1_4_W", R"({"itemID": "M_1_4_W", "itemClass": 2, "icon": "Sprites/None:x",
        "pickable": "Pickables/M_1_4_W", "weapon": "Weapons/M_1_4_W", "maxStackSize": 5, "quantity": 3})");
    const InventoryItem* item = s.items().Find("M_1_4_W");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->itemClass, ItemClasses::Weapon);
    EXPECT_EQ(item->weapon.path(), "Weapons/M_1_4_W");  // not loaded: the weapons come later
    EXPECT_EQ(item->pickable.path(), "Pickables/M_1_4_W");
    EXPECT_EQ(item->maxStackSize, 5);
    // The same pointer comes back, so the definition was kept and not read anew. Pointers and
    // references to it stay usable across lookups.
    EXPECT_EQ(s.items().Find("M_1_4_W"), item);
    // Lowering the copy to 1 must leave the definition's 3 alone, since that definition is shared
    // by whoever looks up the id.
    auto copy = item->Copy();
    copy->quantity = 1;
    EXPECT_EQ(copy->itemID, "M_1_4_W");
    EXPECT_EQ(item->quantity, 3);
}

TEST(InventoryItems, ABrokenOrMissingFileIsReportedOnceWithItsPathAndFault) {
    struct Case {
        const char* text;  // null: no file
        const char* fault;
    };
    // Each text is stored as X.json and breaks one rule, so the one error logged can be matched to
    // its fault. The "Y" case is a valid id in itself, wrong only because the file is named X.
    const Case cases[] = {
        {nullptr, "no item definition"},
        {R"({"itemID": "X", "itemClass": 7, "icon": "a:b", "pickable": "Pickables/X"})", "itemClass must be 0 to 4"},
        {R"({"itemID": "Y", "itemClass": 0, "icon": "a:b", "pickable": "Pickables/X"})", "is not the file's id"},
        {R"({"itemID": "X", "itemClass": 0, "icon": "a:b"})", "no \"pickable\""},
        {R"({"itemID": "X", "itemClass": 2, "icon": "a:b", "pickable": "P/X"})", "no \"weapon\""},
        {R"({"itemID": "X", "itemClass": 0, "icon": "a:b", "pickable": "P/X", "colour": 1})", "unknown key \"colour\""},
        {R"({"itemID": "X", "itemClass": "armour", "icon": "a:b", "pickable": "P/X"})", "itemClass must be a whole number"},
        {R"({"itemID": "X", "itemClass": 0, "icon": "a:b", "pickable": "P/X", "maxStackSize": 0})", "maxStackSize must be 1"},
        {R"([1, 2])", "must hold one object"},
        {R"({"itemID": "X", )", "X.json"},  // malformed JSON, reported by the resource loader
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // A new scene for each case, because the service remembers a failed lookup and the cases
        // all reuse the id "X".
        ItemScene s;
        if (c.text) s.WriteItem("X", c.text);
        LogCapture log;
        EXPECT_EQ(s.items().Find("X"), nullptr);
        // The second lookup fails quietly: the count below stays at 1, so a missing item asked for
        // again and again does not fill the log.
        EXPECT_EQ(s.items().Find("X"), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.fault, LogLevel::Error)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("X", LogLevel::Error));
    }
}

TEST(Inventory, SlotsAddRemoveAndDestroy) {
    ItemScene s;
    s.WriteItem("Coin", 0);
    Inventory* bag = s.Bag(2);
    const InventoryItem& coin = *s.items().Find("Coin");

    EXPECT_TRUE(bag->IsSlotEmpty(0));
    // AddItem returns the index of the slot it filled, or -1 when none is free. The second coin
    // goes to slot 1 even though slot 0 holds the same item: adding does not merge stacks.
    EXPECT_EQ(bag->AddItem(coin, 2), 0);
    EXPECT_EQ(bag->AddItem(coin, 5), 1);
    EXPECT_EQ(bag->AddItem(coin, 1), -1);  // full
    EXPECT_EQ(bag->Slot(1)->quantity, 5);

    EXPECT_TRUE(bag->RemoveOne(0));
    EXPECT_EQ(bag->Slot(0)->quantity, 1);
    // Taking the last one leaves the item object in its slot with quantity 0, so Slot(0) can still
    // be read on the next line. Code that asks whether a slot is free should use IsSlotEmpty, not
    // compare Slot with null.
    EXPECT_TRUE(bag->RemoveOne(0));
    EXPECT_EQ(bag->Slot(0)->quantity, 0);
    EXPECT_TRUE(bag->IsSlotEmpty(0));   // quantity 0 counts as empty
    EXPECT_FALSE(bag->RemoveOne(0));    // and holds nothing to remove
    EXPECT_EQ(bag->AddItem(coin, 3), 0);  // the emptied slot takes the next item

    // Unlike RemoveOne, this drops all 5 at once and leaves a null slot.
    bag->DestroyItem(1);
    EXPECT_EQ(bag->Slot(1), nullptr);
    // The bag has slots 0 and 1; an index out of range gives null, the same answer as a cleared
    // slot.
    EXPECT_EQ(bag->Slot(7), nullptr);
    EXPECT_EQ(coin.quantity, 1);  // the definition never changes
}

TEST(Inventory, TheNullTest) {
    InventoryItem item;
    item.itemID = "Coin";
    item.quantity = 1;
    EXPECT_FALSE(InventoryItem::IsNull(&item));
    EXPECT_TRUE(InventoryItem::IsNull(nullptr));
    item.quantity = 0;
    EXPECT_TRUE(InventoryItem::IsNull(&item));
    // Put back to 1 so that the blank id alone makes the item count as null in the last check.
    item.quantity = 1;
    item.itemID.clear();
    EXPECT_TRUE(InventoryItem::IsNull(&item));
}

TEST(Inventory, ThePickEventFillsOnlyTheNamedInventory) {
    ItemScene s;
    s.WriteItem("M_1_1_W", R"({"itemID": "M_1_1_W", "itemClass": 2, "icon": "a:b", "pickable": "P/M", "weapon": "W/M"})");
    Entity* e = s.scene().CreateEntity("WeaponInventory");
    auto* weapons = e->AddComponent<Inventory>();
    Inventory* bag = s.Bag();
    s.Step();
    // Both inventories are in the scene when the event goes out on the bus, and each must compare
    // the target name with its own. The quantity stored is the event's 9999, not the one in the
    // definition.
    s.engine().events().Raise(InventoryPickEvent{s.items().Find("M_1_1_W"), "WeaponInventory", 9999});
    ASSERT_FALSE(weapons->IsSlotEmpty(0));
    EXPECT_EQ(weapons->Slot(0)->quantity, 9999);
    EXPECT_TRUE(bag->IsSlotEmpty(0));
    EXPECT_EQ(Inventory::Find(s.scene(), "WeaponInventory"), weapons);
}

TEST(ItemPicker, TheTriggerStaysOffForTheDelayAndThePlayerPicksAfterIt) {
    ItemScene s;
    s.WriteItem("Coin", 0);
    Inventory* bag = s.Bag();
    Entity* player = s.AddCharacter("Player", {0, 0});
    (void)player;
    // The pickup lies right on the player, so they overlap from the start and the delay alone
    // holds the pick back.
    Entity* coin = s.Pickup("Coin", {0, 0}, 0.3f);
    auto* trigger = coin->GetComponent<CircleCollider2D>();
    s.Step();
    EXPECT_FALSE(trigger->enabled());
    s.StepSeconds(0.2f);
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(bag->IsSlotEmpty(0));
    // About 0.22 seconds had passed at the last check, short of 0.3; this brings it to about 0.37.
    s.StepSeconds(0.15f);
    EXPECT_TRUE(trigger->enabled());
    // Once the trigger is on, physics still needs a step to report the overlap that leads to the
    // pick.
    s.Step(2);
    ASSERT_FALSE(bag->IsSlotEmpty(0));
    EXPECT_EQ(bag->Slot(0)->quantity, 4);
    EXPECT_TRUE(coin->GetComponent<ItemPicker>()->picked);
    EXPECT_FALSE(coin->activeSelf());  // the pick flow switched it off
}

TEST(ItemPicker, ArmourAndWeaponsAreNotPickedByTouchNorByAnyoneButThePlayer) {
    struct Case {
        int itemClass;
        bool byPlayer;
        bool picked;
    };
    // Classes 0, 3 and 4 are picked by touch, 1 and 2 are not, even by the player. The last case
    // repeats class 0 with an enemy, so the toucher is the one thing that differs from the first.
    for (Case c : {Case{0, true, true}, Case{3, true, true}, Case{4, true, true}, Case{1, true, false},
                   Case{2, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.itemClass) + (c.byPlayer ? " player" : " enemy"));
        ItemScene s;
        s.WriteItem("Thing", c.itemClass);
        s.Bag();
        Entity* who = s.AddCharacter("Who", {0, 0}, c.byPlayer ? CharacterTypes::Player : CharacterTypes::AI);
        if (!c.byPlayer) who->SetLayer(Layers::Player);  // touches the pickup, but is not tagged
        Entity* thing = s.Pickup("Thing", {0, 0});
        s.Step(3);
        EXPECT_EQ(thing->GetComponent<ItemPicker>()->picked, c.picked);
        // A successful pick switches the pickup off, so being active has to be the exact opposite
        // of `picked`.
        EXPECT_EQ(thing->activeSelf(), !c.picked);
    }
}

TEST(PickableItem, TheFlowChecksThenSwitchesOffWhatItIsSetTo) {
    // Replaces the two hooks, the check and the pick itself, and leaves the rest of PickItem as it
    // is, so the order of the flow can be tested without an item or an inventory.
    struct Refusing : PickableItem {
        bool allow = true;
        int picks = 0;
        bool CheckIfPickable() override { return allow; }
        void Pick(Entity*) override { ++picks; }
    };
    ItemScene s;
    Entity* e = s.scene().CreateEntity("Thing");
    auto* col = e->AddComponent<CircleCollider2D>();
    Entity* model = s.scene().CreateEntity("Model", e);
    auto* p = e->AddComponent<Refusing>();
    // With the whole object switched off, the collider and model settings could not be told apart
    // from it; leaving it on shows each one's own effect.
    p->disableObjectOnPick = false;
    p->disableColliderOnPick = true;
    p->disableModelOnPick = true;
    p->model = model;
    int events = 0;
    s.engine().events().Listen<PickableItemEvent>(nullptr, [&](const PickableItemEvent& ev) {
        ++events;
        EXPECT_EQ(ev.pickable, p);
    });
    Entity* picker = s.scene().CreateEntity("Picker");

    // A refusal has to come before everything else: no pick, no event, and the collider still on,
    // so the item can be tried again later.
    p->allow = false;
    p->PickItem(picker);
    EXPECT_EQ(p->picks, 0);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(col->enabled());

    p->allow = true;
    p->PickItem(picker);
    EXPECT_EQ(p->picks, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(p->collidingEntity(), picker);
    EXPECT_FALSE(col->enabled());
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(e->activeSelf());
}

TEST(InventoryEngineChest, OpensOnceWithItsAnimation) {
    // Counts how often the contents are handed out, the part that must not happen twice for one
    // chest.
    struct CountingChest : InventoryEngineChest {
        int contents = 0;
        void PickChestContents() override { ++contents; }
    };
    ItemScene s;
    AnimatorController controller;
    // A small controller with two states and no clips. The transition refers to states by index, 0
    // for "Closed" and 1 for "Opening", so they have to be added in this order.
    controller.parameters.push_back({"OpenChest", AnimatorController::ParamType::Trigger, false});
    controller.states.push_back({"Closed", nullptr, 1.f});
    controller.states.push_back({"Opening", nullptr, 1.f});
    controller.transitions.push_back({0, 1, 0, -1, true, false});
    Entity* e = s.scene().CreateEntity("Chest");
    // The animator sits on a child, not on the chest itself, so the chest has to look below its
    // own entity to find it.
    auto* animator = s.scene().CreateEntity("Body", e)->AddComponent<Animator>();
    animator->SetController(&controller);
    auto* chest = e->AddComponent<CountingChest>();
    s.Step();
    chest->OpenChest();
    // The second call finds `opened` already set and must change nothing, so `contents` stays at
    // 1.
    chest->OpenChest();
    EXPECT_TRUE(chest->opened);
    EXPECT_EQ(chest->contents, 1);
    // OpenChest sets the trigger; the animator changes state when it next updates, hence the step
    // before the check.
    s.Step();
    EXPECT_TRUE(animator->IsInState("Opening"));
}

}  // namespace
}  // namespace ff::test
